#include <gtest/gtest.h>

#include "lessons/ParticularConstitutions.h"
#include "lessons/PlantPages.h"
#include "lessons/PointerLines.h"
#include "tests/lessons/FleursTestSupport.h"

namespace {

using namespace fleurs_test;

int plantHighlight(const Shot& shot) { return highlightedEntry(shot, 7, 5, 51); }

struct Particular : ::testing::Test {
  PictureFolder framed{Pictures::Framed};
  PictureFolder plates{Pictures::Plates};
  Shot open(const std::string& keys = "", const PictureFolder* data = nullptr) {
    return session(joinKeys({kToParticular, keys}), (data ? data : &framed)->dir.path);
  }
};

// The keys from the menu that open plant page k (1 to 4).
std::string toPage(int k) { return joinKeys({repeat("Down", k - 1), "Enter"}); }

TEST_F(Particular, MenuScreen) {
  const Shot shot = open();
  EXPECT_EQ(cells(shot, 3, 52, 13), "CONSTITUTIONS");
  EXPECT_EQ(cells(shot, 4, 52, 13), "PARTICULIERES");
  for (int k = 1; k <= 5; ++k) {
    EXPECT_EQ(cells(shot, 6 + k, 51, 14), utf8(petalys::kConstitutionsMenuItems[static_cast<std::size_t>(k - 1)]));
  }
  EXPECT_EQ(plantHighlight(shot), 1);
  EXPECT_EQ(inverseCells(shot, 3, 52, 13), std::string(13, '#'));
  EXPECT_EQ(cells(shot, 23, 3, 13), "[ F1 ]  Infos");
  // The white plate top left with the flower inverted on it, the framed black panel under it
  // with the flower as stored, the white plate bottom right with the flower inverted, and the
  // block with its frame one pixel inside, black on white.
  EXPECT_EQ(shot.pixel(5, 5), 1);
  EXPECT_EQ(shot.pixel(50, 10), 0);  // the fixture's white corner, inverted
  EXPECT_EQ(shot.pixel(51, 11), 1);
  EXPECT_EQ(shot.pixel(0, 150), 1);
  EXPECT_EQ(shot.pixel(5, 150), 0);
  EXPECT_EQ(shot.pixel(50, 102), 1);
  EXPECT_EQ(shot.pixel(600, 150), 1);
  EXPECT_EQ(shot.pixel(390, 101), 0);
  EXPECT_EQ(shot.pixel(600, 50), 0);
  EXPECT_EQ(shot.pixel(393, 6), 1);
  EXPECT_EQ(shot.pixel(394, 7), 0);
  EXPECT_EQ(shot.pixel(518, 115), 0);
  EXPECT_EQ(shot.pixel(519, 116), 1);
}

TEST_F(Particular, KeysMoveTheHighlightWithWrapAndEveryKeyClicks) {
  const struct {
    std::string keys;
    int entry;
  } cases[] = {
      {"Down", 2},    {"Down Down Down Down", 5}, {"Down Down Down Down Down", 1}, {"Up", 5},
      {"Up Up", 4},   {"Right", 2},               {"Left", 5},                     {"P M", 3},
      {"H", 5},       {"1 2 3 4", 1},             {"Down 3", 2},                   {"p a Space", 1},
  };
  const Shot start = open();
  for (const auto& c : cases) {
    const Shot shot = open(c.keys);
    EXPECT_EQ(plantHighlight(shot), c.entry) << c.keys;
    const int typed = static_cast<int>(std::count(c.keys.begin(), c.keys.end(), ' ')) + 1;
    EXPECT_EQ(shot.clicks() - start.clicks(), typed) << c.keys;
  }
  EXPECT_EQ(firstDifference(open("Up Down 2"), start), "");
}

struct PageCase {
  int entry;
  const char* file;
  int x, y;  // where the picture goes
};
const PageCase kPages[] = {
    {1, "eglant.des", 10, 10},
    {2, "fraise.des", 10, 10},
    {3, "pommie.des", 10, 10},  // the cherry page shows "pommie.des"
    {4, "cerise.des", 10, 5},   // and the apple page "cerise.des", five pixels higher
};

TEST_F(Particular, EachPlantPageItsPictureLabelsLeadersAndTexts) {
  for (const PageCase& page : kPages) {
    SCOPED_TRACE(page.file);
    const std::size_t i = static_cast<std::size_t>(page.entry - 1);
    const Shot shot = open(toPage(page.entry));
    EXPECT_EQ(shot.read.back(), page.file);
    // The page frame, (0,0)-(632,195), with its shadow: x = 633 to 639 from y = 4 to 198, and
    // y = 196 to 199 from x = 8 to 639; black beside them.
    for (int x = 0; x <= 639; ++x) {
      for (int y = 0; y <= 199; ++y) {
        const bool outline = (x <= 632 && y <= 195) && (x == 0 || x == 632 || y == 0 || y == 195);
        const bool shadow = (x >= 633 && y >= 4 && y <= 198) || (y >= 196 && x >= 8);
        if (x <= 632 && y <= 195 && !outline) continue;  // the page itself
        ASSERT_EQ(shot.pixel(x, y), outline || shadow ? 1 : 0) << x << "," << y;
      }
    }
    EXPECT_EQ(shot.pixel(1, 1), 0);
    // The fixture's top-left corner shows where the picture went.
    EXPECT_EQ(shot.pixel(page.x, page.y), 1);
    EXPECT_EQ(shot.pixel(page.x - 1, page.y), 0);
    EXPECT_EQ(shot.pixel(page.x, page.y - 1), 0);
    for (const petalys::Leader& leader : petalys::kPlantPages[i].leaders) {
      EXPECT_EQ(cells(shot, leader.row, leader.column, static_cast<int>(leader.label.size())), utf8(leader.label))
          << leader.row;
      // White segments show over the black fixture, black ones over a white plate.
      EXPECT_EQ(wrongLinePixel(shot, leader.lines, 1), "") << leader.row;
    }
    for (const petalys::PageText& t : petalys::kPlantPageTexts[i]) {
      EXPECT_EQ(cells(shot, t.row, t.column, static_cast<int>(t.text.size())), utf8(t.text)) << t.row;
    }
    const Shot onPlate = open(toPage(page.entry), &plates);
    for (const petalys::Leader& leader : petalys::kPlantPages[i].leaders) {
      EXPECT_EQ(wrongLinePixel(onPlate, leader.lines, 0), "") << leader.row;
    }
  }
}

TEST_F(Particular, OneKeyLeavesThePageForTheMenuWithTheSameEntryAndKeysTypedAheadAreLost) {
  for (const PageCase& page : kPages) {
    SCOPED_TRACE(page.file);
    const std::string highlighted = repeat("Down", page.entry - 1);
    const Shot menu = open(highlighted);
    // Esc closes the page only; the Down typed with it is discarded.
    const Shot back = open(joinKeys({toPage(page.entry), "Esc,Down"}));
    EXPECT_EQ(firstDifference(back, menu), "");
    EXPECT_EQ(plantHighlight(back), page.entry);
    // The menu goes on from that entry.
    EXPECT_EQ(plantHighlight(open(joinKeys({toPage(page.entry), "x", "Down"}))), page.entry % 5 + 1);
    // The page waits for its key without a click.
    EXPECT_EQ(back.clicks(), open(toPage(page.entry)).clicks());
  }
}

TEST_F(Particular, EachPictureIsReadOnceWhateverTheVisits) {
  const Shot shot = open(joinKeys({toPage(1), "x", toPage(1), "x", toPage(2), "x", "Esc",  // the section again
                               "Enter Down Enter", toPage(1), "x", toPage(2), "x"}));
  EXPECT_EQ(shot.timesRead("eglant.des"), 1);
  EXPECT_EQ(shot.timesRead("fraise.des"), 1);
  EXPECT_EQ(shot.timesRead("pommie.des"), 0);
  EXPECT_EQ(plantHighlight(shot), 2);
}

TEST_F(Particular, FunctionKeysOnAPlantPageBringItBackExactly) {
  const std::string traps[] = {"F10", "F1", "F2", "F10"};
  for (const PageCase& page : kPages) {
    const std::string trap = trapOpenAndClose(traps[page.entry - 1]);
    SCOPED_TRACE(std::string(page.file) + " with " + trap);
    const Shot shown = open(toPage(page.entry));
    EXPECT_EQ(firstDifference(open(joinKeys({toPage(page.entry), trap})), shown), "");
    EXPECT_EQ(firstDifference(open(joinKeys({toPage(page.entry), trap, "x"})), open(joinKeys({toPage(page.entry), "x"}))), "");
  }
}

TEST(ParticularMissingPicture, ErrorScreenThenMainMenuAndTheNextVisitReadsItAgain) {
  for (const PageCase& page : kPages) {
    SCOPED_TRACE(page.file);
    PictureFolder data(Pictures::Framed);
    std::filesystem::remove(data.dir.path / page.file);
    const std::string visit = joinKeys({kToParticular, toPage(page.entry)});
    const Shot error = session(visit, data.dir.path);
    EXPECT_EQ(error.mode, pc::ScreenMode::Text);
    EXPECT_EQ(cells(error, 12, 33, 16), "Fichier absent :");
    EXPECT_EQ(cells(error, 13, 33, 10), page.file);
    const Shot menu = session(visit + " x", data.dir.path);
    EXPECT_EQ(menu.mode, pc::ScreenMode::Graphics);
    EXPECT_EQ(inverseCells(menu, 16, 66, 14), std::string(14, '.'));
    EXPECT_EQ(cells(menu, 16, 66, 14), " GENERALITES  ");
    // The next visit tries the file again.
    const Shot again = session(visit + " x Down Down Enter Down Enter " + toPage(page.entry), data.dir.path);
    EXPECT_EQ(again.mode, pc::ScreenMode::Text);
    EXPECT_EQ(cells(again, 13, 33, 10), page.file);

    // With the file back, the page reads and shows it.
    Lesson s(visit + " x", data.dir.path);
    EXPECT_EQ(s.run(), -1);
    writeFixturePictures(data.dir.path);
    petalys::kPlantPageRoutines[static_cast<std::size_t>(page.entry - 1)](s.program);
    EXPECT_EQ(s.program.picturesRead.back(), page.file);
    EXPECT_EQ(s.pc.machine.graphics().pixel(page.x, page.y), 1);
  }
}

}  // namespace
