// A fixed text of a lesson page with the cell it is printed at, and the checks and the print
// shared by the pages of GENERALITES and FORMES.
#pragma once

#include <span>
#include <string_view>

#include "lessons/CorrectedTexts.h"
#include "program/Program.h"

namespace petalys {

struct LessonText {
  int row, column;
  std::string_view text;
};

// Every text ends on the row it starts on (column 80 at most), so that none wraps or scrolls.
constexpr bool fitsOnItsRow(std::span<const LessonText> texts) {
  for (const LessonText& t : texts) {
    if (t.row < 1 || t.row > 25 || t.column < 1) return false;
    if (t.column + static_cast<int>(t.text.size()) - 1 > 80) return false;
  }
  return true;
}

// Every text is exactly `width` characters long.
constexpr bool allOfWidth(std::span<const std::string_view> texts, std::size_t width) {
  for (std::string_view t : texts) {
    if (t.size() != width) return false;
  }
  return true;
}

// Prints with the ordinary (opaque) print, in the program's edition: one text, or a table in
// its order.
inline void PrintLessonText(Program& p, const LessonText& t) { p.pc.printAt(t.row, t.column, Shown(p, t.text)); }
inline void PrintLessonTexts(Program& p, std::span<const LessonText> texts) {
  for (const LessonText& t : texts) PrintLessonText(p, t);
}

}  // namespace petalys
