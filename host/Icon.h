// The window's icon, drawn here: a white five-petalled flower with a yellow heart on a black
// rounded square, like the lesson's drawings on the PC's screen. petalys.svg is the same icon
// for the desktop's menus.
#pragma once

#include <cstdint>
#include <vector>

namespace pc {

inline constexpr int kIconSize = 64;

// size x size pixels as 0xAARRGGBB, row by row (the window's icon is kIconSize; the desktop's
// menus also get other sizes, drawn by tools/iconpng).
std::vector<std::uint32_t> drawIcon(int size = kIconSize);

}  // namespace pc
