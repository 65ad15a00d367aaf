#include <gtest/gtest.h>

#include "tests/support/TestSession.h"

namespace {

using namespace testing_support;

struct TrapFixture : ::testing::Test {
  void SetUp() override { writeFixturePictures(data.path); }
  // The graphics screen at the end of a session with these keys, and the mode it ended in.
  std::pair<std::vector<std::uint8_t>, pc::ScreenMode> screenAfter(const std::string& keys) {
    Lesson s(keys, data.path);
    s.run();
    const auto px = s.pc.machine.graphics().pixels();
    return {{px.begin(), px.end()}, s.pc.machine.mode()};
  }
  TempDir data;
};

TEST_F(TrapFixture, AnotherTrappedKeyDuringAHandlerIsDroppedItsOwnKeyIsHeld) {
  const auto menu = screenAfter("Space Space");
  // F2 pressed on the contents screen: dropped, so Esc leaves straight back to the menu.
  EXPECT_EQ(screenAfter("Space Space F1 F2 Esc"), menu);
  // F1 pressed there: held, so the contents screen opens once more and waits for a key.
  const auto again = screenAfter("Space Space F1 F1 Esc");
  EXPECT_EQ(again.second, pc::ScreenMode::Text);
  EXPECT_EQ(screenAfter("Space Space F1 F1 Esc Esc"), menu);
  // F10 pressed in the glossary: dropped.
  EXPECT_EQ(screenAfter("Space Space F2 F10 Esc"), menu);
}

TEST_F(TrapFixture, KeyScreensInsideASectionComeBackExactlyAndItsLoopGoesOn) {
  const auto plain = screenAfter("Space Space Enter Space Down");
  for (const char* keys : {"Space Space Enter Space F1 Esc Down", "Space Space Enter Space F2 Down Esc Down",
                           "Space Space Enter Space F10 Esc Down"}) {
    EXPECT_EQ(screenAfter(keys), plain) << keys;
  }
}

TEST_F(TrapFixture, FunctionKeysOnTheQuitQuestionDoNothing) {
  EXPECT_EQ(screenAfter("Space Space Up Enter F1 F2 F10 N"), screenAfter("Space Space Up Enter N"));
}

}  // namespace
