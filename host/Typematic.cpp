/*
 * Holds one key and its next repeat time. A new press replaces it, so releasing an older key
 * changes nothing.
 */
#include "host/Typematic.h"

#include <utility>

namespace pc {

void Typematic::press(int id, std::vector<Key> keys, double now) {
  if (keys.empty()) return;
  held_ = Held{id, std::move(keys), now + kDelaySeconds};
}

void Typematic::release(int id) {
  if (held_ && held_->id == id) held_.reset();
}

void Typematic::due(double now, std::vector<Key>& out) {
  if (!held_ || now < held_->next) return;
  out.insert(out.end(), held_->keys.begin(), held_->keys.end());
  // Counting from the planned time, not from now, keeps small delays from adding up.
  held_->next += kIntervalSeconds;
  if (held_->next <= now) held_->next = now + kIntervalSeconds;
}

std::optional<double> Typematic::nextTime() const {
  if (!held_) return std::nullopt;
  return held_->next;
}

}  // namespace pc
