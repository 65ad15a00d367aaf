// The window's keyboard: key presses and typed text as PC keys (backends/window/KeyMap.h), the
// PC's own key repeat in place of the desktop's, and the host's keys reported as such.
#pragma once

#include <SDL.h>

#include "host/HostInput.h"
#include "host/Typematic.h"

namespace pc::sdl {

class WindowInput {
 public:
  WindowInput() { SDL_StartTextInput(); }
  // A key or text event; others are let pass.
  void handle(const SDL_Event& event, HostInput& input, double now);
  // The repeats due by `now`, and when the next is due (infinity: no key held).
  void repeat(double now, HostInput& input);
  double nextRepeat() const;

 private:
  void keyDown(const SDL_KeyboardEvent& key, HostInput& input, double now);
  void text(const char* utf8, HostInput& input, double now);

  // What the last key press expects of the text input that follows it.
  struct LastPress {
    SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN;
    bool wantsText = false;  // its character comes as text
    bool pending = false;    // no text has been taken for it yet
  };
  LastPress lastPress_;
  Typematic typematic_;
};

}  // namespace pc::sdl
