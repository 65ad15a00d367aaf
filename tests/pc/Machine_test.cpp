// The machine lends its sound queue to the backend for as long as the machine lives: a backend
// whose device thread renders must be told to let go before the queue is destroyed. Every frame
// it hands over shows the screen as it is at that moment.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "pc/Font.h"
#include "pc/ImageBlock.h"
#include "pc/Machine.h"
#include "pc/SoundQueue.h"
#include "tests/support/TestSession.h"

namespace {

class SoundLog final : public pc::Backend {
 public:
  void present(const pc::VideoFrame&, pc::FrameKind) override {}
  void pollInput(std::vector<pc::InputEvent>&) override {}
  double now() override { return 0; }
  void sleepUntil(double) override {}
  void attachSound(pc::SoundQueue& sound) override {
    events.push_back("attach");
    attached = &sound;
  }
  void detachSound() override {
    // The queue must still be whole here: its end is read as a device thread would.
    events.push_back(attached ? "detach, tune ends at " + std::to_string(attached->endSeconds())
                              : "detach with nothing attached");
    attached = nullptr;
  }
  std::vector<std::string> events;
  pc::SoundQueue* attached = nullptr;
};

TEST(Machine, LendsItsSoundToTheBackendAndTakesItBackAsItGoes) {
  SoundLog backend;
  {
    pc::Machine machine(backend, testing_support::kMorning);
    ASSERT_EQ(backend.events, std::vector<std::string>{"attach"});
    ASSERT_NE(backend.attached, nullptr);
    machine.play("MB T120 L4 C");  // a background note of half a second
  }
  ASSERT_EQ(backend.events.size(), 2u);
  EXPECT_EQ(backend.events[1].rfind("detach, tune ends at 0.5", 0), 0u) << backend.events[1];
  EXPECT_EQ(backend.attached, nullptr);
}

// The screen's picture worked out pixel by pixel from the machine's screens.
std::vector<std::uint8_t> expectedPixels(const pc::Machine& m) {
  std::vector<std::uint8_t> out(pc::kScreenWidth * pc::kScreenHeight);
  for (int y = 0; y < pc::kScreenHeight; ++y) {
    for (int x = 0; x < pc::kScreenWidth; ++x) {
      std::uint8_t& p = out[static_cast<std::size_t>(y * pc::kScreenWidth + x)];
      if (m.mode() == pc::ScreenMode::Graphics) {
        p = m.graphics().pixel(x, y) ? 15 : 0;
      } else {
        const pc::TextCell& cell = m.text().visibleCell(y / 8 + 1, x / 8 + 1);
        const bool on = (pc::glyph(cell.code)[static_cast<std::size_t>(y % 8)] >> (7 - x % 8)) & 1;
        p = static_cast<std::uint8_t>(on ? cell.foreground() : cell.background());
      }
    }
  }
  return out;
}

// Presents at every step boundary (a second passes at each clock read), each frame checked
// against the machine's screens as they are then, its border against a frame drawn afresh.
class CheckedFrames final : public pc::Backend {
 public:
  void present(const pc::VideoFrame& frame, pc::FrameKind) override {
    ++presented;
    if (!machine) return;
    const std::vector<std::uint8_t> expected = expectedPixels(*machine);
    if (!std::equal(expected.begin(), expected.end(), frame.pixels.begin()) ||
        frame.border != machine->renderFrame().border) {
      wrong.push_back(step);
    }
  }
  void pollInput(std::vector<pc::InputEvent>&) override {}
  double now() override { return seconds += 1; }
  void sleepUntil(double) override {}
  const pc::Machine* machine = nullptr;
  double seconds = 0;
  std::string step;
  int presented = 0;
  std::vector<std::string> wrong;  // the steps after which a frame was not the screen
};

TEST(Machine, EveryFrameShowsTheScreenAsItIsThen) {
  CheckedFrames backend;
  pc::Machine m(backend, testing_support::kMorning);
  backend.machine = &m;
  const auto step = [&](const char* what, const std::function<void()>& f) {
    backend.step = what;
    f();
    m.locate(1, 1);  // a step boundary: the change goes out
    const pc::VideoFrame now = m.renderFrame();
    const std::vector<std::uint8_t> expected = expectedPixels(m);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), now.pixels.begin())) << "renderFrame after " << what;
  };
  step("text in colours", [&] {
    m.screenText();
    m.color(15, 1, 4);
    m.printAt(3, 5, "Akene");
    m.color(0, 7);
    m.printAt(25, 80, "z");
  });
  EXPECT_EQ(m.renderFrame().border, 4);
  step("the same cells again, one colour changed", [&] {
    m.color(15, 1);
    m.printAt(3, 5, "Ake");
    m.color(14, 1);
    m.printAt(3, 8, "ne");
  });
  step("a page composed out of sight", [&] {
    m.screenText(1, 0);
    m.color(0, 4);
    m.cls();
    m.printAt(10, 10, "page 1");
  });
  step("that page shown", [&] { m.screenText(1, 1); });
  step("the first page shown again", [&] { m.screenText(0, 0); });
  step("scrolled", [&] {
    m.locate(24, 1);
    m.print("last", true);
  });
  step("cleared by a change of mode", [&] {
    m.screenGraphics();
    m.screenText();
  });
  step("graphics", [&] {
    m.screenGraphics();
    m.printAt(2, 2, "Ovaire");
    m.line(0, 199, 639, 0);
  });
  step("scrolled in graphics, a glyph exclusive-ored", [&] {
    m.locate(24, 1);
    m.print("Ombelle", true);
    m.locate(12, 40);
    m.xorGlyph('X');
  });
  step("an image put inverted", [&] {
    std::vector<std::uint16_t> block(pc::imageBlockWords(100, 40));
    m.getImage(0, 0, 99, 39, block);
    m.putImage(300, 100, block, pc::PutMode::Inverted);
  });
  step("text again, the same blank cells as before the graphics", [&] { m.screenText(); });
  step("the same text again, printed over itself", [&] { m.printAt(1, 1, " "); });
  EXPECT_EQ(m.renderFrame().border, 0);
  EXPECT_GE(backend.presented, 10);
  EXPECT_EQ(backend.wrong, std::vector<std::string>{});
}

}  // namespace
