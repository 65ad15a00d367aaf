// fontc: compiles the readable glyph source (pc/font/glyphs.txt) into FontTable.cpp.
//
//   fontc glyphs.txt FontTable.cpp
//
// The source holds, for each code 0..255 in order, a header line "== 0xNN <label>" and then
// 8 rows of 8 pixels, '#' set and '.' clear, top row first. Lines starting with ';' are
// comments and blank lines are ignored, both only between glyphs. The label is the character
// in UTF-8 or a short name; a single character must be the one code page 437 shows at that code.
// Any fault is reported with its line number and the exit status is 1; nothing is written then.

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "../pc/Cp437.h"

namespace {

struct Fault {
  int line;
  std::string message;
};

struct Glyph {
  std::array<std::uint8_t, 8> rows{};
  std::string label;
  int line = 0;
};

std::string hex2(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", value);
  return text;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "== 0xNN label": the code, and the label after one space.
std::optional<int> headerCode(std::string_view line, std::string& label) {
  if (line.size() < 7 || line.substr(0, 5) != "== 0x") return std::nullopt;
  const int hi = hexDigit(line[5]);
  const int lo = hexDigit(line[6]);
  if (hi < 0 || lo < 0) return std::nullopt;
  if (line.size() > 7 && line[7] != ' ') return std::nullopt;
  label = line.size() > 8 ? std::string(line.substr(8)) : std::string();
  return hi * 16 + lo;
}

// A label of exactly one character must name the character shown at that code.
std::optional<std::string> checkLabel(int code, const std::string& label) {
  if (label.empty()) return "glyph " + hex2(code) + " has no label";
  std::size_t i = 0;
  const char32_t cp = pc::decodeUtf8(label, i);
  if (i != label.size()) return std::nullopt;  // a name, not a single character
  if (cp == U'\uFFFD') return "label of glyph " + hex2(code) + " is not valid UTF-8";
  if (cp != pc::kCp437ToUnicode[static_cast<std::size_t>(code)]) {
    return "label of glyph " + hex2(code) + " is not the character code page 437 shows there";
  }
  return std::nullopt;
}

std::vector<Glyph> parse(std::istream& in, std::vector<Fault>& faults) {
  std::vector<Glyph> glyphs;
  glyphs.reserve(256);
  std::string text;
  int lineNo = 0;
  int rowsLeft = 0;  // rows still expected for the glyph being read
  Glyph repeated;    // where the rows of a repeated code go: checked, then dropped
  Glyph* target = nullptr;
  int code = -1;     // the code being read
  const auto fault = [&](std::string message) { faults.push_back({lineNo, std::move(message)}); };

  while (std::getline(in, text)) {
    ++lineNo;
    if (!text.empty() && text.back() == '\r') text.pop_back();

    if (rowsLeft > 0) {
      const std::string glyphName = "glyph " + hex2(code);
      const int row = 8 - rowsLeft;
      if (text.rfind("==", 0) == 0) {
        // The next header came early: report the short glyph and read the header as usual.
        fault(glyphName + " ends after " + std::to_string(row) + " rows, not 8");
        rowsLeft = 0;
      } else if (!text.empty() && text[0] == ';') {
        fault("comment inside " + glyphName + " (comments go between glyphs)");
        continue;
      } else {
        --rowsLeft;
        if (text.size() != 8) {
          fault("row " + std::to_string(row) + " of " + glyphName + " has " + std::to_string(text.size()) +
                " characters, not 8");
          continue;
        }
        std::uint8_t bits = 0;
        for (std::size_t x = 0; x < 8; ++x) {
          if (text[x] == '#') {
            bits = static_cast<std::uint8_t>(bits | (0x80u >> x));
          } else if (text[x] != '.') {
            fault("bad character '" + std::string(1, text[x]) + "' in column " + std::to_string(x + 1) +
                  " (only '#' and '.' draw pixels)");
          }
        }
        target->rows[static_cast<std::size_t>(row)] = bits;
        continue;
      }
    }

    if (text.empty() || text[0] == ';') continue;

    std::string label;
    const std::optional<int> header = headerCode(text, label);
    if (!header) {
      fault("expected a glyph header '== 0xNN <character>'");
      continue;
    }
    const int expected = static_cast<int>(glyphs.size());
    if (*header < expected) {
      fault("code " + hex2(*header) + " repeated (first at line " +
            std::to_string(glyphs[static_cast<std::size_t>(*header)].line) + ")");
      code = *header;
      target = &repeated;
      rowsLeft = 8;
      continue;
    }
    if (*header > expected) {
      fault("code " + hex2(expected) + (*header == expected + 1 ? " is" : " and following are") +
            " missing before " + hex2(*header));
      return glyphs;
    }
    if (auto bad = checkLabel(*header, label)) fault(*bad);
    code = *header;
    glyphs.push_back({{}, label, lineNo});
    target = &glyphs.back();
    rowsLeft = 8;
  }
  if (rowsLeft > 0) {
    fault("glyph " + hex2(code) + " ends after " + std::to_string(8 - rowsLeft) + " rows, not 8");
  }
  if (glyphs.size() < 256) {
    fault("code " + hex2(static_cast<int>(glyphs.size())) + " and following are missing at the end");
  }
  return glyphs;
}

// The label as a comment: quoted, so that a backslash cannot continue the line.
std::string comment(const Glyph& g, int code) {
  return "// " + hex2(code) + " '" + g.label + "'";
}

std::string generate(const std::vector<Glyph>& glyphs) {
  std::ostringstream out;
  out << "// Generated by fontc from pc/font/glyphs.txt; edit that file, not this one.\n"
         "#include \"pc/Font.h\"\n\n"
         "namespace pc {\n\n"
         "const std::array<Glyph, 256> kFontTable = {{\n";
  for (int code = 0; code < 256; ++code) {
    const Glyph& g = glyphs[static_cast<std::size_t>(code)];
    out << "    {{";
    for (std::size_t r = 0; r < 8; ++r) out << (r ? ", " : "") << hex2(g.rows[r]);
    out << "}},  " << comment(g, code) << "\n";
  }
  out << "}};\n\n}  // namespace pc\n";
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: fontc glyphs.txt FontTable.cpp\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << "fontc: cannot read " << argv[1] << "\n";
    return 1;
  }
  std::vector<Fault> faults;
  const std::vector<Glyph> glyphs = parse(in, faults);
  if (!faults.empty()) {
    for (const Fault& f : faults) std::cerr << argv[1] << ":" << f.line << ": " << f.message << "\n";
    return 1;
  }
  const std::string table = generate(glyphs);
  const std::string temporary = std::string(argv[2]) + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << table;
    if (!out.flush()) {
      std::cerr << "fontc: cannot write " << temporary << "\n";
      return 1;
    }
  }
  if (std::rename(temporary.c_str(), argv[2]) != 0) {
    std::cerr << "fontc: cannot replace " << argv[2] << "\n";
    std::remove(temporary.c_str());
    return 1;
  }
  return 0;
}
