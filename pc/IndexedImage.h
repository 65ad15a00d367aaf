// A picture as palette indices: the screen read back, a preview, the font sheet.
#pragma once

#include <cstdint>
#include <vector>

namespace pc {

struct IndexedImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;      // width * height palette indices
  std::vector<std::uint32_t> palette;    // 0xRRGGBB
};

}  // namespace pc
