/*
 * Converts run-time text between UTF-8 and code page 437, one character at a time, using the
 * header's table and decoder.
 */
#include "pc/Cp437.h"

#include <stdexcept>

namespace pc {

void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    // U+00E9 gives C3 A9: 0xE9 >> 6 is 3, and its low six bits are 0x29.
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string toCp437(std::string_view utf8) {
  std::string out;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const char32_t cp = decodeUtf8(utf8, i);
    const int code = cp437FromUnicode(cp);
    // Malformed UTF-8 decodes to U+FFFD, which has no code either, so it is refused here too.
    if (code < 0) throw std::invalid_argument("character not in code page 437");
    out += static_cast<char>(static_cast<unsigned char>(code));
  }
  return out;
}

std::string toUtf8(std::string_view cp437) {
  std::string out;
  // The cast keeps codes 128-255 from becoming negative indexes where char is signed.
  for (const char c : cp437) appendUtf8(out, kCp437ToUnicode[static_cast<unsigned char>(c)]);
  return out;
}

}  // namespace pc
