// The desktop window itself: SDL's video opened on a display that shows something, the window
// made (hidden until shown, at a comfortable 4:3 size, never smaller than 640 x 480, with its
// icon), and its pixels: straight to the X server on X11 (X11Canvas), else SDL's window surface.
#pragma once

#include <SDL.h>

#include <memory>

#include "backends/window/SdlBackend.h"
#include "host/HostDisplay.h"

namespace pc::sdl {

class WindowDisplay {
 public:
  // Throws DisplayUnavailable.
  WindowDisplay();
  ~WindowDisplay();
  WindowDisplay(const WindowDisplay&) = delete;
  WindowDisplay& operator=(const WindowDisplay&) = delete;

  SDL_Window* window() const { return window_; }
  OutputSurface& surface() { return *surface_; }
  // The display's refresh period, 1/60 s when it does not say.
  double refreshSeconds() const { return refreshSeconds_; }
  void show() { SDL_ShowWindow(window_); }
  // A window event: true when the pixels must be drawn afresh. Without a window manager, a
  // window made smaller than its smallest size grows back (unless it covers the display).
  bool handle(const SDL_Event& event, bool fullScreen);

 private:
  SDL_Window* window_ = nullptr;
  std::unique_ptr<OutputSurface> surface_;
  double refreshSeconds_ = 1.0 / 60;
};

}  // namespace pc::sdl
