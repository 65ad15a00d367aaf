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

}  // namespace pc
