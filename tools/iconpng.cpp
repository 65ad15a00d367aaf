// iconpng: draws the program's icon (host/Icon.h) as an RGBA PNG of the given size, for
// the desktop's menus beside the SVG.
//   iconpng SIZE OUT.png
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/Icon.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: iconpng SIZE OUT.png\n");
    return 2;
  }
  const int size = std::atoi(argv[1]);
  if (size < 16 || size > 1024) {
    std::fprintf(stderr, "iconpng: size %s out of 16-1024\n", argv[1]);
    return 2;
  }
  const std::vector<std::uint32_t> pixels = pc::drawIcon(size);
  std::vector<png_byte> rgba(pixels.size() * 4);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    rgba[i * 4 + 0] = static_cast<png_byte>(pixels[i] >> 16);
    rgba[i * 4 + 1] = static_cast<png_byte>(pixels[i] >> 8);
    rgba[i * 4 + 2] = static_cast<png_byte>(pixels[i]);
    rgba[i * 4 + 3] = static_cast<png_byte>(pixels[i] >> 24);
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(size);
  image.height = static_cast<png_uint_32>(size);
  image.format = PNG_FORMAT_RGBA;
  if (!png_image_write_to_file(&image, argv[2], 0, rgba.data(), 0, nullptr)) {
    std::fprintf(stderr, "iconpng: cannot write %s: %s\n", argv[2], image.message);
    return 1;
  }
  return 0;
}
