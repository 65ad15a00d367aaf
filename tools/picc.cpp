// picc: compiles one drawing source (a small subset of SVG in screen-pixel units) into a picture
// file (7-byte header + one image block) and a 4:3 preview PNG.
//
//   picc SOURCE.svg OUT.des PREVIEW.png
//
// The subset: an <svg> root whose viewBox is "0 0 W H" (the picture size), shapes rect, circle,
// ellipse, polygon, polyline, line and path (M m L l H h V v C c Q q Z z) and g groups with
// translate() only; paints white, black or none. A pixel is filled when its centre lies inside
// the shape (nonzero rule); strokes are one-pixel lines between endpoints rounded to whole
// pixels. Anything outside the subset is reported with the file and line, and nothing is written.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "pc/GraphicsScreen.h"
#include "host/Png.h"

namespace {

// ------------------------------------------------------------------ errors

struct SourceError : std::runtime_error {
  // Source line the fault belongs to. It travels with the exception so that main can print
  // file:line in front of the message. main must catch this type before std::exception, its base,
  // or the line number would be lost.
  int line;
  SourceError(int l, const std::string& what) : std::runtime_error(what), line(l) {}
};

// ------------------------------------------------------------------ a small XML reader

struct Element {
  // One parsed element with its whole subtree held by value. There is no field for text, since the
  // reader rejects text content.
  std::string name;
  int line = 0;
  std::vector<std::pair<std::string, std::string>> attributes;  // in source order
  std::vector<Element> children;

  // Returns a pointer into this element's own attribute list, or null when the key is absent.
  // Callers rely on null to tell a missing attribute from an empty one, and the pointer holds only
  // while the attributes stay unchanged.
  const std::string* find(std::string_view key) const {
    for (const auto& [k, v] : attributes)
      if (k == key) return &v;
    return nullptr;
  }
};

// Recursive-descent reader over the whole text in memory. Every forward move goes through advance,
// which keeps line_ in step with pos_; moving pos_ directly would make later error messages name
// the wrong line.
class XmlReader {
 public:
  explicit XmlReader(std::string text) : text_(std::move(text)) {}

  // Parses exactly one root element, with comments and whitespace allowed around it. A DOCTYPE
  // passes the '<' test here but then fails in name(), because '!' cannot start a name.
  Element document() {
    skipMisc();
    if (!at("<")) fail("expected the <svg> element");
    Element root = element();
    skipMisc();
    // skipMisc stops at the first thing it does not know, so anything short of the end here is a
    // second element or stray text.
    if (pos_ != text_.size()) fail("text after the root element");
    return root;
  }

 private:
  std::string text_;
  std::size_t pos_ = 0;
  int line_ = 1;

  [[noreturn]] void fail(const std::string& what) const { throw SourceError(line_, what); }

