// The bars round the 4:3 picture: with it they cover any output exactly once.
#include "host/Letterbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using pc::OutputRect;

TEST(Letterbox, BarsAndPictureTileTheOutput) {
  struct Case {
    int w, h;
    OutputRect left, right, top, bottom;
  };
  const Case cases[] = {
      {800, 600, {0, 0, 0, 600}, {800, 0, 0, 600}, {0, 0, 800, 0}, {0, 600, 800, 0}},
      {1000, 600, {0, 0, 100, 600}, {900, 0, 100, 600}, {100, 0, 800, 0}, {100, 600, 800, 0}},
      {640, 600, {0, 0, 0, 600}, {640, 0, 0, 600}, {0, 0, 640, 60}, {0, 540, 640, 60}},
      // Odd leftovers: the extra pixel goes to the right or the bottom.
      {801, 600, {0, 0, 0, 600}, {800, 0, 1, 600}, {0, 0, 800, 0}, {0, 600, 800, 0}},
      {0, 0, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const OutputRect picture = pc::fitFourThree(c.w, c.h);
    const auto bars = pc::letterboxBars({c.w, c.h}, picture);
    EXPECT_EQ(bars[0], c.left) << c.w << "x" << c.h;
    EXPECT_EQ(bars[1], c.right) << c.w << "x" << c.h;
    EXPECT_EQ(bars[2], c.top) << c.w << "x" << c.h;
    EXPECT_EQ(bars[3], c.bottom) << c.w << "x" << c.h;
    // Every output pixel lies in exactly one of the five.
    std::vector<int> cover(static_cast<std::size_t>(c.w) * static_cast<std::size_t>(c.h), 0);
    for (const OutputRect& r : {bars[0], bars[1], bars[2], bars[3], picture}) {
      for (int y = r.y; y < r.y + r.h; ++y) {
        for (int x = r.x; x < r.x + r.w; ++x) ++cover[static_cast<std::size_t>(y * c.w + x)];
      }
    }
    EXPECT_EQ(std::count(cover.begin(), cover.end(), 1), static_cast<long>(cover.size()))
        << c.w << "x" << c.h;
  }
}

TEST(Letterbox, TheBarsTakeTheBorderColour) {
  pc::VideoFrame frame;
  frame.border = 1;
  EXPECT_EQ(pc::borderColour(frame), 0x0000AAu);
  frame.border = 0x1E;  // only the low four bits name a colour
  EXPECT_EQ(pc::borderColour(frame), 0xFFFF55u);
}

}  // namespace
