// The 8x8 font: the properties the screen relies on (box lines that join, exact blocks, even
// shades, blank spaces, glyphs the screen reader can tell apart, accents that read), and the
// font compiler's checks.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <numeric>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pc/Cp437.h"
#include "pc/Font.h"

namespace {

bool pixel(std::uint8_t code, int row, int column) {
  return (pc::glyph(code)[static_cast<std::size_t>(row)] >> (7 - column)) & 1;
}

// The pixels of one column as a byte, top row in bit 7 (rows read like a row byte turned).
std::uint8_t columnBits(std::uint8_t code, int column) {
  unsigned bits = 0;
  for (int row = 0; row < 8; ++row) bits = (bits << 1) | (pixel(code, row, column) ? 1u : 0u);
  return static_cast<std::uint8_t>(bits);
}

std::uint64_t packed(std::uint8_t code) {
  std::uint64_t bits = 0;
  for (std::uint8_t row : pc::glyph(code)) bits = (bits << 8) | row;
  return bits;
}

bool blank(std::uint8_t code) { return packed(code) == 0; }

std::string hex(int code) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", code);
  return text;
}

TEST(Font, BlankCodesAreEmpty) {
  for (int code : {0, 32, 255}) EXPECT_TRUE(blank(static_cast<std::uint8_t>(code))) << hex(code);
}

TEST(Font, BlockCharactersAreExact) {
  using Rows = std::array<std::uint8_t, 8>;
  const std::vector<std::pair<int, Rows>> blocks = {
      {219, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},  // full
      {220, {0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}},  // lower half
      {221, {0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0}},  // left half
      {222, {0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F}},  // right half
      {223, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00}},  // upper half
  };
  for (const auto& [code, rows] : blocks) EXPECT_EQ(pc::glyph(static_cast<std::uint8_t>(code)), rows) << code;
}

// Light, medium and dark shade: every aligned 2x2 square holds 1, 2 and 3 pixels, so the
// pattern is even within a cell and across cells, and the density grows 25%, 50%, 75%.
TEST(Font, ShadesAreEvenAndGrowDenser) {
  for (int level = 1; level <= 3; ++level) {
    const auto code = static_cast<std::uint8_t>(175 + level);
    for (int row = 0; row < 8; row += 2) {
      for (int column = 0; column < 8; column += 2) {
        const int count = pixel(code, row, column) + pixel(code, row, column + 1) + pixel(code, row + 1, column) +
                          pixel(code, row + 1, column + 1);
        EXPECT_EQ(count, level) << hex(code) << " square at row " << row << ", column " << column;
      }
    }
  }
}

// Which way each box-drawing character leaves its cell: 0 no line, 1 single, 2 double.
struct Arms {
  int up, down, left, right;
};

const std::map<int, Arms>& boxArms() {
  static const std::map<int, Arms> arms = {
      {179, {1, 1, 0, 0}},  // │
      {180, {1, 1, 1, 0}},  // ┤
      {181, {1, 1, 2, 0}},  // ╡
      {182, {2, 2, 1, 0}},  // ╢
      {183, {0, 2, 1, 0}},  // ╖
      {184, {0, 1, 2, 0}},  // ╕
      {185, {2, 2, 2, 0}},  // ╣
      {186, {2, 2, 0, 0}},  // ║
      {187, {0, 2, 2, 0}},  // ╗
      {188, {2, 0, 2, 0}},  // ╝
      {189, {2, 0, 1, 0}},  // ╜
      {190, {1, 0, 2, 0}},  // ╛
      {191, {0, 1, 1, 0}},  // ┐
      {192, {1, 0, 0, 1}},  // └
      {193, {1, 0, 1, 1}},  // ┴
      {194, {0, 1, 1, 1}},  // ┬
      {195, {1, 1, 0, 1}},  // ├
      {196, {0, 0, 1, 1}},  // ─
      {197, {1, 1, 1, 1}},  // ┼
      {198, {1, 1, 0, 2}},  // ╞
      {199, {2, 2, 0, 1}},  // ╟
      {200, {2, 0, 0, 2}},  // ╚
      {201, {0, 2, 0, 2}},  // ╔
      {202, {2, 0, 2, 2}},  // ╩
      {203, {0, 2, 2, 2}},  // ╦
      {204, {2, 2, 0, 2}},  // ╠
      {205, {0, 0, 2, 2}},  // ═
      {206, {2, 2, 2, 2}},  // ╬
      {207, {1, 0, 2, 2}},  // ╧
      {208, {2, 0, 1, 1}},  // ╨
      {209, {0, 1, 2, 2}},  // ╤
      {210, {0, 2, 1, 1}},  // ╥
      {211, {2, 0, 0, 1}},  // ╙
      {212, {1, 0, 0, 2}},  // ╘
      {213, {0, 1, 0, 2}},  // ╒
      {214, {0, 2, 0, 1}},  // ╓
      {215, {2, 2, 1, 1}},  // ╫
      {216, {1, 1, 2, 2}},  // ╪
      {217, {1, 0, 1, 0}},  // ┘
      {218, {0, 1, 0, 1}},  // ┌
  };
  return arms;
}

