// The host's backend on a fake platform with its own clock: how long it sleeps, what wakes it,
// and how often a busy program's calls look for events.
#include "host/HostBackend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

namespace {

using pc::Key;
constexpr double kNever = std::numeric_limits<double>::infinity();

// A platform whose clock moves only while it waits, and a user who types at set times.
class FakePlatform final : public pc::HostPlatform, public pc::OutputSurface,
                           public pc::AudioOutput, public pc::HostServices {
 public:
  double now() override { return t; }
  void takeEvents(pc::HostInput& input) override {
    ++looks;
    while (!typed.empty() && typed.front() <= t) {
      input.key(pc::keys::kDown);
      typed.erase(typed.begin());
    }
  }
  void service(double now, pc::HostInput&) override {
    if (now >= repeatAt) repeatAt = kNever;  // done (a key repeat would type here)
  }
  double nextTime(double) override { return repeatAt; }
  void waitForEvents(double seconds) override {
    waits.push_back(seconds);
    double until = t + seconds;
    if (!typed.empty()) until = std::min(until, typed.front());
    if (std::isinf(until)) throw std::logic_error("a wait that would never end");
    t = until;
  }
  // The output, the sound device and the services: only what the sleep looks at.
  std::optional<pc::OutputSize> size() override { return pc::OutputSize{640, 480}; }
  void fill(const pc::OutputRect&, std::uint32_t) override {}
  void put(const pc::OutputRect&, const DrawStrip&) override {}
  void flush(const pc::OutputRect&, const pc::VideoFrame*) override { ++pictures; }
  void attach(pc::SoundQueue&) override {}
  void detach() override { deviceOpen = false; }
  bool available() override { return true; }
  bool isOpen() override { return deviceOpen; }
  void open() override { deviceOpen = true; }
  void close() override { deviceOpen = false; }
  pc::SpeechSink* openSpeech() override { return nullptr; }
  void copyText(const std::string&) override {}
  void toggleFullscreen() override {}

  double t = 0;
  std::vector<double> typed;  // when the user presses Down
  double repeatAt = kNever;   // when the platform's own work falls due
  std::vector<double> waits;
  int looks = 0;
  int pictures = 0;
  bool deviceOpen = false;
};

struct Host {
  Host() : backend({platform, platform, 0.016, platform, platform, nullptr}) {}
  FakePlatform platform;
  pc::HostBackend backend;
};

TEST(HostBackend, SleepsUntilTheDeadlineInputOrWhatFallsDueWithoutSpinning) {
  struct Case {
    const char* what;
    double deadline;
    std::vector<double> typed;
    double repeatAt;
    double toneEnds;  // < 0: no sound
    std::vector<double> waits;
    double endsAt;
    bool key;
  };
  const Case cases[] = {
      {"a timed sleep", 1.0, {}, kNever, -1, {1.0}, 1.0, false},
      {"a key comes first", 1.0, {0.25}, kNever, -1, {1.0}, 0.25, true},
      {"a wait for a key alone sets no timer", kNever, {5.0}, kNever, -1, {kNever}, 5.0, true},
      {"a key repeat falls due on the way", 1.0, {}, 0.3, -1, {0.3, 0.7}, 1.0, false},
      // The device is opened for the tone and closed a second after it, on the way.
      {"the sound device closes on the way", 10.0, {}, kNever, 2.0, {3.0, 7.0}, 10.0, false},
      {"a deadline already passed", -1.0, {}, kNever, -1, {}, 0.0, false},
  };
  for (const Case& c : cases) {
    Host h;
    h.platform.typed = c.typed;
    h.platform.repeatAt = c.repeatAt;
    pc::SoundQueue sound;
    h.backend.attachSound(sound);
    if (c.toneEnds >= 0) sound.addTone(0, 440, c.toneEnds);
    h.backend.sleepUntil(c.deadline);
    EXPECT_EQ(h.platform.waits, c.waits) << c.what;
    EXPECT_DOUBLE_EQ(h.platform.t, c.endsAt) << c.what;
    std::vector<pc::InputEvent> events;
    h.backend.pollInput(events);
    EXPECT_EQ(events.size(), c.key ? 1u : 0u) << c.what;
    EXPECT_FALSE(h.platform.deviceOpen) << c.what;
    h.backend.detachSound();
  }
}

TEST(HostBackend, AFrameHeldBackWakesTheSleepWhenItIsDue) {
  Host h;
  pc::VideoFrame frame;
  frame.pixels[0] = 15;
  h.backend.present(frame, pc::FrameKind::Finished);  // the first: shown
  h.platform.t = 0.010;
  frame.pixels[1] = 15;
  h.backend.present(frame, pc::FrameKind::InProgress);  // held back until 0.016
  EXPECT_EQ(h.platform.pictures, 1);
  h.backend.sleepUntil(1.0);
  EXPECT_EQ(h.platform.pictures, 2);
  ASSERT_EQ(h.platform.waits.size(), 2u);
  EXPECT_NEAR(h.platform.waits[0], 0.006, 1e-12);
}

TEST(HostBackend, ABusyProgramsCallsLookForEventsAtMostOnceAMillisecond) {
  struct Case {
    std::vector<double> calls;  // program times of pollInput calls
    int looks;
  };
  const Case cases[] = {
      {{0.0}, 1},
      {{0.0, 0.0004, 0.0009}, 1},
      {{0.0, 0.0004, 0.001, 0.0015, 0.0021}, 3},
      {{0.0, 0.5, 0.5001, 1.0}, 3},
  };
  for (const Case& c : cases) {
    Host h;
    std::vector<pc::InputEvent> events;
    for (const double t : c.calls) {
      h.platform.t = t;
      h.backend.pollInput(events);
    }
    EXPECT_EQ(h.platform.looks, c.looks) << c.calls.size() << " calls";
  }
}

}  // namespace
