/*
 * Flips each glyph's pixels in place, then steps the cursor by printing code 28.
 */
#include "toolkit/PrintXor.h"

namespace petalys {

void PrintXor(Program& p, std::string_view text, int row, int column) {
  p.pc.locate(row, column);
  for (const char c : text) {
    p.pc.xorGlyph(static_cast<std::uint8_t>(c));
    p.pc.print("\x1c");  // code 28: one cell right
  }
}

void StatusLine(Program& p) {
  // White first, so that flipping gives black text.
  p.pc.fillBox(1, 175, 639, 183, 1);
  PrintXor(p, kStatusLineText, 23, 1);
}

}  // namespace petalys
