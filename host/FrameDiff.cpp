/*
 * Finds the changed rectangle by comparing rows from both ends, and merges rectangles so that
 * changes can accumulate.
 */
#include "host/FrameDiff.h"

#include <algorithm>

namespace pc {

void ScreenArea::add(const ScreenArea& other) {
  if (other.empty()) return;
  // Merging with the empty default (0, 0, -1, -1) would drag the top left corner to 0,0.
  if (empty()) {
    *this = other;
    return;
  }
  x0 = std::min(x0, other.x0);
  y0 = std::min(y0, other.y0);
  x1 = std::max(x1, other.x1);
  y1 = std::max(y1, other.y1);
}

ScreenArea changedArea(const VideoFrame& before, const VideoFrame& after) {
  // Starts inverted, so the first differing row sets every edge.
  ScreenArea area{kScreenWidth, kScreenHeight, -1, -1};
  for (int y = 0; y < kScreenHeight; ++y) {
    const auto a = after.pixels.begin() + static_cast<std::ptrdiff_t>(y) * kScreenWidth;
    const auto b = before.pixels.begin() + static_cast<std::ptrdiff_t>(y) * kScreenWidth;
    const auto end = a + kScreenWidth;
    const auto first = std::mismatch(a, end, b).first;
    if (first == end) continue;
    // Needs no bounds check: the pixel at first differs and stops the scan.
    int last = kScreenWidth - 1;
    while (*(a + last) == *(b + last)) --last;
    area.x0 = std::min(area.x0, static_cast<int>(first - a));
    area.x1 = std::max(area.x1, last);
    area.y0 = std::min(area.y0, y);
    area.y1 = y;
  }
  return area.empty() ? ScreenArea{} : area;
}

}  // namespace pc
