// Text combined with the screen by exclusive-or (black on white areas, white on black, and
// written twice it leaves no trace), and the bottom bar of the lesson screens.
#pragma once

#include <string_view>

#include "program/Program.h"

namespace petalys {

// The lesson screens' bottom bar text, 68 characters.
inline constexpr std::string_view kStatusLineText =
    "  [ F1 ]  Infos         [ F2 ]   Lexique         [ECH]  Pour quitter"_cp437;
static_assert(kStatusLineText.size() == 68);

void PrintXor(Program& p, std::string_view text, int row, int column);
void StatusLine(Program& p);

}  // namespace petalys
