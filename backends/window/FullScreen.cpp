/*
 * Goes full screen through the window manager or, without one, by stretching the borderless window
 * over its display, and remembers in coveringDisplay_ which way was used so that leaving undoes
 * that one.
 */
#include "backends/window/FullScreen.h"

#include "backends/window/WindowManager.h"

namespace pc::sdl {

bool FullScreen::on() const {
  return coveringDisplay_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void FullScreen::set(bool on) {
  if (on) {
    if (desktopDoesFullscreen(window_)) {
      SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
      // Position and size are read before the window is changed, since the way back restores them.
      SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
      SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
      const int index = SDL_GetWindowDisplayIndex(window_);
      SDL_Rect display{0, 0, 0, 0};
      // When the window's display cannot be found, the first one is covered instead.
      if (index < 0 || SDL_GetDisplayBounds(index, &display) != 0) {
        SDL_GetDisplayBounds(0, &display);
      }
      SDL_SetWindowBordered(window_, SDL_FALSE);
      SDL_SetWindowPosition(window_, display.x, display.y);
      SDL_SetWindowSize(window_, display.w, display.h);
      SDL_RaiseWindow(window_);
      coveringDisplay_ = true;
    }
  } else if (coveringDisplay_) {
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    SDL_SetWindowBordered(window_, SDL_TRUE);
    coveringDisplay_ = false;
  } else {
    SDL_SetWindowFullscreen(window_, 0);
  }
  SDL_ShowCursor(on ? SDL_DISABLE : SDL_ENABLE);
}

}  // namespace pc::sdl
