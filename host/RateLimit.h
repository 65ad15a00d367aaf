// At most once an interval: how often a busy program's calls look for the user's events. The
// program calls in at every step, thousands of times a second while it draws; nothing can have
// arrived in between that is worth asking the window system or the page for each time.
#pragma once

#include <limits>

namespace pc {

class RateLimit {
 public:
  explicit constexpr RateLimit(double intervalSeconds) : interval_(intervalSeconds) {}
  // True, and counted as a look, when the interval has passed since the last look.
  bool due(double now) {
    if (now - last_ < interval_) return false;
    last_ = now;
    return true;
  }
  // A look taken anyway (at a wait, say): the next is due an interval later.
  void looked(double now) { last_ = now; }

 private:
  double interval_;
  double last_ = -std::numeric_limits<double>::infinity();
};

}  // namespace pc
