#include "lessons/TitleSequence.h"

namespace petalys {

// Not built yet: returns at once.
void TitleSequence(Program&) {}

}  // namespace petalys
