// The backend of a window or a page, the same whatever the platform: frames shown through
// host/HostDisplay.h, the host's own keys handled (host/HostKeys.h), the sound device opened and
// closed (host/AudioPump.h), the user's events taken in at most once a millisecond while the
// program runs, and waiting without spinning: a sleep lasts until its deadline, the user's next
// event, or the next thing that falls due (a key repeat, a frame held back, the sound device's
// closing), and sets no timer at all while the program waits for input alone.
#pragma once

#include <limits>
#include <vector>

#include "host/AudioPump.h"
#include "host/HostDisplay.h"
#include "host/HostInput.h"
#include "host/HostKeys.h"
#include "host/RateLimit.h"
#include "pc/Backend.h"

namespace pc {

// What only the platform can do: its clock and its events.
class HostPlatform {
 public:
  virtual ~HostPlatform() = default;
  // Program time in seconds, monotonic.
  virtual double now() = 0;
  // Reports to `input` what the user did since the last call; never blocks.
  virtual void takeEvents(HostInput& input) = 0;
  // What falls due with time (key repeats), at every call of the program; when it is next due.
  virtual void service(double now, HostInput& input) { (void)now, (void)input; }
  virtual double nextTime(double now) {
    (void)now;
    return std::numeric_limits<double>::infinity();
  }
  // Blocks until the user does something or `seconds` have passed (infinity: no timer).
  virtual void waitForEvents(double seconds) = 0;
};

struct HostParts {
  HostPlatform& platform;
  OutputSurface& surface;
  double refreshSeconds;  // the least time between two pictures of a program still drawing
  AudioOutput& audio;
  HostServices& services;
  SpokenTextFunction spokenText;  // what F5 reads
};

class HostBackend final : public Backend {
 public:
  explicit HostBackend(const HostParts& parts);

  void present(const VideoFrame& frame, FrameKind kind) override;
  void pollInput(std::vector<InputEvent>& events) override;
  double now() override { return platform_.now(); }
  void sleepUntil(double deadline) override;
  void attachSound(SoundQueue& sound) override { audio_.attach(sound, now()); }
  void detachSound() override { audio_.detach(); }

  HostDisplay& display() { return display_; }
  HostInput& input() { return input_; }
  HostKeys& keys() { return keys_; }
  // Everything that falls due with time: key repeats, sound, a frame held back.
  void service(double now);

 private:
  HostPlatform& platform_;
  HostDisplay display_;
  HostKeys keys_;
  HostInput input_;
  AudioPump audio_;
  RateLimit eventLooks_{0.001};
};

}  // namespace pc
