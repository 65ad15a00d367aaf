// The FORMES lesson: the page on flower forms, the corolla and inflorescence pages.
#pragma once

#include "frame/Program.h"

namespace petalys {

void FormesSection(Program& p);

}  // namespace petalys
