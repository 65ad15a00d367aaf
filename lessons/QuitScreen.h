// The quit question: "O" ends the program, "N" goes back to the main menu.
#pragma once

#include "program/Program.h"

namespace petalys {

void QuitScreen(Program& p);

}  // namespace petalys
