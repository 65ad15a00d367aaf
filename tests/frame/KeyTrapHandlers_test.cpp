#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/lessons/FleursTestSupport.h"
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

// Each handler turns the other two traps on again as it leaves: every function key works after
// each of the others' screens, as it does from the main menu.
TEST_F(TrapFixture, EachTrapWorksAgainAfterTheOthersScreens) {
  const Shot glossary = session("Space Space F2", data.path);
  const Shot clock = session("Space Space F10", data.path);
  ASSERT_EQ(clock.cells(11, 67, 10), "14 03 2026");
  struct Case {
    const char* first;
    const char* then;
  };
  for (const Case& c : {Case{"F1", "F2"}, Case{"F1", "F10"}, Case{"F2", "F1"}, Case{"F2", "F10"},
                        Case{"F10", "F1"}, Case{"F10", "F2"}}) {
    const Shot after = session(std::string("Space Space ") + c.first + " Esc " + c.then, data.path);
    const std::string what = std::string(c.then) + " after " + c.first;
    if (std::string(c.then) == "F1") {
      EXPECT_EQ(after.mode, pc::ScreenMode::Text) << what;
    } else if (std::string(c.then) == "F2") {
      EXPECT_EQ(after.text, glossary.text) << what;
    } else {
      EXPECT_EQ(after.cells(11, 67, 10), "14 03 2026") << what;
    }
  }
}

TEST_F(TrapFixture, KeyScreensInsideASectionComeBackExactlyAndItsLoopGoesOn) {
  const auto plain = screenAfter("Space Space Enter Space Down");
  for (const char* keys : {"Space Space Enter Space F1 Esc Down", "Space Space Enter Space F2 Down Esc Down",
                           "Space Space Enter Space F10 Esc Down"}) {
    EXPECT_EQ(screenAfter(keys), plain) << keys;
  }
}

TEST_F(TrapFixture, FunctionKeysCloseAnErrorScreenShownBeforeTheMainMenuOnly) {
  // A title picture missing: its error screen comes before the main menu has armed any trap,
  // so F1, F2, F3 and F10 close it like any other key and are consumed.
  TempDir early;
  writeFixturePictures(early.path);
  std::filesystem::remove(early.path / "pois22.des");
  const Shot error = session("", early.path);
  ASSERT_EQ(error.mode, pc::ScreenMode::Text);
  ASSERT_EQ(error.cells(13, 33, 10), "pois22.des");
  const Shot menu = session("x", early.path);
  ASSERT_EQ(menu.mode, pc::ScreenMode::Graphics);
  const Shot contents = session("x F1", early.path);
  ASSERT_EQ(contents.mode, pc::ScreenMode::Text);
  for (const std::string key : {"F1", "F2", "F3", "F10"}) {
    const Shot closed = session(key, early.path);
    EXPECT_EQ(closed.mode, pc::ScreenMode::Graphics) << key;
    EXPECT_EQ(firstDifference(closed, menu), "") << key;
    EXPECT_EQ(session(key + " F1", early.path).text, contents.text) << key;
  }

  // A picture missing in a section: the traps are armed by then and the error screen, a text
  // screen, drops their presses; it waits for another key.
  std::filesystem::remove(data.path / "flemal.des");
  const std::string toError = "Space Space Enter Space";
  const Shot late = session(toError, data.path);
  ASSERT_EQ(late.cells(13, 33, 10), "flemal.des");
  const Shot afterKey = session(toError + " x", data.path);
  for (const std::string key : {"F1", "F2", "F3", "F10"}) {
    const Shot still = session(toError + " " + key, data.path);
    EXPECT_EQ(still.mode, pc::ScreenMode::Text) << key;
    EXPECT_EQ(still.text, late.text) << key;
    const Shot closed = session(toError + " " + key + " x", data.path);
    EXPECT_EQ(closed.mode, pc::ScreenMode::Graphics) << key;
    EXPECT_EQ(firstDifference(closed, afterKey), "") << key;
  }
}

TEST_F(TrapFixture, FunctionKeysOnTheQuitQuestionDoNothing) {
  EXPECT_EQ(screenAfter("Space Space Up Enter F1 F2 F3 F10 N"), screenAfter("Space Space Up Enter N"));
}

}  // namespace

namespace {

// The clock turns the turtle to draw its hands; the calyx card's bracket is drawn with relative
// moves right after, so a turn left behind would show as a rotated bracket.
TEST(TrapDrawingState, TheClockLeavesTheInterruptedDrawingStateAsItFoundIt) {
  fleurs_test::PictureFolder data{fleurs_test::Pictures::Plates};
  const std::string toCalice = joinKeys({fleurs_test::kToConstitution, "Down Down Down Down"});
  for (const double hour : {9.0, 10 + 20 / 60.0, 15.75}) {
    const pc::CalendarTime when{2026, 3, 14, hour * 3600};
    const auto screen = [&](const std::string& keys) {
      Lesson s(keys, data.dir.path, when);
      s.run();
      return shotOf(s);
    };
    const Shot alone = screen(joinKeys({toCalice, "Enter"}));
    const Shot afterClock = screen(joinKeys({toCalice, "F10 Esc Enter"}));
    EXPECT_EQ(firstDifference(alone, afterClock), "") << hour;
  }
}

}  // namespace
