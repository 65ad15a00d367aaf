// Reading the screen back: as text (each graphics cell matched against the font, see
// matchCell), as a map of inverted cells, and as a picture.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pc/Machine.h"
#include "pc/IndexedImage.h"

namespace pc {

// One character cell read back from a finished frame: its character, and whether it shows in
// inverted video (dark on light) or on a coloured background.
struct ScreenCell {
  char32_t character = U' ';
  bool inverted = false;
};

// How one graphics cell reads: its 8x8 pixels, row 0 in the top byte, a row's leftmost pixel in
// its byte's bit 7, 1 for white. A cell reads as a glyph of the font; else as a glyph's inverse
// (dark on light); else as a glyph inverted by a white bar that leaves the cell's column 0 or 7
// black, when the glyph lies wholly inside the bar (the status bar starts at x = 1, under the
// "L" of the notice). All black or all white reads as a space. No reading for other pixels (a
// drawing, or text cut by a line).
std::optional<ScreenCell> matchCell(std::uint64_t pixels);

// 25 lines of 80 characters in UTF-8: each graphics cell as matchCell reads it, U+FFFD where it
// reads none.
std::vector<std::string> readScreenText(const Machine& machine);
// 25 lines of 80: '#' for a cell read in inverted video (graphics; an all-white cell too) or with
// a background colour other than black (text), '.' otherwise.
std::vector<std::string> readScreenInverse(const Machine& machine);
// The screen exactly, 640x200, in the 16 colours of the colour graphics adapter.
IndexedImage screenImage(const Machine& machine);

using ScreenCells = std::vector<std::vector<ScreenCell>>;  // 25 rows of 80

// The cells of a frame as a backend received it (graphics or text mode alike). For a graphics
// frame the characters are those of readScreenText.
ScreenCells readFrameCells(const VideoFrame& frame);
// The frame's text as UTF-8, to copy: 25 lines, the cells that read as no character (drawings)
// as spaces, trailing spaces trimmed, each line ended by a newline.
std::string frameText(const VideoFrame& frame);

}  // namespace pc
