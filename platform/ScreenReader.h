// Reading the screen back: as text (each graphics cell matched against the font in normal,
// then inverted video), as a map of inverted cells, and as a picture.
#pragma once

#include <string>
#include <vector>

#include "platform/Machine.h"
#include "platform/Png.h"

namespace pc {

// 25 lines of 80 characters in UTF-8. A blank cell (all black or all white) reads as a space,
// a cell that matches no glyph as U+FFFD.
std::vector<std::string> readScreenText(const Machine& machine);
// 25 lines of 80: '#' for a cell read in inverted video (graphics; an all-white cell too) or with
// a background colour other than black (text), '.' otherwise.
std::vector<std::string> readScreenInverse(const Machine& machine);
// The screen exactly, 640x200, in the 16 colours of the colour graphics adapter.
IndexedImage screenImage(const Machine& machine);

// One character cell read back from a finished frame: its character, and whether it shows in
// inverted video (dark on light) or on a coloured background.
struct ScreenCell {
  char32_t character = U' ';
  bool inverted = false;
};
using ScreenCells = std::vector<std::vector<ScreenCell>>;  // 25 rows of 80

// The cells of a frame as a backend received it (graphics or text mode alike). For a graphics
// frame the characters are those of readScreenText.
ScreenCells readFrameCells(const VideoFrame& frame);
// The frame's text as UTF-8: 25 lines, trailing spaces trimmed, each ended by a newline.
std::string frameText(const VideoFrame& frame);

}  // namespace pc
