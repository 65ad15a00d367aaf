/*
 * Sorts a desktop key press into a PC code, text to come, nothing, or an action for the host.
 * translateKeyPress tests in a fixed order, the host's shortcuts first, then function keys,
 * navigation keys and named keys, and last Alt and Ctrl with letters and digits; an earlier match
 * hides the later ones. A press answered with Text carries no character: that arrives separately,
 * and textToKeys converts it. Constant tables supply many of the numbers, and nothing is
 * remembered between calls.
 */
#include "backends/window/KeyMap.h"

#include <array>

#include "pc/Cp437.h"

namespace pc::sdl {
namespace {

using Kind = KeyAction::Kind;

constexpr KeyAction code(Key key) { return {Kind::Code, key}; }
constexpr KeyAction extended(int scan) {
  return code(Key::extended(static_cast<std::uint8_t>(scan)));
}
constexpr KeyAction character(int ascii, int scan) {
  return code(Key::character(static_cast<std::uint8_t>(ascii), static_cast<std::uint8_t>(scan)));
}
constexpr KeyAction kText{Kind::Text, {}};
constexpr KeyAction kIgnore{Kind::Ignore, {}};

// The navigation keys (grey block and keypad with Num Lock off): the PC's extended codes alone,
// with Ctrl and with Alt (0 where the PC gives nothing).
struct NavigationKey {
  SDL_Keycode grey;
  SDL_Keycode keypad;
  // In each row alt is plain plus 80 (Home: 71 and 151), while ctrl follows no such rule and has
  // to be listed.
  int plain, ctrl, alt;
};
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

// The rows of the original keyboard, left to right, as the PC numbers them, with the keys that
// share a number (keypad and grey block, both Ctrl and both Alt keys).
struct ScanCode {
  SDL_Scancode key;
  std::uint8_t pc;
};
// Searched from the top, so the order of the rows does not matter as long as no SDL key appears
// twice; a PC number may.
constexpr ScanCode kScanCodes[] = {
    {SDL_SCANCODE_ESCAPE, 1},
    {SDL_SCANCODE_1, 2},
    {SDL_SCANCODE_2, 3},
    {SDL_SCANCODE_3, 4},
    {SDL_SCANCODE_4, 5},
    {SDL_SCANCODE_5, 6},
    {SDL_SCANCODE_6, 7},
    {SDL_SCANCODE_7, 8},
    {SDL_SCANCODE_8, 9},
    {SDL_SCANCODE_9, 10},
    {SDL_SCANCODE_0, 11},
    {SDL_SCANCODE_MINUS, 12},
    {SDL_SCANCODE_EQUALS, 13},
    {SDL_SCANCODE_BACKSPACE, 14},
    {SDL_SCANCODE_TAB, 15},
    {SDL_SCANCODE_Q, 16},
    {SDL_SCANCODE_W, 17},
    {SDL_SCANCODE_E, 18},
    {SDL_SCANCODE_R, 19},
    {SDL_SCANCODE_T, 20},
    {SDL_SCANCODE_Y, 21},
    {SDL_SCANCODE_U, 22},
    {SDL_SCANCODE_I, 23},
    {SDL_SCANCODE_O, 24},
    {SDL_SCANCODE_P, 25},
    {SDL_SCANCODE_LEFTBRACKET, 26},
    {SDL_SCANCODE_RIGHTBRACKET, 27},
    {SDL_SCANCODE_RETURN, 28},
    {SDL_SCANCODE_KP_ENTER, 28},
    {SDL_SCANCODE_LCTRL, 29},
    {SDL_SCANCODE_RCTRL, 29},
    {SDL_SCANCODE_A, 30},
    {SDL_SCANCODE_S, 31},
    {SDL_SCANCODE_D, 32},
    {SDL_SCANCODE_F, 33},
    {SDL_SCANCODE_G, 34},
    {SDL_SCANCODE_H, 35},
    {SDL_SCANCODE_J, 36},
    {SDL_SCANCODE_K, 37},
    {SDL_SCANCODE_L, 38},
    {SDL_SCANCODE_SEMICOLON, 39},
    {SDL_SCANCODE_APOSTROPHE, 40},
    {SDL_SCANCODE_GRAVE, 41},
    {SDL_SCANCODE_LSHIFT, 42},
    {SDL_SCANCODE_BACKSLASH, 43},
    {SDL_SCANCODE_NONUSHASH, 43},
    {SDL_SCANCODE_Z, 44},
    {SDL_SCANCODE_X, 45},
    {SDL_SCANCODE_C, 46},
    {SDL_SCANCODE_V, 47},
    {SDL_SCANCODE_B, 48},
    {SDL_SCANCODE_N, 49},
    {SDL_SCANCODE_M, 50},
    {SDL_SCANCODE_COMMA, 51},
    {SDL_SCANCODE_PERIOD, 52},
    {SDL_SCANCODE_SLASH, 53},
    {SDL_SCANCODE_KP_DIVIDE, 53},
    {SDL_SCANCODE_RSHIFT, 54},
    {SDL_SCANCODE_KP_MULTIPLY, 55},
    {SDL_SCANCODE_LALT, 56},
    {SDL_SCANCODE_RALT, 56},
    {SDL_SCANCODE_SPACE, 57},
    {SDL_SCANCODE_CAPSLOCK, 58},
    {SDL_SCANCODE_F1, 59},
    {SDL_SCANCODE_F2, 60},
    {SDL_SCANCODE_F3, 61},
    {SDL_SCANCODE_F4, 62},
    {SDL_SCANCODE_F5, 63},
    {SDL_SCANCODE_F6, 64},
    {SDL_SCANCODE_F7, 65},
    {SDL_SCANCODE_F8, 66},
    {SDL_SCANCODE_F9, 67},
    {SDL_SCANCODE_F10, 68},
    {SDL_SCANCODE_NUMLOCKCLEAR, 69},
    {SDL_SCANCODE_SCROLLLOCK, 70},
    {SDL_SCANCODE_KP_7, 71},
    {SDL_SCANCODE_HOME, 71},
    {SDL_SCANCODE_KP_8, 72},
    {SDL_SCANCODE_UP, 72},
    {SDL_SCANCODE_KP_9, 73},
    {SDL_SCANCODE_PAGEUP, 73},
    {SDL_SCANCODE_KP_MINUS, 74},
    {SDL_SCANCODE_KP_4, 75},
    {SDL_SCANCODE_LEFT, 75},
    {SDL_SCANCODE_KP_5, 76},
    {SDL_SCANCODE_KP_6, 77},
    {SDL_SCANCODE_RIGHT, 77},
    {SDL_SCANCODE_KP_PLUS, 78},
    {SDL_SCANCODE_KP_1, 79},
    {SDL_SCANCODE_END, 79},
    {SDL_SCANCODE_KP_2, 80},
    {SDL_SCANCODE_DOWN, 80},
    {SDL_SCANCODE_KP_3, 81},
    {SDL_SCANCODE_PAGEDOWN, 81},
    {SDL_SCANCODE_KP_0, 82},
    {SDL_SCANCODE_INSERT, 82},
    {SDL_SCANCODE_KP_PERIOD, 83},
    {SDL_SCANCODE_DELETE, 83},
    {SDL_SCANCODE_NONUSBACKSLASH, 86},
    {SDL_SCANCODE_F11, 87},
    {SDL_SCANCODE_F12, 88},
};

// SDL's codes for these keys are consecutive, so F1 gives 1 and F12 gives 12; 0 means another key,
// which lets the result double as a test.
int functionKeyNumber(SDL_Keycode sym) {
  if (sym >= SDLK_F1 && sym <= SDLK_F12) return static_cast<int>(sym - SDLK_F1) + 1;
  return 0;
}

}  // namespace

std::uint8_t pcScanCode(SDL_Scancode scancode) {
  for (const ScanCode& s : kScanCodes) {
    if (s.key == scancode) return s.pc;
  }
  return 0;
}

// The modifiers are first reduced to flags. While AltGr is held, alt and ctrl are both false, so
// that a character typed through it is not taken for a combination.
KeyAction translateKeyPress(SDL_Keycode sym, SDL_Scancode scancode, Uint16 mod) {
  const bool shift = (mod & KMOD_SHIFT) != 0;
  // AltGr types characters: X11 reports it as the mode key, Windows as Ctrl plus right Alt.
  const bool altGr = (mod & KMOD_MODE) != 0 || ((mod & KMOD_RALT) && (mod & KMOD_LCTRL));
  const bool alt = !altGr && (mod & KMOD_ALT) != 0;
  const bool ctrl = !altGr && (mod & KMOD_CTRL) != 0;

  const auto host = [](HostKey key) { return KeyAction{Kind::Host, {}, key}; };
  if (sym == SDLK_F11) return host(HostKey::ToggleFullscreen);
  if (sym == SDLK_F5 && !alt && !ctrl && !shift) return host(HostKey::ReadAloud);
  // Taken this early, Ctrl+C never reaches the Ctrl branch below, which would turn it into
  // character 3.
  if (sym == SDLK_c && ctrl && !alt) return host(HostKey::CopyText);
  // This has to precede the switch, which would send Alt+Enter as a plain 13.
  if ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && alt) return host(HostKey::ToggleFullscreen);

