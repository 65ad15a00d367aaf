/*
 * Turns the character cells of a screen back into text. textLines reads areas row by row into
 * clean lines, and paragraphs joins those lines, using the empty ones as breaks and undoing words
 * cut at a line's end. labelsIn works on its own: it looks for short runs of text inside an area
 * and keeps their position, so that they can be placed again on a drawing. Both readers tell text
 * from frames and pictures by isTextCharacter.
 */
#include "reading/ScreenProse.h"

#include <algorithm>
#include <string_view>

#include "pc/Cp437.h"

namespace petalys {
namespace {

bool isLetter(char32_t c) {
  // The accented range holds two signs that are not letters, × (0xD7) and ÷ (0xF7), so they are
  // taken out.
  return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') ||
         (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7);
}
bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool isLower(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= 0xDF && c <= 0x24F && c != 0xF7); }

// Rows and columns count from 1, the arrays from 0. Nothing is checked, so callers must stay on
// the screen.
const pc::ScreenCell& cellAt(const pc::ScreenCells& cells, int row, int column) {
  return cells[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
}

bool inAny(std::span<const CellArea> areas, int row, int column) {
  return std::any_of(areas.begin(), areas.end(), [&](const CellArea& a) { return a.contains(row, column); });
}

// Whether a word of the row is kept: one with a letter or a digit, or a short mark (":", "-",
// "(", "..."), but not a row of dashes.
bool kept(std::u32string_view word) {
  if (std::any_of(word.begin(), word.end(), [](char32_t c) { return isLetter(c) || isDigit(c); })) return true;
  const bool dashes = std::all_of(word.begin(), word.end(), [](char32_t c) { return c == U'-'; });
  // So "-" and "..." are kept, while "--" and "::::" are dropped.
  return word.size() <= 3 && !(dashes && word.size() > 1);
}

std::string utf8(std::u32string_view text) {
  std::string out;
  for (char32_t c : text) pc::appendUtf8(out, c);
  return out;
}

std::u32string decoded(const std::string& utf8Text) {
  std::u32string out;
  for (std::size_t i = 0; i < utf8Text.size();) out += pc::decodeUtf8(utf8Text, i);
  return out;
}

}  // namespace

bool isTextCharacter(char32_t c) {
  return isLetter(c) || isDigit(c) || std::u32string_view(U".,;:!?'()-\"/%+*").find(c) != std::u32string_view::npos;
}

bool isFrameCharacter(char32_t c) { return (c >= U'═' && c <= U'╬') || (c >= U'░' && c <= U'▓'); }

std::vector<std::string> textLines(const pc::ScreenCells& cells, std::span<const CellArea> areas) {
  std::vector<std::string> lines;
  for (const CellArea& area : areas) {
    for (int row = area.row1; row <= area.row2; ++row) {
      std::u32string line, word;
      const auto endWord = [&] {
        // A dropped word adds no space either, so the words that remain are always one space
        // apart.
        if (!word.empty() && kept(word)) line += (line.empty() ? U"" : U" ") + word;
        word.clear();
      };
      for (int column = area.column1; column <= area.column2; ++column) {
        const char32_t c = cellAt(cells, row, column).character;
        if (isTextCharacter(c)) {
          word += c;
        } else {
          endWord();
        }
      }
      // Ends a word that reaches the last column; without this it would run into the next step
      // unsaved.
      endWord();
      // A row without text still gives an empty line, which paragraphs needs as a break.
      lines.push_back(utf8(line));
    }
  }
  return lines;
}

std::vector<Paragraph> paragraphs(const std::vector<std::string>& lines) {
  std::vector<Paragraph> out;
  bool open = false;
  for (const std::string& line : lines) {
    if (line.empty()) {
      open = false;
      continue;
    }
    std::string text = line;
    int bullet = 0;
    // A star alone on its row arrives without a space after it, since textLines leaves none at the
    // end.
    if (text.starts_with("* ") || text == "*") {
      bullet = 1;
    } else if (text.starts_with("- ")) {
      bullet = 2;
    }
    if (bullet) text.erase(0, std::min<std::size_t>(2, text.size()));
    if (text.empty()) continue;
    // A point starts a new paragraph even when no empty line comes before it.
    if (!open || bullet) {
      out.push_back({text, bullet});
      open = true;
      continue;
    }
    std::string& into = out.back().text;
    const std::u32string before = decoded(into), after = decoded(text);
    // "pé-" followed by "doncule" becomes "pédoncule", but a dash after a space or before a
    // capital is kept. The test needs decoded characters, because an accented letter takes more
    // than one byte.
    const bool cut = before.size() >= 2 && before.back() == U'-' && isLetter(before[before.size() - 2]) &&
                     isLower(after.front());
    if (cut) {
      into.pop_back();
      into += text;
    } else {
      into += " " + text;
    }
  }
  return out;
}

std::vector<CellLabel> labelsIn(const pc::ScreenCells& cells, const CellArea& area, std::span<const CellArea> skip) {
  std::vector<CellLabel> labels;
  // Cells past the right edge or in skip count as no text, so a skipped area also cuts a run in
  // two.
  const auto text = [&](int row, int column) {
    return column <= area.column2 && !inAny(skip, row, column) &&
           isTextCharacter(cellAt(cells, row, column).character);
  };
  for (int row = area.row1; row <= area.row2; ++row) {
    for (int column = area.column1; column <= area.column2;) {
      if (!text(row, column)) {
        ++column;
        continue;
      }
      const int first = column;
      std::u32string run;
      while (column <= area.column2) {
        if (text(row, column)) {
          run += cellAt(cells, row, column).character;
          // A single space between two text cells stays in the label; two spaces end it, so words
          // set further apart become separate labels.
          ++column;
        } else if (cellAt(cells, row, column).character == U' ' && text(row, column + 1)) {
          run += U' ';
          ++column;
        } else {
          break;
        }
      }
      // A run that goes on past the area's edge is not wholly inside it.
      const auto textOutside = [&](int c) { return c >= 1 && c <= 80 && isTextCharacter(cellAt(cells, row, c).character); };
      // When the run fills the area to its edge, column is already the first cell outside. Text
      // there, or just left of the area, means the words are cut and the run is dropped.
      const bool goesOn = (column > area.column2 && textOutside(column)) ||
                          (first == area.column1 && textOutside(first - 1));
      const auto letters = std::count_if(run.begin(), run.end(), isLetter);
      // At least two letters are needed, so a lone number or mark is no label. The third value is
      // the label's width in cells.
      if (letters >= 2 && !goesOn) labels.push_back({row, first, column - first, utf8(run)});
    }
  }
  return labels;
}

}  // namespace petalys
