// The window's pixels sent straight to an X11 window, a strip of rows at a time, in place of
// SDL's window surface: no copy of the whole window lives in the program's memory, which at
// full screen on a 4K display is 33 MB.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "host/Scaler.h"

namespace pc::sdl {

class X11Canvas {
 public:
  // A canvas for the window, or nullptr when it is not an X11 window with 32-bit pixels of
  // 8-bit channels (elsewhere SDL's window surface serves).
  static std::unique_ptr<X11Canvas> open(SDL_Window* window);
  ~X11Canvas();
  X11Canvas(const X11Canvas&) = delete;
  X11Canvas& operator=(const X11Canvas&) = delete;

  const PixelLayout& layout() const { return layout_; }
  // Fills a rectangle of the window with one colour (0xRRGGBB).
  void fill(const OutputRect& rect, std::uint32_t rgb);
  // Draws `area` strip by strip: draw(strip, pixels, pitch) fills the strip's pixels (the
  // first is the strip's top left), then they go to the window.
  using DrawStrip = std::function<void(const OutputRect&, std::uint32_t*, int)>;
  void put(const OutputRect& area, const DrawStrip& draw);
  // Sends what was drawn.
  void flush();

 private:
  X11Canvas() = default;
  struct Impl;
  std::unique_ptr<Impl> impl_;
  PixelLayout layout_;
  std::vector<std::uint32_t> strip_;
};

}  // namespace pc::sdl
