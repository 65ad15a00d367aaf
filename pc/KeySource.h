// A typist for sessions without a person: the machine asks it for keys each time the program
// finds the keyboard buffer empty, and ends the session once it has no more.
#pragma once

#include <vector>

#include "pc/Keyboard.h"

namespace pc {

class KeySource {
 public:
  virtual ~KeySource() = default;
  // The program found the keyboard empty at program time `now`: the keys to type now.
  virtual std::vector<Key> keyboardEmpty(double now) = 0;
  // No key will come any more (asked when the program wants a key: it may wait for the next).
  virtual bool finished() = 0;
};

}  // namespace pc
