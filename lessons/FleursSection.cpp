#include "lessons/FleursSection.h"

namespace petalys {

// Not built yet: returns at once.
void FleursSection(Program&) {}

}  // namespace petalys
