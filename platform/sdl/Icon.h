// The window's icon, drawn here: a white five-petalled flower with a yellow heart on a black
// rounded square, like the lesson's drawings on the PC's screen. petalys.svg is the same icon
// for the desktop's menus.
#pragma once

#include <cstdint>
#include <vector>

namespace pc::sdl {

inline constexpr int kIconSize = 64;

// kIconSize x kIconSize pixels as 0xAARRGGBB, row by row.
std::vector<std::uint32_t> drawIcon();

}  // namespace pc::sdl
