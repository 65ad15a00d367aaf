#include <gtest/gtest.h>

#include "lessons/ConstitutionScreen.h"
#include "lessons/PointerLines.h"
#include "tests/lessons/FleursTestSupport.h"

namespace {

using namespace fleurs_test;
using petalys::kPartPointers;

int partHighlight(const Shot& shot) { return highlightedEntry(shot, 7, 7, 51); }

// Keys from the first display to entry k, going down.
std::string downTo(int entry) { return repeat("Down", entry - 1); }

struct Constitution : ::testing::Test {
  PictureFolder data{Pictures::Plates};
  Shot open(const std::string& keys = "") { return session(joinKeys({kToConstitution, keys}), data.dir.path); }
};

TEST_F(Constitution, FirstDisplay) {
  const Shot shot = open();
  // The left frame with its shadow, the list block with its title, the hint, the bar.
  EXPECT_EQ(cells(shot, 1, 1, 3), "╔══");
  EXPECT_EQ(cells(shot, 20, 37, 3), "══╝");
  EXPECT_EQ(cells(shot, 2, 40, 2), "░░");
  std::string shade;
  for (int i = 0; i < 37; ++i) shade += "░";
  EXPECT_EQ(cells(shot, 21, 3, 37), shade);
  EXPECT_EQ(cells(shot, 21, 2, 1), " ");
  EXPECT_EQ(cells(shot, 3, 52, 12), "CONSTITUTION");
  EXPECT_EQ(cells(shot, 4, 52, 12), "D'UNE  FLEUR");
  for (int k = 1; k <= 7; ++k) {
    EXPECT_EQ(cells(shot, 6 + k, 51, 14), utf8(petalys::kFlowerPartMenuItems[static_cast<std::size_t>(k - 1)]));
  }
  EXPECT_EQ(cells(shot, 17, 50, 16), "◄--► puis  [ENT]");
  EXPECT_EQ(cells(shot, 18, 50, 17), "pour informations");
  EXPECT_EQ(cells(shot, 19, 50, 15), "complémentaires");
  EXPECT_EQ(cells(shot, 23, 3, 13), "[ F1 ]  Infos");
  // The block is white with the titles and entries black; Pétale has the bar.
  EXPECT_EQ(inverseCells(shot, 3, 52, 12), std::string(12, '#'));
  EXPECT_EQ(partHighlight(shot), 1);
  // The flower (a plate here, white down to y = 99) at (30,25) and its pointer.
  EXPECT_EQ(shot.pixel(30, 25), 1);
  EXPECT_EQ(shot.pixel(30, 24), 0);
  EXPECT_EQ(shot.pixel(300, 99), 1);
  EXPECT_EQ(shot.pixel(300, 100), 0);
  EXPECT_EQ(wrongLinePixel(shot, kPartPointers[0]), "");
  EXPECT_EQ(shot.timesRead("coupe2.des"), 1);
  EXPECT_EQ(shot.timesRead("calic2.des"), 1);
  EXPECT_EQ(shot.timesRead("pisti2.des"), 1);
}

TEST_F(Constitution, EachEntryHasItsPointerAndMovesLeaveNoTrace) {
  // A move or a closed card puts the composed drawing back. Its rectangle ends at x = 391, left
  // of the hint's first pixel column (column 50, x = 392), so the hint stays whole.
  const Shot first = open();
  ASSERT_EQ(first.pixel(392, 131), 1);  // the tip of the left arrow
  for (const char* keys : {"Down Up", "Enter x", "Down Enter x Up", "Up Down"}) {
    const Shot after = open(keys);
    EXPECT_EQ(firstDifference(first, after), "") << keys;
    EXPECT_EQ(after.text, first.text) << keys;
  }

  for (int k = 1; k <= 7; ++k) {
    // Down from above, and all the way round from below, must give the same screen.
    const Shot down = open(k == 1 ? "Down Up" : downTo(k));
    const Shot up = open(repeat("Up", 8 - k));
    EXPECT_EQ(partHighlight(down), k);
    EXPECT_EQ(firstDifference(down, up), "") << "entry " << k;
    EXPECT_EQ(firstDifference(open(joinKeys({downTo(k), "Down", "Up"})), down), "") << "entry " << k;
    if (k <= 6) {
      EXPECT_EQ(wrongLinePixel(down, kPartPointers[static_cast<std::size_t>(k - 1)]), "") << "entry " << k;
    } else {
      // Retour Menu: the frame shows empty (the plate is gone), no pointer left of the block.
      for (int x = 8; x <= 300; ++x) ASSERT_EQ(down.pixel(x, 60), 0) << x;
      for (int x = 330; x <= 390; ++x) {
        for (int y = 40; y <= 100; ++y) ASSERT_EQ(down.pixel(x, y), 0) << x << "," << y;
      }
      // and the frame itself is still there.
      EXPECT_EQ(cells(down, 10, 1, 1), "║");
      EXPECT_EQ(cells(down, 10, 39, 1), "║");
    }
  }
}

TEST_F(Constitution, DigitsRedrawAndOtherKeysAreIgnoredButClick) {
  const Shot start = open();
  const struct {
    std::string keys, sameAs;
  } cases[] = {
      {"1 2 3 4", "Down Up"}, {"Down 4 3", "Down"}, {"Up 1", "Up"}, {"p h m k a Space", ""},
      {"P", "Down"},          {"M", "Down"},        {"H", "Up"},    {"K", "Up"},
      {"Right Left", "Down Up"},
  };
  for (const auto& c : cases) {
    const Shot shot = open(c.keys);
    EXPECT_EQ(firstDifference(shot, open(c.sameAs)), "") << c.keys;
    const int typed = static_cast<int>(std::count(c.keys.begin(), c.keys.end(), ' ')) + 1;
    EXPECT_EQ(shot.clicks() - start.clicks(), typed) << c.keys;
  }
}

TEST_F(Constitution, SecondOpeningReadsNoFileAndShowsTheSameScreen) {
  const Shot first = open();
  const Shot second = open("Esc Enter Enter");
  EXPECT_EQ(firstDifference(first, second), "");
  EXPECT_EQ(second.read, first.read);
  EXPECT_EQ(first.text, second.text);
  // In the order of the group.
  const std::vector<std::string> group(first.read.end() - 3, first.read.end());
  EXPECT_EQ(group, (std::vector<std::string>{"coupe2.des", "calic2.des", "pisti2.des"}));
}

TEST(ConstitutionMissingPicture, ErrorScreenThenMainMenuAndTheGroupIsReadAgain) {
  for (const std::string file : {"coupe2.des", "calic2.des", "pisti2.des"}) {
    PictureFolder data(Pictures::Framed);
    std::filesystem::remove(data.dir.path / file);
    const Shot error = session(kToConstitution, data.dir.path);
    EXPECT_EQ(error.mode, pc::ScreenMode::Text) << file;
    EXPECT_EQ(cells(error, 12, 33, 16), "Fichier absent :") << file;
    EXPECT_EQ(cells(error, 13, 33, 10), file) << file;
    // A key: the main menu afresh, GENERALITES highlighted.
    const Shot menu = session(kToConstitution + " x", data.dir.path);
    EXPECT_EQ(menu.mode, pc::ScreenMode::Graphics);
    EXPECT_EQ(cells(menu, 16, 66, 14), " GENERALITES  ");
    EXPECT_EQ(inverseCells(menu, 16, 66, 14), std::string(14, '.')) << file;
    // The next visit reads the whole group again, from its first file, and fails again.
    const Shot again = session(kToConstitution + " x Down Down Enter Enter", data.dir.path);
    EXPECT_EQ(cells(again, 13, 33, 10), file) << file;
    EXPECT_EQ(again.timesRead("coupe2.des"), 2 * error.timesRead("coupe2.des")) << file;
    EXPECT_EQ(again.timesRead("calic2.des"), 2 * error.timesRead("calic2.des")) << file;

    // With the file back, the next opening reads the three and shows the flower.
    testing_support::Lesson s(kToConstitution + " x", data.dir.path);
    EXPECT_EQ(s.run(), -1);
    writeFixturePictures(data.dir.path);
    s.pc.script = pc::KeyScript::parse("");
    EXPECT_TRUE(s.pc.run([&] { petalys::ConstitutionScreen(s.program); }));
    const std::vector<std::string> read = s.program.picturesRead;
    const std::vector<std::string> group(read.end() - 3, read.end());
    EXPECT_EQ(group, (std::vector<std::string>{"coupe2.des", "calic2.des", "pisti2.des"})) << file;
    EXPECT_EQ(s.program.store.loadedFlag(petalys::kFlowerPicturesFlag), 1);
    EXPECT_EQ(columns(s.text()[2], 52, 12), "CONSTITUTION");
  }
}

}  // namespace
