// The 8x8 font: all 256 glyphs of code page 437, top row first, leftmost pixel in bit 7.
// Codes 0-127 serve as the ROM font as well.
#pragma once

#include <array>
#include <cstdint>

namespace pc {

using Glyph = std::array<std::uint8_t, 8>;

// Compiled from pc/font/glyphs.txt at build time.
extern const std::array<Glyph, 256> kFontTable;

inline const Glyph& glyph(std::uint8_t code) { return kFontTable[code]; }

}  // namespace pc
