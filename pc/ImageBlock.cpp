#include "pc/ImageBlock.h"

#include <utility>

#include "pc/RuntimeError.h"

namespace pc {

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
  const int rowBytes = (width + 7) / 8;
  std::size_t at = 4;
  for (int y = 0; y < height; ++y) {
    for (int b = 0; b < rowBytes; ++b) {
      std::uint8_t byte = 0;
      for (int bit = 0; bit < 8; ++bit) {
        const int x = 8 * b + bit;
        if (x < width && screen.pixel(x1 + x, y1 + y)) byte |= static_cast<std::uint8_t>(0x80 >> bit);
      }
      setBlockByte(buffer, at++, byte);
    }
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
  const int rowBytes = (width + 7) / 8;
  for (int row = 0; row < height; ++row) {
    for (int col = 0; col < width; ++col) {
      const std::uint8_t byte = blockByte(buffer, 4 + static_cast<std::size_t>(row) * rowBytes + col / 8);
      const int bit = (byte >> (7 - col % 8)) & 1;
      screen.setPixel(x + col, y + row, static_cast<std::uint8_t>(bit ^ (inverted ? 1 : 0)));
    }
  }
}

}  // namespace pc
