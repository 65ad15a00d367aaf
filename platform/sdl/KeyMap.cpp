/*
 * Translates SDL key presses and typed text into the PC's key codes. translateKeyPress decides
 * from the key symbol, its position and the modifiers whether a press has a PC code of its own,
 * belongs to the window, is ignored, or is left to text input. For that last case textToKeys
 * converts the typed characters to code page 437. The order of tests in translateKeyPress matters:
 * special keys come first, and what remains at the end counts as text.
 */
#include "platform/sdl/KeyMap.h"

#include <array>

#include "platform/Cp437.h"

namespace pc::sdl {
namespace {

using Kind = KeyAction::Kind;

constexpr KeyAction code(Key key) { return {Kind::Code, key}; }
// An extended key has no character; the number passed here is all that tells it from other keys.
constexpr KeyAction extended(int scan) { return code(Key::extended(static_cast<std::uint8_t>(scan))); }
constexpr KeyAction character(int ascii, int scan) {
  return code(Key::character(static_cast<std::uint8_t>(ascii), static_cast<std::uint8_t>(scan)));
}
// Carries no key: the layout decides the character, which arrives as text and goes through
// textToKeys.
constexpr KeyAction kText{Kind::Text, {}};
constexpr KeyAction kIgnore{Kind::Ignore, {}};

// The navigation keys (grey block and keypad with Num Lock off): the PC's extended codes alone,
// with Ctrl and with Alt (0 where the PC gives nothing).
struct NavigationKey {
  SDL_Keycode grey;
  SDL_Keycode keypad;
  int plain, ctrl, alt;
};
// The plain codes are the scan codes pcScanCode gives for the same keys, while the Ctrl and Alt
// codes follow no such rule and must be listed. Home, for example, gives 71 alone, 119 with Ctrl
// and 151 with Alt. Keypad 5 has no grey twin and is handled apart.
constexpr std::array<NavigationKey, 10> kNavigation = {{
    {SDLK_HOME, SDLK_KP_7, 71, 119, 151},
    {SDLK_UP, SDLK_KP_8, 72, 141, 152},
    {SDLK_PAGEUP, SDLK_KP_9, 73, 132, 153},
    {SDLK_LEFT, SDLK_KP_4, 75, 115, 155},
    {SDLK_RIGHT, SDLK_KP_6, 77, 116, 157},
    {SDLK_END, SDLK_KP_1, 79, 117, 159},
    {SDLK_DOWN, SDLK_KP_2, 80, 145, 160},
    {SDLK_PAGEDOWN, SDLK_KP_3, 81, 118, 161},
    {SDLK_INSERT, SDLK_KP_0, 82, 146, 162},
    {SDLK_DELETE, SDLK_KP_PERIOD, 83, 147, 163},
}};

// Relies on SDL numbering F1 to F12 without a gap. The result 0 means another key, so callers can
// test it as a condition.
int functionKeyNumber(SDL_Keycode sym) {
  if (sym >= SDLK_F1 && sym <= SDLK_F12) return static_cast<int>(sym - SDLK_F1) + 1;
  return 0;
}

}  // namespace

// Works from the key's position, not from what the layout prints on it: SDL names positions after
// the US layout, so the key that types "a" on a French keyboard is SDL_SCANCODE_Q and gives 16. A
// result of 0 means the PC has no number for the key.
std::uint8_t pcScanCode(SDL_Scancode scancode) {
  // The rows of the original keyboard, left to right, as the PC numbers them.
  switch (scancode) {
    case SDL_SCANCODE_ESCAPE: return 1;
    case SDL_SCANCODE_1: return 2;
    case SDL_SCANCODE_2: return 3;
    case SDL_SCANCODE_3: return 4;
    case SDL_SCANCODE_4: return 5;
    case SDL_SCANCODE_5: return 6;
    case SDL_SCANCODE_6: return 7;
    case SDL_SCANCODE_7: return 8;
    case SDL_SCANCODE_8: return 9;
    case SDL_SCANCODE_9: return 10;
    case SDL_SCANCODE_0: return 11;
    case SDL_SCANCODE_MINUS: return 12;
    case SDL_SCANCODE_EQUALS: return 13;
    case SDL_SCANCODE_BACKSPACE: return 14;
    case SDL_SCANCODE_TAB: return 15;
    case SDL_SCANCODE_Q: return 16;
    case SDL_SCANCODE_W: return 17;
    case SDL_SCANCODE_E: return 18;
    case SDL_SCANCODE_R: return 19;
    case SDL_SCANCODE_T: return 20;
    case SDL_SCANCODE_Y: return 21;
    case SDL_SCANCODE_U: return 22;
    case SDL_SCANCODE_I: return 23;
    case SDL_SCANCODE_O: return 24;
    case SDL_SCANCODE_P: return 25;
    case SDL_SCANCODE_LEFTBRACKET: return 26;
    case SDL_SCANCODE_RIGHTBRACKET: return 27;
    case SDL_SCANCODE_RETURN: return 28;
    // Keys added to later keyboards share the number of their older twin, here the main Enter key;
    // the right Ctrl and Alt keys and the keypad's divide key do the same.
    case SDL_SCANCODE_KP_ENTER: return 28;
    case SDL_SCANCODE_LCTRL: return 29;
    case SDL_SCANCODE_RCTRL: return 29;
    case SDL_SCANCODE_A: return 30;
    case SDL_SCANCODE_S: return 31;
    case SDL_SCANCODE_D: return 32;
    case SDL_SCANCODE_F: return 33;
    case SDL_SCANCODE_G: return 34;
    case SDL_SCANCODE_H: return 35;
    case SDL_SCANCODE_J: return 36;
    case SDL_SCANCODE_K: return 37;
    case SDL_SCANCODE_L: return 38;
    case SDL_SCANCODE_SEMICOLON: return 39;
    case SDL_SCANCODE_APOSTROPHE: return 40;
    case SDL_SCANCODE_GRAVE: return 41;
    case SDL_SCANCODE_LSHIFT: return 42;
    case SDL_SCANCODE_BACKSLASH: return 43;
    case SDL_SCANCODE_NONUSHASH: return 43;
    case SDL_SCANCODE_Z: return 44;
    case SDL_SCANCODE_X: return 45;
    case SDL_SCANCODE_C: return 46;
    case SDL_SCANCODE_V: return 47;
    case SDL_SCANCODE_B: return 48;
    case SDL_SCANCODE_N: return 49;
    case SDL_SCANCODE_M: return 50;
    case SDL_SCANCODE_COMMA: return 51;
    case SDL_SCANCODE_PERIOD: return 52;
    case SDL_SCANCODE_SLASH: return 53;
    case SDL_SCANCODE_KP_DIVIDE: return 53;
    case SDL_SCANCODE_RSHIFT: return 54;
    case SDL_SCANCODE_KP_MULTIPLY: return 55;
    case SDL_SCANCODE_LALT: return 56;
    case SDL_SCANCODE_RALT: return 56;
    case SDL_SCANCODE_SPACE: return 57;
    case SDL_SCANCODE_CAPSLOCK: return 58;
    case SDL_SCANCODE_F1: return 59;
    case SDL_SCANCODE_F2: return 60;
    case SDL_SCANCODE_F3: return 61;
    case SDL_SCANCODE_F4: return 62;
    case SDL_SCANCODE_F5: return 63;
    case SDL_SCANCODE_F6: return 64;
    case SDL_SCANCODE_F7: return 65;
    case SDL_SCANCODE_F8: return 66;
    case SDL_SCANCODE_F9: return 67;
    case SDL_SCANCODE_F10: return 68;
    case SDL_SCANCODE_NUMLOCKCLEAR: return 69;
    case SDL_SCANCODE_SCROLLLOCK: return 70;
    // From 71 to 83 the numbers follow the keypad, row by row, and each grey navigation key takes
    // the number of the keypad key with the same function.
    case SDL_SCANCODE_KP_7: return 71;
    case SDL_SCANCODE_HOME: return 71;
    case SDL_SCANCODE_KP_8: return 72;
    case SDL_SCANCODE_UP: return 72;
    case SDL_SCANCODE_KP_9: return 73;
    case SDL_SCANCODE_PAGEUP: return 73;
    case SDL_SCANCODE_KP_MINUS: return 74;
    case SDL_SCANCODE_KP_4: return 75;
    case SDL_SCANCODE_LEFT: return 75;
    case SDL_SCANCODE_KP_5: return 76;
    case SDL_SCANCODE_KP_6: return 77;
    case SDL_SCANCODE_RIGHT: return 77;
    case SDL_SCANCODE_KP_PLUS: return 78;
    case SDL_SCANCODE_KP_1: return 79;
    case SDL_SCANCODE_END: return 79;
    case SDL_SCANCODE_KP_2: return 80;
    case SDL_SCANCODE_DOWN: return 80;
    case SDL_SCANCODE_KP_3: return 81;
    case SDL_SCANCODE_PAGEDOWN: return 81;
    case SDL_SCANCODE_KP_0: return 82;
    case SDL_SCANCODE_INSERT: return 82;
    case SDL_SCANCODE_KP_PERIOD: return 83;
    case SDL_SCANCODE_DELETE: return 83;
    // The extra key beside the left Shift on European keyboards.
    case SDL_SCANCODE_NONUSBACKSLASH: return 86;
    // F11 and F12 do not continue from F10's 68, because 69 and 70 belong to Num Lock and Scroll
    // Lock.
    case SDL_SCANCODE_F11: return 87;
    case SDL_SCANCODE_F12: return 88;
    default: return 0;
  }
}

KeyAction translateKeyPress(SDL_Keycode sym, SDL_Scancode scancode, Uint16 mod) {
  const bool shift = (mod & KMOD_SHIFT) != 0;
  // AltGr types characters: X11 reports it as the mode key, Windows as Ctrl plus right Alt.
  const bool altGr = (mod & KMOD_MODE) != 0 || ((mod & KMOD_RALT) && (mod & KMOD_LCTRL));
  // AltGr cancels both modifiers, so a character typed with it reaches the text result at the end
  // instead of being taken for an Alt or Ctrl shortcut.
  const bool alt = !altGr && (mod & KMOD_ALT) != 0;
  const bool ctrl = !altGr && (mod & KMOD_CTRL) != 0;

  // The window's own shortcuts go first, so F11 and Alt+Enter never reach the program as keys.
  if (sym == SDLK_F11) return {Kind::ToggleFullscreen, {}};
  if ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && alt) return {Kind::ToggleFullscreen, {}};

