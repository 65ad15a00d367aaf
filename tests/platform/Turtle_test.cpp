/*
 * Feeds drawing command strings to pc::runTurtle and checks the lines it reports, the position it
 * leaves in the state and the error number for bad strings. Lines arrive through a callback, so no
 * screen is needed and coordinates are seen as computed.
 */
#include <gtest/gtest.h>

#include <array>
#include <tuple>
#include <vector>

#include "platform/RuntimeError.h"
#include "platform/Turtle.h"

namespace {

using Line = std::array<int, 5>;

// Collects each reported line as {x1, y1, x2, y2, colour}. The state is the caller's own, so it
// holds the final position afterwards.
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

// With a = 107/256, a turned U or D divides its sideways part by a, while a turned R or L
// multiplies its vertical part by a. For TA90U19 that gives 570 - 45.46 = 524.54, rounded to 525.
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
  // The final 1 in each line is the colour a new TurtleState starts with, as nothing here sets
  // another.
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
  // BR5 starts from (10, 10) because N undid the first move. The last line ends at 15 - 45.46 =
  // -30.46, rounded to -30: points left of the screen are reported unclipped.
  const std::vector<Line> expected = {{10, 10, 10, 0, 0}, {15, 10, 15, 15, 0}, {15, 15, -30, 15, 0}};
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(state.x, 15);
  EXPECT_EQ(state.y, 15);
}

TEST(Turtle, BadStringsAreError5) {
  // In turn: an unknown letter, too large an angle, a variable not supplied, M without its second
  // coordinate, T without A, and a colour and a length out of range.
  for (const char* bad : {"Q", "TA400", "U=missing;", "M10", "TX", "C999", "U99999"}) {
    pc::TurtleState state;
    try {
      drawn(bad, state);
      // Reached when no exception came, which would otherwise let the case pass unnoticed.
      ADD_FAILURE() << bad << " was accepted";
    } catch (const pc::RuntimeError& e) {
      EXPECT_EQ(e.number(), 5) << bad;
    }
  }
}

}  // namespace
