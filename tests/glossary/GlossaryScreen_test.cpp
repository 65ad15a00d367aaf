#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "glossary/DefinitionCards.h"
#include "glossary/GlossaryScreen.h"
#include "glossary/TermTable.h"
#include "pc/Cp437.h"
#include "pc/PcClock.h"
#include "tests/support/TestSession.h"

namespace {

using namespace testing_support;
using petalys::Edition;
using petalys::Term;

// The keys that move the highlight from "Akene" to entry k: down the left column, or across to
// the right column and down it.
std::string keysTo(int k) {
  std::string keys = k > 20 ? "Right" : "";
  for (int i = 0; i < (k > 20 ? k - 21 : k - 1); ++i) keys += " Down";
  return keys;
}

int rowOf(int k) { return (k - 1) % 20 + 2; }
int columnOf(int k) { return k <= 20 ? 54 : 68; }

bool samePixels(const pc::Machine& a, const pc::Machine& b) {
  return std::ranges::equal(a.graphics().pixels(), b.graphics().pixels());
}

// The card area (90,100)-(390,155) is plain white.
bool cardAreaBlank(const pc::Machine& m) {
  for (int y = 100; y <= 155; ++y) {
    for (int x = 90; x <= 390; ++x) {
      if (m.point(x, y) != 1) return false;
    }
  }
  return true;
}

struct GlossaryTest : ::testing::Test {
  static void SetUpTestSuite() {
    data = new TempDir;
    writeFixturePictures(data->path);
  }
  static void TearDownTestSuite() {
    delete data;
    data = nullptr;
  }

  // The whole program, past the title, with F2 pressed at the main menu and then `keys`; the
  // session ends when the keys are used up.
  static std::unique_ptr<Lesson> session(const std::string& keys, bool glossary = true,
                                         Edition edition = Edition::Origine) {
    auto s = std::make_unique<Lesson>(std::string("Space Space ") + (glossary ? "F2 " : "") + keys,
                                      data->path);
    s->program.edition = edition;
    EXPECT_EQ(s->run(), -1) << keys;
    return s;
  }

  // The entries shown in normal video (the bar); every term must be in its place and each either
  // wholly in the bar or wholly black on white.
  static std::vector<int> highlighted(const Lesson& s, Edition edition = Edition::Origine) {
    const auto text = s.text();
    const auto inverse = s.inverse();
    std::vector<int> bar;
    for (int k = 1; k <= petalys::kTermCount; ++k) {
      const auto row = static_cast<std::size_t>(rowOf(k) - 1);
      const int width = static_cast<int>(Term(edition, k).size());
      EXPECT_EQ(columns(text[row], columnOf(k), width), pc::toUtf8(Term(edition, k))) << "entry " << k;
      const std::string cells = columns(inverse[row], columnOf(k), width);
      if (cells == std::string(cells.size(), '.')) {
        bar.push_back(k);
      } else if (cells != std::string(cells.size(), '#')) {
        ADD_FAILURE() << "entry " << k << " half in the bar: " << cells;
      }
    }
    return bar;
  }

