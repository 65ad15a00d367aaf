#include "backends/web/WebPage.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>
#include <vector>

#include "host/HostBackend.h"
#include "pc/Cp437.h"
#include "pc/RuntimeError.h"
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
// What the pupil reached, for the page's learning platform, when the page has one (scorm.js).
EM_JS(void, page_reached, (const char* section, const char* page), {
  if (Module.progress) Module.progress.reached(UTF8ToString(section), UTF8ToString(page));
});
EM_JS(void, page_round_finished, (int score, int total), {
  if (Module.progress) Module.progress.roundFinished(score, total);
});
EM_JS(void, page_lesson_ended, (), { if (Module.progress) Module.progress.ended(); });
EM_JS(void, page_copy, (const char* text), { Module.page.copy(UTF8ToString(text)); });
EM_JS(void, page_show_text, (const char* text), { Module.page.showText(UTF8ToString(text)); });

namespace pc::web {
namespace {

constexpr double kAudioPumpSeconds = 0.008;  // how often samples are rendered while sound plays
constexpr double kAudioLeadSeconds = 0.025;  // how far ahead of the clock they are handed over
constexpr std::uint32_t kOpaque = 0xFF000000u;
constexpr PixelLayout kCanvasLayout{0, 8, 16, kOpaque};  // a canvas's RGBA bytes

class WebProgress final : public ProgressReport {
 public:
  void reached(const std::string& section, const std::string& page) override {
    page_reached(section.c_str(), page.c_str());
  }
  void roundFinished(int score, int total) override { page_round_finished(score, total); }
};

// The kinds of input the page queues, [kind, value, scan] each.
// The kinds of input the page queues, known to both sides by their names (page.js's INPUT).
struct InputKinds {
  int key = page_input_kind("key"), character = page_input_kind("character");
  int readAloud = page_input_kind("readAloud"), copy = page_input_kind("copy");
  int settled = page_input_kind("settled");  // the screen settled: its text for screen readers
};

// The browser's speech (Web Speech API), through the page.
class WebSpeech final : public SpeechSink {
 public:
  void speak(const std::string& utf8) override { page_speak(utf8.c_str()); }
  void stop() override { page_speech_stop(); }
  bool speaking() const override { return page_speaking() != 0; }
};

// The canvas's pixels, kept here whole and handed to the page a changed rectangle at a time.
class WebCanvas final : public OutputSurface {
 public:
  // True when the canvas has a new size since the last call.
  bool resized() {
    int size[2] = {0, 0};
    page_canvas_size(size);
    return OutputSize{std::max(size[0], 0), std::max(size[1], 0)} != size_;
  }
  std::optional<OutputSize> size() override {
    int size[2] = {0, 0};
    page_canvas_size(size);
    const OutputSize now{std::max(size[0], 0), std::max(size[1], 0)};
    if (now != size_) {
      size_ = now;
      rgba_.assign(static_cast<std::size_t>(size_.w) * static_cast<std::size_t>(size_.h), 0);
    }
    return size_;
  }
  void fill(const OutputRect& r, std::uint32_t rgb) override {
    const std::uint32_t pixel =
        ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16) | kOpaque;
    for (int y = r.y; y < r.y + r.h; ++y) {
      const auto row = rgba_.begin() + static_cast<std::ptrdiff_t>(y) * size_.w + r.x;
      std::fill(row, row + r.w, pixel);
    }
  }
  void put(const OutputRect& area, const DrawStrip& draw) override {
    draw(area, rgba_.data() + static_cast<std::ptrdiff_t>(area.y) * size_.w + area.x, size_.w,
         kCanvasLayout);
  }
  void flush(const OutputRect& a, const VideoFrame* frame) override {
    page_present(rgba_.data(), size_.w, size_.h, a.x, a.y, a.w, a.h,
                 frame ? frame->pixels.data() : nullptr);
  }

 private:
  OutputSize size_;
  std::vector<std::uint32_t> rgba_;  // what the canvas shows
};

// The page's speaker: Web Audio plays whatever it is handed and needs no opening or closing; the
// samples are rendered a little ahead of the clock while a sound plays.
class WebAudio final : public AudioOutput {
 public:
  void attach(SoundQueue& sound) override { sound_ = &sound; }
  void detach() override {
    sound_ = nullptr;
    page_audio_stop();
  }
  bool available() override { return sampleRate_ > 0; }
  bool isOpen() override { return false; }
  void open() override {}
  void close() override {}

  bool pending() const {
    return sampleRate_ > 0 && sound_ && sound_->renderPosition() < sound_->endSeconds();
  }
  void pump(double now);

