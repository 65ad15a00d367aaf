#include "backends/web/WebPage.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <vector>

#include "pc/Cp437.h"
#include "host/ReadAloud.h"
#include "pc/RuntimeError.h"
#include "host/Scaler.h"
#include "pc/ScreenReader.h"
#include "pc/SoundQueue.h"

// What the page (page.js) does for the backend. The page queues everything the user does and
// wakes the program's sleep; the program takes it when it next looks.
EM_JS(int, page_input_kind, (const char* name), { return Module.page.inputKind(UTF8ToString(name)); });
EM_JS(int, page_take_input, (int* out, int max), { return Module.page.takeInput(out, max); });
EM_JS(void, page_sleep, (double ms), {
  Asyncify.handleSleep(function(wakeUp) { Module.page.sleep(ms, wakeUp); });
});
EM_JS(int, page_canvas_size, (int* out), { return Module.page.canvasSize(out); });
EM_JS(void, page_present,
      (const void* rgba, int width, int height, int x, int y, int w, int h, const void* frame),
      { Module.page.present(rgba, width, height, x, y, w, h, frame); });
EM_JS(int, page_audio_rate, (), { return Module.page.audioRate(); });
EM_JS(double, page_audio_queued, (), { return Module.page.audioQueued(); });
EM_JS(void, page_audio_queue, (const float* samples, int count),
      { Module.page.audioQueue(samples, count); });
EM_JS(void, page_audio_stop, (), { Module.page.audioStop(); });
EM_JS(int, page_start_time, (double* out), { return Module.page.startTime(out); });
EM_JS(void, page_ended, (), { Module.page.ended(); });
EM_JS(int, page_take_restart, (), { return Module.page.takeRestart(); });
EM_JS(void, page_fatal, (const char* message), { Module.page.fatal(UTF8ToString(message)); });
EM_JS(void, page_speak, (const char* text), { Module.page.speak(UTF8ToString(text)); });
EM_JS(void, page_speech_stop, (), { Module.page.speechStop(); });
EM_JS(int, page_speaking, (), { return Module.page.speaking(); });
EM_JS(void, page_copy, (const char* text), { Module.page.copy(UTF8ToString(text)); });
EM_JS(void, page_show_text, (const char* text), { Module.page.showText(UTF8ToString(text)); });

namespace pc::web {
namespace {

constexpr double kAudioPumpSeconds = 0.008;  // how often samples are rendered while sound plays
constexpr double kAudioLeadSeconds = 0.025;  // how far ahead of the clock they are handed over
constexpr double kPruneSeconds = 1.0;        // how often a silent page drops finished sounds
constexpr double kServiceSeconds = 0.001;    // how often a busy program's calls look at the page
constexpr std::uint32_t kOpaque = 0xFF000000u;
constexpr PixelLayout kCanvasLayout{0, 8, 16, kOpaque};  // a canvas's RGBA bytes

// The browser's speech (Web Speech API), through the page.
class WebSpeech final : public SpeechSink {
 public:
  void speak(const std::string& utf8) override { page_speak(utf8.c_str()); }
  void stop() override { page_speech_stop(); }
  bool speaking() const override { return page_speaking() != 0; }
};

// The kinds of input the page queues, known to both sides by their names (page.js's INPUT).
struct InputKinds {
  int key = page_input_kind("key"), character = page_input_kind("character");
  int readAloud = page_input_kind("readAloud"), copy = page_input_kind("copy");
  int settled = page_input_kind("settled");  // the screen settled: its text for screen readers
};

class WebBackend final : public Backend {
 public:
  explicit WebBackend(SpokenTextFn spokenText) : spokenText_(spokenText), reader_(speech_, spokenText) {}
  void present(const VideoFrame& frame) override;
  void pollInput(std::vector<InputEvent>& events) override;
  double now() override { return emscripten_get_now() / 1000.0; }
  void sleepUntil(double deadline) override;
  void attachSound(SoundQueue& sound) override;
  void detachSound() override;

  CalendarTime startTime();
  void waitForRestart();

 private:
  void service();
  void takeInput();
  void followCanvas();
  void show(const OutputRect& area);
  bool soundPending() const;
  void pumpAudio();

