// The 640x200 screen drawn into a window or canvas at 4:3 (a pixel 2.4 times taller than wide),
// letterboxed, and sharp: every output pixel takes the colours of the screen pixels it covers in
// proportion to the area they cover. An output pixel inside one screen pixel is that pixel's
// colour exactly; only where a pixel edge falls inside an output pixel is that one row or
// column blended. When the scale is a whole number nothing is blended at all.
#pragma once

#include <cstdint>
#include <vector>

#include "pc/Backend.h"

namespace pc {

struct OutputRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
  friend bool operator==(const OutputRect&, const OutputRect&) = default;
};

// The largest 4:3 rectangle centred in an output of this size.
OutputRect fitFourThree(int outputWidth, int outputHeight);

// The window's first size: the largest 4:3 that fits comfortably in the usable part of the
// screen (room left for the title bar and panels), at least 640x480 when the screen allows.
struct OutputSize {
  int w = 0, h = 0;
  friend bool operator==(const OutputSize&, const OutputSize&) = default;
};
OutputSize comfortableWindowSize(int usableWidth, int usableHeight);

// Where the three colour channels sit in a 32-bit output pixel, and the bits set in every pixel
// (an opaque alpha channel, for outputs that have one).
struct PixelLayout {
  int redShift = 16, greenShift = 8, blueShift = 0;
  std::uint32_t opaque = 0;
};

class Scaler {
 public:
  // Lays the picture out for an output (window) of this size in pixels.
  void configure(int outputWidth, int outputHeight);
  // Where the picture lies in the output.
  const OutputRect& picture() const { return picture_; }
  // The output pixels that the screen rectangle x0..x1, y0..y1 (inclusive) touches.
  OutputRect outputArea(int x0, int y0, int x1, int y1) const;
  // Draws the part `area` (output coordinates, within picture()) of the scaled frame into
  // `output`, a 32-bit image with `pitch` pixels a row whose first pixel is the output's pixel
  // (originX, originY): the whole output, or only the part drawn.
  void draw(const VideoFrame& frame, const OutputRect& area, std::uint32_t* output, int pitch,
            const PixelLayout& layout, int originX = 0, int originY = 0) const;

 private:
  // One output column or row: the first screen pixel it covers, and the share (0-256) of the
  // next one when a pixel edge falls inside it.
  struct Tap {
    int first = 0;
    int next = 0;
  };
  static std::vector<Tap> taps(int outputLength, int screenLength);

  OutputRect picture_;
  std::vector<Tap> columns_;
  std::vector<Tap> rows_;
};

}  // namespace pc
