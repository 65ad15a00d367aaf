// The 640x200 one-bit graphics screen: pixels, the viewport that clips drawing, and the
// primitives (points, lines, boxes, glyph cells, image blocks).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "pc/Backend.h"
#include "pc/Font.h"

namespace pc {

struct Rect {
  int x1 = 0, y1 = 0, x2 = kScreenWidth - 1, y2 = kScreenHeight - 1;
  constexpr bool contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

// The eight pixels (0 or 1, leftmost first) of each value of a byte of eight pixels with the
// leftmost in the most significant bit, as glyph rows and image block bytes hold them: a row of
// eight is stored, inverted or combined whole.
using EightPixels = std::array<std::uint8_t, 8>;
inline constexpr std::array<EightPixels, 256> kPixelsOfByte = [] {
  std::array<EightPixels, 256> table{};
  for (int byte = 0; byte < 256; ++byte) {
    for (int k = 0; k < 8; ++k) table[byte][k] = static_cast<std::uint8_t>((byte >> (7 - k)) & 1);
  }
  return table;
}();

class GraphicsScreen {
 public:
  GraphicsScreen() { clear(); }

  std::uint8_t pixel(int x, int y) const {
    return onScreen(x, y) ? pixels_[static_cast<std::size_t>(y) * kScreenWidth + x] : 0;
  }
  static constexpr bool onScreen(int x, int y) {
    return x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight;
  }

  // Drawing through the viewport (points outside it are not drawn).
  void plot(int x, int y, int colour);
  // Any ends, however far off the screen: only the pixels inside the viewport are visited, the
  // same ones the whole line would set there.
  void line(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, int colour);
  void box(int x1, int y1, int x2, int y2, int colour);
  void fillBox(int x1, int y1, int x2, int y2, int colour);

  const Rect& viewport() const { return viewport_; }
  void setViewport(const Rect& r) { viewport_ = r; }
  void resetViewport() { viewport_ = Rect{}; }
  void clearViewport(int colour = 0) {
    fillBox(viewport_.x1, viewport_.y1, viewport_.x2, viewport_.y2, colour);
  }
  void clear() {
    pixels_.fill(0);
    viewport_ = Rect{};
    changedRows_.fill(1);
  }

  // Text cells (row, column from 1): opaque glyph, and exclusive-or of a glyph.
  void putGlyph(int row, int column, const Glyph& g);
  void xorGlyph(int row, int column, const Glyph& g);
  // Scrolls text rows 1-24 (pixel rows 0-191) up one row and blanks row 24.
  void scrollTextWindow();

  // Raw access for image blocks and the screen reader (no viewport).
  void setPixel(int x, int y, std::uint8_t colour) {
    pixels_[static_cast<std::size_t>(y) * kScreenWidth + x] = colour ? 1 : 0;
    changedRows_[static_cast<std::size_t>(y)] = 1;
  }
  std::span<const std::uint8_t> pixels() const { return pixels_; }
  // The pixels of row y, left to right, for whole-row writers (image blocks), which store only
  // 0 and 1 as setPixel does.
  std::uint8_t* rowPixels(int y) {
    changedRows_[static_cast<std::size_t>(y)] = 1;
    return pixels_.data() + static_cast<std::size_t>(y) * kScreenWidth;
  }

  // The rows written since the last forgetChanges (all of them at first), so that a picture of
  // the screen is brought up to date row by row.
  bool rowChanged(int y) const { return changedRows_[static_cast<std::size_t>(y)] != 0; }
  void forgetChanges() { changedRows_.fill(0); }

 private:
  std::array<std::uint8_t, kScreenWidth * kScreenHeight> pixels_{};
  Rect viewport_{};
  std::array<std::uint8_t, kScreenHeight> changedRows_{};
};

// The pixels of a straight one-pixel line, both ends included (the same points whichever end
// it starts from is not promised; use the order given).
template <typename Visit>
void forEachLinePixel(int x1, int y1, int x2, int y2, Visit&& visit) {
  const int dx = x2 > x1 ? x2 - x1 : x1 - x2;
  const int dy = y2 > y1 ? y2 - y1 : y1 - y2;
  const int sx = x1 < x2 ? 1 : -1;
  const int sy = y1 < y2 ? 1 : -1;
  int err = dx - dy;
  int x = x1, y = y1;
  for (;;) {
    visit(x, y);
    if (x == x2 && y == y2) break;
    const int e2 = 2 * err;
    if (e2 > -dy) {
      err -= dy;
      x += sx;
    }
    if (e2 < dx) {
      err += dx;
      y += sy;
    }
  }
}

}  // namespace pc
