// The quit question: "O" ends the program, "N" goes back to the main menu.
#pragma once

#include "frame/Program.h"

namespace petalys {

void QuitScreen(Program& p);

}  // namespace petalys
