// The picture check: every built picture file must load into its slot, fit its box, keep its
// keep-clear zones black, and meet every pointer and leader line that its screens draw over it.
// Failures name the file, the line and the measured share so that the drawing can be fixed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "program/PictureStore.h"
#include "lessons/PointerLines.h"
#include "pc/Cp437.h"
#include "pc/GraphicsScreen.h"
#include "pc/Turtle.h"

namespace {

using petalys::Leader;
using petalys::PictureMarks;
using petalys::Segment;

// ------------------------------------------------------------------ reading a picture file

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // 1 white, 0 black
  std::uint8_t at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return pixels[static_cast<std::size_t>(y) * width + x];
  }
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

struct Loaded {
  std::optional<Picture> picture;
  std::string problem;  // why it could not be read, when picture is empty
  std::size_t bodyBytes = 0;
};

Loaded readPicture(std::string_view name) {
  Loaded result;
  const std::string path = std::string(PETALYS_BUILD_DIR) + "/data/" + std::string(name);
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    result.problem = path + " does not exist (no drawing built yet?)";
    return result;
  }
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
  const auto word = [&](std::size_t i) {
    return static_cast<std::size_t>(bytes[i] | (bytes[i + 1] << 8));
  };
  if (bytes.size() < 11) {
    result.problem = path + ": only " + std::to_string(bytes.size()) + " bytes";
    return result;
  }
  if (bytes[0] != 0xFD) {
    result.problem = path + ": marker is not FDh";
    return result;
  }
  const std::size_t n = word(5);
  result.bodyBytes = n;
  if (bytes.size() != 7 + n) {
    result.problem = path + ": header announces " + std::to_string(n) + " body bytes, file has " +
                     std::to_string(bytes.size() - 7);
    return result;
  }
  Picture p;
  p.width = static_cast<int>(word(7));
  p.height = static_cast<int>(word(9));
  const std::size_t rowBytes = (static_cast<std::size_t>(p.width) + 7) / 8;
  if (p.width == 0 || p.height == 0 || n != 4 + rowBytes * static_cast<std::size_t>(p.height)) {
    result.problem = path + ": body of " + std::to_string(n) + " bytes does not match a " +
                     std::to_string(p.width) + " x " + std::to_string(p.height) + " block";
    return result;
  }
  p.pixels.resize(static_cast<std::size_t>(p.width) * p.height);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const std::uint8_t byte = bytes[11 + static_cast<std::size_t>(y) * rowBytes + x / 8];
      p.pixels[static_cast<std::size_t>(y) * p.width + x] = (byte >> (7 - x % 8)) & 1;
    }
  result.picture = std::move(p);
  return result;
}

Loaded picture(std::string_view name) { return readPicture(name); }

// ------------------------------------------------------------------ boxes and keep-clear zones

struct Zone {
  int x1, y1, x2, y2;  // picture pixels, inclusive; clipped to the picture
};

struct FileLimits {
  std::string_view name;
  int maxWidth, maxHeight;
  std::vector<Zone> keepClear;
};

// The box each drawing must fit and the parts of it that screens print or put something over.
// The series title's top-right zone depends on the animation frames' height and is added below.
const std::vector<FileLimits>& fileLimits() {
  static const std::vector<FileLimits> limits = {
      {"verdisca.DES", 640, 190, {{0, 166, 407, 173}}},
      {"petalys.DES", 627, 200, {{9, 150, 596, 161}}},
      {"pois11.des", 200, 200, {}},
      {"pois22.des", 200, 200, {}},
      {"pois44.des", 200, 200, {}},
      {"pois55.des", 200, 200, {}},
      {"coufle.des", 250, 72, {{0, 0, 129, 15}}},
      {"flemal.des", 139, 70, {}},
      {"flefem.des", 120, 72, {}},
      {"formes.des", 582, 100, {}},
      {"inflor.des", 308, 100, {}},
      {"coupe2.des", 271, 127, {}},
      // Pistil left of column 37, stamen right of it; each card blanks the other half.
      {"pisti2.des", 133, 124, {{37, 0, 37, 123}, {38, 0, 45, 3}, {38, 100, 132, 123}}},
      {"calic2.des", 90, 122, {}},
      {"eglant.des", 542, 118, {}},
      {"fraise.des",
       622,
       158,
       {{342, 6, 557, 37}, {262, 70, 341, 141}, {6, 118, 85, 125}, {38, 134, 229, 157}}},
      {"pommie.des", 502, 150, {{342, 6, 589, 37}, {22, 134, 101, 141}}},
      {"cerise.des", 542, 139, {}},
  };
  return limits;
}

