#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "pc/Cp437.h"
#include "pc/Font.h"
#include "pc/ScreenReader.h"
#include "tests/support/TestSession.h"

namespace {

using namespace testing_support;

// A glyph's 8x8 pixels as matchCell takes them: row 0 in the top byte, leftmost pixel in bit 7.
std::uint64_t pixelsOf(char code) {
  std::uint64_t bits = 0;
  for (std::uint8_t row : pc::glyph(static_cast<std::uint8_t>(code))) bits = (bits << 8) | row;
  return bits;
}

constexpr std::uint64_t kColumn0 = 0x8080808080808080u, kColumn7 = 0x0101010101010101u;
constexpr std::uint64_t kColumn1 = 0x4040404040404040u;

// How one cell's pixels read: a glyph, its inverse, or its inverse on a bar that leaves the
// glyph's spacing column black; anything else is a drawing.
TEST(MatchCell, GlyphsTheirInverseAndTheirInverseOnABarEdge) {
  struct Case {
    const char* what;
    std::uint64_t pixels;
    std::optional<pc::ScreenCell> reads;
  };
  const Case cases[] = {
      {"all black", 0, pc::ScreenCell{U' ', false}},
      {"all white", ~std::uint64_t{0}, pc::ScreenCell{U' ', true}},
      {"a glyph", pixelsOf('L'), pc::ScreenCell{U'L', false}},
      {"a glyph inverted", ~pixelsOf('L'), pc::ScreenCell{U'L', true}},
      {"inverted on a bar from x = 1 (column 0 black)", ~pixelsOf('L') & ~kColumn0,
       pc::ScreenCell{U'L', true}},
      {"a space on a bar from x = 1", ~kColumn0, pc::ScreenCell{U' ', true}},
      {"inverted on a bar ending at column 6", ~pixelsOf('e') & ~kColumn7, pc::ScreenCell{U'e', true}},
      {"a glyph's own picture first: the right half block, not a bar's edge", pixelsOf('\xDE'),
       pc::ScreenCell{U'▐', false}},
      {"a line through column 0 cut by the bar's edge", ~pixelsOf('\xC4') & ~kColumn0, std::nullopt},
      {"a bar leaving two columns black", ~pixelsOf('L') & ~(kColumn0 | kColumn1), std::nullopt},
      {"the edge on the glyph's wrong side", ~pixelsOf('L') & ~kColumn1, std::nullopt},
      {"a glyph with one pixel more", pixelsOf('L') | 1u, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<pc::ScreenCell> got = pc::matchCell(c.pixels);
    ASSERT_EQ(got.has_value(), c.reads.has_value()) << c.what;
    if (!got) continue;
    EXPECT_EQ(got->character, c.reads->character) << c.what;
    EXPECT_EQ(got->inverted, c.reads->inverted) << c.what;
  }
}

const std::filesystem::path kPictures = std::filesystem::path(PETALYS_BUILD_DIR) / "data";

// The main screens with their pictures: where text stands, every cell reads (no U+FFFD), and a
// line reads as expected there; the status bar, which starts at x = 1, reads from its first
// cell. The frame as a backend receives it reads the same, but for the drawings' cells, which are
// spaces in the text to copy.
TEST(ScreenText, TextCellsOfTheMainScreensAllRead) {
  struct Screen {
    const char* what;
    std::string keys;
    int top, left, bottom, right;  // the text's cells
    int row, column;
    std::string text;  // what they read from (row, column)
  };
  const std::string menu = kToMainMenu, hints = "  [ F1 ]  Infos         [ F2 ]   Lexique";
  const Screen screens[] = {
      {"title, first stage", "wait:3", 23, 1, 23, 51, 23, 1, "VERDISCAN   Vers 1.00"},
      {"main menu", menu, 23, 1, 25, 80, 23, 1, "Leçons de botanique"},
      {"main menu, its entries", menu, 16, 66, 19, 79, 16, 67, "GENERALITES"},
      {"FLEURS menu over the main menu", menu + " Down Down Enter", 23, 1, 25, 80, 23, 1,
       "Leçons de botanique"},
      {"clock over the main menu", menu + " F10 wait:2", 23, 1, 25, 80, 23, 1, "Leçons de botanique"},
      {"GENERALITES page", menu + " Enter", 1, 1, 11, 80, 4, 11, "Les  fleurs sont"},
      {"GENERALITES plant types", menu + " Enter Space", 23, 1, 25, 80, 23, 1, hints},
      {"FORMES page", menu + " Down Enter", 23, 1, 25, 80, 23, 1, hints},
      {"FLEURS constitution", menu + " Down Down Enter Enter", 23, 1, 25, 80, 23, 1, hints},
      {"a flower part card", menu + " Down Down Enter Enter Down Enter", 16, 43, 21, 78, 17, 47,
       "----------- Etamine ----------"},
      {"the card's status line", menu + " Down Down Enter Enter Down Enter", 23, 1, 23, 40, 23, 1,
       hints},
      {"glossary, Calice highlighted", menu + " F2 Down Down Down Down Down", 5, 9, 12, 50, 7, 16,
       "Utilisez les touches  flèchées"},
      {"glossary card", menu + " F2 Down Down Down Down Down Enter", 14, 13, 19, 48, 14, 16,
       "CALICE:"},
      {"contents (text mode)", menu + " F1 wait:6", 1, 1, 25, 80, 5, 7, "GENERALITES:"},
      {"quit question (text mode)", menu + " Up Enter", 1, 1, 25, 80, 12, 18,
       "Voulez vous quitter ce programme ? Oui / Non"},
  };
  int drawingCells = 0;
  for (const Screen& s : screens) {
    Lesson lesson(s.keys, kPictures);
    lesson.run();
    const std::vector<std::string> text = lesson.text();
    for (int row = s.top; row <= s.bottom; ++row) {
      const std::string cells =
          columns(text[static_cast<std::size_t>(row - 1)], s.left, s.right - s.left + 1);
      EXPECT_EQ(cells.find("\uFFFD"), std::string::npos) << s.what << ", row " << row << ": " << cells;
    }
    const int length = static_cast<int>(pc::toCp437(s.text).size());
    EXPECT_EQ(columns(text[static_cast<std::size_t>(s.row - 1)], s.column, length), s.text) << s.what;

    // The text to copy, from the frame: the same, a drawing's cells as spaces.
    std::istringstream frame(pc::frameText(lesson.pc.machine.renderFrame()));
    const std::string unread = "\uFFFD";
    for (const std::string& read : text) {
      std::string line;
      std::size_t at = 0;
      for (std::size_t next; (next = read.find(unread, at)) != std::string::npos; at = next + unread.size()) {
        line += read.substr(at, next - at) + ' ';
        ++drawingCells;
      }
      line += read.substr(at);
      std::string framed;
      std::getline(frame, framed);
      EXPECT_EQ(line.substr(0, line.find_last_not_of(' ') + 1), framed) << s.what;
    }
  }
  EXPECT_GT(drawingCells, 1000) << "the screens' drawings read as characters";
}

}  // namespace
