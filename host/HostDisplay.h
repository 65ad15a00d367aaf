// The program's frames in a window or a canvas: scaled sharply to 4:3 and letterboxed, only the
// part that changed drawn again, and at the display's pace while the program draws. A finished
// frame (the program waits) goes out at once, whatever was shown just before; one in progress
// at most once a display refresh, a frame held back being shown when the refresh is due.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>

#include "host/FrameDiff.h"
#include "host/Scaler.h"
#include "pc/Backend.h"

namespace pc {

// The pixels of a backend's window or canvas.
class OutputSurface {
 public:
  virtual ~OutputSurface() = default;
  // The size in pixels; none while there is nothing to draw on (a minimised window on some
  // desktops).
  virtual std::optional<OutputSize> size() = 0;
  // Fills a rectangle with one colour, 0xRRGGBB.
  virtual void fill(const OutputRect& rect, std::uint32_t rgb) = 0;
  // Draws `area`, at once or strip by strip: draw(strip, pixels, pitch, layout) fills the
  // strip's pixels, the first of which is the strip's top left, `pitch` pixels a row.
  using DrawStrip = std::function<void(const OutputRect& strip, std::uint32_t* pixels, int pitch,
                                       const PixelLayout& layout)>;
  virtual void put(const OutputRect& area, const DrawStrip& draw) = 0;
  // Shows what was filled and put since the last call, all of it inside `area`. `frame` is the
  // program's frame now on the output, null before its first.
  virtual void flush(const OutputRect& area, const VideoFrame* frame) = 0;
};

class HostDisplay {
 public:
  // refreshSeconds: the least time between two pictures of a program still drawing (0: none).
  HostDisplay(OutputSurface& surface, double refreshSeconds)
      : surface_(surface), refreshSeconds_(refreshSeconds) {}

  void present(const VideoFrame& frame, FrameKind kind, double now);
  // The output must be drawn afresh: it has a new size, or was exposed or shown again.
  void redrawAll() {
    redrawAll_ = true;
    surfaceLost_ = false;
  }
  // Shows what is due by `now`: a frame held back, a redraw asked for.
  void service(double now);
  // When a frame held back is due, or infinity.
  double nextTime() const;
  // The program's last frame.
  const VideoFrame& frame() const { return frame_; }

 private:
  void show(double now);

  OutputSurface& surface_;
  double refreshSeconds_;
  Scaler scaler_;
  OutputSize output_;
  VideoFrame frame_;  // black until the program's first
  bool haveFrame_ = false;
  ScreenArea unshown_;  // the part of frame_ the output does not show yet
  bool redrawAll_ = true;
  bool surfaceLost_ = false;
  double lastShow_ = -std::numeric_limits<double>::infinity();  // of a frame of the program
};

}  // namespace pc