  // Tests for s at the current position without consuming it. Near the end of the text the
  // compared piece is shorter than s and simply does not match, so callers need no length check.
  bool at(std::string_view s) const { return text_.compare(pos_, s.size(), s) == 0; }
  // Moves n characters, stopping at the end of the text, and counts each newline passed.
  void advance(std::size_t n) {
    for (std::size_t i = 0; i < n && pos_ < text_.size(); ++i)
      if (text_[pos_++] == '\n') ++line_;
  }
  void skipSpace() {
    while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) advance(1);
  }
  void skipUntil(std::string_view end, const char* what) {
    const std::size_t found = text_.find(end, pos_);
    if (found == std::string::npos) fail(std::string("unterminated ") + what);
    // Moves past the end marker as well. The distance is measured from pos_ so that newlines
    // inside a long comment are counted.
    advance(found + end.size() - pos_);
  }
  // Whitespace, comments and the XML declaration.
  void skipMisc() {
    for (;;) {
      skipSpace();
      if (at("<!--")) {
        skipUntil("-->", "comment");
      } else if (at("<?xml")) {
        skipUntil("?>", "XML declaration");
      } else {
        return;
      }
    }
  }
  std::string name() {
    const std::size_t start = pos_;
    while (pos_ < text_.size() &&
           (std::isalnum(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '-' ||
            text_[pos_] == '_' || text_[pos_] == ':' || text_[pos_] == '.'))
      advance(1);
    // An empty name is an error, so a successful call has always consumed at least one character.
    if (start == pos_) fail("expected a name");
    return text_.substr(start, pos_ - start);
  }

  // Parses one element, and through recursion all its descendants. The caller must have seen '<'
  // at the current position; on return the position is just after the closing '>'.
  Element element() {
    Element e;
    // Taken before the tag is read, so faults found later in this element point to its opening
    // line even when the attributes span several lines.
    e.line = line_;
    advance(1);  // '<'
    e.name = name();
    for (;;) {
      skipSpace();
      if (at("/>")) {
        advance(2);
        return e;
      }
      if (at(">")) {
        advance(1);
        break;
      }
      // Remembered because the value may contain newlines: by the time a duplicate is noticed,
      // line_ may already lie further down.
      const int attrLine = line_;
      std::string key = name();
      skipSpace();
      if (!at("=")) fail("expected '=' after attribute " + key);
      advance(1);
      skipSpace();
      if (!at("\"") && !at("'")) fail("attribute " + key + " needs a quoted value");
      // The value ends at the same kind of quote that opened it, so "it's" is one whole value.
      const char quote = text_[pos_];
      advance(1);
      const std::size_t end = text_.find(quote, pos_);
      if (end == std::string::npos) fail("unterminated value of " + key);
      std::string value = text_.substr(pos_, end - pos_);
      // Values are kept exactly as written with no decoding, so an '&' is refused rather than
      // passed on as literal text.
      if (value.find('&') != std::string::npos) throw SourceError(attrLine, "entities are not supported");
      advance(end + 1 - pos_);
      // The check runs before key and value are moved into the list, as both strings are given up
      // there.
      for (const auto& [k, v] : e.attributes)
        if (k == key) throw SourceError(attrLine, "attribute " + key + " given twice");
      e.attributes.emplace_back(std::move(key), std::move(value));
    }
    // Content: child elements, comments and whitespace only.
    for (;;) {
      skipSpace();
      // The order of these tests matters: "<!--" and "</" both begin with '<', and would be taken
      // for a child element if the plain '<' test came first.
      if (at("<!--")) {
        skipUntil("-->", "comment");
      } else if (at("</")) {
        advance(2);
        const std::string closing = name();
        if (closing != e.name) fail("</" + closing + "> closes <" + e.name + ">");
        skipSpace();
        if (!at(">")) fail("expected '>'");
        advance(1);
        return e;
      } else if (at("<")) {
        e.children.push_back(element());
      } else if (pos_ >= text_.size()) {
        fail("<" + e.name + "> is not closed");
      } else {
        fail("text content is not part of the drawing subset");
      }
    }
  }
};

// ------------------------------------------------------------------ numbers

class NumberList {
 public:
  // Keeps only a view of the text, so the string passed in must outlive the list. The line is used
  // for error messages alone.
  NumberList(std::string_view s, int line) : s_(s), line_(line) {}

  void skipSeparators() {
    while (i_ < s_.size() && (std::isspace(static_cast<unsigned char>(s_[i_])) || s_[i_] == ','))
      ++i_;
  }
  bool done() {
    skipSeparators();
    return i_ >= s_.size();
  }
  // Tells whether a number could start here, without consuming it. parsePath uses this to separate
  // a new command letter from further arguments of the previous command.
  bool numberNext() {
    skipSeparators();
    if (i_ >= s_.size()) return false;
    const char c = s_[i_];
    return std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.';
  }
  char peek() {
    skipSeparators();
    return i_ < s_.size() ? s_[i_] : '\0';
  }
  // Takes one character with no bounds check and no skipping. Call it only after done() has
  // returned false, which also leaves the position on a non-separator.
  char take() { return s_[i_++]; }

  // Reads the longest number at the position and leaves the rest for the next call, so separators
  // are optional where the text is unambiguous: "10-5" gives 10 and -5, and "1.5.5" gives 1.5 and
  // .5.
  double number() {
    skipSeparators();
    const std::size_t start = i_;
    if (i_ < s_.size() && (s_[i_] == '-' || s_[i_] == '+')) ++i_;
    // At least one digit is needed before or after the point: "5." and ".5" pass, while "-" and
    // "." are errors.
    bool digits = false;
    while (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_]))) ++i_, digits = true;
    if (i_ < s_.size() && s_[i_] == '.') {
      ++i_;
      while (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_]))) ++i_, digits = true;
    }
    if (!digits) throw SourceError(line_, "expected a number in \"" + std::string(s_) + "\"");
    if (i_ < s_.size() && (s_[i_] == 'e' || s_[i_] == 'E')) {
      // Looks ahead before accepting an exponent. In "2em" no digit follows the 'e', so the number
      // is 2 and "em" stays unread, where the caller's own check rejects it.
      std::size_t j = i_ + 1;
      if (j < s_.size() && (s_[j] == '-' || s_[j] == '+')) ++j;
      if (j < s_.size() && std::isdigit(static_cast<unsigned char>(s_[j]))) {
        i_ = j;
        while (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_]))) ++i_;
      }
    }
    const std::string text(s_.substr(start, i_ - start));
    return std::stod(text);
  }

 private:
  std::string_view s_;
  int line_;
  std::size_t i_ = 0;
};

