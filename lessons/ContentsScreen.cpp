#include "lessons/ContentsScreen.h"

namespace petalys {

// Not built yet: returns at once.
void ContentsScreen(Program&) {}

}  // namespace petalys
