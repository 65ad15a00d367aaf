// The FORMES lesson: the page on flower forms with its three-entry menu, which opens the corolla
// and inflorescence pages for one key each, or goes back to the main menu.
#pragma once

#include <array>
#include <string_view>

#include "program/Program.h"
#include "lessons/LessonText.h"
#include "toolkit/BarMenu.h"

namespace petalys {

// The page, inside the frame on rows 2-16; its title sits over the top edge.
inline constexpr LessonText kFormesTitle = {2, 31, " FORMES "_cp437};
inline constexpr std::array<LessonText, 7> kFormesPageTexts = {{
    {5, 8, "*  Les  fleurs peuvent présenter différents aspects"_cp437},
    {6, 8, "   tant dans leurs formes que dans leurs couleurs. "_cp437},
    {9, 8, "* Les corolles composées par les pétales"_cp437},
    {10, 8, "  sont variées et souvent trés colorées."_cp437},
    {12, 8, "* Les  fleurs  peuvent  être regroupées"_cp437},
    {13, 8, "  sur  une  tige,   on  parlera  alors "_cp437},
    {14, 8, "  d'inflorescence."_cp437},
}};

inline constexpr std::array<std::string_view, 3> kFormesMenuItems = {
    "   Corolles   "_cp437,
    "Inflorescences"_cp437,
    " Retour  Menu "_cp437,
};
static_assert(allOfWidth(kFormesMenuItems, 14));

// The block (393,54)-(519,116); the entry at position 4 + k - 1 prints on row position + 6.
inline constexpr BarMenuLayout kFormesMenu = {393, 54, 519, 116, Buffer::MenuBlock,
                                              4,   6,  51,  kFormesMenuItems, kLessonCorrections};

// What Enter saves into PanelSnapshot and a picture page gives back: the frame, its texts and
// the menu with its highlight.
inline constexpr int kFormesPanelX2 = 550, kFormesPanelY2 = 140;

void FormesSection(Program& p);

}  // namespace petalys
