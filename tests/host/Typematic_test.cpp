// The PC's key repeat, on explicit times.
#include "host/Typematic.h"

#include <gtest/gtest.h>

namespace {

using pc::Key;
using pc::Typematic;

constexpr Key kDown = pc::keys::kDown;

// Repeats given when polled every millisecond from `from` to `to`.
int repeatsBetween(Typematic& t, double from, double to) {
  std::vector<Key> out;
  for (double now = from; now <= to + 1e-9; now += 0.001) t.due(now, out);
  return static_cast<int>(out.size());
}

TEST(Typematic, HalfASecondThenAboutElevenASecond) {
  Typematic t;
  t.press(1, {kDown}, 10.0);
  EXPECT_EQ(repeatsBetween(t, 10.0, 10.499), 0);
  std::vector<Key> out;
  t.due(10.5, out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0], kDown);
  // Over the next full second: 10 or 11 more (10.9 a second).
  const int more = repeatsBetween(t, 10.501, 11.5);
  EXPECT_GE(more, 10);
  EXPECT_LE(more, 11);
  ASSERT_TRUE(t.nextTime().has_value());
  EXPECT_GT(*t.nextTime(), 11.5);
}

TEST(Typematic, ReleaseFocusLossAndOtherKeys) {
  Typematic t;
  t.press(1, {kDown}, 0);
  t.release(2);  // another key's release changes nothing
  EXPECT_EQ(repeatsBetween(t, 0, 0.6), 2);
  t.release(1);
  EXPECT_EQ(repeatsBetween(t, 0.6, 2), 0);
  EXPECT_FALSE(t.nextTime().has_value());

  // The key pressed last is the one that repeats, after its own delay.
  t.press(1, {kDown}, 0);
  t.press(3, {Key::character('O', 24)}, 0.3);
  std::vector<Key> out;
  for (double now = 0; now <= 0.85; now += 0.001) t.due(now, out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].ascii, 'O');

  t.releaseAll();
  EXPECT_EQ(repeatsBetween(t, 0.85, 3), 0);
}

TEST(Typematic, ALateCallGivesOneRepeatNotABurst) {
  Typematic t;
  t.press(1, {kDown}, 0);
  std::vector<Key> out;
  t.due(5.0, out);  // the program was busy for seconds
  EXPECT_EQ(out.size(), 1u);
  ASSERT_TRUE(t.nextTime().has_value());
  EXPECT_NEAR(*t.nextTime(), 5.0 + Typematic::kIntervalSeconds, 1e-9);
}

TEST(Typematic, AKeyThatTypedNothingDoesNotRepeat) {
  Typematic t;
  t.press(1, {}, 0);
  EXPECT_FALSE(t.nextTime().has_value());
  EXPECT_EQ(repeatsBetween(t, 0, 1), 0);
}

}  // namespace
