// Image blocks: a saved screen rectangle. 16-bit width in pixels, 16-bit height, then the rows
// top first, each padded to whole bytes, 8 pixels a byte, leftmost pixel in the most significant
// bit; kept in arrays of little-endian 16-bit words.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "pc/GraphicsScreen.h"

namespace pc {

constexpr std::size_t imageBlockBytes(int width, int height) {
  return 4 + static_cast<std::size_t>((width + 7) / 8) * static_cast<std::size_t>(height);
}
constexpr std::size_t imageBlockWords(int width, int height) {
  return (imageBlockBytes(width, height) + 1) / 2;
}

inline std::uint8_t blockByte(std::span<const std::uint16_t> words, std::size_t i) {
  return static_cast<std::uint8_t>(words[i / 2] >> (8 * (i % 2)));
}
inline void setBlockByte(std::span<std::uint16_t> words, std::size_t i, std::uint8_t value) {
  std::uint16_t& w = words[i / 2];
  const int shift = 8 * static_cast<int>(i % 2);
  w = static_cast<std::uint16_t>((w & ~(0xFF << shift)) | (value << shift));
}

// Saves (x1,y1)-(x2,y2) (corners in any order) at the start of buffer; returns the words used.
// Run-time error 5 when the rectangle leaves the screen or the buffer is too small.
std::size_t saveImageBlock(const GraphicsScreen& screen, int x1, int y1, int x2, int y2,
                           std::span<std::uint16_t> buffer);

// Puts the block at (x, y), as stored or inverted. Run-time error 5, with nothing written, when
// it does not fit on the screen there or claims more data than the buffer holds.
void putImageBlock(GraphicsScreen& screen, int x, int y, std::span<const std::uint16_t> buffer,
                   bool inverted);

}  // namespace pc
