// The wipe between the lesson's text pages: the text rolls up off the screen.
#pragma once

#include "program/Program.h"

namespace petalys {

// Rolls text rows 1-24 up off the screen; row 25 is not touched.
void ScrollWipe(Program& p);

}  // namespace petalys
