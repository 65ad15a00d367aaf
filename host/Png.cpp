/*
 * Encodes palette images as PNG and decodes PNG files into packed RGB, both through libpng.
 * libpng's errors become C++ exceptions, so the encoder and the decoder catch them to destroy
 * libpng's structures before the exception goes on. Writing to a path wraps the stream writer in
 * an AtomicFile, committed after the stream writer has returned. The stream itself stays the
 * caller's to close.
 */
#include "host/Png.h"

#include "host/AtomicFile.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace pc {
namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// libpng requires that its error handler does not return. Throwing takes the place of its usual
// longjmp, so the vectors in the try blocks below are destroyed normally.
[[noreturn]] void pngError(png_structp, png_const_charp message) { throw std::runtime_error(message); }
void pngWarning(png_structp, png_const_charp) {}

}  // namespace

namespace {

// libpng's writes, with the reason of a failed one (its own says only "Write Error").
void writeBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* file = static_cast<std::FILE*>(png_get_io_ptr(png));
  if (std::fwrite(data, 1, length, file) != length) png_error(png, std::strerror(errno));
}
void flushBytes(png_structp png) {
  if (std::fflush(static_cast<std::FILE*>(png_get_io_ptr(png))) != 0) png_error(png, std::strerror(errno));
}

}  // namespace

void writePng(std::FILE* file, const IndexedImage& image, const std::string& name) {
  // The rows are handed to libpng as pointers into pixels, so the size must match exactly. An
  // 8-bit index can name at most 256 palette entries.
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * image.height ||
      image.palette.empty() || image.palette.size() > 256) {
    throw std::runtime_error("bad image for " + name);
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // A null info stands for either allocation having failed; the destroy call accepts a null png.
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    throw OutputError(outputErrorMessage(name, "out of memory"));
  }
  try {
    png_set_write_fn(png, file, writeBytes, flushBytes);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
                 static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette;
    // The casts keep the low byte of each shift: 0xFFFF55 becomes 255, 255, 85.
    for (std::uint32_t rgb : image.palette) {
      palette.push_back({static_cast<png_byte>(rgb >> 16), static_cast<png_byte>(rgb >> 8),
                         static_cast<png_byte>(rgb)});
    }
    png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y) {
      png_write_row(png, image.pixels.data() + static_cast<std::size_t>(y) * image.width);
    }
    png_write_end(png, nullptr);
  } catch (const std::exception& e) {
    // The structures go first, then the message, such as the errno text from writeBytes, is
    // wrapped with the file's name.
    png_destroy_write_struct(&png, &info);
    throw OutputError(outputErrorMessage(name, e.what()));
  }
  png_destroy_write_struct(&png, &info);
}

void writePng(const std::string& path, const IndexedImage& image) {
  AtomicFile file(path);
  // A throw here skips commit.
  writePng(file.stream(), image, path);
  file.commit();
}

RgbImage readPng(const std::string& path) {
  File file(std::fopen(path.c_str(), "rb"));
  if (!file) throw std::runtime_error("cannot read " + path);
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    throw std::runtime_error("out of memory reading " + path);
  }
  RgbImage image;
  try {
    png_init_io(png, file.get());
    png_read_info(png, info);
    // Together these bring the colour types to three bytes a pixel: palettes and small greys are
    // expanded, 16-bit samples cut to 8, grey is tripled and alpha dropped. png_read_update_info
    // must follow them, so that png_get_rowbytes gives the converted row's length.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_strip_alpha(png);
    png_read_update_info(png, info);
    image.width = static_cast<int>(png_get_image_width(png, info));
    image.height = static_cast<int>(png_get_image_height(png, info));
    std::vector<png_byte> row(png_get_rowbytes(png, info));
    image.pixels.reserve(static_cast<std::size_t>(image.width) * image.height);
    for (int y = 0; y < image.height; ++y) {
      png_read_row(png, row.data(), nullptr);
      for (int x = 0; x < image.width; ++x) {
        const png_byte* p = row.data() + 3 * x;
        image.pixels.push_back((std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2]);
      }
    }
  } catch (...) {
    png_destroy_read_struct(&png, &info, nullptr);
    throw;
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return image;
}

}  // namespace pc