// Reads an attribute that holds exactly one number. The fallback applies only when the attribute
// is absent and not required; a present but malformed value is an error in either case.
double singleNumber(const Element& e, std::string_view key, bool required = true,
                    double fallback = 0) {
  const std::string* v = e.find(key);
  if (!v) {
    if (required)
      throw SourceError(e.line, "<" + e.name + "> needs the attribute " + std::string(key));
    return fallback;
  }
  NumberList list(*v, e.line);
  const double d = list.number();
  // Leftover text means a unit or a second number, so "10px" and "10 20" both fail here.
  if (!list.done())
    throw SourceError(e.line, "attribute " + std::string(key) + " must be a plain number");
  return d;
}

// ------------------------------------------------------------------ geometry

struct Point {
  double x, y;
};
using Contour = std::vector<Point>;

// Geometry of one element before translation; paint adds the style's offset. Fill and stroke are
// kept apart because an open polyline is filled as if closed but stroked as it stands.
struct Shape {
  std::vector<Contour> fillContours;    // closed for filling
  std::vector<Contour> strokeContours;  // polylines as they are stroked
  // Circles and ellipses are filled from their exact outline.
  bool isEllipse = false;
  // Used for the fill only when isEllipse is set; the stroke of an ellipse comes from
  // strokeContours like that of the other shapes.
  double cx = 0, cy = 0, rx = 0, ry = 0;
};

enum class Paint { None, Black, White };

// Painting state handed down the tree. The defaults, black fill and no stroke, are those of SVG,
// and dx and dy hold the sum of all enclosing translations.
struct Style {
  Paint fill = Paint::Black;
  Paint stroke = Paint::None;
  double dx = 0, dy = 0;
};

// Compares whole strings, so other spellings such as "White" or "#FfF" are errors rather than
// silently becoming some default.
Paint parsePaint(const std::string& v, int line) {
  if (v == "none") return Paint::None;
  if (v == "white" || v == "#fff" || v == "#ffffff" || v == "#FFF" || v == "#FFFFFF")
    return Paint::White;
  if (v == "black" || v == "#000" || v == "#000000") return Paint::Black;
  throw SourceError(line, "paint \"" + v + "\" is not white, black or none");
}

// Appends points along the curve but not p0, which the caller already has as the last point of the
// contour. Repeating it would only add a zero-length segment.
void flattenCubic(Contour& c, Point p0, Point p1, Point p2, Point p3) {
  // The control polygon is never shorter than the curve, so half its length as the step count
  // keeps segments at about two pixels or less on average. For (0,0) (10,0) (10,10) (0,10) it is
  // 30, giving 15 steps; the minimum of 8 keeps small curves round.
  const double length = std::hypot(p1.x - p0.x, p1.y - p0.y) + std::hypot(p2.x - p1.x, p2.y - p1.y) +
                        std::hypot(p3.x - p2.x, p3.y - p2.y);
  const int steps = std::max(8, static_cast<int>(std::ceil(length / 2)));
  // At the last step t is exactly 1 and u is 0, so the curve ends on p3 itself and the next
  // segment joins without a gap.
  for (int k = 1; k <= steps; ++k) {
    const double t = static_cast<double>(k) / steps, u = 1 - t;
    c.push_back({u * u * u * p0.x + 3 * u * u * t * p1.x + 3 * u * t * t * p2.x + t * t * t * p3.x,
                 u * u * u * p0.y + 3 * u * u * t * p1.y + 3 * u * t * t * p2.y + t * t * t * p3.y});
  }
}

void flattenQuadratic(Contour& c, Point p0, Point p1, Point p2) {
  // Same scheme as the cubic: (0,0) (3,4) (6,0) has a control length of 10, which would give 5
  // steps and is raised to 8.
  const double length = std::hypot(p1.x - p0.x, p1.y - p0.y) + std::hypot(p2.x - p1.x, p2.y - p1.y);
  const int steps = std::max(8, static_cast<int>(std::ceil(length / 2)));
  for (int k = 1; k <= steps; ++k) {
    const double t = static_cast<double>(k) / steps, u = 1 - t;
    c.push_back({u * u * p0.x + 2 * u * t * p1.x + t * t * p2.x,
                 u * u * p0.y + 2 * u * t * p1.y + t * t * p2.y});
  }
}

