// The PC's time of day: a tick counter at 1,573,040 ticks a day (about 18.2 a second) since
// midnight, from which the seconds since midnight, the time and the date are read.
#pragma once

#include <cstdint>
#include <string>

namespace pc {

inline constexpr std::int64_t kTicksPerDay = 1573040;
inline constexpr double kTicksPerSecond = static_cast<double>(kTicksPerDay) / 86400.0;

struct CalendarTime {
  int year = 2000;
  int month = 1;
  int day = 1;
  double secondsOfDay = 0;  // 0 <= s < 86400
  static CalendarTime now();  // the computer's local date and time
};

class PcClock {
 public:
  // `start` is the date and time of day at program time `programTimeAtStart`.
  PcClock(CalendarTime start, double programTimeAtStart);

  // Ticks since midnight of the start date (not wrapped at midnight).
  std::int64_t ticksAt(double programTime) const;
  // Program time at which the tick after the one current at programTime begins.
  double nextTickTime(double programTime) const;

  double secondsSinceMidnight(double programTime) const;  // whole ticks, wrapped at midnight
  std::string timeString(double programTime) const;       // "hh:mm:ss"
  std::string dateString(double programTime) const;       // "mm-dd-yyyy"

 private:
  CalendarTime start_;
  double origin_;  // program time of the start date's midnight
};

}  // namespace pc