const FileLimits& limitsOf(std::string_view name) {
  for (const FileLimits& l : fileLimits())
    if (l.name == name) return l;
  throw std::logic_error("no limits for " + std::string(name));
}

std::string zoneText(const Zone& z) {
  return "pic (" + std::to_string(z.x1) + "," + std::to_string(z.y1) + ")-(" +
         std::to_string(z.x2) + "," + std::to_string(z.y2) + ")";
}

int whitePixelsIn(const Picture& p, const Zone& z) {
  int count = 0;
  for (int y = std::max(z.y1, 0); y <= std::min(z.y2, p.height - 1); ++y)
    for (int x = std::max(z.x1, 0); x <= std::min(z.x2, p.width - 1); ++x) count += p.at(x, y);
  return count;
}

// ------------------------------------------------------------------ per file

// The parameter is the file's name; its slot comes from the picture table.
class PictureFiles : public ::testing::TestWithParam<std::string_view> {};

const petalys::PictureFile& pictureFile(std::string_view name) {
  for (const petalys::PictureFile& f : petalys::kPictureFiles)
    if (f.name == name) return f;
  throw std::logic_error("no picture file " + std::string(name));
}

constexpr auto kPictureNames = [] {
  std::array<std::string_view, petalys::kPictureFiles.size()> names{};
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = petalys::kPictureFiles[i].name;
  return names;
}();

TEST_P(PictureFiles, LoadsIntoItsSlotFitsItsBoxAndKeepsItsZonesClear) {
  const petalys::PictureFile& file = pictureFile(GetParam());
  const Loaded loaded = picture(file.name);
  ASSERT_TRUE(loaded.picture) << loaded.problem;
  const Picture& p = *loaded.picture;

  const std::size_t slotBytes = file.target.words() * 2;
  EXPECT_LE(loaded.bodyBytes, slotBytes)
      << file.name << ": body of " << loaded.bodyBytes << " bytes overflows its slot of "
      << slotBytes << " bytes";

  const FileLimits& limits = limitsOf(file.name);
  EXPECT_LE(p.width, limits.maxWidth) << file.name << " is wider than its box";
  EXPECT_LE(p.height, limits.maxHeight) << file.name << " is taller than its box";

  std::vector<Zone> zones = limits.keepClear;
  if (file.name == "verdisca.DES") {
    // The animation frames are put at screen (440,0) over the title put at (0,10).
    const Loaded frame = picture("pois11.des");
    ASSERT_TRUE(frame.picture) << "the title's corner zone needs pois11.des: " << frame.problem;
    zones.push_back({440, 0, 639, frame.picture->height - 11});
  }
  for (const Zone& z : zones) {
    EXPECT_EQ(whitePixelsIn(p, z), 0)
        << file.name << ": keep-clear zone " << zoneText(z) << " has white pixels";
  }
}

std::string fileTestName(const ::testing::TestParamInfo<std::string_view>& info) {
  std::string name(info.param);
  std::replace(name.begin(), name.end(), '.', '_');
  return name;
}

INSTANTIATE_TEST_SUITE_P(PictureCheck, PictureFiles, ::testing::ValuesIn(kPictureNames),
                         fileTestName);

TEST(PictureCheck, AnimationFramesShareOneSize) {
  const Loaded first = picture("pois11.des");
  ASSERT_TRUE(first.picture) << first.problem;
  for (std::string_view name : {"pois22.des", "pois44.des", "pois55.des"}) {
    const Loaded other = picture(name);
    ASSERT_TRUE(other.picture) << other.problem;
    EXPECT_EQ(other.picture->width, first.picture->width) << name;
    EXPECT_EQ(other.picture->height, first.picture->height) << name;
  }
}

