// The title: the series picture with its animation and tune, then the volume picture and its ticker.
#pragma once

#include <string>
#include <string_view>

#include "program/Program.h"

namespace petalys {

void TitleSequence(Program& p);

// The tune of the title, played in octave 2 in the background.
inline constexpr std::string_view kTitleTune = "T160MLMBL4 EGAEGAGEFABFABAGE";

// The ticker's text about the volume, 389 characters.
std::string InfoText();

// What one step of the title's ticker prints on row 20: phase A (steps 1-72) brings the text in
// from the right, always ending at column 76; phase B (steps 73-439) scrolls it through columns
// 4-76. Step 440 begins the next cycle.
struct TickerPrint {
  int column;
  std::string_view text;
};
TickerPrint TitleTickerStep(std::string_view infoText, int step);
inline constexpr int kTitleTickerCycle = 439;

}  // namespace petalys
