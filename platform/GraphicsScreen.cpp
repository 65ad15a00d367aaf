/*
 * Draws into a picture of 0 and 1 pixels, where any nonzero drawing colour becomes 1. Lines and
 * box outlines pass through plot, which tests each point against the viewport, while fillBox clips
 * its corners once. Glyphs and scrolling ignore the viewport.
 */
#include "platform/GraphicsScreen.h"

#include <algorithm>
#include <utility>

namespace pc {

void GraphicsScreen::plot(int x, int y, int colour) {
  if (viewport_.contains(x, y)) setPixel(x, y, colour ? 1 : 0);
}

void GraphicsScreen::line(int x1, int y1, int x2, int y2, int colour) {
  forEachLinePixel(x1, y1, x2, y2, [&](int x, int y) { plot(x, y, colour); });
}

void GraphicsScreen::box(int x1, int y1, int x2, int y2, int colour) {
  line(x1, y1, x2, y1, colour);
  line(x1, y2, x2, y2, colour);
  line(x1, y1, x1, y2, colour);
  line(x2, y1, x2, y2, colour);
}

void GraphicsScreen::fillBox(int x1, int y1, int x2, int y2, int colour) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  // Clipping needs ordered corners; a box wholly outside ends with x1 > x2 or y1 > y2, and the
  // loops fill nothing.
  x1 = std::max(x1, viewport_.x1);
  y1 = std::max(y1, viewport_.y1);
  x2 = std::min(x2, viewport_.x2);
  y2 = std::min(y2, viewport_.y2);
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) setPixel(x, y, colour ? 1 : 0);
  }
}

void GraphicsScreen::putGlyph(int row, int column, const Glyph& g) {
  const int x0 = 8 * (column - 1), y0 = 8 * (row - 1);
  for (int j = 0; j < 8; ++j) {
    for (int i = 0; i < 8; ++i) setPixel(x0 + i, y0 + j, (g[j] >> (7 - i)) & 1);
  }
}

// Flips only the pixels under set bits, so a second identical call restores them.
void GraphicsScreen::xorGlyph(int row, int column, const Glyph& g) {
  const int x0 = 8 * (column - 1), y0 = 8 * (row - 1);
  for (int j = 0; j < 8; ++j) {
    for (int i = 0; i < 8; ++i) {
      if ((g[j] >> (7 - i)) & 1) setPixel(x0 + i, y0 + j, pixel(x0 + i, y0 + j) ^ 1);
    }
  }
}

void GraphicsScreen::scrollTextWindow() {
  constexpr std::size_t rowBytes = 8 * kScreenWidth;
  std::copy(pixels_.begin() + rowBytes, pixels_.begin() + 24 * rowBytes, pixels_.begin());
  // Blanks text row 24; the row below it stays.
  std::fill(pixels_.begin() + 23 * rowBytes, pixels_.begin() + 24 * rowBytes, 0);
}

}  // namespace pc
