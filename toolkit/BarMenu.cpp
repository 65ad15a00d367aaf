/*
 * Reads menu keys and shows a menu as an inverted block with one entry in normal video. The
 * entries are printed first, then SaveMenuBlock captures and inverts them, and PrintMenuEntry on
 * top makes the highlight. To move it, RemoveHighlight restores the whole inverted block before
 * the new entry is printed.
 */
#include "toolkit/BarMenu.h"

#include "toolkit/KeyClick.h"

namespace petalys {

std::string EntryName(const BarMenuLayout& menu, int entry) {
  const std::string_view text = menu.entries[static_cast<std::size_t>(entry - 1)];
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return pc::toUtf8(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::uint8_t ReadMenuKey(Program& p) {
  for (;;) {
    const auto key = p.pc.inkey();
    if (!key) continue;
    KeyClick(p);
    const std::uint8_t c = key->lastChar();
    if (isMenuKey(c)) return c;
  }
}

// The capture must come before the inversion: RemoveHighlight inverts the saved copy again, so the
// buffer has to hold the block in normal video.
void SaveMenuBlock(Program& p, const BarMenuLayout& menu) {
  const auto buffer = p.store.buffer(menu.blockBuffer);
  p.pc.getImage(menu.x1, menu.y1, menu.x2, menu.y2, buffer);
  p.pc.putImage(menu.x1, menu.y1, buffer, pc::PutMode::Inverted);
}

void RemoveHighlight(Program& p, const BarMenuLayout& menu) {
  p.pc.putImage(menu.x1, menu.y1, p.store.buffer(menu.blockBuffer), pc::PutMode::Inverted);
}

void PrintMenuEntry(Program& p, const BarMenuLayout& menu, int position) {
  p.pc.printAt(position + menu.rowOffset, menu.column,
               InEdition(p.edition, menu.corrections,
                         menu.entries[static_cast<std::size_t>(position - menu.first)]));
}

void PrintMenuEntries(Program& p, const BarMenuLayout& menu) {
  for (int position = menu.first; position < menu.first + menu.count(); ++position) {
    PrintMenuEntry(p, menu, position);
  }
}

}  // namespace petalys