// Turns path data into contours, one per subpath. Each round of the loop handles one command with
// one set of arguments; a command letter stays in force while more numbers follow, so "L 1 1 2 2"
// draws two lines.
Shape parsePath(const std::string& d, int line) {
  Shape shape;
  NumberList in(d, line);
  Contour current;
  bool closed = false;
  // The pen starts at the origin, so a relative 'm' at the beginning acts as an absolute one.
  Point pen{0, 0}, start{0, 0};
  char command = '\0';
  auto finish = [&] {
    // Stores the subpath collected so far and resets for the next. A lone point, as left by "M 5
    // 5" or by the restart after Z, draws nothing and is dropped.
    if (current.size() >= 2) {
      shape.fillContours.push_back(current);
      Contour stroke = current;
      // Only the stroke needs the closing point; the fill joins last to first by itself.
      if (closed) stroke.push_back(current.front());
      shape.strokeContours.push_back(std::move(stroke));
    }
    current.clear();
    closed = false;
  };
  while (!in.done()) {
    if (!in.numberNext()) {
      command = in.take();
      if (std::string_view("MmLlHhVvCcQqZz").find(command) == std::string_view::npos)
        throw SourceError(line, std::string("path command '") + command + "' is not supported");
    } else if (command == '\0') {
      throw SourceError(line, "path data must start with M");
    } else if (command == 'Z' || command == 'z') {
      // Z consumes no numbers, so letting it repeat for a following number would never advance and
      // the loop would not end.
      throw SourceError(line, "numbers after Z in path data");
    }
    const bool rel = std::islower(static_cast<unsigned char>(command)) != 0;
    // Fixed before the pen moves, so all points of a relative curve are measured from where the
    // curve begins, not from one another.
    const Point base = rel ? pen : Point{0, 0};
    switch (command) {
      case 'M':
      case 'm': {
        // A move begins a new subpath, so the previous one is stored first, left open unless Z had
        // closed it.
        finish();
        const double x = in.number(), y = in.number();
        pen = {base.x + x, base.y + y};
        start = pen;
        current.push_back(pen);
        // With "m 1 1 5 0" the second pair is a relative line, ending at (6,1).
        command = rel ? 'l' : 'L';  // further pairs are lines
        break;
      }
      case 'L':
      case 'l': {
        const double x = in.number(), y = in.number();
        pen = {base.x + x, base.y + y};
        current.push_back(pen);
        break;
      }
      case 'H':
      case 'h':
        pen.x = (rel ? pen.x : 0) + in.number();
        current.push_back(pen);
        break;
      case 'V':
      case 'v':
        pen.y = (rel ? pen.y : 0) + in.number();
        current.push_back(pen);
        break;
      case 'C':
      case 'c': {
        // Each declarator is evaluated before the next, so the numbers are read in source order.
        // Passing the number() calls directly as function arguments would leave that order
        // unspecified.
        const double x1 = in.number(), y1 = in.number(), x2 = in.number(), y2 = in.number();
        const double x = in.number(), y = in.number();
        const Point p3{base.x + x, base.y + y};
        flattenCubic(current, pen, {base.x + x1, base.y + y1}, {base.x + x2, base.y + y2}, p3);
        pen = p3;
        break;
      }
      case 'Q':
      case 'q': {
        const double x1 = in.number(), y1 = in.number();
        const double x = in.number(), y = in.number();
        const Point p2{base.x + x, base.y + y};
        flattenQuadratic(current, pen, {base.x + x1, base.y + y1}, p2);
        pen = p2;
        break;
      }
      case 'Z':
      case 'z':
        closed = true;
        // Closing returns the pen to the start of the subpath, so a relative command after Z is
        // measured from there.
        pen = start;
        {
          const Point keep = start;
          finish();
          current.push_back(keep);  // a following command starts from the subpath's start
        }
        break;
    }
    if (current.empty()) current.push_back(pen);
  }
  // Stores the last subpath when the data does not end in Z.
  finish();
  return shape;
}

// Reads x,y pairs. An odd count is an error, and at least two points are guaranteed, so callers
// may use front() freely.
std::vector<Point> parsePoints(const std::string& s, int line) {
  NumberList in(s, line);
  std::vector<Point> pts;
  while (!in.done()) {
    const double x = in.number();
    if (in.done()) throw SourceError(line, "points needs pairs of numbers");
    pts.push_back({x, in.number()});
  }
  if (pts.size() < 2) throw SourceError(line, "points needs at least two points");
  return pts;
}

// ------------------------------------------------------------------ rasterizing

class Canvas {
 public:
  // Starts all 0, which is black. One byte per pixel, 1 for white, stored row by row; packing into
  // bits happens only in pictureFile.
  Canvas(int w, int h) : w_(w), h_(h), bits_(static_cast<std::size_t>(w) * h, 0) {}
  int width() const { return w_; }
  int height() const { return h_; }
  // Not bounds-checked, unlike set: callers must keep x and y inside the picture.
  std::uint8_t at(int x, int y) const { return bits_[static_cast<std::size_t>(y) * w_ + x]; }
  // Ignores pixels outside the picture, so shapes may hang over the edges without being clipped
  // beforehand.
  void set(int x, int y, int colour) {
    if (x >= 0 && y >= 0 && x < w_ && y < h_)
      bits_[static_cast<std::size_t>(y) * w_ + x] = static_cast<std::uint8_t>(colour);
  }

