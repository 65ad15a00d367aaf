/*
 * Draws into an array holding one byte, 0 or 1, per pixel. Points, lines and boxes are clipped to
 * the viewport, while glyph cells and scrolling write straight to the array and ignore it. Either
 * way the rows written are marked as changed, so that a picture of the screen can be refreshed row
 * by row.
 */
#include "pc/GraphicsScreen.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace pc {

void GraphicsScreen::plot(int x, int y, int colour) {
  if (viewport_.contains(x, y)) setPixel(x, y, colour ? 1 : 0);
}

namespace {

__extension__ using Wide = __int128;  // products of two coordinates, exactly

// n / d rounded up, for d > 0.
Wide ceilDiv(Wide n, Wide d) { return n >= 0 ? (n + d - 1) / d : -((-n) / d); }

}  // namespace

void GraphicsScreen::line(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, int colour) {
  const Rect& v = viewport_;
  if (std::max(x1, x2) < v.x1 || std::min(x1, x2) > v.x2 || std::max(y1, y2) < v.y1 ||
      std::min(y1, y2) > v.y2) {
    return;
  }
  // The pixels forEachLinePixel visits, step k along the longer axis: the shorter axis has moved
  // ceil((2k minor - major) / (2 major)) steps by then. Only the steps inside the viewport's
  // span of the longer axis are taken.
  const bool xMajor = std::abs(x2 - x1) >= std::abs(y2 - y1);
  const std::int64_t a1 = xMajor ? x1 : y1, a2 = xMajor ? x2 : y2;  // longer axis
  const std::int64_t b1 = xMajor ? y1 : x1, b2 = xMajor ? y2 : x2;
  const std::int64_t lo = xMajor ? v.x1 : v.y1, hi = xMajor ? v.x2 : v.y2;
  const std::int64_t major = std::abs(a2 - a1), minor = std::abs(b2 - b1);
  const int sa = a1 < a2 ? 1 : -1, sb = b1 < b2 ? 1 : -1;
  // A single point: major is a divisor below and must not be 0. The test above has already placed
  // the point inside the viewport, so the casts to int lose nothing.
  if (major == 0) {
    plot(static_cast<int>(x1), static_cast<int>(y1), colour);
    return;
  }
  // With the full viewport, a long line going right from x1 = -100 takes steps 100 to 739 only.
  const std::int64_t first = std::max<std::int64_t>(0, sa > 0 ? lo - a1 : a1 - hi);
  const std::int64_t last = std::min<std::int64_t>(major, sa > 0 ? hi - a1 : a1 - lo);
  for (std::int64_t k = first; k <= last; ++k) {
    // From (0,0) to (4,1), steps 0 to 2 stay on y = 0; at step 3, (6 - 4) / 8 rounds up to 1.
    const Wide moved = ceilDiv(2 * Wide{k} * minor - major, 2 * Wide{major});
    const Wide b = b1 + sb * moved;
    const Wide a = a1 + sa * k;
    const Wide px = xMajor ? a : b, py = xMajor ? b : a;
    if (px >= v.x1 && px <= v.x2 && py >= v.y1 && py <= v.y2) {
      setPixel(static_cast<int>(px), static_cast<int>(py), colour ? 1 : 0);
    }
  }
}

void GraphicsScreen::box(int x1, int y1, int x2, int y2, int colour) {
  line(x1, y1, x2, y1, colour);
  line(x1, y2, x2, y2, colour);
  line(x1, y1, x1, y2, colour);
  line(x2, y1, x2, y2, colour);
}

void GraphicsScreen::fillBox(int x1, int y1, int x2, int y2, int colour) {
  // Ordering the corners must precede the clipping. A box wholly outside then has a start beyond
  // its end, and the loops draw nothing.
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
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
  for (int j = 0; j < 8; ++j) std::memcpy(rowPixels(y0 + j) + x0, kPixelsOfByte[g[j]].data(), 8);
}

void GraphicsScreen::xorGlyph(int row, int column, const Glyph& g) {
  const int x0 = 8 * (column - 1), y0 = 8 * (row - 1);
  for (int j = 0; j < 8; ++j) {
    std::uint64_t cell, flips;
    std::memcpy(&cell, rowPixels(y0 + j) + x0, 8);
    std::memcpy(&flips, kPixelsOfByte[g[j]].data(), 8);
    // Both words hold only bytes of 0 or 1, so the result does too, in any byte order. A second
    // call with the same glyph restores the cell.
    cell ^= flips;
    std::memcpy(rowPixels(y0 + j) + x0, &cell, 8);
  }
}

void GraphicsScreen::scrollTextWindow() {
  constexpr std::size_t rowBytes = 8 * kScreenWidth;
  // The ranges overlap; a forward copy works because the destination starts before the source.
  std::copy(pixels_.begin() + rowBytes, pixels_.begin() + 24 * rowBytes, pixels_.begin());
  std::fill(pixels_.begin() + 23 * rowBytes, pixels_.begin() + 24 * rowBytes, 0);
  std::fill(changedRows_.begin(), changedRows_.begin() + 24 * 8, 1);
}

}  // namespace pc
