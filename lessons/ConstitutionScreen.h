// The constitution of a flower: the cut-away flower in a frame on the left, the list of its
// parts in a white block on the right, a pointer line from the highlighted name to the part, and
// on Enter the part's card in a box at the bottom right.
#pragma once

#include <array>
#include <string_view>

#include "lessons/CorrectedTexts.h"
#include "program/Program.h"
#include "toolkit/BarMenu.h"

namespace petalys {

inline constexpr std::array<std::string_view, 7> kFlowerPartMenuItems = {
    "   Pétale     "_cp437, "   Etamine    "_cp437, "   Pistil     "_cp437,
    "   Sépale     "_cp437, "   Calice     "_cp437, "   Pedoncule  "_cp437,
    "   Retour Menu"_cp437,
};
static_assert([] {
  for (std::string_view item : kFlowerPartMenuItems) {
    if (item.size() != 14) return false;
  }
  return true;
}());

// The list block (393,6)-(519,116), with the two title lines; entry k prints on row 6 + k.
inline constexpr BarMenuLayout kFlowerPartMenu = {393, 6, 519, 116, Buffer::MenuBlock,
                                                  3,   4, 51,  kFlowerPartMenuItems, kLessonCorrections};

// The title of the list, on rows 3 and 4 from column 52.
inline constexpr std::string_view kConstitutionTitle = "CONSTITUTION"_cp437;
inline constexpr std::string_view kConstitutionSubtitle = "D'UNE  FLEUR"_cp437;

// The hint under the list, on rows 17 to 19 from column 50: the arrows, then Enter.
inline constexpr std::array<std::string_view, 3> kConstitutionHint = {
    "◄--► puis  [ENT]"_cp437,
    "pour informations"_cp437,
    "complémentaires"_cp437,
};
inline constexpr int kConstitutionHintRow = 17;
inline constexpr int kConstitutionHintColumn = 50;

// The composed drawing (the framed flower) kept in CoupeSlot once made: this rectangle. It stops
// at x = 391, left of the hint's first pixel column, so that putting it back leaves the hint whole.
inline constexpr int kDrawingX1 = 30, kDrawingY1 = 15, kDrawingX2 = 391, kDrawingY2 = 155;
// The empty left frame kept in PanelSnapshot.
inline constexpr int kPanelX2 = 300, kPanelY2 = 170;
// The area under a card, kept in CardAreaSnapshot while the card shows.
inline constexpr int kCardAreaX1 = 350, kCardAreaY1 = 122, kCardAreaX2 = 639, kCardAreaY2 = 184;
// The three pictures of the screen share this loaded flag.
inline constexpr int kFlowerPicturesFlag = 8;

void ConstitutionScreen(Program& p);

// Draws the pointer of entry 1 to 7 over the composed drawing; entry 7 shows the empty frame.
// It does not erase an earlier pointer.
void PartPointer(Program& p, int entry);

}  // namespace petalys
