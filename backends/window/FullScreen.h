// Full screen and back (F11, Alt+Enter, --fullscreen). It is the window manager's when one runs
// (asked at each toggle: one may have started or stopped meanwhile); without one the window
// itself covers the display, borderless, and goes back to where it was and to its size.
#pragma once

#include <SDL.h>

namespace pc::sdl {

class FullScreen {
 public:
  explicit FullScreen(SDL_Window* window) : window_(window) {}
  void set(bool on);
  void toggle() { set(!on()); }
  bool on() const;

 private:
  SDL_Window* window_;
  bool coveringDisplay_ = false;
  SDL_Rect windowed_{};  // where the window was before it covered the display
};

}  // namespace pc::sdl
