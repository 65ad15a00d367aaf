// Cutting a part out of a picture, and the parts the exercises cut out of the lesson's own.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <utility>
#include <string>
#include <vector>

#include "exercises/PictureCrop.h"
#include "exercises/QuestionPanel.h"
#include "pc/ImageBlock.h"
#include "pc/RuntimeError.h"

namespace {

using namespace petalys;

// A block of w x h whose pixel (x, y) is set when (x * 7 + y * 3) % 5 == 0: no two rows or
// columns alike, so a part taken from the wrong place shows.
std::vector<std::uint16_t> patternBlock(int w, int h) {
  std::vector<std::uint16_t> words(pc::imageBlockWords(w, h));
  pc::setBlockByte(words, 0, static_cast<std::uint8_t>(w));
  pc::setBlockByte(words, 1, static_cast<std::uint8_t>(w >> 8));
  pc::setBlockByte(words, 2, static_cast<std::uint8_t>(h));
  pc::setBlockByte(words, 3, static_cast<std::uint8_t>(h >> 8));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if ((x * 7 + y * 3) % 5 != 0) continue;
      const std::size_t i = 4 + static_cast<std::size_t>(y) * static_cast<std::size_t>((w + 7) / 8) + static_cast<std::size_t>(x / 8);
      pc::setBlockByte(words, i, static_cast<std::uint8_t>(pc::blockByte(words, i) | (0x80 >> (x % 8))));
    }
  }
  return words;
}

std::vector<unsigned char> readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int pixelOf(const std::vector<std::uint16_t>& block, int x, int y) {
  const int w = block[0];
  const std::size_t i = 4 + static_cast<std::size_t>(y) * static_cast<std::size_t>((w + 7) / 8) + static_cast<std::size_t>(x / 8);
  return (pc::blockByte(block, i) >> (7 - x % 8)) & 1;
}

TEST(PictureCrop, CutsThePartAtItsPlaceAndClipsItToThePicture) {
  const auto source = patternBlock(37, 21);
  struct Case {
    PictureRect part;
    int x, y, w, h;  // what comes out: where it starts in the source, its size (0: nothing)
  };
  const Case cases[] = {
      {{3, 2, 13, 9}, 3, 2, 13, 9},       // inside, not on byte boundaries
      {{8, 0, 16, 21}, 8, 0, 16, 21},     // whole bytes, full height
      {{30, 15, 20, 20}, 30, 15, 7, 6},   // over the right and bottom edges
      {{-5, -4, 9, 8}, 0, 0, 4, 4},       // over the left and top edges
      {{0, 0, 37, 21}, 0, 0, 37, 21},     // the whole picture
      {{40, 0, 10, 10}, 0, 0, 0, 0},      // beside it
      {{5, 5, 0, 3}, 0, 0, 0, 0},         // empty
  };
  for (const Case& c : cases) {
    std::vector<std::uint16_t> out(200, 0xFFFF);  // dirty, so that a pixel left unwritten shows
    const std::size_t words = CropImageBlock(source, c.part, out);
    const std::string where = std::to_string(c.part.x) + "," + std::to_string(c.part.y);
    if (c.w == 0) {
      EXPECT_EQ(words, 0u) << where;
      continue;
    }
    ASSERT_EQ(words, pc::imageBlockWords(c.w, c.h)) << where;
    ASSERT_EQ(out[0], c.w) << where;
    ASSERT_EQ(out[1], c.h) << where;
    int wrong = 0;
    for (int y = 0; y < c.h; ++y) {
      for (int x = 0; x < c.w; ++x) wrong += pixelOf(out, x, y) != pixelOf(source, c.x + x, c.y + y);
    }
    EXPECT_EQ(wrong, 0) << where;
  }
  // A source shorter than its size says, or no room for the part: error 5, as a put would give.
  std::vector<std::uint16_t> small(3);
  const auto shortSource = std::vector<std::uint16_t>(source.begin(), source.begin() + 10);
  for (const auto& [from, to] : {std::pair{shortSource, std::vector<std::uint16_t>(200)}, std::pair{source, small}}) {
    try {
      std::vector<std::uint16_t> into = to;
      CropImageBlock(from, {0, 0, 20, 20}, into);
      ADD_FAILURE() << "no error";
    } catch (const pc::RuntimeError& e) {
      EXPECT_EQ(e.number(), pc::kIllegalFunctionCall);
    }
  }
}

// The parts the picture questions show, on the lesson's own pictures: each fits the frame and
// is cut between drawings (its edges inside the picture cross black pixels only), so that no
// half of a neighbouring drawing comes with it.
TEST(PictureCrop, TheQuestionsPartsOfTheLessonsPicturesFitTheFrameAndCutNoDrawing) {
  for (const AnswerSet set : {AnswerSet::Plant, AnswerSet::Corolla, AnswerSet::Inflorescence}) {
    const int subjects = set == AnswerSet::Corolla ? 3 : AnswerCount(set);
    for (int k = 1; k <= subjects; ++k) {
      const QuestionPicture picture = PictureOf(set, k);
      const std::string name(picture.file.name);
      const auto bytes = readBytes(std::string(PETALYS_BUILD_DIR) + "/data/" + name);
      ASSERT_GT(bytes.size(), 11u) << name;
      std::vector<std::uint16_t> block((bytes.size() - 7 + 1) / 2);
      for (std::size_t i = 7; i < bytes.size(); ++i) pc::setBlockByte(block, i - 7, bytes[i]);
      const int w = block[0], h = block[1];
      const PictureRect r = picture.part;
      EXPECT_LE(r.width, kPanelInsideX2 - kPanelInsideX1 + 1) << name << " " << k;
      EXPECT_LE(r.height, kPanelInsideY2 - kPanelInsideY1 + 1) << name << " " << k;
      EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= w && r.y + r.height <= h) << name << " " << k;
      const auto white = [&](int x, int y) {
        const std::size_t i = 4 + static_cast<std::size_t>(y) * static_cast<std::size_t>((w + 7) / 8) + static_cast<std::size_t>(x / 8);
        return (pc::blockByte(block, i) >> (7 - x % 8)) & 1;
      };
      int cut = 0;
      for (int y = r.y; y < r.y + r.height; ++y) {
        if (r.x > 0) cut += white(r.x, y);
        if (r.x + r.width < w) cut += white(r.x + r.width - 1, y);
      }
      for (int x = r.x; x < r.x + r.width; ++x) {
        if (r.y > 0) cut += white(x, r.y);
        if (r.y + r.height < h) cut += white(x, r.y + r.height - 1);
      }
      EXPECT_EQ(cut, 0) << name << " part " << k << ": white pixels on its edges";
      // And something of the drawing is in it.
      std::vector<std::uint16_t> out(4000);
      ASSERT_GT(CropImageBlock(block, r, out), 0u);
    }
  }
}

}  // namespace
