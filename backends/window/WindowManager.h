// Whether the desktop puts a window in full screen when asked. On X11 that is a window manager's
// job (EWMH _NET_WM_STATE_FULLSCREEN); without one, a request for full screen changes nothing on
// the server while SDL lays its picture out for the whole display.
#pragma once

#include <SDL.h>

namespace pc::sdl {

// True when a window manager that does full screen runs on the window's X display, or when the
// window is not on X11 (the other systems do full screen themselves).
bool desktopDoesFullscreen(SDL_Window* window);

}  // namespace pc::sdl
