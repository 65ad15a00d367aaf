// Desktop keys to PC key codes.
#ifdef PETALYS_HAVE_SDL

#include "backends/window/KeyMap.h"

#include <gtest/gtest.h>

namespace {

using pc::Key;
using pc::sdl::KeyAction;
using Kind = KeyAction::Kind;

struct PressCase {
  const char* what;
  SDL_Keycode sym;
  SDL_Scancode scancode;
  Uint16 mod;
  Kind kind;
  Key key;
  pc::HostKey host = pc::HostKey::ReadAloud;
};

constexpr Key ext(int scan) { return Key::extended(static_cast<std::uint8_t>(scan)); }
constexpr Key chr(int ascii, int scan) {
  return Key::character(static_cast<std::uint8_t>(ascii), static_cast<std::uint8_t>(scan));
}

const PressCase kPresses[] = {
    // The keys the lesson reads.
    {"Up", SDLK_UP, SDL_SCANCODE_UP, 0, Kind::Code, ext(72)},
    {"Down", SDLK_DOWN, SDL_SCANCODE_DOWN, 0, Kind::Code, ext(80)},
    {"Left", SDLK_LEFT, SDL_SCANCODE_LEFT, 0, Kind::Code, ext(75)},
    {"Right", SDLK_RIGHT, SDL_SCANCODE_RIGHT, 0, Kind::Code, ext(77)},
    {"Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, 0, Kind::Code, chr(13, 28)},
    {"keypad Enter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_NUM, Kind::Code, chr(13, 28)},
    {"Esc", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 0, Kind::Code, chr(27, 1)},
    {"F1", SDLK_F1, SDL_SCANCODE_F1, 0, Kind::Code, ext(59)},
    {"F2", SDLK_F2, SDL_SCANCODE_F2, 0, Kind::Code, ext(60)},
    {"F3", SDLK_F3, SDL_SCANCODE_F3, 0, Kind::Code, ext(61)},
    {"F10", SDLK_F10, SDL_SCANCODE_F10, 0, Kind::Code, ext(68)},
    {"F1 with Num Lock and Caps Lock on", SDLK_F1, SDL_SCANCODE_F1, KMOD_NUM | KMOD_CAPS,
     Kind::Code, ext(59)},
    {"Space", SDLK_SPACE, SDL_SCANCODE_SPACE, 0, Kind::Code, chr(32, 57)},
    // Function keys with Shift, Ctrl and Alt are other codes, as on the PC.
    {"Shift+F1", SDLK_F1, SDL_SCANCODE_F1, KMOD_LSHIFT, Kind::Code, ext(84)},
    {"Ctrl+F10", SDLK_F10, SDL_SCANCODE_F10, KMOD_RCTRL, Kind::Code, ext(103)},
    {"Alt+F2", SDLK_F2, SDL_SCANCODE_F2, KMOD_LALT, Kind::Code, ext(105)},
    {"F12", SDLK_F12, SDL_SCANCODE_F12, 0, Kind::Code, ext(134)},
    // The window's own shortcuts go nowhere else.
    {"F11", SDLK_F11, SDL_SCANCODE_F11, 0, Kind::Host, {}, pc::HostKey::ToggleFullscreen},
    // F5 reads the screen aloud and Ctrl+C copies its text: neither reaches the PC.
    {"F5", SDLK_F5, SDL_SCANCODE_F5, KMOD_NUM, Kind::Host, {}, pc::HostKey::ReadAloud},
    {"Shift+F5", SDLK_F5, SDL_SCANCODE_F5, KMOD_LSHIFT, Kind::Code, ext(88)},
    {"Ctrl+C", SDLK_c, SDL_SCANCODE_C, KMOD_LCTRL, Kind::Host, {}, pc::HostKey::CopyText},
    {"Alt+Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT, Kind::Host, {},
     pc::HostKey::ToggleFullscreen},
    // The keypad navigates with Num Lock off, and types with it on (Shift turns that round).
    {"keypad 8, Num Lock off", SDLK_KP_8, SDL_SCANCODE_KP_8, 0, Kind::Code, ext(72)},
    {"keypad 2, Num Lock off", SDLK_KP_2, SDL_SCANCODE_KP_2, 0, Kind::Code, ext(80)},
    {"keypad 8, Num Lock on", SDLK_KP_8, SDL_SCANCODE_KP_8, KMOD_NUM, Kind::Text, {}},
    {"Shift+keypad 8, Num Lock on", SDLK_KP_8, SDL_SCANCODE_KP_8, KMOD_NUM | KMOD_LSHIFT,
     Kind::Code, ext(72)},
    {"keypad 5, Num Lock off", SDLK_KP_5, SDL_SCANCODE_KP_5, 0, Kind::Ignore, {}},
    // The other keys of the grey block.
    {"Home", SDLK_HOME, SDL_SCANCODE_HOME, 0, Kind::Code, ext(71)},
    {"Page Down", SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, 0, Kind::Code, ext(81)},
    {"Delete", SDLK_DELETE, SDL_SCANCODE_DELETE, 0, Kind::Code, ext(83)},
    {"Ctrl+Left", SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_LCTRL, Kind::Code, ext(115)},
    {"Backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 0, Kind::Code, chr(8, 14)},
    {"Tab", SDLK_TAB, SDL_SCANCODE_TAB, 0, Kind::Code, chr(9, 15)},
    {"Shift+Tab", SDLK_TAB, SDL_SCANCODE_TAB, KMOD_RSHIFT, Kind::Code, ext(15)},
    // Ctrl with a letter as the layout places it (AZERTY's A sits where QWERTY has Q); Alt
    // with the physical key's scan code, as the PC's BIOS gives it.
    {"Ctrl+X", SDLK_x, SDL_SCANCODE_X, KMOD_LCTRL, Kind::Code, chr(24, 45)},
    {"Ctrl+A on AZERTY", SDLK_a, SDL_SCANCODE_Q, KMOD_LCTRL, Kind::Code, chr(1, 16)},
    {"Alt+X", SDLK_x, SDL_SCANCODE_X, KMOD_LALT, Kind::Code, ext(45)},
    {"Alt+1", SDLK_1, SDL_SCANCODE_1, KMOD_RALT, Kind::Code, ext(120)},
    {"Alt+comma", SDLK_COMMA, SDL_SCANCODE_COMMA, KMOD_LALT, Kind::Ignore, {}},
    {"Ctrl+comma", SDLK_COMMA, SDL_SCANCODE_COMMA, KMOD_LCTRL, Kind::Ignore, {}},
    // Characters come as text, whatever the layout and the shift state.
    {"o", SDLK_o, SDL_SCANCODE_O, 0, Kind::Text, {}},
    {"Shift+o", SDLK_o, SDL_SCANCODE_O, KMOD_LSHIFT, Kind::Text, {}},
    {"Caps Lock n", SDLK_n, SDL_SCANCODE_N, KMOD_CAPS, Kind::Text, {}},
    {"digit 1", SDLK_1, SDL_SCANCODE_1, 0, Kind::Text, {}},
    {"AZERTY's é key", SDLK_2, SDL_SCANCODE_2, 0, Kind::Text, {}},
    {"AltGr (X11) e", SDLK_e, SDL_SCANCODE_E, KMOD_MODE, Kind::Text, {}},
    {"AltGr (Windows: Ctrl+right Alt) 0",
     SDLK_0,
     SDL_SCANCODE_0,
     KMOD_LCTRL | KMOD_RALT,
     Kind::Text,
     {}},
    // Keys that give the PC nothing by themselves.
    {"Shift", SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, Kind::Ignore, {}},
    {"Alt", SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LALT, Kind::Ignore, {}},
    {"Caps Lock", SDLK_CAPSLOCK, SDL_SCANCODE_CAPSLOCK, 0, Kind::Ignore, {}},
};

TEST(KeyMap, KeyPressesBecomePcCodesTextOrShortcuts) {
  for (const PressCase& c : kPresses) {
    const KeyAction a = pc::sdl::translateKeyPress(c.sym, c.scancode, c.mod);
    EXPECT_EQ(static_cast<int>(a.kind), static_cast<int>(c.kind)) << c.what;
    if (c.kind == Kind::Code) {
      EXPECT_EQ(a.key.ascii, c.key.ascii) << c.what;
      EXPECT_EQ(a.key.scan, c.key.scan) << c.what;
    }
    if (c.kind == Kind::Host) {
      EXPECT_EQ(a.hostKey, c.host) << c.what;
    }
  }
}

TEST(KeyMap, ScanCodesAreTheOriginalKeyboardsPositions) {
  EXPECT_EQ(pc::sdl::pcScanCode(SDL_SCANCODE_ESCAPE), 1);
  EXPECT_EQ(pc::sdl::pcScanCode(SDL_SCANCODE_Q), 16);
  EXPECT_EQ(pc::sdl::pcScanCode(SDL_SCANCODE_A), 30);
  EXPECT_EQ(pc::sdl::pcScanCode(SDL_SCANCODE_Z), 44);
  EXPECT_EQ(pc::sdl::pcScanCode(SDL_SCANCODE_M), 50);
  EXPECT_EQ(pc::sdl::pcScanCode(SDL_SCANCODE_SPACE), 57);
  EXPECT_EQ(pc::sdl::pcScanCode(SDL_SCANCODE_KP_0), 82);
  EXPECT_EQ(pc::sdl::pcScanCode(SDL_SCANCODE_F12), 88);
  EXPECT_EQ(pc::sdl::pcScanCode(SDL_SCANCODE_LGUI), 0);
}

TEST(KeyMap, TextBecomesCodePage437) {
  struct Case {
    const char* utf8;
    std::vector<int> codes;
  };
  const Case cases[] = {
      {"O", {'O'}},
      {"n", {'n'}},
      {"\xC3\xAA", {136}},               // ê, as a dead ^ then e compose it
      {"N\xC3\xA9", {'N', 130}},         // "Né" in one piece
      {"\xC3\xA7\xC3\xA0", {135, 133}},  // ç à
      {"\xC2\xB5", {230}},               // µ
      {"\xE2\x82\xAC", {}},              // € is not in code page 437
      {"\xE6\x97\xA5", {}},              // nor is 日
      {"\x01\x7F", {}},                  // control characters never come from text
      {"\xC3", {}},                      // a cut sequence
  };
  for (const Case& c : cases) {
    const std::vector<Key> keys = pc::sdl::textToKeys(c.utf8, 24);
    std::vector<int> codes;
    for (const Key& k : keys) {
      codes.push_back(k.ascii);
      EXPECT_EQ(k.scan, 24) << c.utf8;
    }
    EXPECT_EQ(codes, c.codes) << c.utf8;
  }
}

}  // namespace

#endif  // PETALYS_HAVE_SDL