// The pixels along each edge, as a byte: top and bottom rows, left and right columns.
struct Edges {
  std::uint8_t top, bottom, left, right;
};

Edges edges(int code) {
  const auto c = static_cast<std::uint8_t>(code);
  return {pc::glyph(c)[0], pc::glyph(c)[7], columnBits(c, 0), columnBits(c, 7)};
}

TEST(Font, BoxLinesJoinCellToCell) {
  for (const auto& [a, armsA] : boxArms()) {
    const Edges ea = edges(a);
    for (const auto& [b, armsB] : boxArms()) {
      const Edges eb = edges(b);
      if (armsA.right != 0 && armsA.right == armsB.left) {
        EXPECT_EQ(ea.right, eb.left) << hex(a) << " beside " << hex(b);
      }
      if (armsA.down != 0 && armsA.down == armsB.up) {
        EXPECT_EQ(ea.bottom, eb.top) << hex(a) << " above " << hex(b);
      }
    }
  }
}

// The line pattern an arm of each kind leaves on the edge: single lines on one track, double
// lines one pixel either side of it, so single and double junctions meet on the same axis.
TEST(Font, BoxEdgesCarryTheirLinesAndNothingElse) {
  const std::uint8_t vertical = edges(179).top;    // │ leaving through the top
  const std::uint8_t horizontal = edges(196).left;  // ─ leaving through the left
  ASSERT_TRUE(vertical == 0x10 || vertical == 0x08) << "single vertical line on column 3 or 4";
  ASSERT_TRUE(horizontal == 0x10 || horizontal == 0x08) << "single horizontal line on row 3 or 4";
  const auto pattern = [](int kind, std::uint8_t single) -> std::uint8_t {
    if (kind == 0) return 0;
    if (kind == 1) return single;
    return static_cast<std::uint8_t>((single << 1) | (single >> 1));
  };
  for (const auto& [code, arms] : boxArms()) {
    const Edges e = edges(code);
    EXPECT_EQ(e.top, pattern(arms.up, vertical)) << hex(code) << " top";
    EXPECT_EQ(e.bottom, pattern(arms.down, vertical)) << hex(code) << " bottom";
    EXPECT_EQ(e.left, pattern(arms.left, horizontal)) << hex(code) << " left";
    EXPECT_EQ(e.right, pattern(arms.right, horizontal)) << hex(code) << " right";
    // The line runs on into the cell: the row or column next to each edge carries it too.
    const auto c = static_cast<std::uint8_t>(code);
    EXPECT_EQ(pc::glyph(c)[1] & e.top, e.top) << hex(code);
    EXPECT_EQ(pc::glyph(c)[6] & e.bottom, e.bottom) << hex(code);
    EXPECT_EQ(columnBits(c, 1) & e.left, e.left) << hex(code);
    EXPECT_EQ(columnBits(c, 6) & e.right, e.right) << hex(code);
  }
}

// Every code the screen reader may meet, apart from the blanks and the half and full blocks.
std::vector<int> readableCodes() {
  std::vector<int> codes;
  for (int code = 1; code <= 254; ++code) {
    if (code == 32 || (code >= 219 && code <= 223)) continue;
    codes.push_back(code);
  }
  return codes;
}

TEST(Font, PrintableGlyphsAreDrawnAndAllDifferent) {
  std::map<std::uint64_t, int> seen;
  for (int code : readableCodes()) {
    EXPECT_FALSE(blank(static_cast<std::uint8_t>(code))) << hex(code) << " is blank";
    const auto [it, fresh] = seen.emplace(packed(static_cast<std::uint8_t>(code)), code);
    EXPECT_TRUE(fresh) << hex(code) << " looks like " << hex(it->second);
  }
}

