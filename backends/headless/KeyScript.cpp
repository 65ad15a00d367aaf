/*
 * Reads a text of key tokens and hands the keys over one token at a time, whenever the keyboard is
 * found empty. keyboardEmpty and finished both go through lookAhead, which keeps at most one
 * unread token in next_. A bad token is not thrown where it is read: its message waits in error_
 * until the constructor or keyboardEmpty throws it. A text that can be rewound is read through
 * once for errors and then again for use.
 */
#include "backends/headless/KeyScript.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <utility>

#include "pc/Cp437.h"

namespace pc {
namespace {

// keyNames lists the keys in this order. The array's size must grow with a new entry.
constexpr std::array<std::pair<std::string_view, Key>, 11> kNamedKeys = {{
    {"Up", keys::kUp},
    {"Down", keys::kDown},
    {"Left", keys::kLeft},
    {"Right", keys::kRight},
    {"Enter", keys::kEnter},
    {"Esc", keys::kEsc},
    {"Space", keys::kSpace},
    {"F1", keys::kF1},
    {"F2", keys::kF2},
    {"F3", keys::kF3},
    {"F10", keys::kF10},
}};

// A token longer than this is refused, so that a file without separators cannot fill memory.
constexpr std::size_t kLongestToken = 64 * 1024;

bool sameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Only ASCII letters are folded, whatever the locale; other bytes must match exactly.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// A token as a message shows it: printable characters as they are, any other byte (a control
// character, a NUL, invalid UTF-8) as \xNN, so the terminal shows the whole message, unchanged.
std::string shown(std::string_view token) {
  std::string out;
  for (std::size_t i = 0; i < token.size();) {
    const std::size_t from = i;
    const char32_t cp = decodeUtf8(token, i);
    std::string again;
    // Encoding the character again shows whether it really stands for these bytes: if the decoder
    // put another character in place of bad input, the two differ and the bytes are shown in hex.
    appendUtf8(again, cp);
    const std::string_view bytes = token.substr(from, i - from);
    // Leaves out DEL, the controls 0x80 to 0x9F and the surrogates: U+0085 is shown as \xc2\x85.
    const bool printable = (cp >= 0x20 && cp < 0x7F) || (cp >= 0xA0 && !(cp >= 0xD800 && cp < 0xE000) && cp <= 0x10FFFF);
    if (printable && again == bytes) {
      out += bytes;
      continue;
    }
    for (const char c : bytes) {
      static constexpr char kHex[] = "0123456789abcdef";
      const auto b = static_cast<unsigned char>(c);
      out += "\\x";
      out += kHex[b >> 4];
      out += kHex[b & 15];
    }
  }
  return out;
}

bool isSeparator(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

Key parseKey(std::string_view token) {
  // Names come before single characters and ignore case, while a single character keeps its own:
  // "A" and "a" are different keys.
  for (const auto& [name, key] : kNamedKeys) {
    if (sameLetters(token, name)) return key;
  }
  std::size_t i = 0;
  const char32_t cp = decodeUtf8(token, i);
  // One character must fill the whole token: the two bytes of "é" pass, "ab" stops after one and
  // is refused. The token is never empty here, as readNext refuses empty parts.
  if (i != token.size()) {
    throw KeyScriptError("unknown key '" + shown(token) + "' (keys: " + KeyScript::keyNames() +
                         ", wait:S, or a single character)");
  }
  const int code = cp437FromUnicode(cp);
  if (code <= 0) throw KeyScriptError("key '" + shown(token) + "' cannot be typed");
  return Key::character(static_cast<std::uint8_t>(code));
}

double parseWait(std::string_view token) {
  // Cuts off "wait:", which the caller has already matched.
  const std::string number(token.substr(5));
  std::size_t used = 0;
  double seconds = -1;
  try {
    seconds = std::stod(number, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  // Trailing text is refused: "1.5s" uses 3 of 4 characters. The negated comparison also catches
  // NaN, and a negative number must not pass because waitSeconds below 0 marks a token of keys.
  // Zero is allowed.
  if (used != number.size() || number.empty() || !(seconds >= 0) || !std::isfinite(seconds)) {
    throw KeyScriptError("bad wait '" + shown(token) + "'");
  }
  return seconds;
}

}  // namespace

std::string KeyScript::keyNames() {
  std::string names;
  for (const auto& named : kNamedKeys) {
    if (!names.empty()) names += ' ';
    names += named.first;
  }
  return names;
}

KeyScript::KeyScript(std::unique_ptr<std::istream> in, std::string name)
    : in_(std::move(in)), name_(std::move(name)) {
  // A text that can be read twice is checked whole first, so a bad token is reported before the
  // session starts.
  const std::istream::pos_type start = in_->tellg();
  if (start != std::istream::pos_type(-1)) {
    do {
      readNext();
      if (!error_.empty()) throw KeyScriptError(error_);
    } while (next_);
    // The check called readNext directly, so nextRead_ is still false and the first lookAhead
    // reads from the start again; line_ goes back to 1 to keep later messages right.
    in_->clear();
    in_->seekg(start);
    line_ = 1;
  }
}

KeyScript KeyScript::parse(std::string_view text) {
  return KeyScript(std::make_unique<std::istringstream>(std::string(text)), "");
}

KeyScript KeyScript::openFile(const std::filesystem::path& file) {
  const std::string shown = file.string();
  std::error_code ec;
  // Opening a folder as a stream can succeed on some systems, so it is tested first. With ec, a
  // missing file gives false instead of throwing, and the open below reports it.
  if (std::filesystem::is_directory(file, ec)) {
    throw KeyScriptError("cannot read keys file " + shown + ": it is a folder");
  }
  auto in = std::make_unique<std::ifstream>(file, std::ios::binary);
  if (!*in) throw KeyScriptError("cannot read keys file " + shown + ": " + std::strerror(errno));
  // A pipe cannot be read twice (it does not tell its position): it is read once, as it comes.
  return KeyScript(std::move(in), shown);
}

std::string KeyScript::where() const {
  return name_.empty() ? std::string() : name_ + ":" + std::to_string(line_) + ": ";
}

bool KeyScript::nextWord(std::string& word) {
  word.clear();
  std::streambuf& buf = *in_->rdbuf();
  int c = buf.sgetc();
  while (c != std::char_traits<char>::eof() && isSeparator(c)) {
    if (c == '\n') ++line_;
    c = buf.snextc();
  }
  // The separator that ends a word is left in the stream. A line feed there is counted by the next
  // call, so line_ still names this word's line if it proves bad.
  while (c != std::char_traits<char>::eof() && !isSeparator(c)) {
    if (word.size() >= kLongestToken) {
      throw KeyScriptError("a token longer than " + std::to_string(kLongestToken) + " bytes");
    }
    word.push_back(static_cast<char>(c));
    c = buf.snextc();
  }
  return !word.empty();
}

void KeyScript::readNext() {
  // Afterwards next_ holds a token, or it is empty with a message in error_, or both are empty at
  // the end of the text.
  next_.reset();
  std::string word;
  try {
    if (!nextWord(word)) return;
    Token t;
    if (word.starts_with("wait:")) {
      t.waitSeconds = parseWait(word);
    } else if (word == ",") {
      // A lone comma is the key itself; splitting it would give two empty parts.
      t.keys.push_back(Key::character(','));
    } else {
      const std::string_view token = word;
      std::size_t from = 0;
      for (;;) {
        // "Enter,Down,Down" becomes one token of three keys. "Up," leaves an empty part after the
        // comma and is refused.
        const std::size_t comma = token.find(',', from);
        const std::string_view part =
            token.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from);
        if (part.empty()) throw KeyScriptError("empty key in '" + shown(word) + "'");
        t.keys.push_back(parseKey(part));
        if (comma == std::string_view::npos) break;
        from = comma + 1;
      }
    }
    // Set only once every part has parsed, so a bad part types none of its token's keys.
    next_ = std::move(t);
  } catch (const KeyScriptError& e) {
    error_ = where() + e.what();
  }
}

void KeyScript::lookAhead() {
  // An empty next_ can also mean the end or an error, so a separate flag records that the read was
  // done.
  if (nextRead_) return;
  readNext();
  nextRead_ = true;
}

bool KeyScript::finished() {
  lookAhead();
  // A pending error does not count as finished: keyboardEmpty has yet to throw it.
  return !next_ && error_.empty();
}

std::vector<Key> KeyScript::keyboardEmpty(double now) {
  for (;;) {
    lookAhead();
    if (!next_) {
      if (!error_.empty()) throw KeyScriptError(error_);
      return {};
    }
    // The token after a key is read only when the program wants it: from a pipe, the key is
    // typed as soon as its own line has come.
    if (next_->waitSeconds < 0) {
      std::vector<Key> keys = std::move(next_->keys);
      next_.reset();
      nextRead_ = false;
      return keys;
    }
    // The deadline is fixed on the first call that meets the wait, so later calls do not push it
    // back: wait:2 met at 10.0 ends at 12.0.
    if (waitUntil_ < 0) waitUntil_ = now + next_->waitSeconds;
    // The small margin lets a clock that rounding left just short of the deadline count as there.
    if (now + 1e-9 < waitUntil_) return {};
    // The loop goes on to the following token in the same call, so a key after the wait is typed
    // at once, and a second wait starts from this `now`.
    waitUntil_ = -1;
    next_.reset();
    nextRead_ = false;
  }
}

}  // namespace pc
