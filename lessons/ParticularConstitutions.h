// The particular constitutions: a menu of four plants over three flower pictures; each plant
// opens a page with its flower in section, labelled, and a few lines on the plant.
#pragma once

#include <array>
#include <string_view>

#include "lessons/CorrectedTexts.h"
#include "program/Program.h"
#include "toolkit/BarMenu.h"

namespace petalys {

inline constexpr std::array<std::string_view, 5> kConstitutionsMenuItems = {
    " Eglantier    "_cp437, " Fraisier     "_cp437, " Cerisier     "_cp437,
    " Pommier      "_cp437, " Retour  Menu "_cp437,
};
static_assert([] {
  for (std::string_view item : kConstitutionsMenuItems) {
    if (item.size() != 14) return false;
  }
  return true;
}());

// The block (393,6)-(519,116) with its heading and frame; entry k prints on row 6 + k.
inline constexpr BarMenuLayout kConstitutionsMenu = {393, 6, 519, 116, Buffer::MenuBlock,
                                                     3,   4, 51,  kConstitutionsMenuItems, kLessonCorrections};

inline constexpr std::string_view kConstitutionsTitle = "CONSTITUTIONS"_cp437;
inline constexpr std::string_view kConstitutionsSubtitle = "PARTICULIERES"_cp437;

void ParticularConstitutions(Program& p);

}  // namespace petalys
