// The FLEURS menu: the constitution of a flower, or the particular constitutions.
#pragma once

#include "frame/Program.h"

namespace petalys {

void FleursSection(Program& p);

}  // namespace petalys
