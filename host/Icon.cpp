#include "host/Icon.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pc {
namespace {

struct Colour {
  double r, g, b, a;
};

// The directions of the five petals, the first pointing up.
struct Spokes {
  double sin[5], cos[5];
  Spokes() {
    for (int k = 0; k < 5; ++k) {
      sin[k] = std::sin(2 * std::numbers::pi * k / 5);
      cos[k] = std::cos(2 * std::numbers::pi * k / 5);
    }
  }
};

// The icon at a point (0-64 both ways, y down), before smoothing.
Colour iconAt(double x, double y, const Spokes& spokes) {
  constexpr Colour kClear{0, 0, 0, 0};
  constexpr Colour kBlack{0, 0, 0, 1};
  constexpr Colour kWhite{1, 1, 1, 1};
  constexpr Colour kYellow{1, 1, 1.0 / 3, 1};
  // The rounded square: 2 px margin, corners of radius 10.
  const double qx = std::max(std::abs(x - 32) - 20, 0.0);
  const double qy = std::max(std::abs(y - 32) - 20, 0.0);
  if (qx * qx + qy * qy > 10 * 10) return kClear;
  const double dx = x - 32;
  const double dy = y - 31;
  const double r2 = dx * dx + dy * dy;
  if (r2 < 6.5 * 6.5) return r2 < 5 * 5 ? kYellow : kBlack;
  // Five petals: ellipses along the spokes.
  for (int k = 0; k < 5; ++k) {
    const double u = dx * spokes.sin[k] - dy * spokes.cos[k];  // along the spoke
    const double v = dx * spokes.cos[k] + dy * spokes.sin[k];  // across it
    const double eu = (u - 13) / 13.5, ev = v / 7.5;
    const double e2 = eu * eu + ev * ev;
    if (e2 < 1) return e2 < 0.86 * 0.86 ? kWhite : kBlack;
  }
  return kBlack;
}

}  // namespace

std::vector<std::uint32_t> drawIcon(int size) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
  constexpr int kSamples = 4;  // per axis, for smooth edges
  const double scale = 64.0 / size;  // the drawing is laid out on 64 x 64
  const Spokes spokes;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      Colour sum{0, 0, 0, 0};
      for (int j = 0; j < kSamples; ++j) {
        for (int i = 0; i < kSamples; ++i) {
          const Colour c = iconAt((x + (i + 0.5) / kSamples) * scale,
                                  (y + (j + 0.5) / kSamples) * scale, spokes);
          sum.r += c.r * c.a;
          sum.g += c.g * c.a;
          sum.b += c.b * c.a;
          sum.a += c.a;
        }
      }
      const auto channel = [](double v) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
      };
      const double alpha = sum.a / (kSamples * kSamples);
      const double cover = sum.a > 0 ? sum.a : 1;
      pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)] =
          channel(alpha) << 24 | channel(sum.r / cover) << 16 | channel(sum.g / cover) << 8 |
          channel(sum.b / cover);
    }
  }
  return pixels;
}

}  // namespace pc
