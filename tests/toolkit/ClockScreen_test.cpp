#include "toolkit/ClockScreen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "program/LoadPicture.h"
#include "pc/ScreenReader.h"
#include "tests/support/TestSession.h"

namespace {

using namespace testing_support;
using petalys::ClockHandAngles;
using petalys::HandAngles;

constexpr pc::CalendarTime at(int h, int m, int s, int day = 14) {
  return {2026, 3, day, h * 3600.0 + m * 60.0 + s};
}

// A bare PC with the program state, for calling the clock and the pause directly.
struct ClockRun {
  ClockRun(const std::string& keys, pc::CalendarTime start) : pc(keys, start), program(pc.machine, dir.path) {}
  TempDir dir;
  Pc pc;
  petalys::Program program;
};

// Where a hand of `length` at `clockwise` degrees from 12 o'clock ends: vertical lengths in
// pixels, horizontal ones stretched by the pixel aspect.
std::pair<int, int> tip(double clockwise, double length) {
  const double phi = clockwise * std::numbers::pi / 180.0;
  return {static_cast<int>(std::lround(570 + length * std::sin(phi) / (107.0 / 256.0))),
          static_cast<int>(std::lround(40 - length * std::cos(phi)))};
}

int pixelAt(const pc::Machine& m, std::pair<int, int> xy) { return m.point(xy.first, xy.second); }

// The pixel or one of its eight neighbours is black (a mark's line is rounded step by step).
bool blackNear(const pc::Machine& m, std::pair<int, int> xy) {
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      if (m.point(xy.first + dx, xy.second + dy) == 0) return true;
    }
  }
  return false;
}

TEST(ClockHands, AnglesWithHalfDegreesRoundedToEven) {
  struct Case {
    int h, m, s;
    HandAngles angles;
  };
  const Case cases[] = {
      {12, 0, 0, {0, 360, 360}},     {15, 30, 45, {-105, 180, 90}}, {1, 1, 0, {330, 354, 360}},
      {1, 3, 0, {328, 342, 360}},    {2, 5, 0, {298, 330, 360}},    {2, 7, 0, {296, 318, 360}},
      {13, 0, 0, {-30, 360, 360}},   {13, 1, 0, {-30, 354, 360}},   {13, 3, 0, {-32, 342, 360}},
      {0, 0, 0, {360, 360, 360}},    {23, 59, 59, {-360, 6, 6}},    {12, 1, 30, {0, 354, 180}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClockHandAngles(c.h, c.m, c.s), c.angles) << c.h << ":" << c.m << ":" << c.s;
  }
  // Afternoon hours point where the morning ones do.
  for (int h = 0; h < 12; ++h) {
    for (int m : {0, 1, 29, 59}) {
      EXPECT_EQ((ClockHandAngles(h, m, 0).hour - ClockHandAngles(h + 12, m, 0).hour + 720) % 360, 0);
    }
  }
}

TEST(ClockHands, DialDateIsDayMonthYear) {
  EXPECT_EQ(petalys::DialDate("03-14-2026"), "14 03 2026");
  EXPECT_EQ(petalys::DialDate("12-01-1989"), "01 12 1989");
}

TEST(ClockScreen, HandsPointWhereTheTimeSays) {
  struct Case {
    pc::CalendarTime time;
    double hour, minute, second;  // clockwise degrees from 12 o'clock
  };
  const Case cases[] = {
      {at(12, 0, 0), 0, 0, 0},
      {at(15, 30, 45), 105, 180, 270},
      {at(1, 1, 0), 30, 6, 0},
      {at(1, 3, 0), 32, 18, 0},
      {at(20, 10, 30), 245, 60, 180},
  };
  for (const Case& c : cases) {
    ClockRun run("", c.time);
    ASSERT_TRUE(run.pc.run([&] { petalys::ClockScreen(run.program); }));
    const pc::Machine& m = run.pc.machine;
    const int seconds = static_cast<int>(c.time.secondsOfDay);
    SCOPED_TRACE(std::to_string(seconds / 3600) + ":" + std::to_string(seconds / 60 % 60));
    const std::pair<double, double> hands[] = {{c.hour, 10}, {c.minute, 15}, {c.second, 19}};
    for (const auto& [angle, length] : hands) {
      EXPECT_EQ(pixelAt(m, tip(angle, length)), 0) << "hand of length " << length << " at " << angle;
    }
    // Past the tip of the longest hand the dial is white (the marks start at radius 21).
    EXPECT_EQ(pixelAt(m, tip(c.second, 20)), 1);
    EXPECT_EQ(m.point(570, 40), 0);
  }
  // 1:03 is at 32 degrees, not 31: the 31-degree tip stays white.
  ClockRun run("", at(1, 3, 0));
  run.pc.run([&] { petalys::ClockScreen(run.program); });
  EXPECT_EQ(tip(31, 10), std::make_pair(582, 31));
  EXPECT_EQ(pixelAt(run.pc.machine, tip(31, 10)), 1);
}

