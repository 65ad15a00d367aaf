/*
 * Reads a drawing string and carries it out in one pass, so a command has taken effect before the
 * next is parsed. runTurtle takes letters and numbers from TurtleParser, gets the end of a
 * relative move from turnedMoveEnd and hands the line to drawLine. Point, colour, turn and scale
 * live in the caller's TurtleState, so they carry over to the next string and keep their changes
 * when a later command throws.
 */
#include "pc/Turtle.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <tuple>

#include "pc/RuntimeError.h"

namespace pc {

// With turnDegrees 90, an up move of (0, -8) gives mx = -8 / (107 / 256), about -19.1, and my
// about 0, so from (320, 100) it ends at (301, 100).
std::pair<Coordinate, Coordinate> turnedMoveEnd(Coordinate x, Coordinate y, double dx, double dy, int turnDegrees) {
  const double t = turnDegrees * std::numbers::pi / 180.0;
  const double c = std::cos(t), s = std::sin(t);
  const double mx = dx * c + dy * s / kPixelAspect;
  const double my = dy * c - dx * s * kPixelAspect;
  // Clamping comes before rounding because llround gives no dependable result outside its range;
  // within 2^40 a coordinate also converts back to double exactly.
  const auto at = [](double v) {
    const double far = static_cast<double>(kFarthestPoint);
    return static_cast<Coordinate>(std::llround(std::clamp(v, -far, far)));
  };
  return {at(static_cast<double>(x) + mx), at(static_cast<double>(y) + my)};
}

namespace {

class TurtleParser {
 public:
  TurtleParser(std::string_view text, const TurtleVariables& variables)
      : text_(text), variables_(variables) {}

  bool atEnd() {
    skipSpaces();
    return pos_ >= text_.size();
  }
  // Consumes a character without a bounds check, so atEnd must have returned false, or peekIs
  // true, just before.
  char command() {
    skipSpaces();
    return static_cast<char>(std::toupper(static_cast<unsigned char>(text_[pos_++])));
  }
  bool peekIs(char c) {
    skipSpaces();
    return pos_ < text_.size() && std::toupper(static_cast<unsigned char>(text_[pos_])) == c;
  }
  bool hasNumber() {
    skipSpaces();
    if (pos_ >= text_.size()) return false;
    const char c = text_[pos_];
    return std::isdigit(static_cast<unsigned char>(c)) || c == '=' || c == '-' || c == '+';
  }
  // A number, or =name; for a variable's value.
  long number() {
    skipSpaces();
    if (pos_ < text_.size() && text_[pos_] == '=') {
      // The name runs up to a required ';' and is looked up exactly as written, case and spaces
      // included. The 32767 limit below does not apply to its value.
      const std::size_t end = text_.find(';', pos_ + 1);
      if (end == std::string_view::npos) fail();
      const auto it = variables_.find(text_.substr(pos_ + 1, end - pos_ - 1));
      if (it == variables_.end()) fail();
      pos_ = end + 1;
      return it->second;
    }
    bool negative = false;
    if (pos_ < text_.size() && (text_[pos_] == '-' || text_[pos_] == '+')) {
      negative = text_[pos_] == '-';
      ++pos_;
      skipSpaces();
    }
    if (pos_ >= text_.size() || !std::isdigit(static_cast<unsigned char>(text_[pos_]))) fail();
    long value = 0;
    while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
      value = value * 10 + (text_[pos_++] - '0');
      // Tested after each digit, so value reaches at most 327679 before the throw and cannot
      // overflow.
      if (value > 32767) fail();
    }
    return negative ? -value : value;
  }
  bool signNext() {
    skipSpaces();
    return pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-');
  }
  void expect(char c) {
    skipSpaces();
    if (pos_ >= text_.size() || text_[pos_] != c) fail();
    ++pos_;
  }
  void skipSemicolon() {
    skipSpaces();
    if (pos_ < text_.size() && text_[pos_] == ';') ++pos_;
  }
  [[noreturn]] static void fail() { throw RuntimeError(kIllegalFunctionCall, "bad drawing string"); }

