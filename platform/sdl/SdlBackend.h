// The desktop window: the PC's screen in a resizable window (or full screen), its keyboard, and
// its speaker on the sound device.
#pragma once

#include <memory>
#include <stdexcept>

#include "platform/Backend.h"

namespace pc::sdl {

struct DesktopOptions {
  bool fullscreen = false;
  bool mute = false;
  int volume = 100;  // 0-100
};

// There is no display to open a window on; what() says why in one line.
class DisplayUnavailable : public std::runtime_error {
 public:
  using runtime_error::runtime_error;
};

// Opens the window (and the sound device unless muted; without one the lesson runs silent and
// says so once on standard error). Throws DisplayUnavailable.
std::unique_ptr<pc::Backend> openDesktopWindow(const DesktopOptions& options);

}  // namespace pc::sdl
