/*
 * Cuts a rectangle out of a one-bit image block and writes it as a smaller block with a size
 * header of its own. The rectangle is first clipped to the picture, then the header goes in and
 * the set pixels are copied one at a time, because source and target columns need not fall on the
 * same bit.
 */
#include "exercises/PictureCrop.h"

#include <algorithm>

#include "pc/ImageBlock.h"
#include "pc/RuntimeError.h"

namespace petalys {

std::size_t CropImageBlock(std::span<const std::uint16_t> from, PictureRect part, std::span<std::uint16_t> to) {
  if (from.size() < 2) throw pc::RuntimeError(pc::kIllegalFunctionCall, "no picture to cut");
  const int width = pc::blockByte(from, 0) | pc::blockByte(from, 1) << 8;
  const int height = pc::blockByte(from, 2) | pc::blockByte(from, 3) << 8;
  // A span counts 16-bit words, hence the doubling to compare with bytes.
  if (pc::imageBlockBytes(width, height) > from.size() * 2) {
    throw pc::RuntimeError(pc::kIllegalFunctionCall, "picture shorter than its size");
  }
  const int x1 = std::max(part.x, 0), y1 = std::max(part.y, 0);
  const int x2 = std::min(part.x + part.width, width), y2 = std::min(part.y + part.height, height);
  if (x2 <= x1 || y2 <= y1) return 0;
  const int w = x2 - x1, h = y2 - y1;
  const std::size_t words = pc::imageBlockWords(w, h);
  if (words > to.size()) throw pc::RuntimeError(pc::kIllegalFunctionCall, "no room for the cut picture");
  // The copy below only ever sets bits, so whatever the buffer held before must be cleared first.
  std::fill(to.begin(), to.begin() + static_cast<std::ptrdiff_t>(words), std::uint16_t{0});
  pc::setBlockByte(to, 0, static_cast<std::uint8_t>(w));
  pc::setBlockByte(to, 1, static_cast<std::uint8_t>(w >> 8));
  pc::setBlockByte(to, 2, static_cast<std::uint8_t>(h));
  pc::setBlockByte(to, 3, static_cast<std::uint8_t>(h >> 8));
  const std::size_t fromRow = static_cast<std::size_t>((width + 7) / 8);
  const std::size_t toRow = static_cast<std::size_t>((w + 7) / 8);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const std::size_t sx = static_cast<std::size_t>(x1 + x);
      const std::size_t source = 4 + static_cast<std::size_t>(y1 + y) * fromRow + sx / 8;
      // The leftmost pixel is a byte's high bit: column 166 is bit 0x02 of the row's byte 20.
      if (!(pc::blockByte(from, source) & (0x80 >> (sx % 8)))) continue;
      const std::size_t target = 4 + static_cast<std::size_t>(y) * toRow + static_cast<std::size_t>(x) / 8;
      pc::setBlockByte(to, target, static_cast<std::uint8_t>(pc::blockByte(to, target) | (0x80 >> (x % 8))));
    }
  }
  return words;
}

}  // namespace petalys
