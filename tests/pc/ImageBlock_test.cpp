/*
 * Tests the packing of a screen rectangle into 16-bit words and the drawing of it back. The block
 * under test is a four-byte header, width then height with the low byte first, followed by rows
 * padded to whole bytes with the leftmost pixel in the top bit. Fixed blocks with hand-worked
 * bytes come first, then calls that must be refused, then random blocks whose results are compared
 * with slow reference routines.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

#include "pc/ImageBlock.h"
#include "pc/RuntimeError.h"

namespace {

// Lights two pixels in five. The pattern repeats every 5 columns and every 5 rows, which 8 is no
// multiple of, so a block displaced by one pixel, one row or one byte cannot look right.
void scribble(pc::GraphicsScreen& screen) {
  for (int y = 0; y < pc::kScreenHeight; ++y) {
    for (int x = 0; x < pc::kScreenWidth; ++x) screen.setPixel(x, y, ((x * 7 + y * 13) % 5) < 2);
  }
}

// The plain definitions, one pixel at a time, that the byte-wise save and put must match
// (checks of the screen and the buffer are left to the functions under test).
void referenceSave(const pc::GraphicsScreen& screen, int x1, int y1, int x2, int y2,
                   std::span<std::uint16_t> buffer) {
  // The corners are inclusive, hence the + 1. They must come here in ascending order, since
  // nothing swaps them.
  const int width = x2 - x1 + 1, height = y2 - y1 + 1;
  pc::setBlockByte(buffer, 0, static_cast<std::uint8_t>(width));
  pc::setBlockByte(buffer, 1, static_cast<std::uint8_t>(width >> 8));
  pc::setBlockByte(buffer, 2, static_cast<std::uint8_t>(height));
  pc::setBlockByte(buffer, 3, static_cast<std::uint8_t>(height >> 8));
  // Rounds up to whole bytes: 8 pixels take 1 byte, 11 take 2.
  const int rowBytes = (width + 7) / 8;
  std::size_t at = 4;
  for (int y = 0; y < height; ++y) {
    for (int b = 0; b < rowBytes; ++b) {
      std::uint8_t byte = 0;
      for (int bit = 0; bit < 8; ++bit) {
        const int x = 8 * b + bit;
        // The width test leaves the padding bits clear and keeps the reads inside the rectangle.
        // At width 11 the second byte holds pixels 8 to 10 in its top three bits.
        if (x < width && screen.pixel(x1 + x, y1 + y)) byte |= static_cast<std::uint8_t>(0x80 >> bit);
      }
      pc::setBlockByte(buffer, at++, byte);
    }
  }
}

// Takes the size from the block's own header and checks nothing, so the rectangle must fit on the
// screen and the data in the buffer.
void referencePut(pc::GraphicsScreen& screen, int x, int y, std::span<const std::uint16_t> buffer, bool inverted) {
  const int width = pc::blockByte(buffer, 0) | (pc::blockByte(buffer, 1) << 8);
  const int height = pc::blockByte(buffer, 2) | (pc::blockByte(buffer, 3) << 8);
  const int rowBytes = (width + 7) / 8;
  for (int row = 0; row < height; ++row) {
    for (int col = 0; col < width; ++col) {
      // For width 11, column 10 of row 1 is in byte 4 + 1 * 2 + 1 = 7, at bit 7 - 2 = 5.
      const std::uint8_t byte = pc::blockByte(buffer, 4 + static_cast<std::size_t>(row) * rowBytes + col / 8);
      const int bit = (byte >> (7 - col % 8)) & 1;
      // Clear pixels are written too, so the old background never shows through the rectangle.
      screen.setPixel(x + col, y + row, static_cast<std::uint8_t>(bit ^ (inverted ? 1 : 0)));
    }
  }
}

void randomPixels(pc::GraphicsScreen& screen, std::mt19937& rng) {
  for (int y = 0; y < pc::kScreenHeight; ++y) {
    for (int x = 0; x < pc::kScreenWidth; ++x) screen.setPixel(x, y, static_cast<std::uint8_t>(rng() & 1));
  }
}

// Gives 0 when nothing is thrown. An exception of another type passes through and fails the test.
int errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const pc::RuntimeError& e) {
    return e.number();
  }
  return 0;
}

TEST(ImageBlock, SaveLaysOutHeaderAndRows) {
  pc::GraphicsScreen screen;
  screen.setPixel(10, 5, 1);  // leftmost pixel of the block's first row
  screen.setPixel(20, 6, 1);  // pixel 10 of the second row: byte 1, bit 5
  // Filled with ones, so the zero bytes expected below prove that clear pixels are written and not
  // skipped.
  std::vector<std::uint16_t> buffer(20, 0xFFFF);
  const std::size_t words = pc::saveImageBlock(screen, 10, 5, 20, 6, buffer);
  EXPECT_EQ(words, 4u);  // 4 + 2 * 2 bytes
  EXPECT_EQ(buffer[0], 11);  // width
  EXPECT_EQ(buffer[1], 2);   // height
  EXPECT_EQ(pc::blockByte(buffer, 4), 0x80);
  EXPECT_EQ(pc::blockByte(buffer, 5), 0x00);
  EXPECT_EQ(pc::blockByte(buffer, 6), 0x00);
  EXPECT_EQ(pc::blockByte(buffer, 7), 0x20);
}

TEST(ImageBlock, RoundTripsStoredAndInverted) {
  pc::GraphicsScreen original;
  scribble(original);
  std::vector<std::uint16_t> block(9000);
  pc::saveImageBlock(original, 0, 0, 639, 199, block);
  // 640 pixels are 80 bytes a row: 4 + 200 * 80 = 16,004 bytes, or 8,002 words.
  EXPECT_EQ(pc::imageBlockWords(640, 200), 8002u);

  pc::GraphicsScreen copy;
  pc::putImageBlock(copy, 0, 0, block, false);
  EXPECT_TRUE(std::equal(copy.pixels().begin(), copy.pixels().end(), original.pixels().begin()));

  // A part put inverted elsewhere: exactly its rectangle changes, every pixel flipped.
  std::vector<std::uint16_t> part(200);
  pc::saveImageBlock(original, 3, 4, 15, 12, part);
  pc::GraphicsScreen target;
  pc::putImageBlock(target, 100, 50, part, true);
  // The scan reaches at least 10 pixels beyond the 13 x 9 rectangle on every side, to catch stray
  // writes.
  for (int y = 40; y < 70; ++y) {
    for (int x = 90; x < 130; ++x) {
      const bool inside = x >= 100 && x <= 112 && y >= 50 && y <= 58;
      // Target (100,50) came from (3,4), hence the offsets 97 and 46. Outside, the new screen is
      // still 0.
      const int expected = inside ? 1 - original.pixel(x - 97, y - 46) : 0;
      ASSERT_EQ(target.pixel(x, y), expected) << x << "," << y;
    }
  }
}

TEST(ImageBlock, BlocksThatDoNotFitAreError5AndWriteNothing) {
  pc::GraphicsScreen screen;
  scribble(screen);
  std::vector<std::uint16_t> block(100);
  pc::saveImageBlock(screen, 0, 0, 31, 9, block);  // 32 x 10
  const pc::GraphicsScreen before = screen;

  struct Case {
    const char* what;
    int x, y;
    std::size_t bufferWords;
  };
  // A 32 x 10 block at x = 609 would end at column 640, and at y = 191 on row 200, each one past
  // the last. Its size is 4 + 10 * 4 = 44 bytes, or 22 words.
  const Case cases[] = {
      {"past the right edge", 609, 0, 100},
      {"past the bottom", 0, 191, 100},
      {"left of the screen", -1, 0, 100},
      {"claims more data than the buffer", 0, 0, 21},  // needs 22 words
  };
  for (const Case& c : cases) {
    // The shortened copy keeps its header, so it still claims 32 x 10.
    std::vector<std::uint16_t> buffer(block.begin(), block.begin() + static_cast<long>(c.bufferWords));
    // Put inverted because the block was saved from (0,0): putting it back there as stored would
    // change no pixel and hide a partial write.
    EXPECT_EQ(errorOf([&] { pc::putImageBlock(screen, c.x, c.y, buffer, true); }), 5) << c.what;
    EXPECT_TRUE(std::equal(screen.pixels().begin(), screen.pixels().end(), before.pixels().begin())) << c.what;
  }
  EXPECT_EQ(errorOf([&] { pc::putImageBlock(screen, 608, 190, block, false); }), 0);  // just fits

  std::vector<std::uint16_t> small(10);
  EXPECT_EQ(errorOf([&] { pc::saveImageBlock(screen, 0, 0, 31, 9, small); }), 5);
  // The 11 x 6 block needs only 8 words, so the buffer is big enough and the error must come from
  // column 640.
  EXPECT_EQ(errorOf([&] { pc::saveImageBlock(screen, 630, 0, 640, 5, block); }), 5);
  std::vector<std::uint16_t> empty(10, 0);
  EXPECT_EQ(errorOf([&] { pc::putImageBlock(screen, 0, 0, empty, false); }), 5);  // 0 x 0
}

// Random rectangles of every width from 1 to 640 and heights up to the whole screen, against
// the screen's edges as often as not: the byte-wise save writes the same words (padding bits
// clear, the byte after an odd-length block left alone) and the put the same pixels, with the
// block's padding bits set to garbage, stored and inverted.
TEST(ImageBlock, SaveAndPutMatchThePixelByPixelDefinition) {
  std::mt19937 rng(1912);
  pc::GraphicsScreen source, background;
  randomPixels(source, rng);
  randomPixels(background, rng);
  // `size` must not exceed `extent`. A full-width block leaves room 0, and then each branch gives
  // 0.
  const auto coordinate = [&](int size, int extent) {  // a start from which `size` fits
    const int room = extent - size;
    switch (rng() % 3) {
      case 0: return 0;
      case 1: return room;
      default: return static_cast<int>(rng() % static_cast<unsigned>(room + 1));
    }
  };
  for (int trial = 0; trial < 1500; ++trial) {
    // The first 640 trials take each width once, the rest draw one at random.
    const int width = trial < 640 ? trial + 1 : 1 + static_cast<int>(rng() % 640);
    const int height = rng() % 4 ? 1 + static_cast<int>(rng() % 24) : 1 + static_cast<int>(rng() % 200);
    const int x1 = coordinate(width, pc::kScreenWidth), y1 = coordinate(height, pc::kScreenHeight);
    const int x2 = x1 + width - 1, y2 = y1 + height - 1;
    SCOPED_TRACE(::testing::Message() << "block (" << x1 << "," << y1 << ")-(" << x2 << "," << y2 << ")");

    // Two spare words of noise follow the block, and `expected` is copied before the save.
    // Anything written past the end therefore shows as a difference, as does a change to the sixth
    // byte of a 1 x 1 block, which has only five.
    std::vector<std::uint16_t> saved(pc::imageBlockWords(width, height) + 2);
    for (std::uint16_t& w : saved) w = static_cast<std::uint16_t>(rng());
    std::vector<std::uint16_t> expected = saved;
    const bool reversedCorners = rng() % 2;  // corners in either order
    const std::size_t words = reversedCorners ? pc::saveImageBlock(source, x2, y2, x1, y1, saved)
                                              : pc::saveImageBlock(source, x1, y1, x2, y2, saved);
    referenceSave(source, x1, y1, x2, y2, expected);
    ASSERT_EQ(words, pc::imageBlockWords(width, height));
    ASSERT_EQ(saved, expected);

    // Garbage in the padding bits of each row's last byte, which carry no pixels.
    std::vector<std::uint16_t> block = saved;
    const std::size_t rowBytes = static_cast<std::size_t>(width + 7) / 8;
    if (width % 8) {
      for (int row = 0; row < height; ++row) {
        const std::size_t last = 4 + static_cast<std::size_t>(row) * rowBytes + rowBytes - 1;
        // For width 11 the mask is 0xFF >> 3 = 0x1F, the five low bits. The pixels above them stay
        // as saved.
        const auto garbage = static_cast<std::uint8_t>(rng() & (0xFF >> (width % 8)));
        pc::setBlockByte(block, last, static_cast<std::uint8_t>(pc::blockByte(block, last) | garbage));
      }
    }
    // Drawn anew, so the block usually lands at another bit offset within the screen's bytes than
    // the one it was saved from.
    const int x = coordinate(width, pc::kScreenWidth), y = coordinate(height, pc::kScreenHeight);
    const bool inverted = rng() % 2;
    // Both puts start from the same background and whole screens are compared, so pixels outside
    // the rectangle must survive as well.
    pc::GraphicsScreen put = background, reference = background;
    pc::putImageBlock(put, x, y, block, inverted);
    referencePut(reference, x, y, block, inverted);
    ASSERT_TRUE(std::equal(put.pixels().begin(), put.pixels().end(), reference.pixels().begin()))
        << "put at (" << x << "," << y << ")" << (inverted ? " inverted" : " as stored");
  }
}

}  // namespace
