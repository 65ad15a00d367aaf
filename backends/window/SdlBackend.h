// The desktop window: the PC's screen in a resizable window (or full screen), its keyboard, and
// its speaker on the sound device.
#pragma once

#include <memory>
#include <stdexcept>

#include "host/ReadAloud.h"
#include "pc/Backend.h"

namespace pc::sdl {

struct DesktopOptions {
  bool fullscreen = false;
  bool mute = false;
  int volume = 100;  // 0-100
  SpokenTextFunction spokenText;  // what F5 says for the screen's cells
};

// There is no display to open a window on; what() says why in one line.
class DisplayUnavailable : public std::runtime_error {
 public:
  using runtime_error::runtime_error;
};

// Opens the window (and the sound device unless muted; without one the lesson runs silent and
// says so once on standard error). Throws DisplayUnavailable.
std::unique_ptr<pc::Backend> openDesktopWindow(const DesktopOptions& options);

// The same through the window's module, petalys-window.so, which holds this backend and SDL:
// the program loads it only when it opens a window, so that headless runs map none of SDL's
// libraries. Throws std::runtime_error when the module cannot be loaded.
std::unique_ptr<pc::Backend> loadDesktopWindow(const DesktopOptions& options);

// The module's function that loadDesktopWindow calls, petalys_open_desktop_window; the window
// it returns is the caller's to delete.
using DesktopWindowOpener = pc::Backend*(const DesktopOptions& options);

}  // namespace pc::sdl
