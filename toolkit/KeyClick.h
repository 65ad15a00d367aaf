// The click every key makes at the lesson's menus and cards: SOUND 1000, .1.
#pragma once

#include "program/Program.h"

namespace petalys {

inline constexpr double kKeyClickHz = 1000;
inline constexpr double kKeyClickTicks = 0.1;  // of the PC's clock, 18.2 a second

inline void KeyClick(Program& p) { p.pc.sound(kKeyClickHz, kKeyClickTicks); }

}  // namespace petalys
