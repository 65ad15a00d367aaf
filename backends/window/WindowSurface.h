// The window's pixels through SDL's window surface, where they cannot go straight to an X server
// (Wayland, for one): drawn into the surface when it has 32-bit pixels of 8-bit channels, else
// into a copy of the part drawn, then blitted.
#pragma once

#include <SDL.h>

#include "host/HostDisplay.h"

namespace pc::sdl {

class WindowSurface final : public OutputSurface {
 public:
  explicit WindowSurface(SDL_Window* window) : window_(window) {}
  std::optional<OutputSize> size() override;
  void fill(const OutputRect& rect, std::uint32_t rgb) override;
  void put(const OutputRect& area, const DrawStrip& draw) override;
  void flush(const OutputRect& area, const VideoFrame* frame) override;

 private:
  SDL_Window* window_;
  SDL_Surface* surface_ = nullptr;  // as size() found it
};

}  // namespace pc::sdl
