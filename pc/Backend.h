// What a backend (desktop window, browser page, headless session) provides to the PC core.
// Everything else the PC does lives in the core, so every backend behaves alike.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "pc/Keyboard.h"

namespace pc {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 200;

// The 16 colours of the colour graphics adapter, as 0xRRGGBB.
inline constexpr std::array<std::uint32_t, 16> kCgaPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// A finished picture of the screen: one palette index (0-15) a pixel, row by row.
struct VideoFrame {
  std::array<std::uint8_t, kScreenWidth * kScreenHeight> pixels{};
  std::uint8_t border = 0;
};

// Why the machine presents a frame: the program is still drawing (a busy program is shown at a
// steady pace), or it waits now, for a key or for time to pass, so the frame is the finished one.
enum class FrameKind { InProgress, Finished };

struct InputEvent {
  enum class Kind { Key, Quit } kind = Kind::Key;
  Key key{};
};

class SoundQueue;

class Backend {
 public:
  virtual ~Backend() = default;
  // Shows a frame. Called only when the screen changed. A finished frame goes out at once,
  // whatever was shown just before; one in progress may wait for the display's pace.
  virtual void present(const VideoFrame& frame, FrameKind kind) = 0;
  // Appends the input that arrived since the last call; never blocks.
  virtual void pollInput(std::vector<InputEvent>& events) = 0;
  // Program time in seconds, monotonic, from an arbitrary start.
  virtual double now() = 0;
  // Sleeps until the deadline (program time) or until input arrives, whichever is first.
  virtual void sleepUntil(double deadline) = 0;
  // Gives the backend the sound to play; it pulls samples from it (from any thread) until
  // detachSound, which returns only once no thread of the backend reads the sound any more, so
  // that its owner may then destroy it.
  virtual void attachSound(SoundQueue& sound) { (void)sound; }
  virtual void detachSound() {}
};

}  // namespace pc
