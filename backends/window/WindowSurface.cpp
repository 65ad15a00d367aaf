/*
 * Paints into the surface SDL keeps for the window and brings it to the screen on flush(). size()
 * fetches that surface afresh, and fill(), put() and flush() use the pointer it left, so a size()
 * call that gave a size must come before them. A resize makes SDL's old surface invalid, so size()
 * has to run again before the next drawing.
 */
#include "backends/window/WindowSurface.h"

namespace pc::sdl {
namespace {

PixelLayout layoutOf(const SDL_Surface* s) {
  return {s->format->Rshift, s->format->Gshift, s->format->Bshift};
}

}  // namespace

std::optional<OutputSize> WindowSurface::size() {
  // None while minimised on some desktops.
  surface_ = SDL_GetWindowSurface(window_);
  if (!surface_) return std::nullopt;
  return OutputSize{surface_->w, surface_->h};
}

void WindowSurface::fill(const OutputRect& rect, std::uint32_t rgb) {
  const SDL_Rect r{rect.x, rect.y, rect.w, rect.h};
  SDL_FillRect(surface_, &r,
               SDL_MapRGB(surface_->format, (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
}

void WindowSurface::put(const OutputRect& area, const DrawStrip& draw) {
  const SDL_PixelFormat* f = surface_->format;
  SDL_Surface* canvas = surface_;
  std::uint32_t* first = nullptr;
  // A loss of 0 means the channel keeps all 8 bits. The pitch is in bytes, hence the division by
  // 4: with a pitch of 3200, an area at (10, 2) starts at pixel 2 * 800 + 10 = 1610.
  if (f->BytesPerPixel == 4 && f->Rloss == 0 && f->Gloss == 0 && f->Bloss == 0) {
    if (SDL_MUSTLOCK(canvas)) SDL_LockSurface(canvas);
    first = static_cast<std::uint32_t*>(canvas->pixels) + area.y * (canvas->pitch / 4) + area.x;
  } else {
    canvas = SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, SDL_PIXELFORMAT_XRGB8888);
    if (!canvas) return;
    first = static_cast<std::uint32_t*>(canvas->pixels);
  }
  draw(area, first, canvas->pitch / 4, layoutOf(canvas));
  if (canvas == surface_) {
    if (SDL_MUSTLOCK(canvas)) SDL_UnlockSurface(canvas);
    return;
  }
  SDL_Rect to{area.x, area.y, area.w, area.h};
  // The blit converts the copy's pixels to the surface's own format.
  SDL_BlitSurface(canvas, nullptr, surface_, &to);
  SDL_FreeSurface(canvas);
}

void WindowSurface::flush(const OutputRect& area, const VideoFrame*) {
  if (area == OutputRect{0, 0, surface_->w, surface_->h}) {
    SDL_UpdateWindowSurface(window_);
  } else {
    const SDL_Rect rect{area.x, area.y, area.w, area.h};
    SDL_UpdateWindowSurfaceRects(window_, &rect, 1);
  }
}

}  // namespace pc::sdl
