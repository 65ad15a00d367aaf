// The 40 terms of the glossary as the list shows them: entries 1-20 the left column, 21-40 the
// right column, each top to bottom. The trailing spaces are printed: they set the width of the
// highlight bar (12 cells, 13 for entries 18 to 20).
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "program/Edition.h"
#include "pc/Cp437.h"

namespace petalys {

inline constexpr int kTermCount = 40;
inline constexpr int kTermsPerColumn = 20;
inline constexpr int kFirstListRow = 2;
inline constexpr int kLeftListColumn = 54;
inline constexpr int kRightListColumn = 68;

inline constexpr std::array<std::string_view, kTermCount> kTermTable = {
    "Akene       "_cp437,  "Angiosperme "_cp437,  "Anthère     "_cp437,  "Bilabiée    "_cp437,
    "Bisexuée    "_cp437,  "Calice      "_cp437,  "Capitule    "_cp437,  "Carpelle    "_cp437,
    "Composée    "_cp437,  "Corolle     "_cp437,  "Corymbe     "_cp437,  "Dioïque     "_cp437,
    "Drupe       "_cp437,  "Epi         "_cp437,  "Etamine     "_cp437,  "Fécondation "_cp437,
    "Filet       "_cp437,  "Fleuron      "_cp437, "Hermaphrodite"_cp437, "Inflorescence"_cp437,
    "Monoïque    "_cp437,  "Ombelle     "_cp437,  "Ovaire      "_cp437,  "Ovule       "_cp437,
    "Papilionacée"_cp437,  "Pedoncule   "_cp437,  "Petale      "_cp437,  "Pistil      "_cp437,
    "Pistilée    "_cp437,  "Pollen      "_cp437,  "Polygame    "_cp437,  "Rameau      "_cp437,
    "Réceptacle  "_cp437,  "Sépale      "_cp437,  "Sessile     "_cp437,  "Staminée    "_cp437,
    "Stigmate    "_cp437,  "Stolon      "_cp437,  "Style       "_cp437,  "Unisexuée   "_cp437,
};

// The same list in the corrected edition: accents (on the capitals code page 437 has) and
// spelling; the order and the widths are the same.
inline constexpr std::array<std::string_view, kTermCount> kCorrectedTermTable = {
    "Akène       "_cp437,  "Angiosperme "_cp437,  "Anthère     "_cp437,  "Bilabiée    "_cp437,
    "Bisexuée    "_cp437,  "Calice      "_cp437,  "Capitule    "_cp437,  "Carpelle    "_cp437,
    "Composée    "_cp437,  "Corolle     "_cp437,  "Corymbe     "_cp437,  "Dioïque     "_cp437,
    "Drupe       "_cp437,  "Épi         "_cp437,  "Étamine     "_cp437,  "Fécondation "_cp437,
    "Filet       "_cp437,  "Fleuron      "_cp437, "Hermaphrodite"_cp437, "Inflorescence"_cp437,
    "Monoïque    "_cp437,  "Ombelle     "_cp437,  "Ovaire      "_cp437,  "Ovule       "_cp437,
    "Papilionacée"_cp437,  "Pédoncule   "_cp437,  "Pétale      "_cp437,  "Pistil      "_cp437,
    "Pistillée   "_cp437,  "Pollen      "_cp437,  "Polygame    "_cp437,  "Rameau      "_cp437,
    "Réceptacle  "_cp437,  "Sépale      "_cp437,  "Sessile     "_cp437,  "Staminée    "_cp437,
    "Stigmate    "_cp437,  "Stolon      "_cp437,  "Style       "_cp437,  "Unisexuée   "_cp437,
};

// Entry k (1-40) of the table, of the original edition or of an edition.
constexpr std::string_view Term(Edition edition, int k) {
  const auto& terms = edition == Edition::Origine ? kTermTable : kCorrectedTermTable;
  return terms[static_cast<std::size_t>(k - 1)];
}
constexpr std::string_view Term(int k) { return Term(Edition::Origine, k); }

// The width of entry k's highlight bar.
constexpr std::size_t TermWidth(int k) { return k >= 18 && k <= 20 ? 13 : 12; }

static_assert([] {
  for (int k = 1; k <= kTermCount; ++k) {
    if (Term(Edition::Origine, k).size() != TermWidth(k)) return false;
    if (Term(Edition::Corrigee, k).size() != TermWidth(k)) return false;
  }
  return true;
}());

}  // namespace petalys
