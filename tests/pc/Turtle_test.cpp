#include <gtest/gtest.h>

#include <array>
#include <tuple>
#include <vector>

#include <random>

#include "pc/GraphicsScreen.h"
#include "pc/Machine.h"
#include "pc/RuntimeError.h"
#include "pc/Turtle.h"
#include "backends/headless/HeadlessBackend.h"

namespace {

using Line = std::array<int, 5>;

std::vector<Line> drawn(std::string_view commands, pc::TurtleState& state,
                        const pc::TurtleVariables& vars = {}) {
  std::vector<Line> lines;
  pc::runTurtle(commands, state, vars, [&](int x1, int y1, int x2, int y2, int c) {
    lines.push_back({x1, y1, x2, y2, c});
  });
  return lines;
}

// End points worked out by hand from the turn formula with aspect 107/256.
struct TurnCase {
  const char* commands;
  int startX, startY;
  int endX, endY;
};

TEST(Turtle, TurnedMovesEndWhereTheAspectFormulaSays) {
  const TurnCase cases[] = {
      {"TA0U19", 570, 40, 570, 21},     // straight up
      {"TA90U19", 570, 40, 525, 40},    // a quarter turn left: 19 / 0.418 = 45.46 pixels
      {"TA270U10", 570, 40, 594, 40},   // to the right: 10 / 0.418 = 23.9
      {"TA-90U10", 570, 40, 594, 40},   // below 0 taken + 360
      {"TA180U15", 570, 40, 570, 55},   // straight down
      {"TA45R10", 100, 100, 107, 97},   // (7.07, -2.96)
      {"TA30U20", 300, 100, 276, 83},   // (-20 sin30 / a, -20 cos30) = (-23.93, -17.32)
      {"ta90u19", 570, 40, 525, 40},    // lower case as upper
      // The diagonals: E up and right, F down and right, G down and left, H up and left.
      {"E10", 100, 100, 110, 90},
      {"F10", 100, 100, 110, 110},
      {"G10", 100, 100, 90, 110},
      {"H10", 100, 100, 90, 90},
      {"TA90E10", 100, 100, 76, 96},    // (10, -10) turned: (-10 / a, -10 a) = (-23.93, -4.18)
  };
  for (const TurnCase& c : cases) {
    pc::TurtleState state;
    state.x = c.startX;
    state.y = c.startY;
    const auto lines = drawn(c.commands, state);
    ASSERT_EQ(lines.size(), 1u) << c.commands;
    EXPECT_EQ(lines[0][2], c.endX) << c.commands;
    EXPECT_EQ(lines[0][3], c.endY) << c.commands;
    EXPECT_EQ(state.x, c.endX) << c.commands;
    EXPECT_EQ(state.y, c.endY) << c.commands;
  }
}

TEST(Turtle, BracketStringDrawsThreeSides) {
  pc::TurtleState state;
  state.x = 170;
  state.y = 46;
  const auto lines = drawn("r5d65l5", state);
  const std::vector<Line> expected = {{170, 46, 175, 46, 1}, {175, 46, 175, 111, 1}, {175, 111, 170, 111, 1}};
  EXPECT_EQ(lines, expected);
}

TEST(Turtle, PrefixesVariablesAndColour) {
  pc::TurtleState state;
  state.x = 10;
  state.y = 10;
  state.colour = 0;
  // N comes back to the start, B moves without drawing, =name; takes a variable's value.
  const auto lines = drawn("NU10 BR5 D=len; TA=angle;NU19", state, {{"len", 5}, {"angle", 90}});
  const std::vector<Line> expected = {{10, 10, 10, 0, 0}, {15, 10, 15, 15, 0}, {15, 15, -30, 15, 0}};
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(state.x, 15);
  EXPECT_EQ(state.y, 15);
}

TEST(Turtle, BadStringsAreError5) {
  for (const char* bad : {"Q", "TA400", "U=missing;", "M10", "TX", "C999", "U99999"}) {
    pc::TurtleState state;
    try {
      drawn(bad, state);
      ADD_FAILURE() << bad << " was accepted";
    } catch (const pc::RuntimeError& e) {
      EXPECT_EQ(e.number(), 5) << bad;
    }
  }
}

// The line routine visits only the viewport's pixels, and exactly those the whole line sets.
TEST(Line, ClippedLinesSetTheSamePixelsAsTheWholeLine) {
  std::mt19937 rng(2026);
  const auto coordinate = [&](int spread) { return static_cast<int>(rng() % (2 * spread + 1)) - spread; };
  for (int run = 0; run < 4000; ++run) {
    const int spread = run % 3 == 0 ? 3000 : 700;
    const int x1 = coordinate(spread), y1 = coordinate(spread), x2 = coordinate(spread), y2 = coordinate(spread);
    pc::Rect view;
    if (run % 2) view = {static_cast<int>(rng() % 300), static_cast<int>(rng() % 90), 320 + static_cast<int>(rng() % 320),
                         100 + static_cast<int>(rng() % 100)};
    pc::GraphicsScreen drawn, expected;
    drawn.setViewport(view);
    drawn.line(x1, y1, x2, y2, 1);
    pc::forEachLinePixel(x1, y1, x2, y2, [&](int x, int y) {
      if (view.contains(x, y)) expected.setPixel(x, y, 1);
    });
    ASSERT_TRUE(std::equal(drawn.pixels().begin(), drawn.pixels().end(), expected.pixels().begin()))
        << x1 << "," << y1 << " - " << x2 << "," << y2;
  }
}

// Moves of about 1e9 pixels, through a variable: defined, and only the screen's part is drawn.
TEST(Line, HugeMovesAreDefinedAndDrawOnlyWhatIsOnTheScreen) {
  pc::HeadlessBackend backend;
  pc::Machine m(backend, {2026, 3, 14, 9 * 3600.0});
  m.screenGraphics();
  const pc::TurtleVariables far = {{"far", 1000000000}, {"back", -1000000000}};
  m.draw("BM320,100 R=far; BM10,10 D=far; BM600,190 U=far; BM0,0 R=back;", far);
  // The row y = 100 from x = 320 on, the columns x = 10 from y = 10 down and x = 600 from y = 190
  // up (crossing the row once), and the one point (0,0).
  int white = 0;
  for (std::uint8_t px : m.graphics().pixels()) white += px;
  EXPECT_EQ(white, 320 + 190 + 191 + 1 - 1);
  EXPECT_EQ(m.point(639, 100) + m.point(10, 199) + m.point(600, 0) + m.point(0, 0), 4);
  // Scaled and turned, from and to points far apart: still defined, drawn from its start.
  m.cls();
  m.draw("BM320,100 S255 TA45 U=far; TA300 R=back; S1 TA0 M=far;,=back;", far);
  EXPECT_EQ(m.point(320, 100), 1);
}

}  // namespace
