#include "pc/ImageBlock.h"

#include <bit>
#include <cstring>
#include <utility>

#include "pc/RuntimeError.h"

namespace pc {
namespace {

// The block byte of `count` (1 to 8) screen pixels, leftmost first, each 0 or 1: loaded as one
// little-endian word, pixel k sits in bit 8k, and the product gathers bit 8k into bit 63 - k
// with no carries into the top byte.
std::uint8_t packPixels(const std::uint8_t* pixels, int count) {
  std::uint64_t word = 0;
  std::memcpy(&word, pixels, static_cast<std::size_t>(count));
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  return static_cast<std::uint8_t>((word * 0x8040201008040201u) >> 56);
}

// A block's bytes in order. The words are little-endian, so on a little-endian machine their
// bytes are the block's bytes as they lie in memory; elsewhere each goes through its word.
constexpr bool kWordsAreBlockBytes = std::endian::native == std::endian::little;

struct BlockReader {
  std::span<const std::uint16_t> words;
  std::uint8_t operator[](std::size_t i) const {
    if constexpr (kWordsAreBlockBytes) return reinterpret_cast<const std::uint8_t*>(words.data())[i];
    return blockByte(words, i);
  }
};

struct BlockWriter {
  std::span<std::uint16_t> words;
  void set(std::size_t i, std::uint8_t value) const {
    if constexpr (kWordsAreBlockBytes) {
      reinterpret_cast<std::uint8_t*>(words.data())[i] = value;
    } else {
      setBlockByte(words, i, value);
    }
  }
};

}  // namespace

std::size_t saveImageBlock(const GraphicsScreen& screen, int x1, int y1, int x2, int y2,
                           std::span<std::uint16_t> buffer) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  if (!GraphicsScreen::onScreen(x1, y1) || !GraphicsScreen::onScreen(x2, y2)) {
    throw RuntimeError(kIllegalFunctionCall, "image rectangle off the screen");
  }
  const int width = x2 - x1 + 1, height = y2 - y1 + 1;
  const std::size_t words = imageBlockWords(width, height);
  if (words > buffer.size()) throw RuntimeError(kIllegalFunctionCall, "image buffer too small");
  setBlockByte(buffer, 0, static_cast<std::uint8_t>(width));
  setBlockByte(buffer, 1, static_cast<std::uint8_t>(width >> 8));
  setBlockByte(buffer, 2, static_cast<std::uint8_t>(height));
  setBlockByte(buffer, 3, static_cast<std::uint8_t>(height >> 8));
  // Eight pixels a byte; the last byte of a row takes the pixels left, its low bits clear.
  const int wholeBytes = width / 8, lastPixels = width % 8;
  const BlockWriter block{buffer};
  std::size_t at = 4;
  for (int y = y1; y <= y2; ++y) {
    const std::uint8_t* row = screen.pixels().data() + static_cast<std::size_t>(y) * kScreenWidth + x1;
    for (int b = 0; b < wholeBytes; ++b) block.set(at++, packPixels(row + 8 * b, 8));
    if (lastPixels) block.set(at++, packPixels(row + 8 * wholeBytes, lastPixels));
  }
  return words;
}

void putImageBlock(GraphicsScreen& screen, int x, int y, std::span<const std::uint16_t> buffer,
                   bool inverted) {
  if (buffer.size() < 2) throw RuntimeError(kIllegalFunctionCall, "image buffer too small");
  const int width = blockByte(buffer, 0) | (blockByte(buffer, 1) << 8);
  const int height = blockByte(buffer, 2) | (blockByte(buffer, 3) << 8);
  if (width == 0 || height == 0 || !GraphicsScreen::onScreen(x, y) ||
      !GraphicsScreen::onScreen(x + width - 1, y + height - 1)) {
    throw RuntimeError(kIllegalFunctionCall, "image does not fit on the screen");
  }
  if (imageBlockBytes(width, height) > 2 * buffer.size()) {
    throw RuntimeError(kIllegalFunctionCall, "image block overruns its buffer");
  }
  // Each block byte becomes its eight pixels at once; the last byte of a row gives only the
  // pixels left, so nothing right of the block is written.
  const std::uint8_t flip = inverted ? 0xFF : 0x00;
  const int wholeBytes = width / 8, lastPixels = width % 8;
  const BlockReader block{buffer};
  std::size_t at = 4;
  for (int row = 0; row < height; ++row) {
    std::uint8_t* out = screen.rowPixels(y + row) + x;
    for (int b = 0; b < wholeBytes; ++b, out += 8) {
      std::memcpy(out, kPixelsOfByte[block[at++] ^ flip].data(), 8);
    }
    if (lastPixels) {
      std::memcpy(out, kPixelsOfByte[block[at++] ^ flip].data(), static_cast<std::size_t>(lastPixels));
    }
  }
}

}  // namespace pc
