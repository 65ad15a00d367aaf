/*
 * Prints 25 empty lines from row 25 to scroll the screen.
 */
#include "toolkit/ScrollWipe.h"

namespace petalys {

void ScrollWipe(Program& p) {
  for (int i = 0; i < 25; ++i) {
    p.pc.locate(25, 1);
    p.pc.print({}, true);
  }
}

}  // namespace petalys
