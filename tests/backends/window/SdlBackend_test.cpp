// The desktop backend itself, on SDL's dummy video and audio drivers: events in, PC keys out;
// frames onto the window's pixels; sleeping that neither ends early nor outlasts input.
#ifdef PETALYS_HAVE_SDL

#include "backends/window/SdlBackend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "pc/Machine.h"
#include "pc/SoundQueue.h"
#include "host/Scaler.h"

namespace {

using pc::InputEvent;
using pc::Key;

class Backend : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    backend = pc::sdl::openDesktopWindow({});
    for (Uint32 id = 1; id < 1000 && !window; ++id) {
      SDL_Window* w = SDL_GetWindowFromID(id);
      if (w && std::strcmp(SDL_GetWindowTitle(w), "PETALYS") == 0) window = w;
    }
    ASSERT_NE(window, nullptr);
  }
  void TearDown() override { backend.reset(); }

  static void push(const SDL_Event& e) { SDL_PushEvent(const_cast<SDL_Event*>(&e)); }
  void pushKey(Uint32 type, SDL_Keycode sym, SDL_Scancode scancode, Uint16 mod = 0,
               bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = SDL_GetWindowID(window);
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = scancode;
    e.key.keysym.mod = mod;
    push(e);
  }
  void pushText(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = SDL_GetWindowID(window);
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    push(e);
  }
  std::vector<Key> keys() {
    std::vector<InputEvent> events;
    backend->pollInput(events);
    std::vector<Key> out;
    for (const InputEvent& e : events) {
      EXPECT_EQ(e.kind, InputEvent::Kind::Key);
      out.push_back(e.key);
    }
    return out;
  }
  void pause(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  }

  std::unique_ptr<pc::Backend> backend;
  SDL_Window* window = nullptr;
};

TEST_F(Backend, KeyPressesAndTextBecomeOnePcKeyEach) {
  pushKey(SDL_KEYDOWN, SDLK_DOWN, SDL_SCANCODE_DOWN);
  pushKey(SDL_KEYUP, SDLK_DOWN, SDL_SCANCODE_DOWN);
  // A character: the press says nothing, the text that follows is the key.
  pushKey(SDL_KEYDOWN, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT);
  pushKey(SDL_KEYDOWN, SDLK_o, SDL_SCANCODE_O, KMOD_LSHIFT);
  pushText("O");
  pushKey(SDL_KEYUP, SDLK_o, SDL_SCANCODE_O, KMOD_LSHIFT);
  // Alt+X is the PC's code alone, not also the "x" the desktop types with it.
  pushKey(SDL_KEYDOWN, SDLK_x, SDL_SCANCODE_X, KMOD_LALT);
  pushText("x");
  // The desktop's own repeats are dropped, with their text.
  pushKey(SDL_KEYDOWN, SDLK_n, SDL_SCANCODE_N);
  pushText("n");
  pushKey(SDL_KEYDOWN, SDLK_n, SDL_SCANCODE_N, 0, true);
  pushText("n");
  pushKey(SDL_KEYUP, SDLK_n, SDL_SCANCODE_N);
  // Composed text that no single press made (a dead key, an input method).
  pushText("\xC3\xAA");
  // F11 is the window's: no key.
  pushKey(SDL_KEYDOWN, SDLK_F11, SDL_SCANCODE_F11);
  pushKey(SDL_KEYUP, SDLK_F11, SDL_SCANCODE_F11);
  pushKey(SDL_KEYDOWN, SDLK_F11, SDL_SCANCODE_F11);  // and back
  pushKey(SDL_KEYUP, SDLK_F11, SDL_SCANCODE_F11);
  pushKey(SDL_KEYDOWN, SDLK_F1, SDL_SCANCODE_F1);

  const std::vector<Key> got = keys();
  const std::vector<Key> want = {pc::keys::kDown,        Key::character('O', 24),
                                 Key::extended(45),      Key::character('n', 49),
                                 Key::character(136, 0), pc::keys::kF1};
  EXPECT_EQ(got, want);
}

TEST_F(Backend, AHeldKeyRepeatsAfterHalfASecondUntilFocusIsLost) {
  pushKey(SDL_KEYDOWN, SDLK_UP, SDL_SCANCODE_UP);
  EXPECT_EQ(keys().size(), 1u);
  pause(0.3);
  EXPECT_EQ(keys().size(), 0u);
  pause(0.3);
  EXPECT_EQ(keys(), std::vector<Key>{pc::keys::kUp});

  SDL_Event lost{};
  lost.type = SDL_WINDOWEVENT;
  lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  lost.window.windowID = SDL_GetWindowID(window);
  push(lost);
  EXPECT_EQ(keys().size(), 0u);
  pause(0.3);
  EXPECT_EQ(keys().size(), 0u);
}

TEST_F(Backend, QuitRequestIsHandedOn) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  push(quit);
  std::vector<InputEvent> events;
  backend->pollInput(events);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, InputEvent::Kind::Quit);
}