// ------------------------------------------------------------------ pointers and leaders

constexpr double kShareNeeded = 0.90;
constexpr int kTail = 6;   // the last pixels of a line that must end visibly on its part
constexpr int kReach = 2;  // how far the calyx bracket may stand from the calyx's rows
constexpr int kLongestBreak = 3;  // a thin wall a line may cross unseen, in pixels

std::string segmentText(const Segment& s) {
  return std::string("(") + std::to_string(s.x1) + "," + std::to_string(s.y1) + ")-(" +
         std::to_string(s.x2) + "," + std::to_string(s.y2) + ") " + (s.colour ? "white" : "black");
}

// A line's end is where it points when no other line of the same leader goes on from there.
bool endsThere(std::span<const Segment> lines, const Segment& s) {
  return std::none_of(lines.begin(), lines.end(),
                      [&](const Segment& o) { return o.x1 == s.x2 && o.y1 == s.y2; });
}

// What one line crosses, measured on the picture placed at (px, py).
struct LineFigures {
  std::string where;   // leader, line number and segment
  int counted = 0;     // pixels that count for the share
  int contrasting = 0; // of those, the ones where the line shows against the picture
  bool isEnd = false;  // no other line goes on from its end
  std::string tail;    // what lies under its last kTail pixels, '#' white, '.' black, ' ' off
  bool tailOnPart = true;
  int longestBreak = 0;  // the most pixels in a row where the leader does not show, up to here
  double share() const { return counted == 0 ? 1.0 : double(contrasting) / counted; }
};

// A line shows where its colour differs from the picture under it; off the picture the screen
// is black. A black line is measured along its whole length. A white one only over the picture,
// and not over the run of white at its end: that is the part it points at, which it joins.
// Where a line goes on into the next one, its last pixel is drawn again by that line and is
// left out. The end, if it is one, must show the line right up to the part and then the part:
// a black line's last kTail pixels all over white, a white line's over black and then white.
// A break, where the line does not show, is counted on through a line that goes on from the
// previous one's end (white turning black at a part's edge), so that a gap at the turn is seen.
std::vector<LineFigures> measureLeaders(const Picture& p, int px, int py,
                                        std::span<const Leader> leaders) {
  std::vector<LineFigures> figures;
  for (const Leader& leader : leaders) {
    const std::string who = leader.label.empty() ? std::string("pointer")
                                                 : "leader \"" + pc::toUtf8(leader.label) + "\"";
    int hidden = 0;  // pixels in a row, so far, where the leader does not show
    for (std::size_t i = 0; i < leader.lines.size(); ++i) {
      const Segment& s = leader.lines[i];
      if (i == 0 || leader.lines[i - 1].x2 != s.x1 || leader.lines[i - 1].y2 != s.y1) hidden = 0;
      LineFigures f;
      f.where = who + " line " + std::to_string(i + 1) + " " + segmentText(s);
      f.isEnd = endsThere(leader.lines, s);
      std::vector<int> under;  // 1 white, 0 black, -1 off the picture
      pc::forEachLinePixel(s.x1, s.y1, s.x2, s.y2, [&](int x, int y) {
        under.push_back(p.contains(x - px, y - py) ? p.at(x - px, y - py) : -1);
      });
      if (!f.isEnd) under.pop_back();
      const bool white = s.colour == petalys::kLineWhite;
      std::size_t measured = under.size();
      if (white && f.isEnd)
        while (measured > 0 && under[measured - 1] == 1) --measured;
      for (std::size_t k = 0; k < measured; ++k) {
        const bool shows = white ? under[k] <= 0 : under[k] == 1;
        hidden = shows ? 0 : hidden + 1;
        f.longestBreak = std::max(f.longestBreak, hidden);
        if (white && under[k] < 0) continue;
        ++f.counted;
        f.contrasting += shows;
      }
      if (f.isEnd) {
        const std::size_t from = under.size() > kTail ? under.size() - kTail : 0;
        for (std::size_t k = from; k < under.size(); ++k)
          f.tail += under[k] == 1 ? '#' : under[k] == 0 ? '.' : ' ';
        if (white) {
          const std::size_t firstWhite = f.tail.find('#');
          f.tailOnPart = firstWhite != std::string::npos && firstWhite > 0 &&
                         f.tail.find_first_not_of('#', firstWhite) == std::string::npos;
        } else {
          f.tailOnPart = f.tail.find_first_not_of('#') == std::string::npos;
        }
      }
      figures.push_back(std::move(f));
    }
  }
  return figures;
}

