// From desktop keys to PC key codes.
//
// Keys that mean the same on every layout (arrows, Enter, Esc, function keys, the keypad's
// navigation keys) and the Ctrl and Alt combinations become PC codes here, from the key press.
// Every other key types a character that comes from the desktop's text input, so it is right on
// any layout and composes with dead keys; it is turned into code page 437 by textToKeys.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "host/HostKeys.h"
#include "pc/Keyboard.h"

namespace pc::sdl {

struct KeyAction {
  enum class Kind {
    Code,    // `key` is the PC code of this press
    Text,    // the character follows as text input
    Ignore,  // nothing for the PC (a modifier, or a combination the PC lacks)
    Host,    // `hostKey`, the host's own: F5, Ctrl+C, F11 and Alt+Enter
  };
  Kind kind = Kind::Ignore;
  Key key{};
  HostKey hostKey{};
};

// The PC's own scan code (the original keyboard's) of a physical key, 0 when it has none.
std::uint8_t pcScanCode(SDL_Scancode scancode);

// What a key press means. `mod` is the modifier state at the press.
KeyAction translateKeyPress(SDL_Keycode sym, SDL_Scancode scancode, Uint16 mod);

// Typed text (UTF-8) as PC keys in code page 437; characters code page 437 lacks are dropped.
// `scan` is the scan code given to each character (0 when unknown).
std::vector<Key> textToKeys(std::string_view utf8, std::uint8_t scan);

}  // namespace pc::sdl
