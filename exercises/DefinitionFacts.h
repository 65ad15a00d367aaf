// What the exercises need to know of the glossary's definitions, read from its own cards (so
// that another edition of the cards is asked as it reads): the text of each definition, which
// ones can be asked, and which terms may not stand as wrong answers beside each.
#pragma once

#include <array>
#include <bitset>
#include <span>
#include <string>

#include "glossary/DefinitionCards.h"
#include "glossary/TermTable.h"

namespace petalys {

// The lines of term k's card without its heading, as the card writes them.
std::span<const CardItem> DefinitionLines(int k, Edition edition = Edition::Origine);
// Those lines as one text: a word cut at a line's end ("divi-" "sés") made whole again.
std::string DefinitionText(int k, Edition edition = Edition::Origine);

// The family a term belongs to, so that the wrong answers beside it are plausible: 1 the parts
// of a flower, 2 the forms of flowers and of their groupings, 3 the sexes of flowers and
// plants, 4 fruits and the plant's life.
int TermFamily(int k);

struct TermFacts {
  // askable[k]: the definition of term k can be asked (it does not give its own term away and
  // leaves at least three wrong answers).
  std::array<bool, kTermCount + 1> askable{};
  // ruledOut[k][j]: term j is no wrong answer beside the definition of term k: the definition
  // names it, or it means the same (Bisexuée and Hermaphrodite) or a kind of it (Staminée and
  // Pistilée of Unisexuée).
  std::array<std::bitset<kTermCount + 1>, kTermCount + 1> ruledOut{};
};
// In the edition whose cards the pupil reads.
TermFacts StudyDefinitions(Edition edition = Edition::Origine);

}  // namespace petalys