 private:
  SoundQueue* sound_ = nullptr;
  int sampleRate_ = 0;  // 0 while the page has no sound (off, or not yet allowed)
  std::vector<float> samples_;
};

void WebAudio::pump(double now) {
  sampleRate_ = page_audio_rate();
  if (!sound_ || sampleRate_ <= 0) return;
  // What Web Audio has not played yet. Once it has run dry, rendering starts again at the
  // program's now (moving over silence only), so a sound starts as soon as it is asked for.
  const double queued = page_audio_queued();
  if (queued <= 0) {
    if (!pending()) return;
    sound_->skipSilenceTo(now);
  }
  // Samples are handed over a little ahead of the clock, so that a late wake-up leaves no gap;
  // a sound asked for inside what is rendered begins right after it.
  if (queued >= kAudioLeadSeconds || !pending()) return;
  const auto count = static_cast<std::size_t>((kAudioLeadSeconds - queued) * sampleRate_);
  if (count < static_cast<std::size_t>(sampleRate_ / 1000)) return;  // less than a millisecond
  samples_.resize(count);
  sound_->render(samples_.data(), count, sampleRate_);
  page_audio_queue(samples_.data(), static_cast<int>(count));
}

// The page's events and sleep, and its services for the host's keys.
class WebPage final : public HostPlatform, public HostServices {
 public:
  explicit WebPage(SpokenTextFunction spokenText)
      : backend_({*this, canvas_, 0, audio_, *this, spokenText}) {}
  Backend& backend() { return backend_; }

  double now() override { return emscripten_get_now() / 1000.0; }
  void takeEvents(HostInput& input) override;
  double nextTime(double t) override {
    return audio_.pending() ? t + kAudioPumpSeconds : std::numeric_limits<double>::infinity();
  }
  void waitForEvents(double seconds) override {
    // The browser gets its event loop back; a key, a tap or a new canvas size wakes us early.
    // An endless wait (for a key alone) sets no timer at all.
    page_sleep(std::isinf(seconds) ? seconds : std::max(0.0, seconds * 1000));
  }

  SpeechSink* openSpeech() override { return &speech_; }
  void copyText(const std::string& utf8) override { page_copy(utf8.c_str()); }
  void toggleFullscreen() override {}  // the browser's own

  CalendarTime startTime();
  void waitForRestart();

 private:
  WebCanvas canvas_;
  WebAudio audio_;
  WebSpeech speech_;
  const InputKinds kinds_;
  std::vector<int> input_ = std::vector<int>(3 * 64);
  HostBackend backend_;
};

void WebPage::takeEvents(HostInput& input) {
  for (;;) {
    const int n = page_take_input(input_.data(), static_cast<int>(input_.size() / 3));
    for (int i = 0; i < n; ++i) {
      const int kind = input_[3 * i], value = input_[3 * i + 1];
      const auto scan = static_cast<std::uint8_t>(input_[3 * i + 2]);
      if (kind == kinds_.readAloud) {
        input.hostKey(HostKey::ReadAloud);
      } else if (kind == kinds_.copy) {
        input.hostKey(HostKey::CopyText);
      } else if (kind == kinds_.settled) {
        page_show_text(backend_.keys().spokenText().c_str());
      } else if (kind == kinds_.key) {
        input.key(Key{static_cast<std::uint8_t>(value), scan});
      } else if (const int code = cp437FromUnicode(static_cast<char32_t>(value));
                 kind == kinds_.character && code > 0) {
        // A typed character, whatever the layout; one the PC cannot show is dropped.
        input.key(Key::character(static_cast<std::uint8_t>(code), scan));
      }
    }
    if (n * 3 < static_cast<int>(input_.size())) break;
  }
  if (canvas_.resized()) backend_.display().redrawAll();
  audio_.pump(now());
}

CalendarTime WebPage::startTime() {
  double t[4] = {0, 0, 0, 0};
  if (!page_start_time(t)) return CalendarTime::now();
  return {static_cast<int>(t[0]), static_cast<int>(t[1]), static_cast<int>(t[2]), t[3]};
}

void WebPage::waitForRestart() {
  page_ended();
  while (!page_take_restart()) page_sleep(3600 * 1000.0);
  backend_.input().clear();
}

}  // namespace

int runPage(const std::function<void(Machine&, ProgressReport&)>& program, const SpokenTextFunction& spokenText) {
  WebPage page(spokenText);
  WebProgress progress;
  for (;;) {
    try {
      Machine machine(page.backend(), page.startTime());  // takes its sound back as it goes
      program(machine, progress);
    } catch (const ProgramEnd&) {
      // The quit screen's end: the page offers to start again.
      page_lesson_ended();
    } catch (const std::exception& e) {
      page_fatal(e.what());
      return 1;
    }
    page.waitForRestart();
  }
}

}  // namespace pc::web