// Everything wrong with one picture's leaders, measured on the picture placed at (px, py).
std::vector<std::string> leaderProblems(const Picture& p, int px, int py,
                                        std::span<const Leader> leaders) {
  std::vector<std::string> problems;
  for (const LineFigures& f : measureLeaders(p, px, py, leaders)) {
    if (f.share() < kShareNeeded) {
      char share[80];
      std::snprintf(share, sizeof share, "shows over only %d of %d pixels (%.0f%%, needs 90%%)",
                    f.contrasting, f.counted, 100 * f.share());
      problems.push_back(f.where + ": " + share);
    }
    if (f.longestBreak > kLongestBreak)
      problems.push_back(f.where + ": breaks off for " + std::to_string(f.longestBreak) +
                         " pixels in a row (at most " + std::to_string(kLongestBreak) + ")");
    if (!f.tailOnPart)
      problems.push_back(f.where + ": does not end visibly on a part, its last pixels cross \"" +
                         f.tail + "\" ('#' white, '.' black)");
  }
  // A label blots out its cells: no line may point at a spot that a label covers.
  for (const Leader& covering : leaders) {
    if (covering.label.empty()) continue;
    const int left = 8 * (covering.column - 1), top = 8 * (covering.row - 1);
    const int right = left + 8 * static_cast<int>(covering.label.size()) - 1, bottom = top + 7;
    for (const Leader& leader : leaders)
      for (const Segment& s : leader.lines)
        if (endsThere(leader.lines, s) && s.x2 >= left && s.x2 <= right && s.y2 >= top &&
            s.y2 <= bottom)
          problems.push_back("line " + segmentText(s) + " ends under the label \"" +
                             pc::toUtf8(covering.label) + "\"");
  }
  return problems;
}

struct MarkedScreen {
  const char* testName;
  PictureMarks marks;
};

// The constitution pointers have no labels of their own (the names are in the list block).
constexpr std::array<Leader, 6> kConstitutionPointers = {{
    {0, 0, {}, petalys::kPartPointers[0]},
    {0, 0, {}, petalys::kPartPointers[1]},
    {0, 0, {}, petalys::kPartPointers[2]},
    {0, 0, {}, petalys::kPartPointers[3]},
    {0, 0, {}, petalys::kPartPointers[4]},
    {0, 0, {}, petalys::kPartPointers[5]},
}};

const MarkedScreen kMarkedScreens[] = {
    {"Constitution",
     {petalys::kConstitutionPicture, petalys::kConstitutionPictureX,
      petalys::kConstitutionPictureY, kConstitutionPointers}},
    {"EglantierPage", petalys::kPlantPages[0]},
    {"FraisierPage", petalys::kPlantPages[1]},
    {"CerisierPage", petalys::kPlantPages[2]},
    {"PommierPage", petalys::kPlantPages[3]},
    {"EtamineCard", petalys::kEtamineCard},
    {"PistilCard", petalys::kPistilCard},
    {"SepalesCard", petalys::kSepalesCard},
};

void PrintTo(const MarkedScreen& screen, std::ostream* os) { *os << screen.testName; }

class PictureLeaders : public ::testing::TestWithParam<MarkedScreen> {};

TEST_P(PictureLeaders, EveryLineMeetsItsPart) {
  const PictureMarks& marks = GetParam().marks;
  const Loaded loaded = picture(marks.picture);
  ASSERT_TRUE(loaded.picture) << loaded.problem;
  for (const std::string& problem : leaderProblems(*loaded.picture, marks.x, marks.y, marks.leaders))
    ADD_FAILURE() << marks.picture << " at (" << marks.x << "," << marks.y << "): " << problem;
}

