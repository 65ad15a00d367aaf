// The window's pixels sent straight to an X11 window, a strip of rows at a time, in place of
// SDL's window surface: no copy of the whole window lives in the program's memory, which at
// full screen on a 4K display is 33 MB.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "host/HostDisplay.h"

namespace pc::sdl {

class X11Canvas final : public OutputSurface {
 public:
  // A canvas for the window, or nullptr when it is not an X11 window with 32-bit pixels of
  // 8-bit channels (elsewhere SDL's window surface serves).
  static std::unique_ptr<X11Canvas> open(SDL_Window* window);
  ~X11Canvas() override;
  X11Canvas(const X11Canvas&) = delete;
  X11Canvas& operator=(const X11Canvas&) = delete;

  std::optional<OutputSize> size() override;
  void fill(const OutputRect& rect, std::uint32_t rgb) override;
  // Draws and sends `area` a strip of rows at a time.
  void put(const OutputRect& area, const DrawStrip& draw) override;
  void flush(const OutputRect& area, const VideoFrame* frame) override;

 private:
  X11Canvas() = default;
  struct Impl;
  std::unique_ptr<Impl> impl_;
  SDL_Window* window_ = nullptr;
  PixelLayout layout_;
  std::vector<std::uint32_t> strip_;
};

}  // namespace pc::sdl
