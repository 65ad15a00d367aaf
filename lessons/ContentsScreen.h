// The contents screen of F1, with its scrolling help line.
#pragma once

#include "frame/Program.h"

namespace petalys {

void ContentsScreen(Program& p);

}  // namespace petalys