INSTANTIATE_TEST_SUITE_P(PictureCheck, PictureLeaders, ::testing::ValuesIn(kMarkedScreens),
                         [](const auto& info) { return std::string(info.param.testName); });

// Every leader's first line starts at the middle of its label's row, just left or right of the
// label (at most three cells away), as the screens place them.
TEST(PictureCheck, LeadersStartBesideTheirLabels) {
  for (const PictureMarks& marks : petalys::kLabelledPictures) {
    for (const Leader& leader : marks.leaders) {
      ASSERT_FALSE(leader.lines.empty()) << pc::toUtf8(leader.label);
      const Segment& first = leader.lines.front();
      const int left = 8 * (leader.column - 1);
      const int right = left + 8 * static_cast<int>(leader.label.size()) - 1;
      const std::string who = std::string(marks.picture) + " \"" + pc::toUtf8(leader.label) + "\"";
      EXPECT_EQ(first.y1, 8 * leader.row - 4) << who;
      const bool beforeLabel = first.x1 < left && first.x1 >= left - 24;
      const bool afterLabel = first.x1 > right && first.x1 <= right + 24;
      EXPECT_TRUE(beforeLabel || afterLabel) << who << " starts at x " << first.x1;
    }
  }
}

// The calyx bracket stands beside the picture and spans the calyx from its top to its bottom.
TEST(PictureCheck, CalyxBracketSpansTheCalyx) {
  const petalys::Bracket& b = petalys::kCaliceCard;
  const Loaded loaded = picture(b.picture);
  ASSERT_TRUE(loaded.picture) << loaded.problem;
  const Picture& p = *loaded.picture;

  pc::TurtleState state;
  state.x = b.x;
  state.y = b.y;
  int top = b.y, bottom = b.y, left = b.x;
  pc::runTurtle(b.turtle, state, {}, [&](int x1, int y1, int x2, int y2, int) {
    top = std::min({top, y1, y2});
    bottom = std::max({bottom, y1, y2});
    left = std::min({left, x1, x2});
  });
  EXPECT_GE(left, b.pictureX + p.width) << "the bracket overlaps calic2.des";
  // The calyx's white reaches the bracket's top and bottom rows (within 2 rows).
  const auto whiteNearRow = [&](int screenY) {
    const int y = screenY - b.pictureY;
    return whitePixelsIn(p, {0, y - kReach, p.width - 1, y + kReach}) > 0;
  };
  EXPECT_TRUE(whiteNearRow(top)) << "nothing white near pic y " << top - b.pictureY;
  EXPECT_TRUE(whiteNearRow(bottom)) << "nothing white near pic y " << bottom - b.pictureY;
}