  // Nonzero fill of closed contours, sampled at pixel centres.
  void fillContours(const std::vector<Contour>& contours, double dx, double dy, int colour) {
    for (int y = 0; y < h_; ++y) {
      // Each row is sampled along the line through its pixel centres, so a rect from y=2 to y=4
      // covers rows 2 and 3 (samples 2.5 and 3.5).
      const double sy = y + 0.5;
      std::vector<std::pair<double, int>> crossings;
      for (const Contour& c : contours) {
        for (std::size_t i = 0; i < c.size(); ++i) {
          const Point a{c[i].x + dx, c[i].y + dy};
          // The modulo joins the last point to the first, which closes contours that were left
          // open.
          const Point b{c[(i + 1) % c.size()].x + dx, c[(i + 1) % c.size()].y + dy};
          // A horizontal edge never crosses a scan line and would divide by zero below.
          if (a.y == b.y) continue;
          // Half-open in y, so a vertex is counted once.
          const bool up = a.y < b.y;
          const double lo = up ? a.y : b.y, hi = up ? b.y : a.y;
          if (sy < lo || sy >= hi) continue;
          // Point where the edge meets the scan line: from (0,0) to (4,2) at sy 0.5 it is 0 + 0.5
          // * 4 / 2 = 1. The sign records the edge's direction for the winding count.
          const double x = a.x + (sy - a.y) * (b.x - a.x) / (b.y - a.y);
          crossings.emplace_back(x, up ? 1 : -1);
        }
      }
      std::sort(crossings.begin(), crossings.end());
      // Walking left to right, the sum tells how often the outline wraps the current span. With
      // crossings at 0, 2, 6 and 8 from nested squares, equal directions give 1, 2, 1 and fill it
      // all, while opposite directions give 1, 0, 1 and leave a hole from 2 to 6.
      int winding = 0;
      for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
        winding += crossings[i].second;
        if (winding == 0) continue;
        // Pixels whose centre lies in [x_i, x_i+1).
        const int from = static_cast<int>(std::ceil(crossings[i].first - 0.5));
        // For crossings 2.0 and 5.0, from is ceil(1.5) = 2 and to is ceil(4.5) - 1 = 4, so pixels
        // 2, 3 and 4 are set. A span starting at 5.0 begins with pixel 5, so neighbours neither
        // overlap nor leave a gap.
        const int to = static_cast<int>(std::ceil(crossings[i + 1].first - 0.5)) - 1;
        for (int x = std::max(from, 0); x <= std::min(to, w_ - 1); ++x) set(x, y, colour);
      }
    }
  }

  void fillEllipse(double cx, double cy, double rx, double ry, int colour) {
    // A zero radius has no area and would divide by zero below.
    if (rx <= 0 || ry <= 0) return;
    for (int y = 0; y < h_; ++y) {
      const double ny = (y + 0.5 - cy) / ry;
      if (ny * ny > 1) continue;
      for (int x = 0; x < w_; ++x) {
        const double nx = (x + 0.5 - cx) / rx;
        // Tests the pixel centre against the ellipse equation with the edge included. Centre (4,4)
        // and radius 1 set the four pixels with x and y of 3 or 4, whose offsets are 0.5 and sum
        // to 0.5.
        if (nx * nx + ny * ny <= 1) set(x, y, colour);
      }
    }
  }

  void strokePolyline(const Contour& c, double dx, double dy, int colour) {
    // Halves go up for negative values too: 2.5 becomes 3 and -0.5 becomes 0. std::round would
    // send -0.5 to -1, so a shape could change form when translated across zero.
    const auto round = [](double v) { return static_cast<int>(std::floor(v + 0.5)); };
    if (c.size() == 1) set(round(c[0].x + dx), round(c[0].y + dy), colour);
    for (std::size_t i = 0; i + 1 < c.size(); ++i) {
      // The offset is added before rounding, so fractional translations accumulate exactly. Both
      // segments at a corner round the shared point alike and therefore meet on the same pixel.
      pc::forEachLinePixel(round(c[i].x + dx), round(c[i].y + dy), round(c[i + 1].x + dx),
                           round(c[i + 1].y + dy), [&](int x, int y) { set(x, y, colour); });
    }
  }

 private:
  int w_, h_;
  std::vector<std::uint8_t> bits_;
};

