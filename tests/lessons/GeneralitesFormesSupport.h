// Shared by the GENERALITES and FORMES tests: whole-program sessions on fixture pictures, read
// back as pixels, text, inverse map, files read and tones, and the fixture pictures decoded so
// that where a picture was put can be checked pixel for pixel.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "pc/Cp437.h"
#include "tests/support/TestSession.h"

namespace genformes_test {

using namespace testing_support;

// The general page is up; one more key brings the plant-type sub-menu.
inline const std::string kToGeneralPage = keysTo("generalites-page");
inline const std::string kToPlantTypes = keysTo("generalites-monoiques");
inline const std::string kToFormes = keysTo("formes-page");

// A fixture picture file decoded: pixel(x, y) is the colour it puts at its corner + (x, y).
struct Picture {
  int width, height;
  std::vector<unsigned char> file;
  Picture(int w, int h) : width(w), height(h), file(fixturePicture(w, h)) {}
  int pixel(int x, int y) const {
    const std::size_t rowBytes = static_cast<std::size_t>(width + 7) / 8;
    const unsigned char byte = file[11 + static_cast<std::size_t>(y) * rowBytes + static_cast<std::size_t>(x) / 8];
    return (byte >> (7 - x % 8)) & 1;
  }
};

// Distinct sizes, so that each drawing shows which it is and where it went; the flower is large
// enough for the Polygames panel to show the order its three drawings are put in.
inline const Picture kCoufle(120, 80), kFlemal(50, 24), kFlefem(36, 40), kDefault(60, 30);

struct FixtureFolder {
  FixtureFolder() {
    writeFixturePictures(dir.path);
    writeFile(dir.path / "coufle.des", kCoufle.file);
    writeFile(dir.path / "flemal.des", kFlemal.file);
    writeFile(dir.path / "flefem.des", kFlefem.file);
  }
  void restore(const std::string& name) const {
    if (name == "flemal.des") return writeFile(dir.path / name, kFlemal.file);
    if (name == "flefem.des") return writeFile(dir.path / name, kFlefem.file);
    if (name == "coufle.des") return writeFile(dir.path / name, kCoufle.file);
    writeFile(dir.path / name, kDefault.file);
  }
  TempDir dir;
};

// "" when the picture shows at (x, y), as stored or inverted, else the first wrong pixel.
inline std::string pictureMismatch(const Shot& shot, const Picture& picture, int x, int y, bool inverted = false) {
  for (int py = 0; py < picture.height; ++py) {
    for (int px = 0; px < picture.width; ++px) {
      const int want = picture.pixel(px, py) ^ (inverted ? 1 : 0);
      if (shot.pixel(x + px, y + py) != want) {
        return std::string("(") + std::to_string(x + px) + "," + std::to_string(y + py) + ") should be " + std::to_string(want);
      }
    }
  }
  return "";
}

}  // namespace genformes_test
