#include "lessons/FormesSection.h"

namespace petalys {

// Not built yet: returns at once.
void FormesSection(Program&) {}

}  // namespace petalys