// Polyline for stroking an ellipse only; its fill uses the equation in fillEllipse instead.
Contour ellipseOutline(double cx, double cy, double rx, double ry) {
  Contour c;
  // Approximate circumference, exact for a circle. Radius 10 gives about 62.8 and so 32 segments
  // of some two pixels; tiny ellipses still get 16.
  const double circumference = 2 * std::numbers::pi * std::sqrt((rx * rx + ry * ry) / 2);
  const int steps = std::max(16, static_cast<int>(std::ceil(circumference / 2)));
  // Runs to steps inclusive, so the last point comes back to the first and the stroke is closed.
  for (int k = 0; k <= steps; ++k) {
    const double a = 2 * std::numbers::pi * k / steps;
    c.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
  }
  return c;
}

// Rejects whatever the drawing code would not use, so a misspelt or unsupported attribute cannot
// be ignored silently. fill and stroke are accepted on every element, transform on g alone.
void checkAttributes(const Element& e, std::initializer_list<std::string_view> geometry) {
  for (const auto& [key, value] : e.attributes) {
    bool known = key == "fill" || key == "stroke";
    if (e.name == "g" && key == "transform") known = true;
    for (std::string_view g : geometry) known = known || key == g;
    if (!known)
      throw SourceError(e.line, "attribute " + key + " on <" + e.name +
                                    "> is not part of the drawing subset");
  }
}

// Works on its own copy of the parent's style and overrides only what the element states, so
// siblings do not affect one another.
Style childStyle(const Element& e, Style style) {
  if (const std::string* f = e.find("fill")) style.fill = parsePaint(*f, e.line);
  if (const std::string* s = e.find("stroke")) style.stroke = parsePaint(*s, e.line);
  if (const std::string* t = e.find("transform")) {
    std::string_view v = *t;
    const std::string_view prefix = "translate(";
    if (v.substr(0, prefix.size()) != prefix || v.empty() || v.back() != ')')
      throw SourceError(e.line, "only transform=\"translate(dx dy)\" is supported");
    // The tests above ensure the value has the prefix and a separate closing ')', so the length
    // passed to substr cannot wrap below zero.
    NumberList in(v.substr(prefix.size(), v.size() - prefix.size() - 1), e.line);
    const double dx = in.number();
    // A missing second number means no vertical shift, as in SVG.
    const double dy = in.done() ? 0 : in.number();
    if (!in.done()) throw SourceError(e.line, "translate takes one or two numbers");
    // Added to the inherited offset: translate(10 5) inside translate(2 3) shifts by 12 and 8.
    style.dx += dx;
    style.dy += dy;
  }
  return style;
}

// Fills first and strokes second, so the outline stays visible on top of its own fill. Colours are
// written directly over earlier shapes, which makes document order the stacking order.
void paint(Canvas& canvas, const Shape& shape, const Style& style) {
  if (style.fill != Paint::None) {
    const int colour = style.fill == Paint::White ? 1 : 0;
    if (shape.isEllipse)
      canvas.fillEllipse(shape.cx + style.dx, shape.cy + style.dy, shape.rx, shape.ry, colour);
    else
      canvas.fillContours(shape.fillContours, style.dx, style.dy, colour);
  }
  if (style.stroke != Paint::None) {
    const int colour = style.stroke == Paint::White ? 1 : 0;
    for (const Contour& c : shape.strokeContours) canvas.strokePolyline(c, style.dx, style.dy, colour);
  }
}

