// The PC keyboard: key codes and the BIOS type-ahead buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

namespace pc {

// A PC key code: a character, or (ascii 0) an extended key given by its scan code.
struct Key {
  std::uint8_t ascii = 0;
  std::uint8_t scan = 0;

  static constexpr Key character(std::uint8_t c, std::uint8_t scanCode = 0) { return {c, scanCode}; }
  static constexpr Key extended(std::uint8_t scanCode) { return {0, scanCode}; }
  constexpr bool isExtended() const { return ascii == 0; }
  // The last character of the key's code: the character, or an extended key's scan code.
  constexpr std::uint8_t lastChar() const { return ascii != 0 ? ascii : scan; }
  friend constexpr bool operator==(const Key&, const Key&) = default;
};

namespace keys {
inline constexpr Key kEnter = Key::character(13, 28);
inline constexpr Key kEsc = Key::character(27, 1);
inline constexpr Key kSpace = Key::character(32, 57);
inline constexpr Key kUp = Key::extended(72);
inline constexpr Key kDown = Key::extended(80);
inline constexpr Key kLeft = Key::extended(75);
inline constexpr Key kRight = Key::extended(77);
inline constexpr Key kF1 = Key::extended(59);
inline constexpr Key kF2 = Key::extended(60);
inline constexpr Key kF3 = Key::extended(61);
inline constexpr Key kF10 = Key::extended(68);
}  // namespace keys

// The BIOS type-ahead buffer: 15 keys; a key typed into a full buffer is lost.
class KeyboardBuffer {
 public:
  static constexpr std::size_t kCapacity = 15;
  bool push(Key key);
  std::optional<Key> pop();
  bool empty() const { return keys_.empty(); }
  std::size_t size() const { return keys_.size(); }
  void clear() { keys_.clear(); }

 private:
  std::deque<Key> keys_;
};

}  // namespace pc
