/*
 * Shifts cells front to back, which the overlapping copy needs, and leaves row 25 of the page
 * untouched.
 */
#include "pc/TextScreen.h"

#include <algorithm>

namespace pc {

void TextScreen::scrollActive(std::uint8_t attribute) {
  Page& p = pages_[static_cast<std::size_t>(active_)];
  std::copy(p.begin() + kTextColumns, p.begin() + 24 * kTextColumns, p.begin());
  std::fill(p.begin() + 23 * kTextColumns, p.begin() + 24 * kTextColumns, TextCell{' ', attribute});
}

}  // namespace pc
