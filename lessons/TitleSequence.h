// The title: the series picture with its animation and tune, then the volume picture and its ticker.
#pragma once

#include "frame/Program.h"

namespace petalys {

void TitleSequence(Program& p);

}  // namespace petalys
