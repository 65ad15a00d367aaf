// The four plant pages of the particular constitutions: each puts its flower picture, labels its
// parts with leader lines and prints a few lines on the plant, over the page frame its caller
// drew. They return at once; the caller waits for the key.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "program/Program.h"

namespace petalys {

struct PageText {
  int row, column;
  std::string_view text;
};

inline constexpr std::array<PageText, 7> kEglantierTexts = {{
    {17, 3, "EGLANTIER:     Arbrisseau  épineux se trouvant  fréquemment  dans les haies."_cp437},
    {18, 18, "Les fleurs sont roses ou blanches.  Il sert de porte-greffe à"_cp437},
    {19, 18, "certains rosiers cultivés."_cp437},
    {20, 18, "Les carpelles sont nombreux.  Les ovaires sont fixés  au fond"_cp437},
    {21, 18, "d'un réceptacle en forme de coupe. Ils deviendront des akènes"_cp437},
    {22, 18, "contenant chacun une graine. L'ensemble est un  fruit composé"_cp437},
    {23, 18, "qui est le cynorhodon  -  ( Fruit comestible en confiture. )."_cp437},
}};

inline constexpr std::array<PageText, 10> kFraisierTexts = {{
    {3, 45, "FRAISIER :   "_cp437},
    {4, 45, "--------     Plante sauvage"_cp437},
    {5, 45, "ou cultivée, rampante et se"_cp437},
    {6, 45, "propageant par stolons."_cp437},
    {17, 3, "Remarques:"_cp437},
    {19, 7, "Les grains secs que l'on"_cp437},
    {20, 7, "aperçoit  à  la  surface"_cp437},
    {21, 7, "de  la  fraise  sont les"_cp437},
    {22, 7, "vrais fruits. La partie charnue de la fraise est le réceptacle."_cp437},
    {23, 7, "Chez  l'églantier il est en forme de coupe ; ici il est renflé."_cp437},
}};

inline constexpr std::array<PageText, 8> kCerisierTexts = {{
    {3, 45, "CERISIER :   "_cp437},
    {4, 45, "--------     Arbre cultivé pour"_cp437},
    {5, 45, "ses fruits. Le merisier est une"_cp437},
    {6, 45, "espèce sauvage."_cp437},
    {19, 5, "Remarques:"_cp437},
    {21, 5, "             La fleur du cerisier n'a qu'un carpelle. L'ovaire en"_cp437},
    {22, 18, "grossissant deviendra le fruit. La partie intérieure"_cp437},
    {23, 18, "du fruit est dure, c'est le noyau."_cp437},
}};

inline constexpr std::array<PageText, 5> kPommierTexts = {{
    {19, 5, "POMMIER  :   Les fleurs sont roses ou parfois blanches. Le fruit est une"_cp437},
    {20, 18, "drupe à pépins   ( ou pomme ).   La fleur a  cinq carpelles"_cp437},
    {21, 18, "formant ce qui peut s'appeler le pistil."_cp437},
    {22, 18, "Après fécondation, les parois intérieures deviennent cornées"_cp437},
    {23, 18, "et les ovules deviennent des pépins."_cp437},
}};

// In menu order: Eglantier, Fraisier, Cerisier, Pommier.
inline constexpr std::array<std::span<const PageText>, 4> kPlantPageTexts = {
    kEglantierTexts, kFraisierTexts, kCerisierTexts, kPommierTexts,
};

// No text reaches column 79, so every line stays inside the page frame.
static_assert([] {
  for (std::span<const PageText> page : kPlantPageTexts) {
    for (const PageText& t : page) {
      if (t.column + static_cast<int>(t.text.size()) - 1 > 78) return false;
    }
  }
  return true;
}());

void EglantierPage(Program& p);
void FraisierPage(Program& p);
void CerisierPage(Program& p);
void PommierPage(Program& p);

inline constexpr std::array<void (*)(Program&), 4> kPlantPageRoutines = {
    EglantierPage, FraisierPage, CerisierPage, PommierPage,
};

}  // namespace petalys