// The measuring itself, on a small made-up picture: a white bar from x 10 to 29 on rows 4-6, a
// white dot at x 0-1 on rows 4-6 and a white stem three pixels wide at x 44-46 on every row.
TEST(PictureCheck, MeasuresLinesAgainstThePicture) {
  Picture p;
  p.width = 60;
  p.height = 12;
  p.pixels.assign(60 * 12, 0);
  const auto paint = [&](int x1, int y1, int x2, int y2) {
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) p.pixels[static_cast<std::size_t>(y) * 60 + x] = 1;
  };
  paint(10, 4, 29, 6);
  paint(0, 4, 1, 6);
  paint(44, 0, 46, 11);

  struct Case {
    const char* what;
    std::vector<Segment> lines;
    std::size_t problems;
  };
  const Case cases[] = {
      {"black along the bar", {{12, 5, 28, 5, 0}}, 0},
      {"black half off the bar", {{0, 5, 20, 5, 0}}, 2},  // short and broken
      {"black whose last pixels leave the bar", {{10, 5, 31, 5, 0}}, 1},
      {"white over black up to the bar", {{39, 1, 29, 5, 1}}, 0},
      {"white up to the bar's edge", {{39, 5, 29, 5, 1}}, 0},
      {"white running far along the bar at its end", {{39, 5, 10, 5, 1}}, 1},
      {"white ending in the void", {{39, 10, 30, 10, 1}}, 1},
      {"white ending 2 pixels short", {{39, 8, 31, 8, 1}}, 1},
      {"white crossing the bar on its way to the dot", {{35, 5, 1, 5, 1}}, 2},
      {"white over the stem for 3 of 30 pixels", {{59, 5, 29, 5, 1}}, 0},
      {"white over the stem for 3 of 26 pixels", {{55, 5, 29, 5, 1}}, 1},
      {"white from far outside the picture", {{200, 1, 29, 4, 1}}, 0},
      {"white going on in black across the bar", {{33, 5, 29, 5, 1}, {29, 5, 12, 5, 0}}, 0},
  };
  for (const Case& c : cases) {
    const std::array<Leader, 1> leader = {{{0, 0, {}, c.lines}}};
    const std::vector<std::string> problems = leaderProblems(p, 0, 0, leader);
    EXPECT_EQ(problems.size(), c.problems) << c.what << (problems.empty() ? "" : ": ")
                                           << (problems.empty() ? "" : problems.back());
  }
  // Placement: the same black line at screen coordinates, with the picture put at (100,50).
  const std::array<Segment, 1> shifted = {{{112, 55, 128, 55, 0}}};
  const std::array<Leader, 1> leader = {{{0, 0, {}, shifted}}};
  EXPECT_TRUE(leaderProblems(p, 100, 50, leader).empty());
  EXPECT_EQ(leaderProblems(p, 0, 0, leader).size(), 3u);  // off the picture: unseen, no part
}

// Breaks, on a wider made-up picture: a white bar from x 10 to 69 on rows 4-6; a white wall five
// pixels thick at x 150-154 on every row, with a slit (black) at rows 14-16 and a white bar
// from x 10 to 69 beside it; on rows 9-11 a white post at x 75-76 and a bar from x 10 to 71.
// The lines are long, so each shows over more than 90 % of its length: only the break tells.
TEST(PictureCheck, FindsABreakInALeaderThatShowsOverMostOfItsLength) {
  Picture p;
  p.width = 200;
  p.height = 20;
  p.pixels.assign(200 * 20, 0);
  const auto paint = [&](int x1, int y1, int x2, int y2, std::uint8_t v) {
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) p.pixels[static_cast<std::size_t>(y) * 200 + x] = v;
  };
  paint(10, 4, 69, 6, 1);
  paint(150, 0, 154, 19, 1);
  paint(150, 14, 154, 16, 0);
  paint(10, 14, 69, 16, 1);
  paint(75, 9, 76, 11, 1);
  paint(10, 9, 71, 11, 1);

  struct Case {
    const char* what;
    std::vector<Segment> lines;
    std::size_t problems;
  };
  const Case cases[] = {
      {"white crossing the five-pixel wall", {{199, 5, 69, 5, 1}}, 1},
      {"white through the wall's slit", {{199, 15, 69, 15, 1}}, 0},
      {"white crossing the wall aslant", {{199, 1, 69, 6, 1}}, 1},
      {"white turning black at the bar's edge", {{100, 5, 69, 5, 1}, {69, 5, 12, 5, 0}}, 0},
      {"white turning black five pixels short of the bar",
       {{100, 5, 74, 5, 1}, {74, 5, 12, 5, 0}}, 1},
      {"white turning black three pixels short of the bar",
       {{100, 5, 72, 5, 1}, {72, 5, 12, 5, 0}}, 0},
      // Two unseen pixels on the post, then three before the bar: one break through the turn.
      {"white over the post, turning black just past it", {{100, 10, 74, 10, 1}, {74, 10, 12, 10, 0}}, 1},
      {"black from its own start past the post", {{74, 10, 12, 10, 0}}, 0},
  };
  for (const Case& c : cases) {
    const std::array<Leader, 1> leader = {{{0, 0, {}, c.lines}}};
    const std::vector<std::string> problems = leaderProblems(p, 0, 0, leader);
    EXPECT_EQ(problems.size(), c.problems) << c.what << (problems.empty() ? "" : ": ")
                                           << (problems.empty() ? "" : problems.front());
  }
}

}  // namespace
