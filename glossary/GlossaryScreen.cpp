#include "glossary/GlossaryScreen.h"

namespace petalys {

// Not built yet: returns at once.
void GlossaryScreen(Program&) {}

}  // namespace petalys
