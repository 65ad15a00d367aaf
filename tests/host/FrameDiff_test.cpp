// The one rectangle that holds every pixel that changed between two frames.
#include "host/FrameDiff.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using pc::ScreenArea;

// Plain tables check two things: the inclusive rectangle (left, top, right, bottom) around the
// pixels that differ between two frames, and the union of two such rectangles. Each case paints
// its pixels on a copy of one shared base frame, then compares both ways round. A default-built
// area stands for no change.
struct Pixel {
  int x, y;
  std::uint8_t colour;
};

TEST(FrameDiff, TheChangedAreaHoldsEveryChangedPixelAndNoMore) {
  struct Case {
    const char* what;
    std::vector<Pixel> changes;
    ScreenArea area;
  };
  const Case cases[] = {
      {"nothing", {}, {}},
      {"a set pixel set again", {{5, 5, 0}}, {}},
      {"one pixel", {{10, 20, 15}}, {10, 20, 10, 20}},
      {"the corners", {{0, 0, 15}, {639, 199, 3}}, {0, 0, 639, 199}},
      {"first and last column of one row", {{0, 7, 1}, {639, 7, 1}}, {0, 7, 639, 7}},
      // The left edge from one row, the right from another.
      {"two rows", {{300, 40, 15}, {20, 41, 15}, {400, 60, 15}}, {20, 40, 400, 60}},
      {"a colour changed only", {{100, 100, 7}, {101, 100, 8}}, {100, 100, 101, 100}},
  };
  pc::VideoFrame before;
  // Sets this pixel to 0 explicitly, so the case that writes 0 there makes no difference.
  before.pixels[5 * pc::kScreenWidth + 5] = 0;
  for (const Case& c : cases) {
    pc::VideoFrame after = before;
    for (const Pixel& p : c.changes) {
      after.pixels[static_cast<std::size_t>(p.y * pc::kScreenWidth + p.x)] = p.colour;
    }
    EXPECT_EQ(pc::changedArea(before, after), c.area) << c.what;
    EXPECT_EQ(pc::changedArea(after, before), c.area) << c.what;  // either way round
  }
}

TEST(FrameDiff, AreasAddUpToTheRectangleThatHoldsThemAll) {
  struct Case {
    ScreenArea a, b, sum;
  };
  const Case cases[] = {
      {{}, {}, {}},
      {{}, {1, 2, 3, 4}, {1, 2, 3, 4}},
      {{1, 2, 3, 4}, {}, {1, 2, 3, 4}},
      {{1, 2, 3, 4}, {10, 0, 12, 2}, {1, 0, 12, 4}},
      {{0, 0, 639, 199}, {5, 5, 6, 6}, {0, 0, 639, 199}},
  };
  for (const Case& c : cases) {
    ScreenArea sum = c.a;
    // The empty area must not count as pixel 0,0: adding it to {1, 2, 3, 4} would then move the
    // left and top edges to 0.
    sum.add(c.b);
    EXPECT_EQ(sum, c.sum);
  }
}

}  // namespace
