#include <gtest/gtest.h>

#include "lessons/FleursSection.h"
#include "tests/lessons/FleursTestSupport.h"

namespace {

using namespace fleurs_test;

int fleursHighlight(const Shot& shot) { return highlightedEntry(shot, 18, 3, 49); }

struct FleursMenu : ::testing::Test {
  PictureFolder data{Pictures::Framed};
};

TEST_F(FleursMenu, PopsUpOverTheMainMenuWithConstitutionHighlighted) {
  const Shot menu = session(kToMainMenu + " Down Down", data.dir.path);
  const Shot shot = session(kToFleurs, data.dir.path);
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(cells(shot, 17 + k, 49, 14), utf8(petalys::kFleursMenuItems[static_cast<std::size_t>(k - 1)]));
  }
  EXPECT_EQ(fleursHighlight(shot), 1);
  // A white block with a black outline one pixel inside its edge.
  EXPECT_EQ(shot.pixel(377, 130), 1);
  EXPECT_EQ(shot.pixel(378, 131), 0);
  EXPECT_EQ(shot.pixel(499, 163), 0);
  EXPECT_EQ(shot.pixel(379, 132), 1);
  EXPECT_EQ(shot.pixel(500, 164), 1);
  // Nothing outside the block changed: the main menu is still there around it.
  for (int y = 0; y < pc::kScreenHeight; ++y) {
    for (int x = 0; x < pc::kScreenWidth; ++x) {
      if (x >= 377 && x <= 500 && y >= 130 && y <= 164) continue;
      ASSERT_EQ(shot.pixel(x, y), menu.pixel(x, y)) << x << "," << y;
    }
  }
}

TEST_F(FleursMenu, KeysMoveTheHighlightWithWrapAndEveryKeyClicks) {
  const struct {
    std::string keys;
    int entry;
  } cases[] = {
      {"Down", 2}, {"Down Down", 3}, {"Down Down Down", 1}, {"Up", 3}, {"Up Up", 2},
      {"Right", 2}, {"Left", 3},     {"P", 2},             {"H", 3},  {"M K", 1},
      {"1 2 3 4", 1}, {"Down 4", 2}, {"p h a", 1},         {"Space", 1},
  };
  const Shot start = session(kToFleurs, data.dir.path);
  for (const auto& c : cases) {
    const Shot shot = session(kToFleurs + " " + c.keys, data.dir.path);
    EXPECT_EQ(fleursHighlight(shot), c.entry) << c.keys;
    const int typed = static_cast<int>(std::count(c.keys.begin(), c.keys.end(), ' ')) + 1;
    EXPECT_EQ(shot.clicks() - start.clicks(), typed) << c.keys;
    EXPECT_EQ(shot.otherTones(), start.otherTones()) << c.keys;
  }
  // The saved block brings the menu back exactly: round trips leave no trace.
  EXPECT_EQ(firstDifference(session(kToFleurs + " Down Down Down", data.dir.path), start), "");
  EXPECT_EQ(firstDifference(session(kToFleurs + " Up Down 3", data.dir.path), start), "");
}

TEST_F(FleursMenu, EveryWayOutGoesBackToTheMainMenuWithoutABeep) {
  const Shot menu = session(kToMainMenu + " Down Down", data.dir.path);
  const Shot afterMenu = session(kToMainMenu + " Down Down Down", data.dir.path);
  const struct {
    std::string keys;
    bool readsFlower;
  } ways[] = {
      {"Esc", false},             // Esc on any entry
      {"Down Esc", false},
      {"Up Esc", false},
      {"Up Enter", false},        // Retour Menu opens nothing
      {"Down Down Enter", false},
      {"Enter Esc", true},        // out of the constitution screen: straight to the main menu
      {"Enter Up Enter", true},
      {"Down Enter Esc", false},  // out of the particular constitutions
      {"Down Enter Up Enter", false},
  };
  for (const auto& way : ways) {
    const Shot shot = session(kToFleurs + " " + way.keys, data.dir.path);
    EXPECT_EQ(firstDifference(shot, menu), "") << way.keys;
    EXPECT_EQ(shot.otherTones(), menu.otherTones()) << way.keys;
    EXPECT_EQ(shot.timesRead("coupe2.des"), way.readsFlower ? 1 : 0) << way.keys;
    // The main menu has the keys again.
    EXPECT_EQ(firstDifference(session(kToFleurs + " " + way.keys + " Down", data.dir.path), afterMenu), "")
        << way.keys;
  }
}

}  // namespace