  if (const int f = functionKeyNumber(sym)) {
    // Alt wins over Ctrl, and Ctrl over Shift. Alt+F3 is 103 + 3 = 106, and F3 alone is 58 + 3 =
    // 61.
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
    // With Num Lock on, keypad 7 types; adding Shift makes keypadTypes false, and the key goes on
    // to give 71 like Home. A keypad key that would type gives nothing with Alt or Ctrl. Grey keys
    // skip this test and navigate whatever Num Lock says.
    if (!grey && keypadTypes) return (alt || ctrl) ? kIgnore : kText;
    if (alt) return n.alt ? extended(n.alt) : kIgnore;
    if (ctrl) return n.ctrl ? extended(n.ctrl) : kIgnore;
    return extended(n.plain);
  }
  // Keypad 5 has no row in the table, having no navigation code here: it types or gives nothing.
  if (sym == SDLK_KP_5) return keypadTypes && !alt && !ctrl ? kText : kIgnore;

  switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return ctrl ? character(10, 28) : character(13, 28);
    case SDLK_ESCAPE:
      return alt ? extended(1) : character(27, 1);
    case SDLK_BACKSPACE:
      if (alt) return extended(14);
      return ctrl ? character(127, 14) : character(8, 14);
    case SDLK_TAB:
      if (alt) return extended(165);
      if (ctrl) return extended(148);
      return shift ? extended(15) : character(9, 15);
    case SDLK_SPACE:
      return character(32, 57);
    // Without these cases a modifier pressed alone could reach the last line and announce text
    // that does not follow.
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
    case SDLK_LCTRL:
    case SDLK_RCTRL:
    case SDLK_LALT:
    case SDLK_RALT:
    case SDLK_LGUI:
    case SDLK_RGUI:
    case SDLK_MODE:
    case SDLK_CAPSLOCK:
    case SDLK_NUMLOCKCLEAR:
    case SDLK_SCROLLLOCK:
    case SDLK_PRINTSCREEN:
    case SDLK_PAUSE:
    case SDLK_APPLICATION:
    case SDLK_MENU:
      return kIgnore;
    default:
      break;
  }

  if (alt) {
    // Alt with a letter or a top-row digit gives the key's scan code alone.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_0) {
      // SDL numbers this row 1 to 9 and then 0, so Alt+1 gives 120 and Alt+0 gives 129. The test
      // is on position, so it also holds on layouts where the digits need Shift.
      return extended(120 + static_cast<int>(scancode - SDL_SCANCODE_1));
    }
    if (scancode == SDL_SCANCODE_MINUS) return extended(130);
    if (scancode == SDL_SCANCODE_EQUALS) return extended(131);
    if (sym >= SDLK_a && sym <= SDLK_z) {
      // The layout's letter lets the key in, but its position picks the code: on an AZERTY
      // keyboard, Alt+A is pressed where a US one has Q and gives 16, not 30.
      const std::uint8_t scan = pcScanCode(scancode);
      return scan ? extended(scan) : kIgnore;
    }
    return kIgnore;
  }
  if (ctrl) {
    // Ctrl with a letter (as the layout places it) gives the control character.
    if (sym >= SDLK_a && sym <= SDLK_z) {
      // Ctrl+A is 1 and Ctrl+Z is 26, by letter, while the scan code follows the position. A scan
      // code of 0 does not drop the key here, as it does with Alt.
      return character(static_cast<int>(sym - SDLK_a) + 1, pcScanCode(scancode));
    }
    return kIgnore;
  }
  return kText;
}

std::vector<Key> textToKeys(std::string_view utf8, std::uint8_t scan) {
  std::vector<Key> keys;
  // The loop has no step of its own: it relies on decodeUtf8 moving i on, which also keeps the two
  // continue statements from repeating forever.
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t cp = decodeUtf8(utf8, i);
    // Control characters come from key presses, never from text.
    if (cp < 0x20 || cp == 0x7F) continue;
    const int c = cp437FromUnicode(cp);
    // Zero is dropped along with negative results, so text never yields a key with character 0.
    if (c <= 0) continue;
    keys.push_back(Key::character(static_cast<std::uint8_t>(c), scan));
  }
  return keys;
}

}  // namespace pc::sdl
