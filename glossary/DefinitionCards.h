// The 40 definition cards of the glossary: card k belongs to term k of the list; each edition
// has its own cards. A card is a heading on row 14, column 16, then one to five lines of text,
// written by exclusive-or into the white card area, which the glossary clears before every card.
#pragma once

#include <span>
#include <string_view>

#include "program/Edition.h"
#include "program/Program.h"

namespace petalys {

// One text of a card at its text cell.
struct CardItem {
  int card;  // 1-40
  int row;
  int column;
  std::string_view text;  // code page 437
};

// Every item of every card, card by card, each card's heading first, in an edition.
std::span<const CardItem> AllCardItems(Edition edition = Edition::Origine);
// The items of card k (1-40), in the order they are written: of the original edition, or of
// an edition.
std::span<const CardItem> CardItems(int k);
std::span<const CardItem> CardItems(Edition edition, int k);

// Writes card k's items with PrintXor, in order; draws nothing else and returns at once.
void DefinitionCard(Program& p, int k);

}  // namespace petalys
