// The F1, F2, F10 and F3 key traps: each handler saves the whole screen, turns the other traps
// off, shows its screen, then brings the graphics screen back as it was and the traps on again.
#pragma once

#include "program/Program.h"

namespace petalys {

void OnF1(Program& p);
void OnF2(Program& p);
void OnF10(Program& p);
void OnF3(Program& p);

// Turns each trap off (dropping a waiting press) and on again with its handler.
void ArmKeyTraps(Program& p);

}  // namespace petalys