// A glyph that is another's exact negative reads back as that one shown inverted. Only these
// pairs are drawn so on purpose.
TEST(Font, OnlyIntendedGlyphsAreNegativesOfOthers) {
  const std::set<std::pair<int, int>> intended = {
      {7, 8},      // • and ◘
      {9, 10},     // ○ and ◙
      {220, 223},  // ▄ and ▀
      {221, 222},  // ▌ and ▐
  };
  std::map<std::uint64_t, int> byBits;
  for (int code = 1; code <= 254; ++code) byBits.emplace(packed(static_cast<std::uint8_t>(code)), code);
  for (int code = 1; code <= 254; ++code) {
    if (code == 32 || code == 219) continue;  // the blank and the full block
    const auto it = byBits.find(~packed(static_cast<std::uint8_t>(code)));
    if (it == byBits.end()) continue;
    const std::pair<int, int> pair{std::min(code, it->second), std::max(code, it->second)};
    EXPECT_TRUE(intended.count(pair)) << hex(code) << " is the negative of " << hex(it->second);
  }
  for (const auto& [a, b] : intended) EXPECT_EQ(packed(static_cast<std::uint8_t>(a)), ~packed(static_cast<std::uint8_t>(b)));
}

// Letters and digits stand in columns 1-6 and leave columns 0 and 7 for spacing: a word printed
// against white (the status bar from x = 1, a highlight bar beside a white list) keeps its first
// stem. Column 0 may hold a serif or a foot, never a stem. Capitals and digits stand on rows 0-6.
TEST(Font, LettersAndDigitsStandInColumnsOneToSix) {
  const std::string capitalsAndDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::vector<int> codes;
  for (char c : capitalsAndDigits + "abcdefghijklmnopqrstuvwxyz") codes.push_back(static_cast<unsigned char>(c));
  for (int code = 0x80; code <= 0x9A; ++code) codes.push_back(code);  // Ç ü é ... Ö Ü
  for (int code = 0xA0; code <= 0xA5; ++code) codes.push_back(code);  // á í ó ú ñ Ñ
  for (int code : codes) {
    const auto c = static_cast<std::uint8_t>(code);
    EXPECT_EQ(columnBits(c, 7), 0) << hex(code) << " reaches column 7";
    const std::uint8_t left = columnBits(c, 0);
    EXPECT_EQ(left & (left << 1), 0) << hex(code) << " has a stem in column 0";
    if (code < 128 && capitalsAndDigits.find(static_cast<char>(code)) != std::string::npos) {
      EXPECT_EQ(pc::glyph(c)[7], 0) << hex(code) << " reaches row 7";
    }
  }
  // The letters that begin with a full stem have it in column 1: rows first..last all set.
  const struct {
    const char* letters;
    int first, last;
  } stems[] = {{"BDEFHKLMNPR", 0, 6}, {"bhk", 0, 6}, {"p", 2, 7}, {"nr", 2, 6}};
  for (const auto& group : stems) {
    for (const char* c = group.letters; *c; ++c) {
      for (int row = group.first; row <= group.last; ++row) {
        EXPECT_TRUE(pixel(static_cast<std::uint8_t>(*c), row, 1)) << *c << " stem, row " << row;
      }
    }
  }
}

// The x-height letters that are one cell of stems and bowls wide share the width of u, so v,
// x and y sit in a word like u does.
TEST(Font, RoundAndStraightLowerCaseShareOneWidth) {
  const auto width = [](char c) {
    int first = 8, last = -1;
    for (int column = 0; column < 8; ++column) {
      if (columnBits(static_cast<std::uint8_t>(c), column)) {
        first = std::min(first, column);
        last = column;
      }
    }
    return last - first + 1;
  };
  for (char c : std::string("abdeghnopquvwxy")) EXPECT_EQ(width(c), width('u')) << c;
}

// The accented forms of each letter, one accent after another in the same order for a, e, o
// and u: acute, grave, circumflex, diaeresis.
struct AccentedLetter {
  char plain;
  std::string_view forms;
};
const AccentedLetter kAccentedLetters[] = {
    {'e', "éèêë"_cp437}, {'a', "áàâäå"_cp437}, {'o', "óòôö"_cp437}, {'u', "úùûü"_cp437},
    {'i', "íìîï"_cp437}, {'y', "ÿ"_cp437},     {'n', "ñ"_cp437},    {'A', "ÄÅ"_cp437},
    {'E', "É"_cp437},    {'O', "Ö"_cp437},     {'U', "Ü"_cp437},    {'N', "Ñ"_cp437},
};