TEST(ClockScreen, DialMarksDateFrameAndArea) {
  ClockRun run("", at(9, 0, 0));
  run.pc.machine.screenGraphics();
  run.pc.machine.fillBox(0, 0, 639, 199, 1);
  ASSERT_TRUE(run.pc.run([&] { petalys::ClockScreen(run.program); }));
  const pc::Machine& m = run.pc.machine;
  EXPECT_TRUE(run.program.clockFaceSaved);
  // Long marks from radius 21 to 26 at 1, 31, ... degrees; short ones from 21 to 22 at every
  // 6 degrees between: each black from its first pixel to its last, and white just past it.
  for (int k = 0; k < 60; ++k) {
    const int angle = 1 + 6 * k;
    const bool isLong = k % 5 == 0;
    const int end = isLong ? 26 : 22;
    SCOPED_TRACE((isLong ? "long mark at " : "short mark at ") + std::to_string(angle));
    // The turtle moves blind to radius 21, rounded, then draws on from that pixel, rounded again.
    const std::pair<int, int> first = tip(angle, 21);
    const auto from = [&](int length) {
      const double phi = angle * std::numbers::pi / 180.0;
      return std::make_pair(static_cast<int>(std::lround(first.first + length * std::sin(phi) / (107.0 / 256.0))),
                            static_cast<int>(std::lround(first.second - length * std::cos(phi))));
    };
    EXPECT_EQ(pixelAt(m, first), 0);
    EXPECT_EQ(pixelAt(m, from(end - 21)), 0);
    EXPECT_EQ(pixelAt(m, from(end - 21 + 1)), 1);
    EXPECT_EQ(pixelAt(m, tip(angle, 20)), 1);  // the hands' end of the dial is clear
  }
  // Nothing between the marks: halfway between two, the ring is white.
  for (int k = 0; k < 60; ++k) {
    for (const double r : {21.0, 22.0, 25.0}) EXPECT_EQ(pixelAt(m, tip(4 + 6 * k, r)), 1) << 4 + 6 * k << " at " << r;
  }
  // The area is white with the date frame and the date in black; outside it the screen is as it was.
  EXPECT_EQ(m.point(504, 7), 1);
  EXPECT_EQ(m.point(639, 91), 1);
  EXPECT_EQ(m.point(505, 84), 0);
  EXPECT_EQ(m.point(506, 84), 0);
  EXPECT_EQ(m.point(507, 84), 1);
  EXPECT_EQ(m.point(600, 90), 0);
  EXPECT_EQ(m.point(503, 50), 1);
  EXPECT_EQ(m.point(600, 92), 1);
  const std::vector<std::string> text = pc::readScreenText(m);
  EXPECT_EQ(columns(text[10], 67, 10), "14 03 2026");
}

TEST(ClockScreen, TicksAlternateFromHighAndANewMinuteMovesTheMinuteHand) {
  ClockRun run("wait:3.5 x", at(12, 0, 58));
  bool returned = false;
  // The key that ends the clock is consumed: the poll after it finds the keys used up.
  EXPECT_TRUE(run.pc.run([&] {
    petalys::ClockScreen(run.program);
    returned = true;
    run.pc.machine.inkey();
  }));
  ASSERT_TRUE(returned);
  const auto& log = run.pc.machine.toneLog();
  ASSERT_EQ(log.size(), 3u);
  const double frequencies[] = {1000, 500, 1000};
  for (std::size_t i = 0; i < log.size(); ++i) {
    EXPECT_EQ(log[i].frequencyHz, frequencies[i]);
    EXPECT_NEAR(log[i].durationSeconds, 0.1 / pc::kTicksPerSecond, 1e-9);
    if (i > 0) {
      EXPECT_NEAR(log[i].atSeconds - log[i - 1].atSeconds, 1.0, 0.06);
    }
  }
  // It is 12:01:01: the hands of 12:00:58 are gone.
  const pc::Machine& m = run.pc.machine;
  EXPECT_EQ(pixelAt(m, tip(6, 19)), 0);
  EXPECT_EQ(pixelAt(m, tip(348, 19)), 1);
  EXPECT_EQ(pixelAt(m, tip(6, 15)), 0);
  EXPECT_EQ(pixelAt(m, tip(0, 15)), 1);
  EXPECT_EQ(pixelAt(m, tip(0, 10)), 0);
}

