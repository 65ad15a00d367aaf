// The contents screen of F1, with its scrolling help line.
#pragma once

#include <string>

#include "program/Program.h"

namespace petalys {

// The blue contents page, composed on text page 1 while page 0 shows, then the help ticker.
// Returns with the text mode on, page 1 active and on view.
void ContentsScreen(Program& p);

// The red band under the contents page, with the menu instructions scrolling through it until a
// key comes (the key is consumed).
void HelpTicker(Program& p);

// The ticker's text, 272 characters: a blank window's width of spaces, then the instructions.
std::string HelpTickerText();

}  // namespace petalys
