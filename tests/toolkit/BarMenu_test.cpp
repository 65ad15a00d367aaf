/*
 * Compares raw pixels and decoded text cells on a simulated 640 by 200 one-bit screen with values
 * worked out separately from glyph bits and cell coordinates. Several tests lay noise under the
 * call, because a plain background could hide a stray write or a pixel that was not restored. Text
 * rows and columns count from 1, while pixels and the vector of text rows count from 0, hence the
 * many "- 1" and index 22 for row 23.
 */
#include <gtest/gtest.h>

#include <random>

#include "pc/ScreenReader.h"
#include "tests/support/TestSession.h"
#include "toolkit/BarMenu.h"
#include "pc/Font.h"
#include "toolkit/BigBanner.h"
#include "toolkit/PrintXor.h"
#include "toolkit/ScrollWipe.h"
#include "toolkit/ShadowBox.h"

namespace {

using namespace testing_support;

// p is built from pc.machine and data.path, so data and pc must stay declared above it. GoogleTest
// makes a new fixture for each test, so no screen contents carry over.
struct ToolkitFixture : ::testing::Test {
  TempDir data;
  Pc pc;
  petalys::Program p{pc.machine, data.path};
  void SetUp() override { pc.machine.screenGraphics(); }
  // The generator gives the same sequence for a seed on every platform, so a failing pattern can
  // be rebuilt from its seed.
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
  // With first 4 and count 4 the positions are 4 to 7: P from 7 gives 8, which wraps to 4, and H
  // from 4 gives 3, which wraps to 4 + 4 - 1 = 7. The digit, Enter (13) and Esc (27) are menu keys
  // too, but must leave the position alone.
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
    // The same glyphs at the same place flip the same pixels back (1 ^ 1 ^ 1 = 1), including the
    // seven characters that wrapped.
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
  const auto before = pixels();
  petalys::StatusLine(p);
  // Pixel for pixel: white from x = 1 on rows 175 to 183, the text's glyphs black in it on row
  // 23; x = 0 and the rows above and below as they were.
  const std::string bar = std::string("  [ F1 ]  Infos         [ F2 ]   Lexique         [ECH]  Pour quitter") +
                          std::string(12, ' ');
  ASSERT_EQ(bar.size(), 80u);
  for (int y = 174; y <= 184; ++y) {
    for (int x = 0; x < 640; ++x) {
      const auto i = static_cast<std::size_t>(y * 640 + x);
      int expected = before[i];
      if (y >= 175 && y <= 183 && x > 0) {
        // y = 175 lies just above text row 23 (176 to 183), so no glyph bit applies there. Below
        // it x / 8 picks the character and 7 - x % 8 the bit, leftmost highest: x = 18 is
        // character 2, bit 5.
        const int bit = y == 175 ? 0 : (pc::glyph(static_cast<std::uint8_t>(bar[static_cast<std::size_t>(x / 8)]))
                                            [static_cast<std::size_t>(y - 176)] >> (7 - x % 8)) & 1;
        expected = 1 ^ bit;
      }
      ASSERT_EQ(pc.machine.point(x, y), expected) << x << "," << y;
    }
  }
  const auto once = pixels();
  // The bar is filled afresh before its text is flipped in, so a second call repeats the picture
  // instead of erasing the text.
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
  // Width 37 puts the right border in column 1 + 37 + 1 = 39 and the shade in 40 and 41. Height 17
  // puts the sides on rows 2 to 19, the bottom line on 20 and the last shade on 21.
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
  // Every cell of the banner, over a white screen: filled where its glyph's pixel is set, blank
  // where not, the text from column 47 - 4L on rows 2 to 9; the cells around it untouched.
  const auto cellIs = [&](int row, int column, int colour) {
    for (int y = 8 * (row - 1); y < 8 * row; ++y) {
      for (int x = 8 * (column - 1); x < 8 * column; ++x) {
        if (pc.machine.point(x, y) != colour) return false;
      }
    }
    return true;
  };
  struct Case {
    std::string_view text;
    int firstColumn;
  };
  const Case cases[] = {{"PETALYS"_cp437, 19}, {"A"_cp437, 43}};
  for (const Case& c : cases) {
    pc.machine.fillBox(0, 0, 639, 199, 1);
    pc.machine.typeKey(pc::keys::kDown);
    petalys::BigBanner(p, c.text);
    const int lastColumn = c.firstColumn + 8 * static_cast<int>(c.text.size()) - 1;
    for (int row = 1; row <= 10; ++row) {
      for (int column = c.firstColumn - 1; column <= lastColumn + 1; ++column) {
        int colour = 1;  // outside: as it was
        if (row >= 2 && row <= 9 && column >= c.firstColumn && column <= lastColumn) {
          // k counts cells from the banner's left edge: column 28 of PETALYS, which starts at 19,
          // gives k = 9, so letter 1 (E) and its bit 6.
          const int k = column - c.firstColumn;
          const auto code = static_cast<std::uint8_t>(c.text[static_cast<std::size_t>(k / 8)]);
          colour = (pc::glyph(code)[static_cast<std::size_t>(row - 2)] >> (7 - k % 8)) & 1;
        }
        EXPECT_TRUE(cellIs(row, column, colour)) << c.text << ": cell " << row << "," << column;
      }
    }
    bool keyLeft = false;
    pc.run([&] { keyLeft = pc.machine.inkey().has_value(); });
    EXPECT_FALSE(keyLeft);  // the key typed before the banner was thrown away
  }
}

}  // namespace
