/*
 * Turns program time into a PC time of day by counting ticks from the start date's midnight. The
 * constructor fixes that midnight in program time; ticksAt counts from it without wrapping, and
 * the other readings derive from that count, so they change only on tick boundaries.
 */
#include "pc/PcClock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace pc {

CalendarTime CalendarTime::now() {
  const auto wall = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(wall);
  std::tm local{};
  localtime_r(&t, &local);
  // The broken-down local time has whole seconds only, so the part below a second is added back.
  const double fraction =
      std::chrono::duration<double>(wall.time_since_epoch()).count() - static_cast<double>(t);
  CalendarTime c;
  c.year = local.tm_year + 1900;
  c.month = local.tm_mon + 1;
  c.day = local.tm_mday;
  c.secondsOfDay = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
  return c;
}

PcClock::PcClock(CalendarTime start, double programTimeAtStart)
    : start_(start), origin_(programTimeAtStart - start.secondsOfDay) {}

std::int64_t PcClock::ticksAt(double programTime) const {
  // The small addend keeps a time from nextTickTime, which rounding may leave just under the
  // boundary, from reading as the old tick.
  return static_cast<std::int64_t>(std::floor((programTime - origin_) * kTicksPerSecond + 1e-9));
}

double PcClock::nextTickTime(double programTime) const {
  return origin_ + static_cast<double>(ticksAt(programTime) + 1) / kTicksPerSecond;
}

double PcClock::secondsSinceMidnight(double programTime) const {
  return static_cast<double>(ticksAt(programTime) % kTicksPerDay) / kTicksPerSecond;
}

std::string PcClock::timeString(double programTime) const {
  // The second in which the current tick ends, so that a clock set to a whole second shows it.
  const std::int64_t ticks = ticksAt(programTime) % kTicksPerDay;
  // Second 1 falls in tick 18: 19 * 86400 / 1573040 gives 1, where 18 would give 0. The last
  // modulo turns 86400, from the day's last tick, into 0.
  const std::int64_t seconds = (ticks + 1) * 86400 / kTicksPerDay % 86400;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(seconds / 3600),
                static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
  return text;
}

std::string PcClock::dateString(double programTime) const {
  using namespace std::chrono;
  const auto days = ticksAt(programTime) / kTicksPerDay;
  // Adding to sys_days carries over month ends and leap days.
  const year_month_day date{sys_days{year{start_.year} / month{static_cast<unsigned>(start_.month)} /
                                     day{static_cast<unsigned>(start_.day)}} +
                            std::chrono::days{days}};
  char text[16];
  std::snprintf(text, sizeof text, "%02u-%02u-%04d", static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()), static_cast<int>(date.year()));
  return text;
}

}  // namespace pc