const pc::Glyph& glyphOf(char c) { return pc::glyph(static_cast<std::uint8_t>(c)); }

std::string name(char c) { return pc::toUtf8(std::string(1, c)); }

// Accents take rows 0-1. Each accented form of a letter differs from every other in at least
// three pixels there, so é è ê ë read apart at a glance; each accent stands over a clear row
// (row 2, or row 1 under dots on row 0), so it never runs into the letter.
TEST(Font, AccentsOfOneLetterTellApartAndStandClear) {
  for (const AccentedLetter& letter : kAccentedLetters) {
    for (std::size_t i = 0; i < letter.forms.size(); ++i) {
      const char form = letter.forms[i];
      const pc::Glyph& g = glyphOf(form);
      const std::size_t clearRow = g[1] == 0 ? 1 : 2;
      EXPECT_NE(g[0] | g[1], 0) << name(form) << " has no accent on rows 0-1";
      EXPECT_EQ(g[clearRow], 0) << name(form) << ": the accent touches the letter";
      EXPECT_NE(std::accumulate(g.begin() + static_cast<std::ptrdiff_t>(clearRow) + 1, g.end(), 0, std::bit_or<>()), 0)
          << name(form) << " has no letter under its accent";
      for (std::size_t j = i + 1; j < letter.forms.size(); ++j) {
        const pc::Glyph& other = glyphOf(letter.forms[j]);
        const int differing = std::popcount(static_cast<unsigned>(g[0] ^ other[0])) +
                              std::popcount(static_cast<unsigned>(g[1] ^ other[1]));
        EXPECT_GE(differing, 3) << name(form) << " and " << name(letter.forms[j]) << " accents";
      }
    }
  }
}

// Rows first..last of a glyph.
std::vector<std::uint8_t> rows(const pc::Glyph& g, int first, int last) {
  return {g.begin() + first, g.begin() + last + 1};
}

// Whether `shorter` is `full` with one row taken out between its first and last drawn rows:
// the letter keeps its top and its foot.
bool oneInnerRowLess(const std::vector<std::uint8_t>& full, const std::vector<std::uint8_t>& shorter) {
  const auto drawn = [](std::uint8_t row) { return row != 0; };
  const auto first = std::find_if(full.begin(), full.end(), drawn);
  if (first == full.end()) return false;
  const auto last = std::find_if(full.rbegin(), full.rend(), drawn).base() - 1;
  for (auto k = first + 1; k < last; ++k) {
    std::vector<std::uint8_t> cut(full.begin(), k);
    cut.insert(cut.end(), k + 1, full.end());
    if (cut == shorter) return true;
  }
  return false;
}

// Under its accent a lower-case letter is its plain body one row shorter, rows 3-7 for rows
// 2-7: the same shape, width and baseline, one body under every accent of the letter, and each
// accent drawn the same over a, e, o and u.
TEST(Font, AccentedLowerCaseIsThePlainBodyOneRowShorter) {
  std::map<std::size_t, std::vector<std::uint8_t>> accentByPlace;  // over a, e, o, u
  for (const AccentedLetter& letter : kAccentedLetters) {
    if (letter.plain < 'a') continue;
    const std::vector<std::uint8_t> body = rows(glyphOf(letter.forms[0]), 2, 7);
    EXPECT_TRUE(oneInnerRowLess(rows(glyphOf(letter.plain), 2, 7), rows(glyphOf(letter.forms[0]), 3, 7)))
        << name(letter.forms[0]) << " is not " << letter.plain << " one row shorter";
    for (std::size_t i = 0; i < letter.forms.size(); ++i) {
      const pc::Glyph& g = glyphOf(letter.forms[i]);
      EXPECT_EQ(rows(g, 2, 7), body) << name(letter.forms[i]) << " has another body than " << name(letter.forms[0]);
      if (std::string_view("aeou").find(letter.plain) != std::string_view::npos && i < 4) {
        const auto [it, fresh] = accentByPlace.emplace(i, rows(g, 0, 1));
        EXPECT_EQ(rows(g, 0, 1), it->second) << name(letter.forms[i]) << " draws its accent unlike the others";
      }
    }
  }
}

// The leftmost and rightmost drawn columns of a row.
std::pair<int, int> span(std::uint8_t row) { return {std::countl_zero(row), 7 - std::countr_zero(row)}; }

