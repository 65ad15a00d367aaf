// How long an empty keyboard poll may sleep: at once again, to the next tick, or until input.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "pc/IdleWait.h"
#include "tests/support/TestSession.h"

namespace {

using pc::IdleSleep;
using pc::PollFacts;

struct Case {
  const char* what;
  PollFacts facts;
  IdleSleep expected;
};

PollFacts with(bool work, bool clock, bool sound, bool trap, bool tune, bool script) {
  PollFacts f;
  f.workSincePoll = work;
  f.clockRead = clock;
  f.soundStarted = sound;
  f.trapDue = trap;
  f.tuneQueued = tune;
  f.keysFromScript = script;
  return f;
}

TEST(IdleWait, WhatAnEmptyPollSleepsUntil) {
  const Case cases[] = {
      {"nothing but polls", with(false, false, false, false, false, false), IdleSleep::UntilInput},
      {"work since the poll", with(true, false, false, false, false, false), IdleSleep::None},
      {"work outweighs the rest", with(true, true, true, true, true, true), IdleSleep::None},
      {"the clock was read", with(false, true, false, false, false, false), IdleSleep::UntilTick},
      {"a sound began", with(false, false, true, false, false, false), IdleSleep::UntilTick},
      {"a trap handler is due", with(false, false, false, true, false, false),
       IdleSleep::UntilTick},
      {"tune notes wait", with(false, false, false, false, true, false), IdleSleep::UntilTick},
      {"keys come from a script", with(false, false, false, false, false, true),
       IdleSleep::UntilTick},
      {"clock and tune", with(false, true, false, false, true, false), IdleSleep::UntilTick},
  };
  for (const Case& c : cases) EXPECT_EQ(pc::idleSleepAt(c.facts), c.expected) << c.what;
}

// The machine asks for the sleep the table gives: a backend without a script sees a deadline
// of infinity at a bare polling loop, the next tick when the loop reads the clock, and none at
// all while the loop draws between polls.
class DeadlineLog final : public pc::Backend {
 public:
  void present(const pc::VideoFrame&, pc::FrameKind) override {}
  void pollInput(std::vector<pc::InputEvent>& events) override {
    if (keyComing_) events.push_back({pc::InputEvent::Kind::Key, pc::Key::character('a')});
    keyComing_ = false;
  }
  double now() override { return now_; }
  void sleepUntil(double deadline) override {
    deadlines.push_back(deadline);
    now_ += 0.001;  // a little time passes, as it would while the window waits
    keyComing_ = typeWhenWaitingForInput && std::isinf(deadline);
  }
  std::vector<double> deadlines;
  bool typeWhenWaitingForInput = false;

 private:
  double now_ = 10;
  bool keyComing_ = false;
};

TEST(IdleWait, TheMachineSleepsUntilInputOnlyWhenNothingCanChange) {
  DeadlineLog backend;
  pc::Machine m(backend, testing_support::kMorning);
  m.screenGraphics();
  for (int i = 0; i < 4; ++i) m.inkey();  // the first poll follows work: no sleep
  ASSERT_EQ(backend.deadlines.size(), 3u);
  for (double d : backend.deadlines) EXPECT_TRUE(std::isinf(d));

  backend.deadlines.clear();
  m.timer();
  for (int i = 0; i < 3; ++i) {
    m.inkey();
    m.timer();
  }
  ASSERT_FALSE(backend.deadlines.empty());
  for (double d : backend.deadlines) EXPECT_LT(d, 10.2) << "a clock loop sleeps to the next tick";

  m.pset(0, 0);
  backend.deadlines.clear();
  for (int i = 0; i < 3; ++i) {
    m.inkey();
    m.pset(i, 0);
  }
  EXPECT_TRUE(backend.deadlines.empty()) << "a loop that draws between polls never sleeps";

  backend.deadlines.clear();
  m.sound(440, 1);
  m.inkey();
  m.inkey();
  ASSERT_EQ(backend.deadlines.size(), 1u);
  EXPECT_TRUE(std::isinf(backend.deadlines[0])) << "the sound began before the last empty poll";

  backend.deadlines.clear();
  m.play("MBL4CDE");
  m.inkey();
  m.inkey();
  ASSERT_EQ(backend.deadlines.size(), 1u);
  EXPECT_LT(backend.deadlines[0], 10.2) << "tune notes still wait to begin";

  backend.deadlines.clear();
  backend.typeWhenWaitingForInput = true;
  pc::Machine quiet(backend, testing_support::kMorning);
  quiet.waitForKey();
  ASSERT_EQ(backend.deadlines.size(), 1u);
  EXPECT_TRUE(std::isinf(backend.deadlines[0]));
  EXPECT_TRUE(quiet.inkey().has_value());
}

}  // namespace
