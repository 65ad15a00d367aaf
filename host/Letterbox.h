// The bars beside or above and below the 4:3 picture in an output of another shape. They take
// the border colour, as the edge of the PC's screen did.
#pragma once

#include <array>
#include <cstdint>

#include "host/Scaler.h"

namespace pc {

// Left, right, top and bottom of the picture: together with it they cover the output exactly,
// without overlapping. A bar is empty where the picture reaches the output's edge.
std::array<OutputRect, 4> letterboxBars(const OutputSize& output, const OutputRect& picture);

// The frame's border colour as 0xRRGGBB.
inline std::uint32_t borderColour(const VideoFrame& frame) {
  return kCgaPalette[frame.border & 15u];
}

}  // namespace pc
