// The GENERALITES lesson: the general page and the plant-type sub-menu.
#pragma once

#include "frame/Program.h"

namespace petalys {

void GeneralitesSection(Program& p);

}  // namespace petalys
