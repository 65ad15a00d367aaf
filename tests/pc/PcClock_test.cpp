#include <gtest/gtest.h>

#include <cmath>

#include "pc/PcClock.h"
#include "tests/support/TestSession.h"

namespace {

TEST(PcClock, TicksStringsAndMidnight) {
  const pc::PcClock clock({2026, 12, 31, 23 * 3600 + 59 * 60 + 59.5}, 0.0);
  EXPECT_EQ(clock.timeString(0), "23:59:59");
  EXPECT_EQ(clock.dateString(0), "12-31-2026");
  EXPECT_EQ(clock.timeString(1.0), "00:00:00");
  EXPECT_EQ(clock.dateString(1.0), "01-01-2027");
  EXPECT_LT(clock.secondsSinceMidnight(1.0), 1.0);
  // The clock moves only in whole ticks of 1/18.2065 s.
  const double t0 = clock.nextTickTime(5.0);
  EXPECT_EQ(clock.ticksAt(t0), clock.ticksAt(5.0) + 1);
  EXPECT_NEAR(clock.nextTickTime(t0) - t0, 1 / 18.2065, 1e-6);
  EXPECT_EQ(clock.ticksAt(t0 + 0.05), clock.ticksAt(t0));
}

// A loop that reads the clock sleeps from tick to tick: waiting 0.12 s on it lasts 2 to 3 ticks.
TEST(PcClock, WaitingOnTheClockSleepsTickByTick) {
  testing_support::Pc pc;
  auto& m = pc.machine;
  m.screenGraphics();
  for (int i = 0; i < 5; ++i) {
    m.pset(0, 0);  // some work between waits
    const double start = m.programTime();
    const double begin = m.timer();
    while (m.timer() < begin + 0.12) {
    }
    const double lasted = m.programTime() - start;
    EXPECT_GE(lasted, 0.109);
    EXPECT_LE(lasted, 0.17);
  }
}

TEST(PcClock, TimeAndDateStringsFollowTheSessionClock) {
  testing_support::Pc pc("", {2026, 2, 28, 23 * 3600 + 59 * 60 + 58});
  auto& m = pc.machine;
  EXPECT_EQ(m.timeString(), "23:59:58");
  EXPECT_EQ(m.dateString(), "02-28-2026");
  while (m.timeString() != "00:00:01") {
  }
  EXPECT_EQ(m.dateString(), "03-01-2026");
  EXPECT_LT(m.timer(), 2.0);
}

}  // namespace
