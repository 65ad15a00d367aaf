// Screens made into the one-bit pictures of a PDF page: as they show, and as line drawings.
#include "frame/PrintedPicture.h"

#include <gtest/gtest.h>

#include <variant>

namespace {

using petalys::PixelArea;

void fill(pc::VideoFrame& f, int x1, int y1, int x2, int y2, std::uint8_t colour) {
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) f.pixels[static_cast<std::size_t>(y) * pc::kScreenWidth + x] = colour;
  }
}

TEST(PrintedPicture, ALineDrawingInksEdgesAndLinesNotAreas) {
  pc::VideoFrame f;
  fill(f, 10, 5, 20, 5, 1);     // a white line one pixel thin
  fill(f, 30, 20, 39, 25, 1);   // a white block...
  fill(f, 35, 20, 35, 25, 0);   // ...with a black line across it
  fill(f, 60, 40, 60, 50, 1);   // an upright white line one pixel thin
  fill(f, 70, 40, 71, 50, 1);   // a stem two pixels wide: outlined on both sides
  const PixelArea area{5, 2, 100, 60};
  const pc::pdf::Bitmap b = petalys::inkedDrawing(f, area);
  ASSERT_EQ(b.columns, area.width());
  ASSERT_EQ(b.rows, area.height());
  const auto ink = [&](int x, int y) { return b.at(x - area.x1, y - area.y1); };
  struct Case {
    int x, y;
    bool inked;
    const char* what;
  };
  const Case cases[] = {
      {10, 5, true, "thin white line, first pixel"}, {20, 5, true, "thin white line, last pixel"},
      {15, 4, false, "above the thin line"},         {15, 6, false, "below the thin line"},
      {9, 5, false, "beside the thin line"},         {32, 22, false, "inside the white block"},
      {29, 22, true, "the block's left edge"},       {40, 22, true, "the block's right edge"},
      {33, 19, true, "the block's top edge"},        {33, 26, true, "the block's bottom edge"},
      {28, 22, false, "two pixels off the block"},   {35, 22, true, "the black line across the block"},
      {30, 20, false, "the block's white corner"},   {60, 45, true, "the thin upright line"},
      {59, 45, false, "beside the upright line"},    {69, 45, true, "left of the stem"},
      {72, 45, true, "right of the stem"},           {70, 45, false, "inside the stem"},
  };
  for (const Case& c : cases) EXPECT_EQ(ink(c.x, c.y), c.inked) << c.what << " (" << c.x << "," << c.y << ")";
  // What lies outside the area is not drawn, nor does it ink the area's edge.
  const pc::pdf::Bitmap cut = petalys::inkedDrawing(f, {33, 22, 37, 23});
  for (int y = 0; y < cut.rows; ++y) {
    for (int x = 0; x < cut.columns; ++x) EXPECT_EQ(cut.at(x, y), x == 2) << x << "," << y;
  }
}

TEST(PrintedPicture, AScreenAsItShowsIsItsCommonestColourThenAPictureAColour) {
  pc::VideoFrame f;
  fill(f, 0, 0, 639, 199, 1);   // blue, the commonest
  fill(f, 0, 0, 9, 9, 15);      // white
  fill(f, 100, 50, 100, 50, 4); // one red pixel
  const std::vector<pc::pdf::Item> items = petalys::screenAsShown(f, 10, 20, 640, 400);
  ASSERT_EQ(items.size(), 3u);
  const auto& box = std::get<pc::pdf::Box>(items[0]);
  EXPECT_EQ(box.fill, pc::pdf::rgb(pc::kCgaPalette[1]));
  EXPECT_EQ(box.x, 10);
  EXPECT_EQ(box.height, 400);
  for (std::size_t i = 1; i < 3; ++i) {
    const auto& b = std::get<pc::pdf::Bitmap>(items[i]);
    const std::uint8_t colour = i == 1 ? 4 : 15;
    EXPECT_EQ(b.ink, pc::pdf::rgb(pc::kCgaPalette[colour]));
    EXPECT_EQ(b.columns, 640);
    EXPECT_EQ(b.rows, 200);
    int set = 0;
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 640; ++x) {
        if (!b.at(x, y)) continue;
        ++set;
        EXPECT_EQ(f.pixels[static_cast<std::size_t>(y) * 640 + x], colour) << x << "," << y;
      }
    }
    EXPECT_EQ(set, colour == 4 ? 1 : 100);
  }
}

}  // namespace
