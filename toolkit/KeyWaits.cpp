/*
 * Polls for a key in a busy loop, or empties the buffer.
 */
#include "toolkit/KeyWaits.h"

namespace petalys {

void WaitKey(Program& p) {
  while (!p.pc.inkey()) {
  }
}

void FlushKeys(Program& p) { p.pc.flushKeyboard(); }

}  // namespace petalys
