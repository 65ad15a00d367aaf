// The inflorescence page of FORMES: the picture of the inflorescence types, put inverted, with
// the four kinds explained in the four corners. It draws and returns at once; FormesSection
// waits for the key.
#pragma once

#include <array>

#include "program/Program.h"
#include "lessons/LessonText.h"

namespace petalys {

// Loaded flag of "inflor.des".
inline constexpr int kInflorescencePictureFlag = 7;

// In print order: the title over the whole of row 1, the introduction, then Ombelle top left,
// Epi top right, Corymbe bottom left and Rameau bottom right, each under a 20-dash rule.
inline constexpr std::array<LessonText, 26> kInflorescencesTexts = {{
    {1, 1, "-------------------------  DIFFERENTES INFLORESCENCES  -------------------------"_cp437},
    {3, 5, "   Les fleurs peuvent être groupées sur des tiges.Ces ensembles de"_cp437},
    {4, 5, "fleurs s'appellent  - Inflorescences - "_cp437},
    {5, 5, "  Selon le type de ramification, l'inflorescence sera  en ombelle,"_cp437},
    {6, 5, "corymbe (ou grappe) ou en épi. "_cp437},
    {7, 1, "--------------------"_cp437},
    {9, 1, "Ombelle:"_cp437},
    {11, 1, "Tous les  pédoncules"_cp437},
    {12, 1, "des  fleurs  s'atta-"_cp437},
    {13, 1, "chent  sur  un  même"_cp437},
    {14, 1, "point."_cp437},
    {7, 60, "--------------------"_cp437},
    {9, 60, "Epi:"_cp437},
    {11, 60, "Les  fleurs sont in-"_cp437},
    {12, 60, "sérées   directement"_cp437},
    {13, 60, "sur l'axe,  sans pé-"_cp437},
    {14, 60, "doncule."_cp437},
    {19, 1, "--------------------"_cp437},
    {20, 1, "Corymbe (ou grappe):"_cp437},
    {22, 1, "Les fleurs se trouvent sur des"_cp437},
    {23, 1, "pédoncules latéraux."_cp437},
    {19, 60, "--------------------"_cp437},
    {20, 40, "|    Rameau:"_cp437},
    {21, 40, "|    Comme  pour  la  forme  en épi, mais"_cp437},
    {22, 40, "|    les pédoncules latéraux  poussent en"_cp437},
    {23, 40, "|    biais par rapport à l'inflorescence."_cp437},
}};
static_assert(fitsOnItsRow(kInflorescencesTexts));
// The title and the Rameau lines of rows 21-23 end exactly at column 80.
static_assert([] {
  for (std::size_t i : {0u, 23u, 24u, 25u}) {
    const LessonText& t = kInflorescencesTexts[i];
    if (t.column + static_cast<int>(t.text.size()) - 1 != 80) return false;
  }
  return true;
}());
static_assert(kInflorescencesTexts[0].text.substr(0, 27) == "-------------------------  " &&
              kInflorescencesTexts[0].text.substr(53) == "  -------------------------");

void InflorescencesPage(Program& p);

}  // namespace petalys
