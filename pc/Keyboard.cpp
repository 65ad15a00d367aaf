/*
 * Keeps typed keys in arrival order and refuses a key once fifteen are already waiting.
 */
#include "pc/Keyboard.h"

namespace pc {

bool KeyboardBuffer::push(Key key) {
  if (keys_.size() >= kCapacity) return false;
  keys_.push_back(key);
  return true;
}

std::optional<Key> KeyboardBuffer::pop() {
  if (keys_.empty()) return std::nullopt;
  const Key key = keys_.front();
  keys_.pop_front();
  return key;
}

}  // namespace pc
