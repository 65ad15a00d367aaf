/*
 * Checks the definition cards first as data, then as pixels. Four tests walk the card table
 * through CardItems and AllCardItems for layout, headings, synonyms and range, with two helpers
 * bringing term names and headings to one spelling. The last test draws each card with
 * DefinitionCard over a patterned screen, and expects a second drawing to bring the pattern back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "glossary/DefinitionCards.h"
#include "glossary/TermTable.h"
#include "pc/Cp437.h"
#include "pc/RuntimeError.h"
#include "tests/support/TestSession.h"

namespace {

using namespace testing_support;
using petalys::CardItem;
using petalys::CardItems;

// The emptiness test must come before back(), which is undefined on an empty view; a text of
// spaces alone gives an empty string.
std::string trimRight(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return std::string(s);
}

// A term as a card heading spells it: capitals without accents.
std::string asHeading(std::string_view term) {
  std::string utf8 = pc::toUtf8(trimRight(term));
  // Only these three accents are folded, so "Monoïque" gives "MONOIQUE"; a term with another
  // accented letter needs its pair here, since toupper works byte by byte.
  for (const auto& [accented, plain] : {std::pair{"é", "e"}, {"è", "e"}, {"ï", "i"}}) {
    for (std::size_t at; (at = utf8.find(accented)) != std::string::npos;) {
      utf8.replace(at, std::string_view(accented).size(), plain);
    }
  }
  for (char& c : utf8) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return utf8;
}

TEST(DefinitionCards, EachCardIsAHeadingThenConsecutiveLinesInsideTheCardArea) {
  // The heading is on row 14, so row 16 leaves one blank row under it, 17 leaves two and 15 none.
  const std::map<int, int> firstLineRow = {{2, 17}, {3, 17}, {16, 15}, {22, 15}};  // others 16
  std::size_t items = 0;
  for (int k = 1; k <= petalys::kTermCount; ++k) {
    const auto card = CardItems(k);
    items += card.size();
    ASSERT_GE(card.size(), 2u) << k;
    EXPECT_LE(card.size(), 6u) << k;
    EXPECT_EQ(card[0].row, 14) << k;
    EXPECT_EQ(card[0].column, 16) << k;
    const auto special = firstLineRow.find(k);
    EXPECT_EQ(card[1].row, special == firstLineRow.end() ? 16 : special->second) << k;
    for (std::size_t i = 0; i < card.size(); ++i) {
      const CardItem& item = card[i];
      EXPECT_EQ(item.card, k);
      if (i > 1) {
        EXPECT_EQ(item.row, card[i - 1].row + 1) << k;
      }
      if (i > 0) {
        EXPECT_EQ(item.column, k == 13 ? 20 : 16) << k;
      }
      EXPECT_LE(item.row, 19) << k;
      // The last cell used may be column 46: a text from column 16 holds at most 31 characters,
      // one from column 20 at most 27.
      EXPECT_LE(item.column + static_cast<int>(item.text.size()) - 1, 46)
          << k << ": " << pc::toUtf8(item.text);
    }
  }
  EXPECT_EQ(items, petalys::AllCardItems().size());  // no item outside cards 1-40
  EXPECT_EQ(CardItems(26).size(), 2u);               // PEDONCULE: a single line
}

TEST(DefinitionCards, HeadingsNameTheirTermWithAColonExceptFleuron) {
  for (int k = 1; k <= petalys::kTermCount; ++k) {
    const std::string heading = pc::toUtf8(trimRight(CardItems(k)[0].text));
    const std::string name = asHeading(petalys::Term(k));
    EXPECT_EQ(heading, k == 18 ? name : name + ":") << k;
  }
}

TEST(DefinitionCards, OnlyBisexueeAndUnisexueeEndWithASynonym) {
  std::vector<std::string> found;
  for (const CardItem& item : petalys::AllCardItems()) {
    if (item.text.find("Synonyme") == std::string_view::npos) continue;
    // Addresses are compared, not texts, so CardItems must give a view into the same storage that
    // AllCardItems walks.
    EXPECT_EQ(&item, &CardItems(item.card).back()) << item.card;  // the last line of its card
    found.push_back(std::to_string(item.card) + "@" + std::to_string(item.row) + " " +
                    pc::toUtf8(item.text));
  }
  EXPECT_EQ(found,
            (std::vector<std::string>{"5@19 Synonyme: HERMAPHRODITE", "40@18 Synonyme: DICLINE"}));
}

TEST(DefinitionCards, NoCardOutsideOneToForty) {
  for (int k : {0, 41, -1}) {
    try {
      CardItems(k);
      ADD_FAILURE() << k;
    } catch (const pc::RuntimeError& e) {
      EXPECT_EQ(e.number(), pc::kIllegalFunctionCall);
    }
  }
}

TEST(DefinitionCards, ACardOnlyExclusiveOrsItsTextsAndTwiceLeavesNoTrace) {
  Pc machine;
  petalys::Program program(machine.machine, ".");
  pc::Machine& m = machine.machine;
  m.screenGraphics();
  // Slanted lines mix both colours under the texts, so overwriting can be told from exclusive-or;
  // starting left of the screen fills the lower left corner too.
  for (int x = -200; x < 640; x += 5) m.line(x, 0, x + 199, 199, 1);  // any background will do
  const std::vector<std::uint8_t> background(m.graphics().pixels().begin(),
                                             m.graphics().pixels().end());
  for (int k = 1; k <= petalys::kTermCount; ++k) {
    // The cells the card's texts cover, and the ones that must show a mark.
    std::map<std::pair<int, int>, bool> cells;
    for (const CardItem& item : CardItems(k)) {
      for (std::size_t i = 0; i < item.text.size(); ++i) {
        // True where a glyph must change pixels, false where a space must change none.
        cells[{item.row, item.column + static_cast<int>(i)}] = item.text[i] != ' ';
      }
    }
    petalys::DefinitionCard(program, k);
    std::map<std::pair<int, int>, bool> marked;
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 640; ++x) {
        if (m.graphics().pixel(x, y) != background[static_cast<std::size_t>(y * 640 + x)]) {
          // Pixels map to 8 by 8 cells counted from 1: x 120, y 104 is row 14, column 16.
          marked[{y / 8 + 1, x / 8 + 1}] = true;
        }
      }
    }
    for (const auto& [cell, mark] : marked) {
      // contains goes first because operator[] would add a missing cell.
      EXPECT_TRUE(cells.contains(cell) && cells[cell])
          << "card " << k << " cell " << cell.first << "," << cell.second;
    }
    for (const auto& [cell, ink] : cells) {
      if (ink) {
        EXPECT_TRUE(marked.contains(cell))
            << "card " << k << " cell " << cell.first << "," << cell.second;
      }
    }
    // This also restores the background for the next card, which is compared with the same copy.
    petalys::DefinitionCard(program, k);
    EXPECT_TRUE(std::ranges::equal(m.graphics().pixels(), background)) << "card " << k;
  }
}

}  // namespace
