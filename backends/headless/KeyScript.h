// A scripted typist for sessions without a person: keys are typed one at a time, each when the
// program finds the keyboard buffer empty, like a person who types only while the program waits.
//
// Tokens, separated by white space (spaces, tabs, line ends): Up Down Left Right Enter Esc Space
// F1 F2 F3 F10 in any case; wait:S (S seconds of program time pass before the next key); any other
// single character, typed as itself; and several keys joined by commas (Enter,Down,Down), typed
// at once.
//
// The tokens are read from their text as they are used, so a script of a million keys in a file
// costs no more memory than a short one, and a key from a pipe is typed as soon as it has come.
#pragma once

#include <filesystem>
#include <istream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "pc/KeySource.h"

namespace pc {

// A bad token, or a keys file that cannot be read; the message names the file and line.
struct KeyScriptError : std::invalid_argument {
  using std::invalid_argument::invalid_argument;
};

class KeyScript final : public KeySource {
 public:
  // Throws KeyScriptError naming the bad token.
  static KeyScript parse(std::string_view text);
  // The keys of a file. A regular file is checked whole first (KeyScriptError on a bad token or
  // a file that cannot be read); from a pipe, a bad token is reported when it is reached, by
  // keyboardEmpty.
  static KeyScript openFile(const std::filesystem::path& file);

  // The program found the keyboard empty at program time `now`: the keys to type now (none
  // while a wait runs).
  std::vector<Key> keyboardEmpty(double now) override;
  // Every token has been used. Reads the next token when it is not known yet (from a pipe, waits
  // for it): asked only when the program wants a key.
  bool finished() override;

  // The names of the named keys, for messages: "Up Down ... F10".
  static std::string keyNames();

 private:
  struct Token {
    std::vector<Key> keys;
    double waitSeconds = -1;  // >= 0 for a wait
  };
  KeyScript(std::unique_ptr<std::istream> in, std::string name);
  // Reads the next token into next_ (none at the end); a bad one leaves its message in error_.
  void readNext();
  // readNext, unless the next token has been read already.
  void lookAhead();
  // The next token's text, or false at the end of the text.
  bool nextWord(std::string& word);
  std::string where() const;

  std::unique_ptr<std::istream> in_;
  std::string name_;  // the file's name, empty for a script given as text
  long line_ = 1;
  std::optional<Token> next_;
  bool nextRead_ = false;  // next_ holds the token after the ones used
  std::string error_;
  double waitUntil_ = -1;
};

}  // namespace pc
