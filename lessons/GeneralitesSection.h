// The GENERALITES lesson: the general page and the plant-type sub-menu.
#pragma once

#include <array>
#include <string_view>

#include "program/Program.h"
#include "lessons/LessonText.h"
#include "toolkit/BarMenu.h"

namespace petalys {

// The general page, inside the frame on rows 2-22; its title sits over the top edge.
inline constexpr LessonText kGeneralitesTitle = {2, 35, "GENERALITES"_cp437};
inline constexpr std::array<LessonText, 11> kGeneralPageTexts = {{
    {4, 8, "*  Les  fleurs sont  les  organes  reproducteurs  des plantes."_cp437},
    {6, 8, "*  Elles sont généralement bisexuées (Elles portent à la fois"_cp437},
    {7, 8, "   des organes mâles et femelles - Etamines et pistils)."_cp437},
    {9, 8, "*  Les  fleurs unisexuées ( ou  diclines ) sont dites:"_cp437},
    {10, 8, "       -   staminées si elles ne portent"_cp437},
    {11, 8, "           que des étamines,"_cp437},
    {12, 8, "       -   pistilées si elles n'ont"_cp437},
    {13, 8, "           que des pistils."_cp437},
    {17, 8, "*  Les  croquis  et  coupes  de  ce"_cp437},
    {18, 8, "   programme portent uniquement sur"_cp437},
    {19, 8, "   les fleurs bisexueés."_cp437},
}};
inline constexpr LessonText kGeneralPagePrompt = {21, 50, "Pressez une touche ..."_cp437};

// The sub-menu box (rows 1-18, columns 42-73): its introduction and the key hint, the triangles
// being codes 17 and 16.
inline constexpr std::array<LessonText, 5> kPlantTypeIntroTexts = {{
    {2, 44, "Suivant  les  fleurs portées"_cp437},
    {3, 44, "par  les pieds  des plantes,"_cp437},
    {4, 44, "on dira  que  ces dernières"_cp437},
    {5, 44, "sont :"_cp437},
    {17, 50, "◄--► puis  [ENT]"_cp437},
}};
static_assert(kPlantTypeIntroTexts[4].text.substr(0, 4) == "\x11--\x10");

inline constexpr std::array<std::string_view, 4> kPlantTypeMenuItems = {
    "   Monoïques  "_cp437,
    "   Dioïques   "_cp437,
    "   Polygames  "_cp437,
    "   Retour...  "_cp437,
};
static_assert(allOfWidth(kPlantTypeMenuItems, 14));

// The block (393,54)-(519,116); the entry at position 4 + k - 1 prints on row position + 6.
inline constexpr BarMenuLayout kPlantTypeMenu = {393, 54, 519, 116, Buffer::MenuBlock,
                                                 4,   6,  51,  kPlantTypeMenuItems, kLessonCorrections};

// The left panel as saved empty into PanelSnapshot.
inline constexpr int kPlantPanelX2 = 320, kPlantPanelY2 = 170;

// Shows the general page until a key, then runs the plant-type sub-menu until Esc or Retour.
void GeneralitesSection(Program& p);

}  // namespace petalys
