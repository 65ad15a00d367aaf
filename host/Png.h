// Writing and reading palette PNG images (screenshots, previews, the font sheet).
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "pc/IndexedImage.h"

namespace pc {

// Writes the image into `file` (`name` for messages); throws OutputError (host/AtomicFile.h),
// naming the file and the reason, when it cannot.
void writePng(std::FILE* file, const IndexedImage& image, const std::string& name);
// Writes the image to `path`, complete or not at all (host/AtomicFile.h); throws OutputError.
void writePng(const std::string& path, const IndexedImage& image);

// Reads any PNG as 0xRRGGBB pixels (for tests and checks); throws std::runtime_error.
struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};
RgbImage readPng(const std::string& path);

}  // namespace pc
