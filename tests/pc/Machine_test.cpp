// The machine lends its sound queue to the backend for as long as the machine lives: a backend
// whose device thread renders must be told to let go before the queue is destroyed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/Machine.h"
#include "pc/SoundQueue.h"
#include "tests/support/TestSession.h"

namespace {

class SoundLog final : public pc::Backend {
 public:
  void present(const pc::VideoFrame&, pc::FrameKind) override {}
  void pollInput(std::vector<pc::InputEvent>&) override {}
  double now() override { return 0; }
  void sleepUntil(double) override {}
  void attachSound(pc::SoundQueue& sound) override {
    events.push_back("attach");
    attached = &sound;
  }
  void detachSound() override {
    // The queue must still be whole here: its end is read as a device thread would.
    events.push_back(attached ? "detach, tune ends at " + std::to_string(attached->endSeconds())
                              : "detach with nothing attached");
    attached = nullptr;
  }
  std::vector<std::string> events;
  pc::SoundQueue* attached = nullptr;
};

TEST(Machine, LendsItsSoundToTheBackendAndTakesItBackAsItGoes) {
  SoundLog backend;
  {
    pc::Machine machine(backend, testing_support::kMorning);
    ASSERT_EQ(backend.events, std::vector<std::string>{"attach"});
    ASSERT_NE(backend.attached, nullptr);
    machine.play("MB T120 L4 C");  // a background note of half a second
  }
  ASSERT_EQ(backend.events.size(), 2u);
  EXPECT_EQ(backend.events[1].rfind("detach, tune ends at 0.5", 0), 0u) << backend.events[1];
  EXPECT_EQ(backend.attached, nullptr);
}

}  // namespace
