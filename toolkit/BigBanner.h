// Text in block letters: each pixel of a character's 8x8 glyph becomes one text cell, filled
// where the pixel is set, on rows 2 to 9, centred on column 47.
#pragma once

#include <string_view>

#include "program/Program.h"

namespace petalys {

void BigBanner(Program& p, std::string_view text);

}  // namespace petalys