TEST(ClockScreen, LaterShowingsPutBackTheFirstDial) {
  ClockRun run("wait:3.5 x", at(23, 59, 58));
  ASSERT_FALSE(run.pc.run([&] { petalys::ClockScreen(run.program); }));
  pc::Machine& m = run.pc.machine;
  // Some seconds later, past midnight, over a cleared screen.
  run.pc.run([&] {
    for (int i = 0; i < 50; ++i) petalys::Pause(run.program);
    m.fillBox(0, 0, 639, 199, 0);
  });
  ASSERT_EQ(m.dateString(), "03-15-2026");
  ASSERT_TRUE(run.pc.run([&] { petalys::ClockScreen(run.program); }));
  // The date of the first showing, the dial whole, and the second hand of then gone.
  EXPECT_EQ(columns(pc::readScreenText(m)[10], 67, 10), "14 03 2026");
  EXPECT_TRUE(blackNear(m, tip(1, 25)));
  EXPECT_EQ(m.point(510, 12), 1);
  const int secondsNow = std::stoi(m.timeString().substr(6, 2));
  ASSERT_GE(secondsNow, 8);
  EXPECT_EQ(pixelAt(m, tip(6 * secondsNow, 19)), 0);
  EXPECT_EQ(pixelAt(m, tip(6, 19)), 1);  // 00:00:01, when the first showing ended

  // The dial is not drawn again: whatever the snapshot holds is what shows.
  m.fillBox(504, 7, 639, 91, 0);
  m.getImage(504, 7, 639, 91, run.program.store.buffer(petalys::Buffer::ClockArea));
  m.fillBox(0, 0, 639, 199, 1);
  ASSERT_TRUE(run.pc.run([&] { petalys::ClockScreen(run.program); }));
  EXPECT_EQ(m.point(510, 12), 0);
  EXPECT_EQ(m.point(503, 12), 1);
}

TEST(ClockScreen, KeyEndingTheClockIsNotPassedOnToTheMenu) {
  TempDir data;
  writeFixturePictures(data.path);
  Lesson s("Space Space F10 wait:1.5 Down", data.path);
  EXPECT_EQ(s.run(), -1);
  EXPECT_TRUE(s.program.clockFaceSaved);
  // GENERALITES still highlighted; the clock is gone with the screen put back.
  EXPECT_EQ(columns(s.inverse()[15], 66, 14), std::string(14, '.'));
  EXPECT_EQ(columns(s.inverse()[16], 66, 14), std::string(14, '#'));
  EXPECT_EQ(columns(s.text()[10], 67, 10), std::string(10, ' '));
}

TEST(Pause, LastsAtLeastPointOneTwoSecondsOnTheClockAcrossMidnightToo) {
  for (const pc::CalendarTime start : {at(9, 0, 0), pc::CalendarTime{2026, 3, 14, 86399.7}}) {
    ClockRun run("", start);
    std::vector<double> lengths;
    run.pc.run([&] {
      run.pc.machine.screenGraphics();
      for (int i = 0; i < 8; ++i) {
        // As in the title and the help ticker, something is drawn between two pauses.
        run.pc.machine.pset(0, 0, i % 2);
        const double t0 = run.pc.machine.programTime();
        petalys::Pause(run.program);
        lengths.push_back(run.pc.machine.programTime() - t0);
      }
    });
    ASSERT_EQ(lengths.size(), 8u) << start.secondsOfDay;
    for (double d : lengths) {
      // Three ticks of the 18.2 Hz clock from a tick's start, a little less from within one.
      EXPECT_GE(d, 0.109) << start.secondsOfDay;
      EXPECT_LE(d, 3 / pc::kTicksPerSecond + 1e-9) << start.secondsOfDay;
    }
  }
}

}  // namespace
