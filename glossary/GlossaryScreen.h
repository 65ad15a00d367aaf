// The LEXIQUE screen of F2: the 40 terms and their definition cards.
#pragma once

#include "program/Program.h"

namespace petalys {

void GlossaryScreen(Program& p);

}  // namespace petalys