// Each accent has its own shape on rows 0-1: the acute rises to the right, the grave falls, the
// circumflex is a caret (its top row between the ends of the lower one), the diaeresis two dots
// on one row.
TEST(Font, AccentsHaveTheirShapes) {
  enum Accent { Acute, Grave, Circumflex, Diaeresis };
  std::vector<std::pair<char, Accent>> forms;
  for (const char* letter : {"éèêë", "áàâä", "óòôö", "úùûü", "íìîï", "É"}) {
    const std::string codes = pc::toCp437(letter);
    for (std::size_t i = 0; i < codes.size(); ++i) forms.emplace_back(codes[i], static_cast<Accent>(i));
  }
  for (const auto& [form, accent] : forms) {
    const pc::Glyph& g = glyphOf(form);
    if (accent == Diaeresis) {
      const std::uint8_t dots = g[0] | g[1];
      EXPECT_TRUE(g[0] == 0 || g[1] == 0) << name(form) << ": dots on two rows";
      EXPECT_EQ(std::popcount(static_cast<unsigned>(dots & ~(dots >> 1))), 2) << name(form) << ": not two dots";
      continue;
    }
    if (g[0] == 0 || g[1] == 0) {
      ADD_FAILURE() << name(form) << ": the accent is not on two rows";
      continue;
    }
    const auto [topLeft, topRight] = span(g[0]);
    const auto [lowLeft, lowRight] = span(g[1]);
    const bool shaped = accent == Acute   ? topLeft > lowLeft && topRight > lowRight
                        : accent == Grave ? topLeft < lowLeft && topRight < lowRight
                                          : topLeft > lowLeft && topRight < lowRight;
    EXPECT_TRUE(shaped) << name(form) << (accent == Acute   ? " does not rise to the right"
                                          : accent == Grave ? " does not fall to the right"
                                                            : " is not a caret");
  }
}

// The cedilla takes rows 6-7 under its letter, drawn one row shorter like the bowls of g, p
// and y: it hangs from the letter's foot and hooks back to the left.
TEST(Font, CedillaHooksUnderTheLetter) {
  for (auto [cedilla, plain] : {std::pair{"ç"_cp437[0], 'c'}, std::pair{"Ç"_cp437[0], 'C'}}) {
    const pc::Glyph& g = glyphOf(cedilla);
    EXPECT_TRUE(oneInnerRowLess(rows(glyphOf(plain), 0, 6), rows(g, 0, 5))) << name(cedilla) << " is not " << plain
                                                                       << " one row shorter";
    const unsigned foot = g[5], stem = g[6], hook = g[7];
    EXPECT_NE(stem & (foot | foot << 1 | foot >> 1), 0u) << name(cedilla) << ": the cedilla hangs loose";
    EXPECT_GT(std::bit_width(hook), std::bit_width(stem)) << name(cedilla) << ": the cedilla does not hook left";
    EXPECT_NE(hook & (stem | stem << 1 | stem >> 1), 0u) << name(cedilla) << ": the hook is not joined";
  }
}

// The hint "◄--► puis [ENT]": both arrows point along the hyphen's row and are symmetric about it.
TEST(Font, ArrowsLineUpWithTheHyphen) {
  std::vector<int> hyphenRows;
  for (int row = 0; row < 8; ++row) {
    if (pc::glyph('-')[static_cast<std::size_t>(row)]) hyphenRows.push_back(row);
  }
  ASSERT_EQ(hyphenRows.size(), 1u);
  const int axis = hyphenRows[0];
  for (int code : {16, 17}) {
    const pc::Glyph& g = pc::glyph(static_cast<std::uint8_t>(code));
    for (int k = 1; k < 8; ++k) {
      const int above = axis - k;
      const int below = axis + k;
      const int up = above >= 0 ? g[static_cast<std::size_t>(above)] : 0;
      const int down = below <= 7 ? g[static_cast<std::size_t>(below)] : 0;
      EXPECT_EQ(up, down) << hex(code) << " not symmetric " << k << " rows from the hyphen";
    }
    // The point is on the hyphen's row: that row reaches furthest in the arrow's direction.
    int widest = 0;
    for (std::uint8_t row : g) widest = std::max(widest, std::popcount(row));
    EXPECT_EQ(std::popcount(g[static_cast<std::size_t>(axis)]), widest) << hex(code);
    EXPECT_GT(std::popcount(static_cast<unsigned>(g[static_cast<std::size_t>(axis)] & pc::glyph('-')[static_cast<std::size_t>(axis)])), 0)
        << hex(code);
  }
}

