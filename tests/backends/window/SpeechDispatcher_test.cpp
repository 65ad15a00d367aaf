// Reading aloud's speaking flag: the speech object's own, right whatever order the service's
// answers and events come in; and letting go of a slow service takes at most a second.
#include "backends/window/SpeechDispatcher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

using pc::sdl::SpeechState;

TEST(SpeechState, SpeakingUntilTheEndOfTheTextAskedLast) {
  struct Step {
    char what;  // a: asked, s: said (id), e: ended (id), x: stopped
    std::size_t id;
    bool speaking;  // after the step
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"said then ended", {{'a', 0, true}, {'s', 4, true}, {'e', 4, false}}},
      {"ended before its id came", {{'a', 0, true}, {'e', 4, true}, {'s', 4, false}}},
      {"the old text's cancel", {{'a', 0, true}, {'s', 4, true}, {'a', 0, true}, {'e', 4, true},
                                 {'s', 5, true}, {'e', 5, false}}},
      {"refused", {{'a', 0, true}, {'s', 0, false}}},
      {"stopped", {{'a', 0, true}, {'s', 4, true}, {'x', 0, false}, {'e', 4, false}}},
  };
  for (const Case& c : cases) {
    SpeechState state;
    EXPECT_FALSE(state.speaking());
    std::uint64_t ticket = 0;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const Step& step = c.steps[i];
      if (step.what == 'a') ticket = state.asked();
      if (step.what == 's') state.said(ticket, step.id);
      if (step.what == 'e') state.ended(step.id);
      if (step.what == 'x') state.stopped();
      EXPECT_EQ(state.speaking(), step.speaking) << c.name << ", step " << i + 1;
    }
  }
  // The id of a text that a later one replaced does not stand for the later one.
  SpeechState state;
  const std::uint64_t first = state.asked();
  const std::uint64_t second = state.asked();
  state.said(first, 8);
  state.ended(8);
  EXPECT_TRUE(state.speaking());
  state.said(second, 9);
  EXPECT_TRUE(state.speaking());
}

#ifdef PETALYS_FAKE_SPEECHD
// Through the service's library (a stand-in that ends each message before telling its id).
TEST(SpeechDispatcher, AMessageEndedBeforeItsIdIsNoLongerSpoken) {
  ::unsetenv("FAKE_SPEECHD_OPEN_SECONDS");
  std::string why;
  const auto speech = pc::sdl::openSpeechDispatcher(why, PETALYS_FAKE_SPEECHD);
  if (!speech) GTEST_SKIP() << why;
  for (int i = 0; i < 3; ++i) {
    speech->speak("Bonjour");
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (speech->speaking() && std::chrono::steady_clock::now() < giveUp) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_FALSE(speech->speaking()) << "message " << i + 1 << " still speaking after its end";
  }
}

TEST(SpeechDispatcher, ASlowServiceHoldsTheClosingASecondAtMost) {
  ::setenv("FAKE_SPEECHD_OPEN_SECONDS", "4", 1);
  std::string why;
  auto speech = pc::sdl::openSpeechDispatcher(why, PETALYS_FAKE_SPEECHD);
  if (!speech) GTEST_SKIP() << why;
  speech->speak("Bonjour");
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // connecting, slowly
  const auto start = std::chrono::steady_clock::now();
  speech.reset();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(seconds, 1.5);
  ::unsetenv("FAKE_SPEECHD_OPEN_SECONDS");
}
#endif

}  // namespace
