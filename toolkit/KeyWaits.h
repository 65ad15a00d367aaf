// Waiting for a key outside the menus, and keys typed ahead thrown away.
#pragma once

#include "program/Program.h"

namespace petalys {

// Waits for one key and discards it (no click).
void WaitKey(Program& p);
// Empties the keyboard buffer: keys typed ahead are lost.
void FlushKeys(Program& p);

}  // namespace petalys