  // When several modifiers are down, Alt wins over Ctrl and Ctrl over Shift. Ctrl+F3, for example,
  // gives 93 + 3 = 96.
  if (const int f = functionKeyNumber(sym)) {
    if (f <= 10) {
      if (alt) return extended(103 + f);   // 104-113
      if (ctrl) return extended(93 + f);   // 94-103
      if (shift) return extended(83 + f);  // 84-93
      return extended(58 + f);             // 59-68
    }
    // F12 (F11 is the window's own shortcut)
    if (alt) return extended(140);
    if (ctrl) return extended(138);
    if (shift) return extended(136);
    return extended(134);
  }

  // The keypad's digits type text with Num Lock on (Shift turns that round), else they navigate.
  const bool keypadTypes = ((mod & KMOD_NUM) != 0) != shift;
  for (const NavigationKey& n : kNavigation) {
    const bool grey = sym == n.grey;
    if (!grey && sym != n.keypad) continue;
    // Only the keypad's keys depend on Num Lock; the grey ones always navigate. With Num Lock on
    // and Shift up, keypad 7 types its digit; with Shift held, it falls through and gives Home's
    // 71.
    if (!grey && keypadTypes) return (alt || ctrl) ? kIgnore : kText;
    if (alt) return n.alt ? extended(n.alt) : kIgnore;
    if (ctrl) return n.ctrl ? extended(n.ctrl) : kIgnore;
    return extended(n.plain);
  }
  // Without a digit to type this key has no navigation code to fall back on.
  if (sym == SDLK_KP_5) return keypadTypes && !alt && !ctrl ? kText : kIgnore;

  switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      // Alt+Enter has already returned, so only Ctrl changes the character here, from carriage
      // return (13) to line feed (10).
      return ctrl ? character(10, 28) : character(13, 28);
    case SDLK_ESCAPE:
      return alt ? extended(1) : character(27, 1);
    case SDLK_BACKSPACE:
      if (alt) return extended(14);
      return ctrl ? character(127, 14) : character(8, 14);
    case SDLK_TAB:
      if (alt) return extended(165);
      if (ctrl) return extended(148);
      // Shift+Tab has no character of its own, so it is told from Tab by its extended code.
      return shift ? extended(15) : character(9, 15);
    case SDLK_SPACE:
      return character(32, 57);
    // These keys type nothing; without this case they would fall through and be reported as text
    // when pressed alone.
    case SDLK_LSHIFT: case SDLK_RSHIFT: case SDLK_LCTRL: case SDLK_RCTRL:
    case SDLK_LALT: case SDLK_RALT: case SDLK_LGUI: case SDLK_RGUI: case SDLK_MODE:
    case SDLK_CAPSLOCK: case SDLK_NUMLOCKCLEAR: case SDLK_SCROLLLOCK:
    case SDLK_PRINTSCREEN: case SDLK_PAUSE: case SDLK_APPLICATION: case SDLK_MENU:
      return kIgnore;
    default:
      break;
  }

  if (alt) {
    // Alt with a letter or a top-row digit gives the key's scan code alone.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_0) {
      // Chosen by position, so it also works on layouts whose top row types digits only with
      // Shift. SDL places 0 after 9, so 1 gives 120, 9 gives 128 and 0 gives 129.
      return extended(120 + static_cast<int>(scancode - SDL_SCANCODE_1));
    }
    if (scancode == SDL_SCANCODE_MINUS) return extended(130);
    if (scancode == SDL_SCANCODE_EQUALS) return extended(131);
    if (sym >= SDLK_a && sym <= SDLK_z) {
      const std::uint8_t scan = pcScanCode(scancode);
      // A letter on a key that pcScanCode does not know would give extended code 0, so it is
      // dropped.
      return scan ? extended(scan) : kIgnore;
    }
    return kIgnore;
  }
  // Letters count from 1, so Ctrl+C gives character 3, with the scan code of the key pressed.
  if (ctrl) {
    // Ctrl with a letter (as the layout places it) gives the control character.
    if (sym >= SDLK_a && sym <= SDLK_z) return character(static_cast<int>(sym - SDLK_a) + 1, pcScanCode(scancode));
    return kIgnore;
  }
  return kText;
}

// Each character of the text gets the same scan code, that of the key given by the caller.
// decodeUtf8 moves i on, which is why the loop has no step of its own.
std::vector<Key> textToKeys(std::string_view utf8, std::uint8_t scan) {
  std::vector<Key> keys;
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t cp = decodeUtf8(utf8, i);
    // Control characters come from key presses, never from text.
    if (cp < 0x20 || cp == 0x7F) continue;
    const int c = cp437FromUnicode(cp);
    // Characters that code page 437 lacks are dropped, so the result can be shorter than the text,
    // or empty.
    if (c <= 0) continue;
    keys.push_back(Key::character(static_cast<std::uint8_t>(c), scan));
  }
  return keys;
}

}  // namespace pc::sdl
