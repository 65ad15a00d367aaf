// The boxes of the lesson's text pages and cards: a double line with a shade for a shadow.
#pragma once

#include "program/Program.h"

namespace petalys {

// A double-line box of h + 1 inner rows and w inner columns, with a shadow of shades.
void ShadowBox(Program& p, int top, int left, int innerWidth, int innerHeight);

}  // namespace petalys
