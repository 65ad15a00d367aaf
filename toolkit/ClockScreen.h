// The analog clock of F10, and the 0.12 s pause that times the title and the help ticker.
#pragma once

#include <string>
#include <string_view>

#include "program/Program.h"

namespace petalys {

// The three hands as counter-clockwise turn angles in degrees (360 less the clockwise angle
// from 12 o'clock), as the turtle's TA takes them. The hour angle can fall to -360.
struct HandAngles {
  int hour;
  int minute;
  int second;
  friend constexpr bool operator==(const HandAngles&, const HandAngles&) = default;
};

// Hand angles for h:m:s (h 0-23). The hour hand moves half a degree a minute; a half degree is
// rounded to the even neighbour.
constexpr HandAngles ClockHandAngles(int h, int m, int s) {
  // 360 - (60h + m) / 2, kept in halves so that the rounding is exact.
  const int halves = 720 - (60 * h + m);
  int hour = halves / 2;
  if (halves % 2 != 0) {
    const int below = (halves - 1) / 2;  // exact: halves - 1 is even
    hour = below % 2 == 0 ? below : below + 1;
  }
  return {hour, 360 - 6 * m, 360 - 6 * s};
}

// "mm-dd-yyyy" -> "dd mm yyyy", the date shown under the dial.
std::string DialDate(std::string_view dateString);

void ClockScreen(Program& p);
void Pause(Program& p);

}  // namespace petalys
