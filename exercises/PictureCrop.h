// A part of a picture as a picture of its own: the exercises show one corolla of the three, one
// inflorescence of the four, or the flower of a plant's page without the plant beside it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace petalys {

// A rectangle of a picture, in the picture's own pixels from its top-left corner.
struct PictureRect {
  int x, y, width, height;
};

// Copies `part` of the image block `from`, cut to the block's own size, into `to` as an image
// block; returns the words used, 0 when nothing of the part lies on the picture. Run-time error
// 5 when `from` holds less than its header claims or `to` is too small.
std::size_t CropImageBlock(std::span<const std::uint16_t> from, PictureRect part, std::span<std::uint16_t> to);

}  // namespace petalys
