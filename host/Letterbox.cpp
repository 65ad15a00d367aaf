/*
 * Side bars take the output's full height; the other two take only the picture's width.
 */
#include "host/Letterbox.h"

namespace pc {

std::array<OutputRect, 4> letterboxBars(const OutputSize& output, const OutputRect& p) {
  return {{{0, 0, p.x, output.h},
           {p.x + p.w, 0, output.w - p.x - p.w, output.h},
           {p.x, 0, p.w, p.y},
           {p.x, p.y + p.h, p.w, output.h - p.y - p.h}}};
}

}  // namespace pc
