// The screen scaled into the window: layout, sharpness, and redrawing only what changed.
#ifdef PETALYS_HAVE_SDL

#include "host/Scaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

using pc::kCgaPalette;
using pc::kScreenHeight;
using pc::kScreenWidth;
using pc::VideoFrame;
using pc::PixelLayout;
using pc::OutputRect;
using pc::Scaler;
using pc::OutputSize;

// Checks the scaling of a 640 x 200 screen into a 4:3 picture, from the layout sums to the drawn
// pixels. Drawing tests configure a Scaler for an output size, draw into a buffer filled with this
// marker, and compare the result with colours worked out independently. Pixels the scaler leaves
// alone keep the marker, whose top byte is set, while the default layout leaves that byte 0 in
// drawn pixels. Configuring must come before drawing, as it fixes the picture's place.
constexpr std::uint32_t kUntouched = 0xDEADBEEF;

// A frame with a bit of everything: single-pixel dots and lines, blocks, all 16 colours.
VideoFrame fixtureFrame(unsigned seed) {
  VideoFrame f;
  std::mt19937 random(seed);
  // The fixed seed repeats the same frame on each run. About one pixel in seven gets a random
  // colour, so isolated dots give many edges; the white block written afterwards adds a wide even
  // region.
  for (auto& p : f.pixels) p = static_cast<std::uint8_t>(random() % 7 == 0 ? random() % 16 : 0);
  for (int y = 40; y < 80; ++y) {
    for (int x = 100; x < 300; ++x) f.pixels[static_cast<std::size_t>(y * kScreenWidth + x)] = 15;
  }
  return f;
}

std::vector<std::uint32_t> draw(const Scaler& s, const VideoFrame& f, int w, int h) {
  std::vector<std::uint32_t> out(static_cast<std::size_t>(w) * h, kUntouched);
  s.draw(f, {0, 0, w, h}, out.data(), w, PixelLayout{});
  return out;
}

int channel(std::uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); }

TEST(ScalerLayout, LargestCentredFourThree) {
  struct Case {
    int w, h;
    OutputRect expected;
  };
  // At 900 x 500 the height limits the picture: 500 * 4 / 3 rounds to 667, and the 233 columns
  // left put it at x = 116, rounded down. An output without width gives an empty rectangle.
  const Case cases[] = {
      {640, 480, {0, 0, 640, 480}},
      {1280, 960, {0, 0, 1280, 960}},
      {1920, 1080, {240, 0, 1440, 1080}},
      {900, 500, {116, 0, 667, 500}},
      {800, 800, {0, 100, 800, 600}},
      {3200, 2400, {0, 0, 3200, 2400}},
      {1, 1, {0, 0, 1, 1}},
      {0, 300, {}},
  };
  for (const Case& c : cases) {
    const OutputRect r = pc::fitFourThree(c.w, c.h);
    EXPECT_EQ(r, c.expected) << c.w << "x" << c.h;
  }
}

TEST(ScalerLayout, FirstWindowSizeFitsComfortably) {
  struct Case {
    int w, h;
    OutputSize expected;
  };
  // The larger cases come to nine tenths of the height, lowered where needed to stay exactly 4:3:
  // 768 gives 691.2, so 690, and a width of 920. The last two would fall below 640 x 480 and stay
  // there.
  const Case cases[] = {
      {1280, 768, {920, 690}}, {1920, 1050, {1260, 945}}, {3840, 2100, {2520, 1890}},
      {800, 600, {720, 540}},  {640, 480, {640, 480}},    {1024, 500, {640, 480}},
  };
  for (const Case& c : cases) {
    const OutputSize s = pc::comfortableWindowSize(c.w, c.h);
    EXPECT_EQ(s, c.expected) << c.w << "x" << c.h;
    EXPECT_EQ(s.w * 3, s.h * 4) << c.w << "x" << c.h;
  }
}

// Every output pixel is the area-weighted mean of the screen pixels under it: exact inside a
// screen pixel, blended only across an edge, so at most one row or column per edge is soft.
TEST(ScalerDraw, SharpAreaWeightedScalingAtManySizes) {
  const VideoFrame frame = fixtureFrame(7);
  for (const OutputSize out : {OutputSize{640, 480}, OutputSize{920, 690}, OutputSize{900, 500}, OutputSize{1440, 1080},
                         OutputSize{1000, 1000}, OutputSize{3200, 2400}}) {
    Scaler s;
    s.configure(out.w, out.h);
    const OutputRect pic = s.picture();
    const std::vector<std::uint32_t> pixels = draw(s, frame, out.w, out.h);
    int blended = 0;
    for (int y = 0; y < out.h; ++y) {
      for (int x = 0; x < out.w; ++x) {
        const std::uint32_t got = pixels[static_cast<std::size_t>(y) * out.w + x];
        const bool inside = x >= pic.x && x < pic.x + pic.w && y >= pic.y && y < pic.y + pic.h;
        if (!inside) {
          ASSERT_EQ(got, kUntouched) << "letterbox touched at " << x << "," << y;
          continue;
        }
        // The screen area under output pixel (x, y), in screen pixels.
        const double sx0 = double(x - pic.x) * kScreenWidth / pic.w;
        const double sx1 = double(x - pic.x + 1) * kScreenWidth / pic.w;
        const double sy0 = double(y - pic.y) * kScreenHeight / pic.h;
        const double sy1 = double(y - pic.y + 1) * kScreenHeight / pic.h;
        double sum[3] = {0, 0, 0};
        bool uniform = true;
        int first = -1;
        // Truncation finds the first row touched and the ceiling the end, exclusive. The minimum
        // keeps a rounding error at the bottom edge from reading past the frame.
        for (int sy = int(sy0); sy < std::min(kScreenHeight, int(std::ceil(sy1))); ++sy) {
          for (int sx = int(sx0); sx < std::min(kScreenWidth, int(std::ceil(sx1))); ++sx) {
            const double a = (std::min(sx1, sx + 1.0) - std::max(sx0, double(sx))) *
                             (std::min(sy1, sy + 1.0) - std::max(sy0, double(sy)));
            // Rounding can leave a sliver of a neighbour that is not really covered. Counting it
            // would mark an even pixel as blended.
            if (a <= 1e-12) continue;
            const int index = frame.pixels[static_cast<std::size_t>(sy * kScreenWidth + sx)];
            if (first < 0) first = index;
            uniform = uniform && index == first;
            for (int c = 0; c < 3; ++c) sum[c] += a * channel(kCgaPalette[index], 16 - 8 * c);
          }
        }
        const double area = (sx1 - sx0) * (sy1 - sy0);
        // One colour underneath must come out exactly; only true mixtures get a tolerance, of two
        // levels a channel, for rounding.
        if (uniform) {
          ASSERT_EQ(got, kCgaPalette[static_cast<std::size_t>(first)])
              << out.w << "x" << out.h << " at " << x << "," << y;
        } else {
          ++blended;
          for (int c = 0; c < 3; ++c) {
            ASSERT_NEAR(channel(got, 16 - 8 * c), sum[c] / area, 2.0)
                << out.w << "x" << out.h << " at " << x << "," << y;
          }
        }
      }
    }
    // Here a screen pixel is exactly 5 x 12 output pixels, so no output pixel straddles an edge.
    if (out.w == 3200 && out.h == 2400) {
      EXPECT_EQ(blended, 0) << "whole-number scales blend nothing";
    }
  }
}

