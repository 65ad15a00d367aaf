#include "lessons/QuitScreen.h"

namespace petalys {

// Not built yet: returns at once.
void QuitScreen(Program&) {}

}  // namespace petalys
