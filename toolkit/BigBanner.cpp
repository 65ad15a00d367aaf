/*
 * Draws text as 8 by 8 blocks of cells, one letter after another, and drops keys typed before or
 * during the drawing.
 */
#include "toolkit/BigBanner.h"

#include "pc/Font.h"

namespace petalys {

void BigBanner(Program& p, std::string_view text) {
  p.pc.flushKeyboard();
  if (text.empty() || text.size() > 10) {
    // A programming error: the program's own calls never do this.
    p.pc.beep();
    p.pc.endProgram(1);
  }
  const int length = static_cast<int>(text.size());
  // Seven letters give 41 - 28 + 6 = 19, the left edge of the first.
  int column = 41 - (8 * length) / 2 + 6;
  for (const char c : text) {
    const pc::Glyph& g = pc::glyph(static_cast<std::uint8_t>(c) & 0x7F);
    for (int j = 0; j < 8; ++j) {
      p.pc.locate(2 + j, column);
      for (int bit = 7; bit >= 0; --bit) {
        p.pc.print(((g[static_cast<std::size_t>(j)] >> bit) & 1) ? "\xDB" : " ", bit == 0);
      }
    }
    column += 8;
  }
  p.pc.flushKeyboard();
}

}  // namespace petalys
