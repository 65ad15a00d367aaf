// Shared by the tests of the FLEURS menu, the constitution screen with its cards and the
// particular constitutions: whole-program sessions on fixture pictures, read back as pixels,
// text, inverse map, files read and tones.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "program/PictureStore.h"
#include "lessons/PointerLines.h"
#include "pc/ScreenReader.h"
#include "tests/support/TestSession.h"

namespace fleurs_test {

using namespace testing_support;

inline const std::string kToFleurs = keysTo("fleurs-menu");
inline const std::string kToConstitution = keysTo("fleurs-constitution");
inline const std::string kToParticular = keysTo("fleurs-particulieres");

// `key` typed n times, space-separated ("" for none).
inline std::string repeat(const std::string& key, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += (out.empty() ? "" : " ") + key;
  return out;
}

// A picture file of w x h pixels: white on its first `whiteRows` rows, black below.
inline std::vector<unsigned char> platePicture(int width, int height, int whiteRows) {
  const int rowBytes = (width + 7) / 8;
  const std::size_t body = 4 + static_cast<std::size_t>(rowBytes) * static_cast<std::size_t>(height);
  std::vector<unsigned char> file = {0xFD, 0, 0, 0, 0, static_cast<unsigned char>(body),
                                     static_cast<unsigned char>(body >> 8),
                                     static_cast<unsigned char>(width), static_cast<unsigned char>(width >> 8),
                                     static_cast<unsigned char>(height), static_cast<unsigned char>(height >> 8)};
  for (int y = 0; y < height; ++y) {
    for (int b = 0; b < rowBytes; ++b) file.push_back(y < whiteRows ? 0xFF : 0x00);
  }
  return file;
}

// Framed: the small framed fixtures of every picture, black inside, so that white lines drawn
// over them show. Plates: the same, but the constitution's pictures and the plant pictures are
// white plates as large as their screens allow, so that black lines drawn over them show; the
// flower of the constitution screen is white only down to y = 99, so that the white pointer
// segments below show too.
enum class Pictures { Framed, Plates };

struct PictureFolder {
  explicit PictureFolder(Pictures kind) {
    writeFixturePictures(dir.path);
    if (kind == Pictures::Plates) {
      writeFile(dir.path / "coupe2.des", platePicture(271, 127, 75));
      writeFile(dir.path / "pisti2.des", platePicture(133, 124, 124));
      writeFile(dir.path / "calic2.des", platePicture(90, 122, 122));
      writeFile(dir.path / "eglant.des", platePicture(542, 118, 118));
      writeFile(dir.path / "fraise.des", platePicture(622, 158, 158));
      writeFile(dir.path / "pommie.des", platePicture(502, 150, 150));
      writeFile(dir.path / "cerise.des", platePicture(542, 139, 139));
    }
  }
  TempDir dir;
};

// What a session left: the screen, its text read back, the files read and the tones heard.
// The text of `count` cells from (row, column), in UTF-8.
inline std::string cells(const Shot& shot, int row, int column, int count) {
  return columns(shot.text[static_cast<std::size_t>(row - 1)], column, count);
}
inline std::string inverseCells(const Shot& shot, int row, int column, int count) {
  return columns(shot.inverse[static_cast<std::size_t>(row - 1)], column, count);
}
// Checks that every pixel of the lines, drawn in order, has its line's colour; `only` picks
// the white or black ones (-1: both). Returns the first wrong pixel, or "".
inline std::string wrongLinePixel(const Shot& shot, std::span<const petalys::Segment> lines, int only = -1) {
  std::vector<int> expected(shot.pixels.size(), -1);
  for (const petalys::Segment& s : lines) {
    pc::forEachLinePixel(s.x1, s.y1, s.x2, s.y2, [&](int x, int y) {
      expected[static_cast<std::size_t>(y) * pc::kScreenWidth + x] = s.colour;
    });
  }
  for (std::size_t i = 0; i < expected.size(); ++i) {
    if (expected[i] < 0 || (only >= 0 && expected[i] != only)) continue;
    if (shot.pixels[i] != expected[i]) {
      return std::string("(") + std::to_string(i % pc::kScreenWidth) + "," + std::to_string(i / pc::kScreenWidth) +
             ") should be " + std::to_string(expected[i]);
    }
  }
  return "";
}

}  // namespace fleurs_test
