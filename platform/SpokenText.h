// The screen's text as it is read aloud: French sentences, top to bottom.
//
// The cells read back from the screen are grouped into blocks of text (lines that touch or are
// one empty row apart, and overlap across). Frames, shading, drawings, arrows, rows of dashes or
// dots and the status line's key hints ("[ F1 ]  Infos") are left out; a block's lines are
// joined into sentences, a word cut at a line's end made whole again. A block with one entry
// highlighted apart from the others is a menu: its entries are named, then the highlighted one
// ("choix : Etamine"); a long list only by its highlighted entry, and not at all without one.
// Blocks are read in the order of their first row, then of their column, so a card drawn low
// over a screen comes after the text it covers.
#pragma once

#include <functional>
#include <string>

#include "platform/ScreenReader.h"

namespace pc {

std::string spokenText(const ScreenCells& cells);

// What a backend reads a screen's cells aloud as. The program hands the backends its own (the
// text above with the lesson's words as they are said); spokenText is what the PC alone reads.
using SpokenTextFunction = std::function<std::string(const ScreenCells&)>;

}  // namespace pc
