// The program's frames on a backend's output: what is drawn, where, and when.
#include "host/HostDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using pc::FrameKind;
using pc::OutputRect;
using pc::OutputSize;

// An output that notes what it was asked to do, and keeps the pixels it was given.
class RecordingSurface final : public pc::OutputSurface {
 public:
  std::optional<OutputSize> size() override {
    if (lost) return std::nullopt;
    if (OutputSize{w, h} != allocated) {
      allocated = {w, h};
      pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    }
    return allocated;
  }
  void fill(const OutputRect& r, std::uint32_t rgb) override {
    log += "fill " + text(r) + " ";
    for (int y = r.y; y < r.y + r.h; ++y) {
      for (int x = r.x; x < r.x + r.w; ++x) pixels[static_cast<std::size_t>(y * w + x)] = rgb;
    }
  }
  void put(const OutputRect& area, const DrawStrip& draw) override {
    log += "put " + text(area) + " ";
    draw(area, pixels.data() + area.y * w + area.x, w, pc::PixelLayout{});
  }
  void flush(const OutputRect& area, const pc::VideoFrame* frame) override {
    log += "flush " + text(area) + (frame ? "" : " (no frame)") + "; ";
  }
  static std::string text(const OutputRect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" +
           std::to_string(r.h);
  }
  std::string take() {
    std::string out = log;
    log.clear();
    return out;
  }
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * w + x)]; }

  int w = 1000, h = 600;  // a 800 x 600 picture, bars of 100 on each side
  bool lost = false;
  OutputSize allocated;
  std::string log;
  std::vector<std::uint32_t> pixels;
};

pc::VideoFrame withBlock(int x0, int y0, int x1, int y1, std::uint8_t colour,
                         pc::VideoFrame frame = {}) {
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) frame.pixels[static_cast<std::size_t>(y * 640 + x)] = colour;
  }
  return frame;
}

constexpr double kRefresh = 0.016;

TEST(HostDisplay, DrawsTheLetterboxOnceThenOnlyWhatChanged) {
  RecordingSurface out;
  pc::HostDisplay display(out, kRefresh);
  display.service(0);  // the window's first pixels, before the program's first frame
  EXPECT_EQ(out.take(),
            "fill 0,0 100x600 fill 900,0 100x600 put 100,0 800x600 "
            "flush 0,0 1000x600 (no frame); ");
  pc::VideoFrame frame = withBlock(0, 0, 639, 199, 0);
  frame.border = 1;
  display.present(frame, FrameKind::Finished, 1);  // the first frame, with a border colour
  EXPECT_EQ(out.take(),
            "fill 0,0 100x600 fill 900,0 100x600 put 100,0 800x600 flush 0,0 1000x600; ");
  EXPECT_EQ(out.at(50, 300), 0x0000AAu);
  EXPECT_EQ(out.at(950, 10), 0x0000AAu);

  frame = withBlock(320, 100, 321, 101, 15, frame);  // a small change: its area, a pixel round
  display.present(frame, FrameKind::Finished, 2);
  EXPECT_EQ(out.take(), "put 499,299 5x8 flush 499,299 5x8; ");
  EXPECT_EQ(out.at(100 + 320 * 800 / 640 + 1, 300 + 3), 0xFFFFFFu);

  display.present(frame, FrameKind::Finished, 3);  // nothing changed: nothing to send
  EXPECT_EQ(out.take(), "");

  out.w = 640, out.h = 600;  // a new size: all afresh, bars above and below now
  display.redrawAll();
  display.service(4);
  EXPECT_EQ(out.take(), "fill 0,0 640x60 fill 0,540 640x60 put 0,60 640x480 flush 0,0 640x600; ");
  frame.border = 2;  // a new border colour: all afresh too
  display.present(frame, FrameKind::InProgress, 5);
  EXPECT_EQ(out.take(), "fill 0,0 640x60 fill 0,540 640x60 put 0,60 640x480 flush 0,0 640x600; ");
  EXPECT_EQ(out.at(10, 10), 0x00AA00u);
}

TEST(HostDisplay, AFinishedFrameGoesOutAtOnceOneInProgressAtTheDisplaysPace) {
  constexpr double kNone = std::numeric_limits<double>::infinity();
  // Steps at given times: a frame presented (one colour all over) or a service call; then the
  // colour the output shows, and when the display next wants a service.
  struct Step {
    double at;
    const char* what;  // "finished", "drawing" or "service"
    std::uint8_t colour;
    std::uint8_t shows;
    double next;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"a key at a menu: the finished frame right after one in progress",
       {{1.000, "finished", 1, 1, kNone},
        {2.000, "drawing", 2, 2, kNone},
        {2.001, "finished", 3, 3, kNone}}},
      {"two finished frames in a row",
       {{1.000, "finished", 1, 1, kNone}, {1.001, "finished", 2, 2, kNone}}},
      {"a busy program: one picture a refresh, the one held back shown when due",
       {{1.000, "drawing", 1, 1, kNone},
        {1.005, "drawing", 2, 1, 1.016},
        {1.010, "service", 0, 1, 1.016},
        {1.016, "service", 0, 2, kNone},
        {1.017, "drawing", 3, 2, 1.032},
        {1.020, "finished", 4, 4, kNone},
        {1.040, "service", 0, 4, kNone}}},
  };
  for (const Case& c : cases) {
    RecordingSurface out;
    pc::HostDisplay display(out, kRefresh);
    display.service(0);
    for (const Step& s : c.steps) {
      const std::string what = s.what;
      if (what == "service") {
        display.service(s.at);
      } else {
        display.present(withBlock(0, 0, 639, 199, s.colour),
                        what == "finished" ? FrameKind::Finished : FrameKind::InProgress, s.at);
      }
      EXPECT_EQ(out.at(500, 300), pc::kCgaPalette[s.shows]) << c.name << ", at " << s.at;
      EXPECT_DOUBLE_EQ(display.nextTime(), s.next) << c.name << ", at " << s.at;
    }
  }
}

TEST(HostDisplay, ALostSurfaceIsDrawnAfreshWhenItIsBack) {
  RecordingSurface out;
  pc::HostDisplay display(out, kRefresh);
  display.service(0);
  out.take();
  out.lost = true;  // minimised, on some desktops
  display.present(withBlock(0, 0, 10, 10, 15), FrameKind::Finished, 1);
  display.present(withBlock(0, 0, 20, 20, 15), FrameKind::Finished, 2);
  display.service(3);
  EXPECT_EQ(out.take(), "");
  EXPECT_TRUE(std::isinf(display.nextTime()));
  out.lost = false;
  display.redrawAll();  // shown again
  display.service(4);
  EXPECT_EQ(out.take(),
            "fill 0,0 100x600 fill 900,0 100x600 put 100,0 800x600 flush 0,0 1000x600; ");
  EXPECT_EQ(out.at(100 + 20, 50), 0xFFFFFFu);  // the last frame
}

}  // namespace
