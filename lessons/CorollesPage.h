// The corolla page of FORMES: the picture of the corolla types with the three named types and
// their example plants. It draws and returns at once; FormesSection waits for the key.
#pragma once

#include <array>

#include "program/Program.h"
#include "lessons/LessonText.h"

namespace petalys {

// Loaded flag of "formes.des".
inline constexpr int kCorollaPictureFlag = 9;

// Printed after the picture, so they cover it where they meet. Rows 18 to 21 set the three
// types in columns, with two lines of examples under each.
inline constexpr std::array<LessonText, 8> kCorollesTexts = {{
    {1, 5, "-------------------- DIFFERENTS TYPES DE COROLLES --------------------"_cp437},
    {3, 5, "   En plus de la forme simple,les corolles peuvent prendre des formes"_cp437},
    {4, 5, "différentes  plus élaborées."_cp437},
    {18, 5, "      Papilionacée             Bilabiée                Composée   "_cp437},
    {19, 5, "----------------------------------------------------------------------"_cp437},
    {20, 5, "     Genet,Haricot     |    Linaire commune    |      Paquerette"_cp437},
    {21, 5, "     Trèfle,Cytise     |    Bugle rampante     |   Bleuet, Pissenlit"_cp437},
    {22, 5, "----------------------------------------------------------------------"_cp437},
}};
static_assert(fitsOnItsRow(kCorollesTexts));
// The title and the two rules span columns 5-74.
static_assert(kCorollesTexts[0].text.size() == 70 && kCorollesTexts[4].text.size() == 70 &&
              kCorollesTexts[7].text.size() == 70);
static_assert(kCorollesTexts[0].text.substr(0, 21) == "-------------------- " &&
              kCorollesTexts[0].text.substr(49) == " --------------------");

void CorollesPage(Program& p);

}  // namespace petalys
