/*
 * Turns a line of text into a list of tokens, then hands their keys out as the program asks for
 * them. parse checks the whole text first, so a bad script throws before a key is typed.
 * keyboardEmpty then walks the tokens through next_, which only moves forward, and keeps a running
 * wait in waitUntil_ between calls.
 */
#include "platform/KeyScript.h"

#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/Cp437.h"

namespace pc {
namespace {

constexpr std::array<std::pair<std::string_view, Key>, 10> kNamedKeys = {{
    {"Up", keys::kUp},
    {"Down", keys::kDown},
    {"Left", keys::kLeft},
    {"Right", keys::kRight},
    {"Enter", keys::kEnter},
    {"Esc", keys::kEsc},
    {"Space", keys::kSpace},
    {"F1", keys::kF1},
    {"F2", keys::kF2},
    {"F10", keys::kF10},
}};

Key parseKey(std::string_view token) {
  for (const auto& [name, key] : kNamedKeys) {
    if (token == name) return key;
  }
  std::size_t i = 0;
  const char32_t cp = decodeUtf8(token, i);
  // Names match case exactly: "up" is no name, decodes as 'u' and leaves i at 1 of 2, so it is
  // refused here.
  if (i != token.size()) throw std::invalid_argument("unknown key '" + std::string(token) + "'");
  const int code = cp437FromUnicode(cp);
  if (code <= 0) throw std::invalid_argument("key '" + std::string(token) + "' cannot be typed");
  return Key::character(static_cast<std::uint8_t>(code));
}

}  // namespace

KeyScript KeyScript::parse(std::string_view text) {
  KeyScript script;
  std::size_t pos = 0;
  while (pos < text.size()) {
    if (text[pos] == ' ') {
      ++pos;
      continue;
    }
    std::size_t end = text.find(' ', pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view token = text.substr(pos, end - pos);
    pos = end;
    Token t;
    if (token.starts_with("wait:")) {
      const std::string number(token.substr(5));
      std::size_t used = 0;
      double seconds = -1;
      try {
        seconds = std::stod(number, &used);
      } catch (const std::exception&) {
        used = 0;
      }
      // The number must fill the token: "1.5s" stops at 3 of 4 characters. The negated comparison
      // also refuses NaN, which stod accepts.
      if (used != number.size() || number.empty() || !(seconds >= 0) || !std::isfinite(seconds)) {
        throw std::invalid_argument("bad wait '" + std::string(token) + "'");
      }
      t.waitSeconds = seconds;
    } else if (token == ",") {
      // Taken before the splitting below, which would see a lone comma as empty keys and throw.
      t.keys.push_back(Key::character(','));
    } else {
      std::size_t from = 0;
      for (;;) {
        const std::size_t comma = token.find(',', from);
        const std::string_view part = token.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from);
        if (part.empty()) throw std::invalid_argument("empty key in '" + std::string(token) + "'");
        t.keys.push_back(parseKey(part));
        if (comma == std::string_view::npos) break;
        from = comma + 1;
      }
    }
    script.tokens_.push_back(std::move(t));
  }
  return script;
}

std::vector<Key> KeyScript::keyboardEmpty(double now) {
  while (next_ < tokens_.size()) {
    const Token& t = tokens_[next_];
    if (t.waitSeconds < 0) {
      ++next_;
      return t.keys;
    }
    // A wait starts at the first call that reaches it, not when the previous keys were typed; a
    // negative waitUntil_ means none is running.
    if (waitUntil_ < 0) waitUntil_ = now + t.waitSeconds;
    // The small margin lets a clock that rounds just short of the deadline end the wait.
    if (now + 1e-9 < waitUntil_) return {};
    waitUntil_ = -1;
    ++next_;
  }
  return {};
}

}  // namespace pc
