#include "toolkit/ClockScreen.h"

namespace petalys {

// Not built yet: returns at once.
void ClockScreen(Program&) {}
void Pause(Program&) {}

}  // namespace petalys