  static TempDir* data;
};
TempDir* GlossaryTest::data = nullptr;

TEST_F(GlossaryTest, OpensOnAkeneWithTheInstructionsAndAnEmptyCardArea) {
  const auto s = session("");
  EXPECT_EQ(highlighted(*s), std::vector<int>{1});
  const auto text = s->text();
  const auto inverse = s->inverse();
  EXPECT_EQ(columns(text[3], 27, 7), "LEXIQUE");
  EXPECT_EQ(columns(inverse[3], 27, 7), "#######");  // black on the white panel
  const std::pair<int, const char*> instructions[] = {
      {7, "Utilisez les touches  flèchées"},  {8, "pour choisir votre mot et pour"},
      {9, "lire la définition  pressez la"},  {10, "touche .............. <ENTREE>"},
      {11, "                              "}, {12, "Pour quitter le lexique..<ECH>"},
  };
  for (const auto& [row, line] : instructions) {
    EXPECT_EQ(columns(text[static_cast<std::size_t>(row - 1)], 16, 30), line) << row;
    EXPECT_EQ(columns(inverse[static_cast<std::size_t>(row - 1)], 16, 30), std::string(30, '.'));
  }
  // The box frame and its shadow (the list panels cover the shadow's second column).
  const auto repeated = [](const char* glyph, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += glyph;
    return s;
  };
  EXPECT_EQ(columns(text[4], 10, 42), "╔" + repeated("═", 40) + "╗");
  EXPECT_EQ(columns(text[20], 10, 43), "╚" + repeated("═", 40) + "╝░");
  EXPECT_EQ(columns(text[21], 12, 40), repeated("░", 40));
  EXPECT_TRUE(cardAreaBlank(s->pc.machine));
}

TEST_F(GlossaryTest, ArrowsMoveTheHighlightRoundOneRingInReadingOrder) {
  struct Case {
    std::string keys;
    int entry;
  };
  std::string nineteenDowns, twentyDowns, fortyDowns;
  for (int i = 0; i < 19; ++i) nineteenDowns += "Down ";
  twentyDowns = nineteenDowns + "Down";
  for (int i = 0; i < 40; ++i) fortyDowns += "Down ";
  const Case cases[] = {
      {"Down", 2},
      {nineteenDowns, 20},  // foot of the left column: Inflorescence
      {twentyDowns, 21},    // Down from there: head of the right column
      {"Up", 40},           // Up on Akene: Unisexuée
      {"Up Down", 1},       // Down on Unisexuée: Akene
      {"Right Up", 20},     // Up on Monoïque: Inflorescence
      {"Up Up", 39},
      {fortyDowns, 1},  // the whole ring
      {"Right", 21},    // same row, other column
      {"Right Left", 1},
      {"Left", 1},              // already in the left column
      {"Right Right", 21},      // already in the right column
      {"Down Down Right", 23},  // the row is kept
      {"Right Down Down Down Left", 4},
      {"Up Left", 20},  // row 21 of the right column, then left
      {"P", 2},         // capitals act as the arrows
      {"H", 40},
      {"M", 21},
      {"M K", 1},
      {"P P M H", 22},
      {"Down Enter Down", 3},  // Enter leaves the highlight where it is
  };
  for (const Case& c : cases) {
    const auto s = session(c.keys);
    EXPECT_EQ(highlighted(*s), std::vector<int>{c.entry}) << c.keys;
  }
}

TEST_F(GlossaryTest, HighlightedNamesKeepTheirFirstStem) {
  // The bar begins on the white list: its first pixel column stays black on every row, so a
  // first letter's stem (H of Hermaphrodite, P of Pedoncule) never joins the white around it.
  for (int k = 1; k <= petalys::kTermCount; ++k) {
    const auto s = session(keysTo(k));
    ASSERT_EQ(highlighted(*s), std::vector<int>{k});
    const int x = 8 * (columnOf(k) - 1);
    const int top = 8 * (rowOf(k) - 1);
    ASSERT_EQ(s->pc.machine.point(x - 1, top + 3), 1) << "entry " << k << ": white beside the bar";
    bool stem = false;
    for (int y = top; y < top + 8; ++y) {
      EXPECT_EQ(s->pc.machine.point(x, y), 0) << "entry " << k << " y " << y;
      stem = stem || s->pc.machine.point(x + 1, y) == 1;
    }
    EXPECT_TRUE(stem) << "entry " << k << ": its first letter starts in the cell's second column";
  }
}

TEST_F(GlossaryTest, BarsAreTwelveCellsWideAndThirteenForEntries18To20) {
  // Against a screen with the bar on another row, the highlighted row differs in exactly the
  // cells of its bar.
  const auto onAkene = session("");
  const auto onAngiosperme = session("Down");
  for (int k = 1; k <= petalys::kTermCount; ++k) {
    const auto s = session(keysTo(k));
    const pc::Machine& other = rowOf(k) == 2 ? onAngiosperme->pc.machine : onAkene->pc.machine;
    std::string differing(80, '.');
    const int y0 = 8 * (rowOf(k) - 1);
    for (int column = 1; column <= 80; ++column) {
      for (int y = y0; y < y0 + 8; ++y) {
        for (int x = 8 * (column - 1); x < 8 * column; ++x) {
          if (s->pc.machine.point(x, y) != other.point(x, y))
            differing[static_cast<std::size_t>(column - 1)] = '#';
        }
      }
    }
    const int width = k >= 18 && k <= 20 ? 13 : 12;
    std::string expected(80, '.');
    expected.replace(static_cast<std::size_t>(columnOf(k) - 1), static_cast<std::size_t>(width),
                     std::string(static_cast<std::size_t>(width), '#'));
    EXPECT_EQ(differing, expected) << "entry " << k;
  }
}

TEST_F(GlossaryTest, EnterWritesTheHighlightedEntrysCardBlackOnWhite) {
  // The cards of the original edition, then those of the corrected one, each in its place.
  for (const Edition edition : {Edition::Origine, Edition::Corrigee}) {
    for (int k = 1; k <= petalys::kTermCount; ++k) {
      const auto s = session(keysTo(k) + " Enter", true, edition);
      // What the card area should read: its cells blank but for the card's items.
      std::vector<std::string> expected(6, std::string(36, ' '));
      for (const petalys::CardItem& item : petalys::CardItems(edition, k)) {
        expected[static_cast<std::size_t>(item.row - 14)].replace(
            static_cast<std::size_t>(item.column - 13), item.text.size(), item.text);
      }
      const auto text = s->text();
      const auto inverse = s->inverse();
      for (int row = 14; row <= 19; ++row) {
        const auto r = static_cast<std::size_t>(row - 1);
        EXPECT_EQ(columns(text[r], 13, 36), pc::toUtf8(expected[r - 13]))
            << "card " << k << " row " << row;
        EXPECT_EQ(columns(inverse[r], 13, 36), std::string(36, '#'))
            << "card " << k << " row " << row;
      }
    }
  }
}

// The corrected edition lists the corrected terms in the same cells, with the same bars, and
// its instructions; the cards are those of the corrected table (above).
TEST_F(GlossaryTest, CorrectedEditionListsTheCorrectedTerms) {
  for (const auto& [keys, entry] : {std::pair{"", 1}, std::pair{"Up Up", 39}, std::pair{"Right Down Down Down Down Down", 26}}) {
    const auto s = session(keys, true, Edition::Corrigee);
    EXPECT_EQ(highlighted(*s, Edition::Corrigee), std::vector<int>{entry}) << keys;
  }
  const auto s = session("", true, Edition::Corrigee);
  const auto text = s->text();
  EXPECT_EQ(columns(text[1], 54, 12), "Akène       ");
  EXPECT_EQ(columns(text[6], 16, 30), "Utilisez les touches fléchées ");
  EXPECT_EQ(columns(text[9], 16, 30), "touche .............. <ENTRÉE>");
}

TEST_F(GlossaryTest, AcceptedKeysClickOnceAndClearTheCardArea) {
  const auto withCard = session("Enter");
  const std::size_t tonesBefore = withCard->pc.machine.toneLog().size();
  ASSERT_FALSE(cardAreaBlank(withCard->pc.machine));
  for (const char* key : {"Down", "Up", "Left", "Right", "P", "H", "K", "M", "Enter"}) {
    const auto s = session(std::string("Enter ") + key);
    const auto& tones = s->pc.machine.toneLog();
    ASSERT_EQ(tones.size(), tonesBefore + 1) << key;
    EXPECT_TRUE(Shot::isClick(tones.back())) << key;
    if (std::string(key) == "Enter") {
      // The area is cleared, then the same card written again: it shows as before.
      EXPECT_TRUE(samePixels(s->pc.machine, withCard->pc.machine));
    } else {
      EXPECT_TRUE(cardAreaBlank(s->pc.machine)) << key;
    }
  }
}

TEST_F(GlossaryTest, OtherKeysDoNothingAtAll) {
  const auto withCard = session("Down Enter");
  for (const char* key : {"X", "a", "p", "h", "m", "k", "1", "4", "Space"}) {
    const auto s = session(std::string("Down Enter ") + key);
    EXPECT_EQ(s->pc.machine.toneLog().size(), withCard->pc.machine.toneLog().size()) << key;
    EXPECT_TRUE(samePixels(s->pc.machine, withCard->pc.machine)) << key;
  }
  // And they are not taken for something else afterwards.
  const auto after = session("Down Enter X 1 Down");
  EXPECT_EQ(highlighted(*after), std::vector<int>{3});
}

TEST_F(GlossaryTest, EscClearsTheCardAreaAndClicksBeforeLeaving) {
  // The glossary on its own, so the screen it leaves can be seen before anyone restores it.
  Pc machine("Down Enter Esc");
  petalys::Program program(machine.machine, data->path);
  EXPECT_FALSE(machine.run([&] { petalys::GlossaryScreen(program); }));  // returned by itself
  const auto& tones = machine.machine.toneLog();
  ASSERT_EQ(tones.size(), 3u);
  for (const pc::ToneRecord& tone : tones) EXPECT_TRUE(Shot::isClick(tone));
  EXPECT_TRUE(cardAreaBlank(machine.machine));
}

TEST_F(GlossaryTest, EscGivesBackTheScreenUnderItPixelForPixel) {
  struct Case {
    const char* before;  // main-menu keys before F2
    const char* inside;  // keys in the glossary, ending with Esc
    const char* after;   // main-menu keys after it
  };
  const Case cases[] = {
      {"", "Esc", ""},
      {"", "Down Enter Right Up Enter Esc", ""},
      {"Down Down", "P P Enter Esc", ""},
      {"Down", "Enter Esc", "Down"},  // the menu goes on where it was
  };
  for (const Case& c : cases) {
    const auto plain = session(std::string(c.before) + " " + c.after, false);
    const auto visited = session(std::string(c.before) + " F2 " + c.inside + " " + c.after, false);
    EXPECT_EQ(visited->pc.machine.mode(), pc::ScreenMode::Graphics);
    EXPECT_TRUE(samePixels(visited->pc.machine, plain->pc.machine))
        << c.before << " | " << c.inside;
    EXPECT_EQ(visited->text(), plain->text()) << c.inside;
  }
}

}  // namespace
