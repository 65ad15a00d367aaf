#include <gtest/gtest.h>

#include <vector>

#include "pc/ImageBlock.h"
#include "pc/RuntimeError.h"

namespace {

void scribble(pc::GraphicsScreen& screen) {
  for (int y = 0; y < pc::kScreenHeight; ++y) {
    for (int x = 0; x < pc::kScreenWidth; ++x) screen.setPixel(x, y, ((x * 7 + y * 13) % 5) < 2);
  }
}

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
  EXPECT_EQ(pc::imageBlockWords(640, 200), 8002u);

  pc::GraphicsScreen copy;
  pc::putImageBlock(copy, 0, 0, block, false);
  EXPECT_TRUE(std::equal(copy.pixels().begin(), copy.pixels().end(), original.pixels().begin()));

  // A part put inverted elsewhere: exactly its rectangle changes, every pixel flipped.
  std::vector<std::uint16_t> part(200);
  pc::saveImageBlock(original, 3, 4, 15, 12, part);
  pc::GraphicsScreen target;
  pc::putImageBlock(target, 100, 50, part, true);
  for (int y = 40; y < 70; ++y) {
    for (int x = 90; x < 130; ++x) {
      const bool inside = x >= 100 && x <= 112 && y >= 50 && y <= 58;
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
  const Case cases[] = {
      {"past the right edge", 609, 0, 100},
      {"past the bottom", 0, 191, 100},
      {"left of the screen", -1, 0, 100},
      {"claims more data than the buffer", 0, 0, 21},  // needs 22 words
  };
  for (const Case& c : cases) {
    std::vector<std::uint16_t> buffer(block.begin(), block.begin() + static_cast<long>(c.bufferWords));
    EXPECT_EQ(errorOf([&] { pc::putImageBlock(screen, c.x, c.y, buffer, true); }), 5) << c.what;
    EXPECT_TRUE(std::equal(screen.pixels().begin(), screen.pixels().end(), before.pixels().begin())) << c.what;
  }
  EXPECT_EQ(errorOf([&] { pc::putImageBlock(screen, 608, 190, block, false); }), 0);  // just fits

  std::vector<std::uint16_t> small(10);
  EXPECT_EQ(errorOf([&] { pc::saveImageBlock(screen, 0, 0, 31, 9, small); }), 5);
  EXPECT_EQ(errorOf([&] { pc::saveImageBlock(screen, 630, 0, 640, 5, block); }), 5);
  std::vector<std::uint16_t> empty(10, 0);
  EXPECT_EQ(errorOf([&] { pc::putImageBlock(screen, 0, 0, empty, false); }), 5);  // 0 x 0
}

}  // namespace
