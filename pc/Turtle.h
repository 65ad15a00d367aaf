// Turtle drawing strings: U D L R E F G H moves with pixel counts, M to a point, B (move without
// drawing) and N (come back afterwards) prefixes, TA absolute turn and A quarter turns, C colour,
// S scale. A count or angle may be written =name; to take a variable's value.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace pc {

// Pixel aspect of the 640x200 screen: a pixel's width over its height, as the turns use it.
inline constexpr double kPixelAspect = 107.0 / 256.0;

// Points may lie far off the screen: a move of any size is defined (points are kept within
// +-2^40, far past any screen) and its line costs only its pixels on the screen.
using Coordinate = std::int64_t;
inline constexpr Coordinate kFarthestPoint = Coordinate{1} << 40;

struct TurtleState {
  Coordinate x = 320;
  Coordinate y = 100;
  int colour = 1;
  int turnDegrees = 0;  // TA: counter-clockwise
  int quarterTurns = 0; // A
  int scale = 4;        // S: quarter pixels a unit
};

using TurtleVariables = std::map<std::string, int, std::less<>>;
using LineSink = std::function<void(Coordinate x1, Coordinate y1, Coordinate x2, Coordinate y2, int colour)>;

// Where a move of (dx, dy) pixels from (x, y) ends when turned by turnDegrees counter-clockwise,
// rounded to the nearest pixel: (dx cos t + dy sin t / a, dy cos t - dx sin t * a).
std::pair<Coordinate, Coordinate> turnedMoveEnd(Coordinate x, Coordinate y, double dx, double dy, int turnDegrees);

// Runs the commands from the state's current point, drawing through `drawLine`. A malformed
// string is run-time error 5; the moves before the fault have been drawn.
void runTurtle(std::string_view commands, TurtleState& state, const TurtleVariables& variables,
               const LineSink& drawLine);

}  // namespace pc
