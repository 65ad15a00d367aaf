// The FLEURS menu: a small three-entry menu popped up over the main-menu screen, which opens the
// constitution of a flower or the particular constitutions, or goes back to the main menu.
#pragma once

#include <array>
#include <string_view>

#include "lessons/CorrectedTexts.h"
#include "program/Program.h"
#include "toolkit/BarMenu.h"

namespace petalys {

inline constexpr std::array<std::string_view, 3> kFleursMenuItems = {
    " Constitution "_cp437,
    " Types/Fleurs "_cp437,
    " Retour  Menu "_cp437,
};
static_assert([] {
  for (std::string_view item : kFleursMenuItems) {
    if (item.size() != 14) return false;
  }
  return true;
}());

// The block (377,130)-(500,164); the entry at position 6 + k - 1 prints on row position + 12.
inline constexpr BarMenuLayout kFleursMenu = {377, 130, 500, 164, Buffer::MenuBlock,
                                              6,   12,  49,  kFleursMenuItems, kLessonCorrections};

// Serves one choice; after a sub-screen it puts the main-menu screen back itself.
void FleursSection(Program& p);

}  // namespace petalys
