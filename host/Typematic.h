// The PC keyboard's own key repeat: a held key types again after half a second, then about
// eleven times a second. The desktop's repeat (whatever the user set) is ignored in its favour,
// so the lesson feels as it did. Only the key pressed last repeats, as on the PC.
#pragma once

#include <optional>
#include <vector>

#include "pc/Keyboard.h"

namespace pc {

class Typematic {
 public:
  static constexpr double kDelaySeconds = 0.5;
  static constexpr double kIntervalSeconds = 1.0 / 10.9;

  // Key `id` (a physical key) went down at `now` and typed `keys`; they repeat while it is held.
  void press(int id, std::vector<Key> keys, double now);
  void release(int id);
  // Focus lost: nothing is held any more.
  void releaseAll() { held_.reset(); }
  // Appends the repeats due by `now`. A late call gives one repeat, not a burst.
  void due(double now, std::vector<Key>& out);
  // When the next repeat is due, if a key is held.
  std::optional<double> nextTime() const;

 private:
  struct Held {
    int id = 0;
    std::vector<Key> keys;
    double next = 0;
  };
  std::optional<Held> held_;
};

}  // namespace pc