TEST_F(Backend, SleepLastsTillTheDeadlineUnlessInputComes) {
  double start = backend->now();
  backend->sleepUntil(start + 0.1);
  EXPECT_GE(backend->now(), start + 0.1);  // never early: an early return would make loops spin

  start = backend->now();
  std::thread typist([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    pushKey(SDL_KEYDOWN, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
  });
  backend->sleepUntil(start + 30);
  typist.join();
  EXPECT_LT(backend->now() - start, 5.0);
  EXPECT_EQ(keys(), std::vector<Key>{pc::keys::kEsc});
}

TEST_F(Backend, FramesReachTheWindowScaledAndLetterboxed) {
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  EXPECT_EQ(w * 3, h * 4);  // it opens at 4:3

  SDL_SetWindowSize(window, 1000, 600);  // wider than 4:3
  std::vector<InputEvent> events;
  backend->pollInput(events);

  pc::VideoFrame frame;
  frame.border = 1;  // blue
  for (int y = 0; y < pc::kScreenHeight; ++y) {
    for (int x = 0; x < pc::kScreenWidth; ++x) {
      frame.pixels[static_cast<std::size_t>(y * pc::kScreenWidth + x)] =
          static_cast<std::uint8_t>((x / 40 + y / 25) % 16);
    }
  }
  backend->present(frame, pc::FrameKind::Finished);
  // A later change to a small part only.
  pc::VideoFrame changed = frame;
  for (int x = 300; x < 320; ++x)
    changed.pixels[static_cast<std::size_t>(100 * pc::kScreenWidth + x)] = 14;
  backend->sleepUntil(backend->now() + 0.05);
  backend->present(changed, pc::FrameKind::Finished);
  backend->sleepUntil(backend->now() + 0.05);

  SDL_Surface* surface = SDL_GetWindowSurface(window);
  ASSERT_NE(surface, nullptr);
  ASSERT_EQ(surface->w, 1000);
  ASSERT_EQ(surface->h, 600);
  pc::Scaler scaler;
  scaler.configure(1000, 600);
  std::vector<std::uint32_t> expected(1000 * 600, 0);
  scaler.draw(changed, {0, 0, 1000, 600}, expected.data(), 1000, pc::PixelLayout{});
  const pc::OutputRect pic = scaler.picture();
  EXPECT_EQ(pic.w, 800);
  int wrong = 0;
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 1000; ++x) {
      Uint8 r, g, b;
      const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
      Uint32 value = 0;
      std::memcpy(&value, row + x * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
      SDL_GetRGB(value, surface->format, &r, &g, &b);
      const std::uint32_t rgb = static_cast<std::uint32_t>(r) << 16 | g << 8 | b;
      const bool inside = x >= pic.x && x < pic.x + pic.w;
      const std::uint32_t want = inside ? expected[static_cast<std::size_t>(y * 1000 + x)]
                                        : pc::kCgaPalette[1];  // the border colour
      if (rgb != want && ++wrong <= 5) {
        ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << rgb << " not " << want;
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST_F(Backend, AFinishedFrameGoesOutAtOnceWhateverWasShownJustBefore) {
  // Frames of one colour each: the window's middle pixel tells which one it shows.
  const auto filled = [](std::uint8_t colour) {
    pc::VideoFrame frame;
    frame.pixels.fill(colour);
    return frame;
  };
  const auto middle = [this] {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    const auto* row = static_cast<const Uint8*>(surface->pixels) + surface->h / 2 * surface->pitch;
    Uint32 value = 0;
    std::memcpy(&value, row + surface->w / 2 * surface->format->BytesPerPixel,
                surface->format->BytesPerPixel);
    Uint8 r, g, b;
    SDL_GetRGB(value, surface->format, &r, &g, &b);
    return static_cast<std::uint32_t>(r) << 16 | g << 8 | b;
  };
  for (int run = 0; run < 3; ++run) {
    // The program draws (the old highlight erased), then waits with the finished screen: that
    // one is shown at once, not a display refresh after the picture before it.
    backend->present(filled(2), pc::FrameKind::InProgress);
    backend->present(filled(4), pc::FrameKind::Finished);
    EXPECT_EQ(middle(), pc::kCgaPalette[4]) << run;
    backend->present(filled(1), pc::FrameKind::Finished);
    EXPECT_EQ(middle(), pc::kCgaPalette[1]) << run;
  }
}

TEST_F(Backend, SoundIsPulledInProgramTime) {
  // The device renders the tone from the program's timeline while the backend sleeps, never
  // more than a device buffer ahead of the program's clock; afterwards it has passed the tone.
  pc::SoundQueue sound;
  backend->attachSound(sound);
  const double start = backend->now();
  sound.addTone(start, 440, 0.1);
  backend->sleepUntil(start + 0.2);
  EXPECT_GE(sound.renderPosition(), start + 0.1);
  EXPECT_LE(sound.renderPosition(), backend->now() + 0.05);
  backend->detachSound();  // before the sound goes, while the device is still open
}

TEST_F(Backend, TheDeviceLetsGoOfAMachinesSoundWhenTheMachineGoes) {
  // The lesson's machine ends (the program quits) while its tune plays and the device stays
  // open after it: the device thread must no longer render from the machine's sound. What fails
  // here is a read of freed memory, which the sanitizer builds report; the hand-over itself is
  // checked in every build by the Machine test.
  for (int run = 0; run < 20; ++run) {
    auto machine = std::make_unique<pc::Machine>(*backend, pc::CalendarTime{});
    machine->play("MB T255 L64 O4 C D E F G A B > C D E F G A B");
    backend->sleepUntil(backend->now() + 0.01);  // the device opens and renders the tune
    machine.reset();
    pause(0.005);  // a few device buffers later
  }
}

}  // namespace

#endif  // PETALYS_HAVE_SDL
