// The six cards of the constitution screen, one per part of the flower. Each writes its title
// and three lines into the card box already drawn; four of them also replace the flower by a
// detail drawing with labelled lines. A card only draws: its caller waits and cleans up.
#pragma once

#include <array>
#include <string_view>

#include "program/Edition.h"
#include "program/Program.h"

namespace petalys {

// A card's title (row 17) and text (rows 19 to 21), each 31 characters, from column 47.
struct CardText {
  std::string_view title;
  std::array<std::string_view, 3> lines;
};
inline constexpr int kCardColumn = 47;
inline constexpr int kCardTitleRow = 17;
inline constexpr int kCardFirstLineRow = 19;
inline constexpr std::size_t kCardWidth = 31;

// In the order of the flower-part list: Pétale, Etamine, Pistil, Sépale, Calice, Pedoncule.
inline constexpr std::array<CardText, 6> kCardTexts = {{
    {"----------- Pétales ---------- "_cp437,
     {" Eléments composant la corolle "_cp437, " d'une fleur. Un onglet  les   "_cp437,
      " rattache au calice.           "_cp437}},
    {"----------- Etamine ---------- "_cp437,
     {"C'est un organe  mâle des plan-"_cp437, "tes à fleur. L'étamine est com-"_cp437,
      "posée du filet et de l'anthère."_cp437}},
    {"----------- Pistil ----------- "_cp437,
     {" C'est l' organe  femelle  des "_cp437, " plantes à fleur.              "_cp437,
      "                               "_cp437}},
    {"----------- Sépales ---------- "_cp437,
     {"    Les sépales entourent le   "_cp437, " bouton  floral.  Ils évoluent "_cp437,
      " peu par la suite.             "_cp437}},
    {"----------- Calice ----------- "_cp437,
     {"    Enveloppe extérieure de la "_cp437, " fleur, formée par les sépales."_cp437,
      " Il renferme la corolle.       "_cp437}},
    {"---------- Pédoncule --------- "_cp437,
     {"   Tige ou queue d'une fleur.  "_cp437, "                               "_cp437,
      "                               "_cp437}},
}};

// The same cards in the corrected edition: petals are attached to the receptacle, not to the
// calyx; a pistil is made of one or more carpels, free or fused.
inline constexpr std::array<CardText, 6> kCorrectedCardTexts = {{
    {"----------- Pétales ---------- "_cp437,
     {" Éléments de la corolle, fixés "_cp437, " sur le réceptacle, parfois par"_cp437,
      " une base étroite : l'onglet.  "_cp437}},
    {"----------- Étamine ---------- "_cp437,
     {"C'est l'organe mâle des plantes"_cp437, "à fleurs. L'étamine est formée "_cp437,
      "du filet et de l'anthère.      "_cp437}},
    {"----------- Pistil ----------- "_cp437,
     {" L'organe femelle de la fleur, "_cp437, " formé d'un ou de plusieurs    "_cp437,
      " carpelles, libres ou soudés.  "_cp437}},
    {"----------- Sépales ---------- "_cp437,
     {"    Les sépales entourent le   "_cp437, " bouton floral. Ils évoluent   "_cp437,
      " peu par la suite.             "_cp437}},
    {"----------- Calice ----------- "_cp437,
     {"    Enveloppe extérieure de la "_cp437, " fleur, formée par les sépales."_cp437,
      " Il entoure la corolle.        "_cp437}},
    {"---------- Pédoncule --------- "_cp437,
     {"   Tige ou queue d'une fleur.  "_cp437, "                               "_cp437,
      "                               "_cp437}},
}};

// Every title and line fills the card's 31 cells, so that each overwrites the one before.
static_assert([] {
  for (const auto& cards : {kCardTexts, kCorrectedCardTexts}) {
    for (const CardText& card : cards) {
      if (card.title.size() != kCardWidth) return false;
      for (std::string_view line : card.lines) {
        if (line.size() != kCardWidth) return false;
      }
    }
  }
  return true;
}());

// The card of entry 1 to 6 in an edition.
constexpr const CardText& CardTextOf(Edition edition, int entry) {
  const auto& cards = edition == Edition::Origine ? kCardTexts : kCorrectedCardTexts;
  return cards[static_cast<std::size_t>(entry - 1)];
}

void PetalesCard(Program& p);
void EtamineCard(Program& p);
void PistilCard(Program& p);
void SepalesCard(Program& p);
void CaliceCard(Program& p);
void PedonculeCard(Program& p);

// The cards in the order of the flower-part list.
inline constexpr std::array<void (*)(Program&), 6> kFlowerPartCards = {
    PetalesCard, EtamineCard, PistilCard, SepalesCard, CaliceCard, PedonculeCard,
};

}  // namespace petalys