 private:
  void skipSpaces() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == ';')) ++pos_;
  }
  std::string_view text_;
  const TurtleVariables& variables_;
  std::size_t pos_ = 0;
};

}  // namespace

void runTurtle(std::string_view commands, TurtleState& state, const TurtleVariables& variables,
               const LineSink& drawLine) {
  TurtleParser p(commands, variables);
  bool noDraw = false, comeBack = false;
  while (!p.atEnd()) {
    const char c = p.command();
    double dx = 0, dy = 0;
    bool move = true, absolute = false;
    Coordinate targetX = 0, targetY = 0;
    switch (c) {
      // The prefix flags last until the next move; a C, S, A or TA in between leaves them set.
      case 'B': noDraw = true; continue;
      case 'N': comeBack = true; continue;
      case 'U': dy = -1; break;
      case 'D': dy = 1; break;
      case 'L': dx = -1; break;
      case 'R': dx = 1; break;
      case 'E': dx = 1; dy = -1; break;
      case 'F': dx = 1; dy = 1; break;
      case 'G': dx = -1; dy = 1; break;
      case 'H': dx = -1; dy = -1; break;
      case 'M': {
        // Looked at before number() consumes the sign. Only the first number decides: M+10,5
        // shifts by (10, 5) in scaled units, while M10,-5 goes to the point (10, -5), neither
        // scaled nor turned.
        const bool relative = p.signNext();
        const long mx = p.number();
        p.expect(',');
        const long my = p.number();
        if (relative) {
          dx = static_cast<double>(mx);
          dy = static_cast<double>(my);
          const double units = state.scale / 4.0;
          dx *= units;
          dy *= units;
        } else {
          absolute = true;
          targetX = mx;
          targetY = my;
        }
        break;
      }
      case 'T': {
        if (!p.peekIs('A')) TurtleParser::fail();
        p.command();
        const long angle = p.number();
        if (angle < -360 || angle > 360) TurtleParser::fail();
        // -90 is stored as 270 and -360 as 0, while 360 stays 360.
        state.turnDegrees = static_cast<int>(angle < 0 ? angle + 360 : angle);
        state.quarterTurns = 0;
        move = false;
        break;
      }
      case 'A': {
        const long n = p.number();
        if (n < 0 || n > 3) TurtleParser::fail();
        state.quarterTurns = static_cast<int>(n);
        // Moves read only turnDegrees, so A has to set it as well.
        state.turnDegrees = static_cast<int>(90 * n);
        move = false;
        break;
      }
      case 'C': {
        const long n = p.number();
        if (n < 0 || n > 255) TurtleParser::fail();
        state.colour = static_cast<int>(n);
        move = false;
        break;
      }
      case 'S': {
        const long n = p.number();
        if (n < 1 || n > 255) TurtleParser::fail();
        state.scale = static_cast<int>(n);
        move = false;
        break;
      }
      default:
        TurtleParser::fail();
    }
    if (!move) {
      p.skipSemicolon();
      continue;
    }
    if (c != 'M') {
      // Without a count the move is one unit; a negative count reverses it. At scale 2, U10 gives
      // 10 * 2 / 4 = 5 and so dy = -5.
      const long count = p.hasNumber() ? p.number() : 1;
      const double units = count * state.scale / 4.0;
      dx *= units;
      dy *= units;
    }
    Coordinate endX, endY;
    if (absolute) {
      endX = targetX;
      endY = targetY;
    } else {
      std::tie(endX, endY) = turnedMoveEnd(state.x, state.y, dx, dy, state.turnDegrees);
    }
    if (!noDraw) drawLine(state.x, state.y, endX, endY, state.colour);
    if (!comeBack) {
      state.x = endX;
      state.y = endY;
    }
    noDraw = comeBack = false;
    p.skipSemicolon();
  }
}

}  // namespace pc
