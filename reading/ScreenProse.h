// The lesson's text as a reader takes it from a screen's cells: the words of an area without
// the frames, shading, drawings and rows of dashes around them, made into paragraphs; and the
// words inside a drawing, its labels.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "pc/ScreenReader.h"

namespace petalys {

// Text cells from (row1, column1) to (row2, column2), counted from 1, both included.
struct CellArea {
  int row1, column1, row2, column2;
  bool contains(int row, int column) const {
    return row >= row1 && row <= row2 && column >= column1 && column <= column2;
  }
};

// A rectangle of screen pixels, both corners included.
struct PixelArea {
  int x1, y1, x2, y2;
  int width() const { return x2 - x1 + 1; }
  int height() const { return y2 - y1 + 1; }
};

// Letters, digits and the punctuation of sentences: what a lesson's text is made of.
bool isTextCharacter(char32_t c);
// The double-line frames and the shading of the boxes.
bool isFrameCharacter(char32_t c);

// The text of the areas, row by row and area by area: every other cell read as a space, runs of
// spaces made one, rows of dashes and marks without a letter or digit left out. A row without
// text gives "".
std::vector<std::string> textLines(const pc::ScreenCells& cells, std::span<const CellArea> areas);

struct Paragraph {
  std::string text;
  int bullet = 0;  // 0 none, 1 a "*" point, 2 a "-" point under it
};

// Lines made into paragraphs: an empty line or a line starting with "*" or "- " begins a new
// one; a word cut at a line's end ("plan-" then "tes") is made whole.
std::vector<Paragraph> paragraphs(const std::vector<std::string>& lines);

// A run of words on one row inside a drawing.
struct CellLabel {
  int row, column;  // its first cell
  int length;       // in cells
  std::string text;
};

// The runs of text with at least two letters that lie wholly in the area (single spaces inside
// a run, two end it), except cells in `skip`.
std::vector<CellLabel> labelsIn(const pc::ScreenCells& cells, const CellArea& area,
                                std::span<const CellArea> skip = {});

}  // namespace petalys
