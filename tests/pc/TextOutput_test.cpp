#include <gtest/gtest.h>

#include "pc/Font.h"
#include "pc/RuntimeError.h"
#include "pc/ScreenReader.h"
#include "tests/support/TestSession.h"

namespace {

using testing_support::Pc;

std::string rowText(const pc::Machine& m, int row) {
  return pc::readScreenText(m)[static_cast<std::size_t>(row - 1)];
}

TEST(TextOutput, LineEndOnRows24And25ScrollsTheTextWindow) {
  Pc pc;
  auto& m = pc.machine;
  m.screenGraphics();
  m.printAt(1, 1, "top");
  m.printAt(2, 1, "second");
  m.printAt(25, 1, "bottom");
  m.locate(24, 1);
  m.print("last", true);  // rows 1-24 move up one row; row 25 stays
  EXPECT_EQ(rowText(m, 1).substr(0, 6), "second");
  EXPECT_EQ(rowText(m, 23).substr(0, 4), "last");
  EXPECT_EQ(rowText(m, 24).substr(0, 4), "    ");
  EXPECT_EQ(rowText(m, 25).substr(0, 6), "bottom");
  EXPECT_EQ(m.cursorRow(), 24);
  EXPECT_EQ(m.cursorColumn(), 1);

  m.locate(25, 1);
  m.print("", true);  // a line end on row 25 scrolls too
  EXPECT_EQ(rowText(m, 22).substr(0, 4), "last");
  EXPECT_EQ(rowText(m, 25).substr(0, 6), "bottom");

  // A line end on row 10 just moves down.
  m.locate(10, 5);
  m.print("x", true);
  EXPECT_EQ(m.cursorRow(), 11);
  EXPECT_EQ(rowText(m, 22).substr(0, 4), "last");
}

TEST(TextOutput, PrintingWrapsPastColumn80AndAFullRowDoesNotScroll) {
  Pc pc;
  auto& m = pc.machine;
  m.screenGraphics();
  m.printAt(3, 78, "abcde");
  EXPECT_EQ(rowText(m, 3).substr(77), "abc");
  EXPECT_EQ(rowText(m, 4).substr(0, 2), "de");
  // Exactly to column 80 on row 23 with a line end: the cursor goes to row 24, no scroll.
  m.printAt(1, 1, "keep");
  m.locate(23, 1);
  m.print(std::string(80, 'z'), true);
  EXPECT_EQ(rowText(m, 1).substr(0, 4), "keep");
  EXPECT_EQ(m.cursorRow(), 24);
}

TEST(TextOutput, Code28MovesRightWithoutDrawing) {
  Pc pc;
  auto& m = pc.machine;
  m.screenGraphics();
  m.printAt(5, 10, "ab\x1c" "c");
  EXPECT_EQ(rowText(m, 5).substr(9, 4), "ab c");
  m.locate(5, 80);
  m.print("\x1c");
  EXPECT_EQ(m.cursorRow(), 6);
  EXPECT_EQ(m.cursorColumn(), 1);
  m.locate(24, 80);
  m.print("\x1c");  // the last row of the text window keeps column 80
  EXPECT_EQ(m.cursorRow(), 24);
  EXPECT_EQ(m.cursorColumn(), 80);
}

TEST(TextOutput, XorGlyphTwiceRestoresTheScreen) {
  Pc pc;
  auto& m = pc.machine;
  m.screenGraphics();
  for (int x = 0; x < 640; x += 3) m.line(x, 0, 639 - x, 199, 1);
  const pc::GraphicsScreen before = m.graphics();
  for (int code : {65, 130, 219, 176}) {
    m.locate(7, 9);
    m.xorGlyph(static_cast<std::uint8_t>(code));
    EXPECT_FALSE(std::equal(before.pixels().begin(), before.pixels().end(), m.graphics().pixels().begin()))
        << code;
    m.xorGlyph(static_cast<std::uint8_t>(code));
  }
  EXPECT_TRUE(std::equal(before.pixels().begin(), before.pixels().end(), m.graphics().pixels().begin()));
  // Over white, a glyph comes out black.
  m.fillBox(0, 0, 639, 7, 1);
  m.locate(1, 1);
  m.xorGlyph('A');
  EXPECT_EQ(rowText(m, 1).substr(0, 1), "A");
  EXPECT_EQ(pc::readScreenInverse(m)[0].substr(0, 2), "##");
}

TEST(TextOutput, PositionsOffTheScreenAreError5) {
  Pc pc;
  auto& m = pc.machine;
  for (auto [row, column] : {std::pair{0, 1}, {26, 1}, {1, 0}, {1, 81}}) {
    try {
      m.locate(row, column);
      ADD_FAILURE() << row << "," << column;
    } catch (const pc::RuntimeError& e) {
      EXPECT_EQ(e.number(), 5);
    }
  }
}

TEST(TextOutput, TextModePagesColoursAndModeSwitches) {
  Pc pc;
  auto& m = pc.machine;
  m.screenText();
  m.color(15, 1);
  m.printAt(2, 3, "Bleu");
  m.screenText(1, 0);  // write page 1 while page 0 shows
  m.color(15, 4);
  m.printAt(2, 3, "Rouge");
  EXPECT_EQ(rowText(m, 2).substr(2, 5), "Bleu ");
  m.screenText(1, 1);
  EXPECT_EQ(rowText(m, 2).substr(2, 5), "Rouge");
  EXPECT_EQ(m.text().visibleCell(2, 3).background(), 4);
  EXPECT_EQ(pc::readScreenInverse(m)[1].substr(0, 8), "..#####.");
  // Switching to graphics clears; asking for graphics again changes nothing.
  m.screenGraphics();
  m.pset(5, 5, 1);
  m.screenGraphics();
  EXPECT_EQ(m.point(5, 5), 1);
  m.screenText();
  m.screenGraphics();
  EXPECT_EQ(m.point(5, 5), 0);
}

TEST(TextOutput, ViewportClipsFillsAndClears) {
  Pc pc;
  auto& m = pc.machine;
  m.screenGraphics();
  m.fillBox(0, 0, 639, 199, 1);
  m.view(100, 50, 200, 60, 0, 1);  // filled black, white border one pixel outside
  EXPECT_EQ(m.point(150, 55), 0);
  EXPECT_EQ(m.point(99, 49), 1);
  m.line(0, 55, 639, 55, 1);  // clipped to the viewport
  EXPECT_EQ(m.point(150, 55), 1);
  m.fillBox(90, 40, 300, 70, 0);
  EXPECT_EQ(m.point(95, 45), 1);  // outside: untouched
  m.fillBox(100, 50, 200, 60, 1);
  m.cls();  // clears only the viewport
  EXPECT_EQ(m.point(150, 55), 0);
  EXPECT_EQ(m.point(300, 100), 1);
  m.viewReset();
  m.cls();
  EXPECT_EQ(m.point(300, 100), 0);
}

}  // namespace
