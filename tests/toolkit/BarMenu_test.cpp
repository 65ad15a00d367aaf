#include <gtest/gtest.h>

#include <random>

#include "pc/ScreenReader.h"
#include "tests/support/TestSession.h"
#include "toolkit/BarMenu.h"
#include "toolkit/BigBanner.h"
#include "toolkit/PrintXor.h"
#include "toolkit/ScrollWipe.h"
#include "toolkit/ShadowBox.h"

namespace {

using namespace testing_support;

struct ToolkitFixture : ::testing::Test {
  TempDir data;
  Pc pc;
  petalys::Program p{pc.machine, data.path};
  void SetUp() override { pc.machine.screenGraphics(); }
  void noise(unsigned seed) {
    std::mt19937 random(seed);
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 640; ++x) pc.machine.pset(x, y, static_cast<int>(random() & 1));
    }
  }
  std::vector<std::uint8_t> pixels() const {
    const auto px = pc.machine.graphics().pixels();
    return {px.begin(), px.end()};
  }
};

TEST(MoveSelection, WrapsAtBothEnds) {
  struct Case {
    int position, first, count;
    std::uint8_t key;
    int expected;
  };
  const Case cases[] = {
      {4, 4, 4, 'P', 5}, {7, 4, 4, 'P', 4}, {4, 4, 4, 'H', 7}, {5, 4, 4, 'K', 4},
      {7, 4, 4, 'M', 4}, {3, 3, 7, 'H', 9}, {6, 6, 3, '2', 6}, {6, 6, 3, 13, 6},
      {6, 6, 3, 27, 6},  {8, 6, 3, 'M', 6},
  };
  for (const Case& c : cases) {
    int position = c.position;
    petalys::MoveSelection(position, c.first, c.count, c.key);
    EXPECT_EQ(position, c.expected) << c.position << " " << c.key;
  }
}

TEST_F(ToolkitFixture, PrintXorTwiceRestoresAnyBackground) {
  for (unsigned seed : {1u, 2u, 3u}) {
    noise(seed);
    const auto before = pixels();
    petalys::PrintXor(p, "Fécondation: ░▓█ é"_cp437, 5, 70);  // runs past column 80 onto row 6
    EXPECT_NE(pixels(), before);
    petalys::PrintXor(p, "Fécondation: ░▓█ é"_cp437, 5, 70);
    EXPECT_EQ(pixels(), before) << seed;
  }
  // Over white the text comes out black, and the cursor stops one cell past it.
  pc.machine.fillBox(0, 96, 639, 103, 1);
  petalys::PrintXor(p, "Calice"_cp437, 13, 10);
  EXPECT_EQ(columns(pc::readScreenText(pc.machine)[12], 10, 6), "Calice");
  EXPECT_EQ(columns(pc::readScreenInverse(pc.machine)[12], 9, 8), "########");
  EXPECT_EQ(pc.machine.cursorColumn(), 16);
}

TEST_F(ToolkitFixture, StatusLineIsTheSameBarWhenDrawnTwice) {
  noise(4);
  petalys::StatusLine(p);
  const auto once = pixels();
  petalys::StatusLine(p);
  EXPECT_EQ(pixels(), once);
  const auto text = pc::readScreenText(pc.machine);
  EXPECT_EQ(columns(text[22], 3, 13), "[ F1 ]  Infos");
  EXPECT_EQ(columns(text[22], 50, 19), "[ECH]  Pour quitter");
  EXPECT_EQ(columns(pc::readScreenInverse(pc.machine)[22], 69, 12), std::string(12, '#'));
  EXPECT_EQ(pc.machine.point(0, 175), once[175 * 640]);  // x = 0 is not painted
  EXPECT_EQ(pc.machine.point(1, 175), 1);
}

TEST_F(ToolkitFixture, ScrollWipeBlanksRows1To24AndLeavesRow25) {
  noise(5);
  const auto before = pixels();
  petalys::ScrollWipe(p);
  const auto after = pixels();
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 640; ++x) {
      const auto i = static_cast<std::size_t>(y * 640 + x);
      ASSERT_EQ(after[i], y < 192 ? 0 : before[i]) << x << "," << y;
    }
  }
}

TEST_F(ToolkitFixture, ShadowBoxGeometry) {
  petalys::ShadowBox(p, 1, 1, 37, 17);
  const auto text = pc::readScreenText(pc.machine);
  const auto at = [&](int row, int column) { return columns(text[static_cast<std::size_t>(row - 1)], column, 1); };
  EXPECT_EQ(at(1, 1), "╔");
  EXPECT_EQ(at(1, 2), "═");
  EXPECT_EQ(at(1, 39), "╗");
  EXPECT_EQ(at(2, 1), "║");
  EXPECT_EQ(at(19, 39), "║");
  EXPECT_EQ(at(20, 1), "╚");
  EXPECT_EQ(at(20, 39), "╝");
  EXPECT_EQ(at(1, 40), " ");
  for (int row = 2; row <= 21; ++row) EXPECT_EQ(columns(text[static_cast<std::size_t>(row - 1)], 40, 2), "░░") << row;
  std::string shadeRow;
  for (int i = 0; i < 37; ++i) shadeRow += "░";
  EXPECT_EQ(columns(text[20], 3, 37), shadeRow);
  EXPECT_EQ(at(21, 2), " ");
  EXPECT_EQ(at(22, 3), " ");
}

TEST_F(ToolkitFixture, BannerPlacementAndKeysDiscarded) {
  petalys::BigBanner(p, "PETALYS"_cp437);
  const auto inverse = pc::readScreenInverse(pc.machine);
  int firstColumn = 81, lastColumn = 0;
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      if (inverse[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)] == '#') {
        EXPECT_TRUE(row >= 2 && row <= 9) << row;
        firstColumn = std::min(firstColumn, column);
        lastColumn = std::max(lastColumn, column);
      }
    }
  }
  EXPECT_GE(firstColumn, 19);
  EXPECT_LE(lastColumn, 74);

  pc.machine.cls();
  pc.machine.typeKey(pc::keys::kDown);
  petalys::BigBanner(p, "A"_cp437);  // one letter: columns 43 to 50
  const auto one = pc::readScreenInverse(pc.machine);
  for (int row = 2; row <= 9; ++row) {
    const std::string& line = one[static_cast<std::size_t>(row - 1)];
    EXPECT_EQ(line.find_first_not_of('.') == std::string::npos || line.find_first_not_of('.') >= 42, true);
    EXPECT_TRUE(line.find_last_not_of('.') == std::string::npos || line.find_last_not_of('.') <= 49);
  }
  EXPECT_NE(one[1].find('#'), std::string::npos);
  bool keyLeft = false;
  pc.run([&] { keyLeft = pc.machine.inkey().has_value(); });
  EXPECT_FALSE(keyLeft);  // the key typed before the banner was thrown away
}

}  // namespace