// Draws one element and its subtree in document order. Each shape branch checks its attributes,
// then builds the geometry that the shared paint call at the end puts on the canvas.
void draw(Canvas& canvas, const Element& e, const Style& inherited) {
  const Style style = childStyle(e, inherited);
  Shape shape;
  if (e.name == "g") {
    checkAttributes(e, {});
    // Children receive the group's resolved style, including its accumulated offset; a group
    // paints nothing itself.
    for (const Element& child : e.children) draw(canvas, child, style);
    return;
  }
  if (!e.children.empty())
    throw SourceError(e.children.front().line, "<" + e.name + "> cannot hold elements");
  if (e.name == "rect") {
    checkAttributes(e, {"x", "y", "width", "height"});
    const double x = singleNumber(e, "x", false), y = singleNumber(e, "y", false);
    const double w = singleNumber(e, "width"), h = singleNumber(e, "height");
    if (w < 0 || h < 0) throw SourceError(e.line, "negative rect size");
    const Contour c{{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    // A rect with zero width or height passes the check above but encloses no pixel centre, so
    // only its stroke can show.
    shape.fillContours.push_back(c);
    Contour closed = c;
    closed.push_back(c.front());
    shape.strokeContours.push_back(closed);
  } else if (e.name == "circle" || e.name == "ellipse") {
    const bool circle = e.name == "circle";
    if (circle)
      checkAttributes(e, {"cx", "cy", "r"});
    else
      checkAttributes(e, {"cx", "cy", "rx", "ry"});
    shape.isEllipse = true;
    shape.cx = singleNumber(e, "cx", false);
    shape.cy = singleNumber(e, "cy", false);
    shape.rx = circle ? singleNumber(e, "r") : singleNumber(e, "rx");
    shape.ry = circle ? shape.rx : singleNumber(e, "ry");
    if (shape.rx < 0 || shape.ry < 0) throw SourceError(e.line, "negative radius");
    shape.strokeContours.push_back(ellipseOutline(shape.cx, shape.cy, shape.rx, shape.ry));
  } else if (e.name == "polygon" || e.name == "polyline") {
    checkAttributes(e, {"points"});
    const std::string* p = e.find("points");
    if (!p) throw SourceError(e.line, "<" + e.name + "> needs the attribute points");
    Contour c = parsePoints(*p, e.line);
    shape.fillContours.push_back(c);
    // Added after the fill contour was stored, so only the stroke gains the closing edge; a
    // polyline remains open.
    if (e.name == "polygon") c.push_back(c.front());
    shape.strokeContours.push_back(c);
  } else if (e.name == "line") {
    checkAttributes(e, {"x1", "y1", "x2", "y2"});
    // No fill contour is given, so the default black fill has no effect and a line shows only with
    // a stroke.
    shape.strokeContours.push_back({{singleNumber(e, "x1", false), singleNumber(e, "y1", false)},
                                    {singleNumber(e, "x2", false), singleNumber(e, "y2", false)}});
  } else if (e.name == "path") {
    checkAttributes(e, {"d"});
    const std::string* d = e.find("d");
    if (!d) throw SourceError(e.line, "<path> needs the attribute d");
    shape = parsePath(*d, e.line);
  } else {
    throw SourceError(e.line, "<" + e.name + "> is not part of the drawing subset");
  }
  paint(canvas, shape, style);
}

// Validates the root strictly before drawing, then paints its children in order. Every source
// fault is thrown from here or from the reader, thus before main writes either output.
Canvas render(const Element& root) {
  if (root.name != "svg") throw SourceError(root.line, "the root element must be <svg>");
  for (const auto& [key, value] : root.attributes) {
    if (key != "xmlns" && key != "viewBox" && key != "width" && key != "height" &&
        key != "preserveAspectRatio")
      throw SourceError(root.line, "attribute " + key + " on <svg> is not part of the drawing subset");
  }
  const std::string* xmlns = root.find("xmlns");
  if (!xmlns || *xmlns != "http://www.w3.org/2000/svg")
    throw SourceError(root.line, "<svg> needs xmlns=\"http://www.w3.org/2000/svg\"");
  const std::string* viewBox = root.find("viewBox");
  if (!viewBox) throw SourceError(root.line, "<svg> needs viewBox=\"0 0 W H\"");
  NumberList vb(*viewBox, root.line);
  const double x0 = vb.number(), y0 = vb.number(), w = vb.number(), h = vb.number();
  // The size limits are tested while the values are still doubles, which keeps the conversion to
  // int below in range.
  if (!vb.done() || x0 != 0 || y0 != 0 || w != std::floor(w) || h != std::floor(h) || w < 1 ||
      h < 1 || w > 640 || h > 200)
    throw SourceError(root.line, "viewBox must be \"0 0 W H\" with whole W 1-640 and H 1-200");
  const int width = static_cast<int>(w), height = static_cast<int>(h);
  const double shownWidth = singleNumber(root, "width");
  const double shownHeight = singleNumber(root, "height");
  // The displayed height must be 2.4 times the picture's, rounded: 640 by 200 is shown as 640 by
  // 480, and a height of 48 as 115 (from 115.2). This makes an ordinary viewer show the drawing in
  // its screen proportions.
  if (shownWidth != width || shownHeight != std::round(2.4 * height))
    throw SourceError(root.line, "width/height must be " + std::to_string(width) + " and " +
                                     std::to_string(static_cast<int>(std::round(2.4 * height))) +
                                     " (the 4:3 look)");
  const std::string* aspect = root.find("preserveAspectRatio");
  // Without "none" an SVG viewer would keep the viewBox's own proportions and add margins instead
  // of stretching the rows.
  if (!aspect || *aspect != "none")
    throw SourceError(root.line, "<svg> needs preserveAspectRatio=\"none\"");

  Canvas canvas(width, height);
  // Each top-level element starts from the default style; the root itself takes no fill, stroke or
  // transform.
  for (const Element& child : root.children) draw(canvas, child, Style{});
  return canvas;
}

// ------------------------------------------------------------------ output

std::vector<std::uint8_t> pictureFile(const Canvas& c) {
  // Rows are padded to whole bytes: a width of 10 takes 2 bytes per row, the low 6 bits of the
  // second staying 0.
  const int rowBytes = (c.width() + 7) / 8;
  const std::size_t body = 4 + static_cast<std::size_t>(rowBytes) * c.height();
  // The length field has 16 bits. The limits in render keep the body at 4 + 80 * 200 = 16004 bytes
  // or fewer.
  if (body > 0xFFFF) throw std::runtime_error("picture too large for one file");
  // The last two header bytes are the body length, low byte first: 16004 is 0x3E84, stored as
  // 0x84, 0x3E. Width and height follow in the same byte order and count as part of the body.
  std::vector<std::uint8_t> out = {0xFD, 0, 0, 0, 0, static_cast<std::uint8_t>(body & 0xFF),
                                   static_cast<std::uint8_t>(body >> 8)};
  out.push_back(static_cast<std::uint8_t>(c.width() & 0xFF));
  out.push_back(static_cast<std::uint8_t>(c.width() >> 8));
  out.push_back(static_cast<std::uint8_t>(c.height() & 0xFF));
  out.push_back(static_cast<std::uint8_t>(c.height() >> 8));
  for (int y = 0; y < c.height(); ++y) {
    for (int b = 0; b < rowBytes; ++b) {
      std::uint8_t byte = 0;
      for (int bit = 0; bit < 8; ++bit) {
        const int x = b * 8 + bit;
        // The leftmost pixel goes into the highest bit. The width test comes first because at()
        // has no bounds check and the padding bits lie beyond the row.
        if (x < c.width() && c.at(x, y)) byte = static_cast<std::uint8_t>(byte | (0x80 >> bit));
      }
      out.push_back(byte);
    }
  }
  return out;
}

// The preview doubles the width and stretches rows 4.8 times, the screen's 4:3 look at 2x.
pc::IndexedImage preview(const Canvas& c) {
  pc::IndexedImage img;
  img.width = c.width() * 2;
  img.height = static_cast<int>(std::lround(c.height() * 4.8));
  // Canvas values serve directly as palette indices, so the order must stay black, white.
  img.palette = {0x000000, 0xFFFFFF};
  img.pixels.resize(static_cast<std::size_t>(img.width) * img.height);
  for (int y = 0; y < img.height; ++y) {
    // Maps a preview row back to its source row: row 959 of a 200-row picture gives 199.79, so
    // 199. The min keeps the index inside the picture whatever the rounding of the height.
    const int sy = std::min(c.height() - 1, static_cast<int>(y / 4.8));
    for (int x = 0; x < img.width; ++x)
      img.pixels[static_cast<std::size_t>(y) * img.width + x] = c.at(x / 2, sy);
  }
  return img;
}

// A temporary name beside the output, unique to this run: several build folders may write the
// same preview at once, and a reader must never see half a file.
std::string temporaryName(const std::string& path) {
  return path + ".tmp" + std::to_string(std::random_device{}());
}

// Writes under the temporary name and renames only once the inner block has closed the stream, so
// the final path is replaced in one step. Failures are thrown and end up in main's general
// handler.
void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  const std::string temp = temporaryName(path);
  {
    std::ofstream out(temp, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + temp);
  }
  std::filesystem::rename(temp, path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: picc SOURCE.svg OUT.des PREVIEW.png\n");
    return 2;
  }
  const std::string source = argv[1];
  try {
    std::ifstream in(source, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + source);
    std::stringstream text;
    text << in.rdbuf();
    // The reader copies names and values into the Element tree, so the tree outlives the temporary
    // reader and its text.
    const Element root = XmlReader(text.str()).document();
    const Canvas canvas = render(root);
    // Reached only after the whole drawing has parsed and rendered, so a faulty source leaves
    // existing outputs untouched.
    writeFile(argv[2], pictureFile(canvas));
    const std::string png = argv[3];
    // writePng does its own writing from a path, so the temporary name and rename of writeFile are
    // repeated here for the preview.
    const std::string temp = temporaryName(png);
    pc::writePng(temp, preview(canvas));
    std::filesystem::rename(temp, png);
  } catch (const SourceError& e) {
    std::fprintf(stderr, "%s:%d: error: %s\n", source.c_str(), e.line, e.what());
    return 1;
  } catch (const std::exception& e) {
    // Faults without a source line, such as unreadable input or a failed rename, name just the
    // file. Both kinds of fault exit with 1, while wrong usage exits with 2.
    std::fprintf(stderr, "%s: error: %s\n", source.c_str(), e.what());
    return 1;
  }
  return 0;
}
