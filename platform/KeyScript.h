// A scripted typist for sessions without a person: keys are typed one at a time, each when the
// program finds the keyboard buffer empty, like a person who types only while the program waits.
//
// Tokens, separated by spaces: Up Down Left Right Enter Esc Space F1 F2 F10; wait:S (S seconds
// of program time pass before the next key); any other single character, typed as itself; and
// several keys joined by commas (Enter,Down,Down), typed at once.
#pragma once

#include <string_view>
#include <vector>

#include "platform/Keyboard.h"

namespace pc {

class KeyScript {
 public:
  // Throws std::invalid_argument naming the bad token.
  static KeyScript parse(std::string_view text);

  // The program found the keyboard empty at program time `now`: the keys to type now (none
  // while a wait runs).
  std::vector<Key> keyboardEmpty(double now);
  // Every token has been used.
  bool finished() const { return next_ >= tokens_.size(); }

 private:
  struct Token {
    std::vector<Key> keys;
    double waitSeconds = -1;  // >= 0 for a wait
  };
  std::vector<Token> tokens_;
  std::size_t next_ = 0;
  double waitUntil_ = -1;
};

}  // namespace pc