TEST(ScalerDraw, HalfCoveredColumnIsMidGrey) {
  // At 960 wide each screen column is 1.5 output columns: output column 1 is half of column 0
  // (white) and half of column 1 (black).
  VideoFrame f;
  for (int y = 0; y < kScreenHeight; ++y) f.pixels[static_cast<std::size_t>(y * kScreenWidth)] = 15;
  Scaler s;
  s.configure(960, 720);
  const std::vector<std::uint32_t> px = draw(s, f, 960, 720);
  EXPECT_EQ(px[0], 0xFFFFFFu);
  // The mean of 255 and 0 is 127.5, so either rounding passes.
  EXPECT_NEAR(channel(px[1], 8), 128, 1);
  EXPECT_EQ(px[2], 0x000000u);
}

TEST(ScalerDraw, PixelLayoutPlacesTheChannels) {
  VideoFrame f;
  f.pixels.fill(12);  // light red 0xFF5555
  Scaler s;
  s.configure(640, 480);
  std::vector<std::uint32_t> out(640 * 480);
  s.draw(f, {0, 0, 640, 480}, out.data(), 640, PixelLayout{0, 8, 16});  // R in the low byte
  EXPECT_EQ(out[1000], 0x5555FFu);
  // A canvas's RGBA: every pixel opaque, blended edge pixels too.
  f.pixels[0] = 15;
  s.configure(900, 675);
  out.assign(900 * 675, 0);
  s.draw(f, {0, 0, 900, 675}, out.data(), 900, PixelLayout{0, 8, 16, 0xFF000000u});
  EXPECT_EQ(out[900 * 300], 0xFF5555FFu);
  // Output column 1 covers screen columns 0.711 to 1.422, so it must be neither pure white nor
  // pure red, yet still fully opaque.
  const std::uint32_t edge = out[1];  // the column where white pixel 0 meets red pixel 1
  EXPECT_EQ(edge >> 24, 0xFFu);
  EXPECT_NE(edge, 0xFFFFFFFFu);
  EXPECT_NE(edge, 0xFF5555FFu);
}

// Redrawing only the output area of a changed screen rectangle gives the full new picture.
TEST(ScalerDraw, RedrawingTheChangedAreaEqualsAFullDraw) {
  std::mt19937 random(11);
  for (const OutputSize out : {OutputSize{920, 690}, OutputSize{900, 500}, OutputSize{2000, 1500}}) {
    Scaler s;
    s.configure(out.w, out.h);
    VideoFrame before = fixtureFrame(1);
    for (int round = 0; round < 20; ++round) {
      VideoFrame after = before;
      const int x0 = static_cast<int>(random() % kScreenWidth);
      const int y0 = static_cast<int>(random() % kScreenHeight);
      const int x1 = std::min(kScreenWidth - 1, x0 + static_cast<int>(random() % 40));
      const int y1 = std::min(kScreenHeight - 1, y0 + static_cast<int>(random() % 20));
      for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
          auto& p = after.pixels[static_cast<std::size_t>(y * kScreenWidth + x)];
          // No colour from 0 to 15 equals 15 minus itself, so every pixel in the rectangle really
          // changes.
          p = static_cast<std::uint8_t>(15 - p);
        }
      }
      std::vector<std::uint32_t> partial = draw(s, before, out.w, out.h);
      // The area must also take in output pixels that only partly overlap the change, or their old
      // blend would remain.
      const OutputRect area = s.outputArea(x0, y0, x1, y1);
      s.draw(after, area, partial.data(), out.w, PixelLayout{});
      // Comparing whole buffers catches stale pixels outside the redrawn area as well as wrong
      // ones inside it.
      ASSERT_EQ(partial, draw(s, after, out.w, out.h))
          << out.w << "x" << out.h << " change " << x0 << "," << y0 << "-" << x1 << "," << y1;
      before = after;
    }
  }
}

}  // namespace

#endif  // PETALYS_HAVE_SDL
