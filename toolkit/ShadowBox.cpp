/*
 * Prints the box from top to bottom, then its shadow, set one row down and two columns right.
 */
#include "toolkit/ShadowBox.h"

#include <string>

namespace petalys {
namespace {

constexpr char kTopLeft = '\xC9', kTopRight = '\xBB', kBottomLeft = '\xC8', kBottomRight = '\xBC';
constexpr char kHorizontal = '\xCD', kVertical = '\xBA', kShade = '\xB0';

}  // namespace

void ShadowBox(Program& p, int top, int left, int innerWidth, int innerHeight) {
  const auto w = static_cast<std::size_t>(innerWidth);
  p.pc.printAt(top, left, kTopLeft + std::string(w, kHorizontal) + kTopRight);
  const std::string middle = kVertical + std::string(w, ' ') + kVertical;
  for (int row = top + 1; row <= top + innerHeight + 1; ++row) p.pc.printAt(row, left, middle);
  p.pc.printAt(top + innerHeight + 2, left, kBottomLeft + std::string(w, kHorizontal) + kBottomRight);
  const std::string shade(2, kShade);
  // With top 1 and height 17 this covers rows 2 to 21, one past the bottom line, to meet the strip
  // below.
  for (int row = top + 1; row <= top + innerHeight + 3; ++row) {
    p.pc.printAt(row, left + innerWidth + 2, shade);
  }
  // Ends under the right border, where the side shade takes over.
  p.pc.printAt(top + innerHeight + 3, left + 2, std::string(w, kShade));
}

}  // namespace petalys