// ---------------------------------------------------------------- the font compiler

class FontCompiler : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("petalys-fontc-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // A well-formed source: a comment line, then each glyph labelled by name, its top row
  // spelling its code in binary.
  static std::vector<std::string> validSource() {
    std::vector<std::string> lines = {"; test font"};
    for (int code = 0; code < 256; ++code) {
      lines.push_back("== " + hex(code) + " c" + std::to_string(code));
      std::string top;
      for (int x = 0; x < 8; ++x) top += (code >> (7 - x)) & 1 ? '#' : '.';
      lines.push_back(top);
      for (int row = 1; row < 8; ++row) lines.push_back("........");
    }
    return lines;
  }

  // The line number (from 1) of a code's header in validSource(); its index is one less.
  static int headerLine(int code) { return 2 + 9 * code; }

  struct Result {
    int status;
    std::string errors;
    std::string output;
  };

  Result run(const std::vector<std::string>& lines) {
    const auto source = dir_ / "glyphs.txt";
    const auto table = dir_ / "FontTable.cpp";
    const auto errors = dir_ / "errors.txt";
    {
      std::ofstream out(source);
      for (const std::string& line : lines) out << line << "\n";
    }
    const std::string command = std::string("'") + PETALYS_BUILD_DIR + "/fontc' '" + source.string() + "' '" +
                                table.string() + "' 2>'" + errors.string() + "'";
    const int raw = std::system(command.c_str());
    Result result{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(errors), slurp(table)};
    return result;
  }

  static std::string slurp(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::filesystem::path dir_;
};

TEST_F(FontCompiler, CompilesAWellFormedSource) {
  auto lines = validSource();
  const auto header = static_cast<std::size_t>(headerLine(0x41) - 1);
  lines[header] = "== 0x41 A";
  lines[header + 1] = "#.....#.";  // top row
  lines[header + 8] = "...##...";  // bottom row
  const Result r = run(lines);
  ASSERT_EQ(r.status, 0) << r.errors;
  EXPECT_NE(r.output.find("kFontTable"), std::string::npos);
  // Leftmost pixel in bit 7, top row first.
  EXPECT_NE(r.output.find("{{0x82, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x18}},  // 0x41 'A'"), std::string::npos)
      << r.output.substr(0, 400);
}

TEST_F(FontCompiler, RejectsFaultsNamingTheLine) {
  struct Case {
    const char* what;
    int line;             // the line (from 1) that is changed
    const char* replace;  // its new text; nullptr removes the whole glyph that starts there
    int reported;         // the line the message must name
    const char* says;
  };
  const int a = headerLine(0x41);
  const Case cases[] = {
      {"missing code", a, nullptr, a, "0x41"},
      {"repeated code", a, "== 0x40 again", a, "repeated"},
      {"short row", a + 3, "#######", a + 3, "not 8"},
      {"long row", a + 3, "#########", a + 3, "not 8"},
      {"bad character", a + 3, "...x....", a + 3, "bad character"},
      {"comment inside a glyph", a + 3, "; note", a + 3, "comment"},
      {"not a header", a, "== 41 A", a, "header"},
      {"wrong label", a, "== 0x41 B", a, "label"},
  };
  for (const Case& c : cases) {
    auto lines = validSource();
    const auto index = static_cast<std::size_t>(c.line - 1);
    if (c.replace) {
      lines[index] = c.replace;
    } else {
      lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(index), lines.begin() + static_cast<std::ptrdiff_t>(index) + 9);
    }
    const Result r = run(lines);
    EXPECT_EQ(r.status, 1) << c.what;
    EXPECT_NE(r.errors.find("glyphs.txt:" + std::to_string(c.reported) + ":"), std::string::npos)
        << c.what << ": " << r.errors;
    EXPECT_NE(r.errors.find(c.says), std::string::npos) << c.what << ": " << r.errors;
    EXPECT_TRUE(r.output.empty()) << c.what << ": a table was written";
  }
}

TEST_F(FontCompiler, RejectsATruncatedSource) {
  auto lines = validSource();
  lines.resize(lines.size() - 9 - 3);  // 0xFF gone, 0xFE cut after 5 rows
  const Result r = run(lines);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.errors.find("0xFE ends after 5 rows"), std::string::npos) << r.errors;
}

}  // namespace
