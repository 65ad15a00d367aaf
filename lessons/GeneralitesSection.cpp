#include "lessons/GeneralitesSection.h"

namespace petalys {

// Not built yet: returns at once.
void GeneralitesSection(Program&) {}

}  // namespace petalys
