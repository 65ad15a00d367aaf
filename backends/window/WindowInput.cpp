#include "backends/window/WindowInput.h"

#include <limits>
#include <utility>
#include <vector>

#include "backends/window/KeyMap.h"

namespace pc::sdl {

void WindowInput::handle(const SDL_Event& event, HostInput& input, double now) {
  switch (event.type) {
    case SDL_KEYDOWN:
      keyDown(event.key, input, now);
      break;
    case SDL_KEYUP:
      typematic_.release(event.key.keysym.scancode);
      break;
    case SDL_TEXTINPUT:
      text(event.text.text, input, now);
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // The key-up events of keys held now go elsewhere: let nothing repeat.
        typematic_.releaseAll();
        lastPress_ = {};
      }
      break;
    default:
      break;
  }
}

void WindowInput::keyDown(const SDL_KeyboardEvent& key, HostInput& input, double now) {
  const SDL_Scancode scancode = key.keysym.scancode;
  // The desktop's own repeats are dropped, with the text they bring: the PC's repeat is ours.
  if (key.repeat) {
    lastPress_ = {scancode, false, true};
    return;
  }
  const KeyAction action = translateKeyPress(key.keysym.sym, scancode, key.keysym.mod);
  lastPress_ = {scancode, action.kind == KeyAction::Kind::Text, true};
  if (action.kind == KeyAction::Kind::Code) {
    input.key(action.key);
    typematic_.press(scancode, {action.key}, now);
    return;
  }
  // Like the PC, only the key pressed last repeats; a character repeats once it has come.
  typematic_.releaseAll();
  if (action.kind == KeyAction::Kind::Host) input.hostKey(action.hostKey);
}

void WindowInput::text(const char* utf8, HostInput& input, double now) {
  const bool fromPress = lastPress_.pending;
  lastPress_.pending = false;
  if (fromPress && !lastPress_.wantsText) return;  // the press gave its code already
  const std::uint8_t scan = fromPress ? pcScanCode(lastPress_.scancode) : 0;
  std::vector<Key> keys = textToKeys(utf8, scan);
  for (const Key& k : keys) input.key(k);
  if (fromPress) typematic_.press(lastPress_.scancode, std::move(keys), now);
}

void WindowInput::repeat(double now, HostInput& input) {
  std::vector<Key> repeats;
  typematic_.due(now, repeats);
  for (const Key& k : repeats) input.key(k);
}

double WindowInput::nextRepeat() const {
  return typematic_.nextTime().value_or(std::numeric_limits<double>::infinity());
}

}  // namespace pc::sdl