  double lastService_ = -1;
  const InputKinds kinds_;
  std::vector<InputEvent> pending_;
  std::vector<int> input_ = std::vector<int>(3 * 64);

  Scaler scaler_;
  int width_ = 0, height_ = 0;      // the canvas's pixels
  std::vector<std::uint32_t> rgba_;  // what the canvas shows
  VideoFrame frame_;
  bool haveFrame_ = false;

  // F5, Ctrl+C and the screen reader's text, on the last frame.
  SpokenTextFn spokenText_;
  WebSpeech speech_;
  ReadAloud reader_;

  SoundQueue* sound_ = nullptr;
  int sampleRate_ = 0;
  double lastPrune_ = 0;
  std::vector<float> samples_;
};

// ------------------------------------------------------------------ input

void WebBackend::takeInput() {
  for (;;) {
    const int n = page_take_input(input_.data(), static_cast<int>(input_.size() / 3));
    for (int i = 0; i < n; ++i) {
      const int kind = input_[3 * i], value = input_[3 * i + 1];
      const auto scan = static_cast<std::uint8_t>(input_[3 * i + 2]);
      if (kind == kinds_.readAloud) {
        reader_.toggle();
        continue;
      }
      if (kind == kinds_.copy) {
        page_copy(frameText(frame_).c_str());
        continue;
      }
      if (kind == kinds_.settled) {
        if (spokenText_) page_show_text(spokenText_(readFrameCells(frame_)).c_str());
        continue;
      }
      reader_.keyForLesson();
      if (kind == kinds_.key) {
        // A key the PC knows by its code.
        pending_.push_back({InputEvent::Kind::Key, Key{static_cast<std::uint8_t>(value), scan}});
      } else if (const int code = cp437FromUnicode(static_cast<char32_t>(value));
                 kind == kinds_.character && code > 0) {
        // A typed character, whatever the layout; one the PC cannot show is dropped.
        pending_.push_back(
            {InputEvent::Kind::Key, Key::character(static_cast<std::uint8_t>(code), scan)});
      }
    }
    if (n * 3 < static_cast<int>(input_.size())) return;
  }
}

void WebBackend::pollInput(std::vector<InputEvent>& events) {
  // The program calls in at every step, thousands of times a second while it draws: nothing can
  // have arrived while it ran, so the page is asked at most once a millisecond.
  const double t = now();
  if (t - lastService_ >= kServiceSeconds) service();
  events.insert(events.end(), pending_.begin(), pending_.end());
  pending_.clear();
}

void WebBackend::service() {
  lastService_ = now();
  takeInput();
  followCanvas();
  pumpAudio();
}

void WebBackend::sleepUntil(double deadline) {
  for (;;) {
    service();
    if (!pending_.empty()) return;
    const double t = now();
    if (t >= deadline) return;
    double wake = deadline;
    if (soundPending()) wake = std::min(wake, t + kAudioPumpSeconds);
    // The browser gets its event loop back; a key, a tap or a new canvas size wakes us early.
    // An endless wait (for a key alone) sets no timer at all.
    page_sleep(std::isinf(wake) ? std::numeric_limits<double>::infinity()
                                : std::max(0.0, (wake - t) * 1000));
  }
}

// ------------------------------------------------------------------ display

void WebBackend::followCanvas() {
  int size[2] = {0, 0};
  page_canvas_size(size);
  if (size[0] == width_ && size[1] == height_) return;
  width_ = std::max(size[0], 0);
  height_ = std::max(size[1], 0);
  scaler_.configure(width_, height_);
  rgba_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
  show({0, 0, width_, height_});
}

// Draws an output area afresh from the last frame and hands it to the canvas.
void WebBackend::show(const OutputRect& area) {
  if (area.empty() || rgba_.empty()) return;
  if (area.w == width_ && area.h == height_) {
    // The letterbox takes the border colour, as the edge of the PC's screen did.
    const std::uint32_t rgb = kCgaPalette[frame_.border & 15u];
    const std::uint32_t fill = ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16) | kOpaque;
    std::fill(rgba_.begin(), rgba_.end(), fill);
  }
  scaler_.draw(frame_, area, rgba_.data(), width_, kCanvasLayout);
  page_present(rgba_.data(), width_, height_, area.x, area.y, area.w, area.h,
               haveFrame_ ? frame_.pixels.data() : nullptr);
}

void WebBackend::present(const VideoFrame& frame) {
  // Only the rows and columns that changed are scaled and handed over.
  int x0 = kScreenWidth, y0 = kScreenHeight, x1 = -1, y1 = -1;
  for (int y = 0; y < kScreenHeight; ++y) {
    const auto a = frame.pixels.begin() + y * kScreenWidth;
    const auto b = frame_.pixels.begin() + y * kScreenWidth;
    const auto first = std::mismatch(a, a + kScreenWidth, b);
    if (first.first == a + kScreenWidth) continue;
    int last = kScreenWidth - 1;
    while (*(a + last) == *(b + last)) --last;
    x0 = std::min(x0, static_cast<int>(first.first - a));
    x1 = std::max(x1, last);
    y0 = std::min(y0, y);
    y1 = y;
  }
  const bool all = !haveFrame_ || frame.border != frame_.border;
  frame_ = frame;
  haveFrame_ = true;
  reader_.shown(frame_);
  followCanvas();
  if (all) {
    show({0, 0, width_, height_});
  } else if (x1 >= 0) {
    show(scaler_.outputArea(x0, y0, x1, y1));
  }
}

// ------------------------------------------------------------------ sound

void WebBackend::attachSound(SoundQueue& sound) {
  sound_ = &sound;
  sound_->setRenderPosition(now());
  lastPrune_ = now();
}

void WebBackend::detachSound() {
  sound_ = nullptr;
  page_audio_stop();
}

bool WebBackend::soundPending() const {
  return sampleRate_ > 0 && sound_ && sound_->renderPosition() < sound_->endSeconds();
}

void WebBackend::pumpAudio() {
  if (!sound_) return;
  sampleRate_ = page_audio_rate();
  const double t = now();
  if (sampleRate_ <= 0) {
    // Sound off: still let the timeline drop the sounds that are over.
    if (t - lastPrune_ >= kPruneSeconds) {
      lastPrune_ = t;
      sound_->dropPlayedUntil(t);
    }
    return;
  }
  // What Web Audio has not played yet. Once it has run dry, rendering starts again at the
  // program's now (moving over silence only), so a sound starts as soon as it is asked for.
  const double queued = page_audio_queued();
  if (queued <= 0) {
    if (!soundPending()) return;
    sound_->skipSilenceTo(t);
  }
  // Samples are handed over a little ahead of the clock, so that a late wake-up leaves no gap;
  // a sound asked for inside what is rendered begins right after it.
  if (queued >= kAudioLeadSeconds || !soundPending()) return;
  const auto count = static_cast<std::size_t>((kAudioLeadSeconds - queued) * sampleRate_);
  if (count < static_cast<std::size_t>(sampleRate_ / 1000)) return;  // less than a millisecond
  samples_.resize(count);
  sound_->render(samples_.data(), count, sampleRate_);
  page_audio_queue(samples_.data(), static_cast<int>(count));
}

// ------------------------------------------------------------------ the page's cards

CalendarTime WebBackend::startTime() {
  double t[4] = {0, 0, 0, 0};
  if (!page_start_time(t)) return CalendarTime::now();
  return {static_cast<int>(t[0]), static_cast<int>(t[1]), static_cast<int>(t[2]), t[3]};
}

void WebBackend::waitForRestart() {
  page_ended();
  while (!page_take_restart()) page_sleep(3600 * 1000.0);
  pending_.clear();
}

}  // namespace

int runPage(const std::function<void(Machine&)>& program, SpokenTextFn spokenText) {
  WebBackend backend(spokenText);
  for (;;) {
    try {
      Machine machine(backend, backend.startTime());  // takes its sound back as it goes
      program(machine);
    } catch (const ProgramEnd&) {
      // The quit screen's end: the page offers to start again.
    } catch (const std::exception& e) {
      page_fatal(e.what());
      return 1;
    }
    backend.waitForRestart();
  }
}

}  // namespace pc::web
