// The analog clock of F10, and the 0.12 s pause that times the title and the help ticker.
#pragma once

#include "frame/Program.h"

namespace petalys {

void ClockScreen(Program& p);
void Pause(Program& p);

}  // namespace petalys
