#include "toolkit/ClockScreen.h"

#include <string>

namespace petalys {
namespace {

// The clock area in the top right-hand corner, and the dial's centre.
constexpr int kAreaX1 = 504, kAreaY1 = 7, kAreaX2 = 639, kAreaY2 = 91;
constexpr int kCentreX = 570, kCentreY = 40;

constexpr int kSecondHand = 19, kMinuteHand = 15, kHourHand = 10;
constexpr int kMarkRadius = 21, kShortMark = 1, kLongMark = 5;

constexpr double kPauseSeconds = 0.12;
constexpr double kSecondsPerDay = 86400.0;

constexpr double kHighTickHz = 1000, kLowTickHz = 500, kTickLength = 0.1;  // clock ticks

// "hh:mm:ss" fields.
int TimeField(const std::string& time, std::size_t at) {
  return (time[at] - '0') * 10 + (time[at + 1] - '0');
}

// One hand from the centre at a turn angle; the pen comes back to the centre.
void DrawHand(Program& p, int angle, int length) {
  p.pc.draw("TA=a;NU=r;", {{"a", angle}, {"r", length}});
}

void DrawDialMarks(Program& p) {
  // Counter-clockwise from 1 degree past 12 o'clock, every 6 degrees; 61 passes, the last one
  // over the first. Every fifth pass also gets the long mark.
  for (int pass = 0; pass <= 60; ++pass) {
    const int angle = -1 + 6 * pass;
    p.pc.pset(kCentreX, kCentreY, 0);  // the pen, in black, back at the centre
    const int length = pass % 5 == 0 ? kLongMark : kShortMark;
    p.pc.draw("TA=a;BU=r;U=l;", {{"a", angle}, {"r", kMarkRadius}, {"l", length}});
  }
}

void DrawDial(Program& p) {
  p.pc.screenGraphics();
  p.pc.fillBox(kAreaX1, kAreaY1, kAreaX2, kAreaY2, 0);
  const std::string date = DialDate(p.pc.dateString());
  p.pc.box(505, 77, 638, 90, 1);
  p.pc.box(506, 77, 637, 90, 1);
  p.pc.printAt(11, 67, date);
  const auto snapshot = p.store.buffer(Buffer::ClockArea);
  if (p.clockFaceSaved) {
    // The dial of the first showing, its date included, covers what was just drawn.
    p.pc.putImage(kAreaX1, kAreaY1, snapshot, pc::PutMode::Stored);
    return;
  }
  p.pc.getImage(kAreaX1, kAreaY1, kAreaX2, kAreaY2, snapshot);
  p.pc.putImage(kAreaX1, kAreaY1, snapshot, pc::PutMode::Inverted);
  DrawDialMarks(p);
  p.pc.getImage(kAreaX1, kAreaY1, kAreaX2, kAreaY2, snapshot);
  p.clockFaceSaved = true;
}

// Erases the hands where they were (in white) and draws them at the time now (in black).
void UpdateHands(Program& p, HandAngles& hands, const std::string& secondString) {
  p.pc.pset(kCentreX, kCentreY, 1);
  DrawHand(p, hands.second, kSecondHand);
  if (secondString == "00") {
    DrawHand(p, hands.hour, kHourHand);
    DrawHand(p, hands.minute, kMinuteHand);
  }
  const std::string time = p.pc.timeString();
  hands = ClockHandAngles(TimeField(time, 0), TimeField(time, 3), TimeField(secondString, 0));
  p.pc.pset(kCentreX, kCentreY, 0);
  DrawHand(p, hands.minute, kMinuteHand);
  DrawHand(p, hands.hour, kHourHand);
  DrawHand(p, hands.second, kSecondHand);
}

}  // namespace

std::string DialDate(std::string_view dateString) {
  return std::string(dateString.substr(3, 2)) + " " + std::string(dateString.substr(0, 2)) + " " +
         std::string(dateString.substr(6, 4));
}

void ClockScreen(Program& p) {
  DrawDial(p);
  HandAngles hands{0, 0, 0};
  bool high = false;
  for (;;) {
    const std::string secondString = p.pc.timeString().substr(6, 2);
    UpdateHands(p, hands, secondString);
    for (;;) {
      if (p.pc.inkey()) return;
      if (p.pc.timeString().substr(6, 2) != secondString) break;
    }
    high = !high;
    p.pc.sound(high ? kHighTickHz : kLowTickHz, kTickLength);
  }
}

void Pause(Program& p) {
  const double start = p.pc.timer();
  for (;;) {
    double now = p.pc.timer();
    if (now < start) now += kSecondsPerDay;  // the clock passed midnight and began again at 0
    if (now >= start + kPauseSeconds) return;
  }
}

}  // namespace petalys
