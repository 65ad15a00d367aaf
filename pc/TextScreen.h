// The 80x25 colour text screen with its display pages: the active page is written, the visible
// page is shown.
#pragma once

#include <array>
#include <cstdint>

namespace pc {

inline constexpr int kTextRows = 25;
inline constexpr int kTextColumns = 80;
inline constexpr int kTextPages = 4;

struct TextCell {
  std::uint8_t code = ' ';
  std::uint8_t attribute = 0x07;  // foreground in the low nibble, background in the high one
  constexpr int foreground() const { return attribute & 0x0F; }
  constexpr int background() const { return (attribute >> 4) & 0x0F; }
};

class TextScreen {
 public:
  using Page = std::array<TextCell, kTextRows * kTextColumns>;

  TextScreen() { clearAll(); }

  void clearAll() {
    for (Page& p : pages_) p.fill(TextCell{});
    active_ = visible_ = 0;
  }
  void setPages(int active, int visible) {
    active_ = active;
    visible_ = visible;
  }
  int activePage() const { return active_; }
  int visiblePage() const { return visible_; }

  TextCell& at(int page, int row, int column) {
    return pages_[static_cast<std::size_t>(page)][static_cast<std::size_t>((row - 1) * kTextColumns + column - 1)];
  }
  const TextCell& at(int page, int row, int column) const {
    return pages_[static_cast<std::size_t>(page)][static_cast<std::size_t>((row - 1) * kTextColumns + column - 1)];
  }
  const TextCell& visibleCell(int row, int column) const { return at(visible_, row, column); }

  void fillActive(std::uint8_t attribute) {
    pages_[static_cast<std::size_t>(active_)].fill(TextCell{' ', attribute});
  }
  // Scrolls rows 1-24 of the active page up one row; row 24 is blanked in the given attribute.
  void scrollActive(std::uint8_t attribute);

 private:
  std::array<Page, kTextPages> pages_{};
  int active_ = 0;
  int visible_ = 0;
};

}  // namespace pc
