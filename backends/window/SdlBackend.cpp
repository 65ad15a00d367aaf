#include "backends/window/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "host/ReadAloud.h"
#include "pc/ScreenReader.h"
#include "pc/SoundQueue.h"
#include "backends/window/Icon.h"
#include "backends/window/KeyMap.h"
#include "host/Scaler.h"
#include "backends/window/SpeechDispatcher.h"
#include "backends/window/Typematic.h"
#include "backends/window/X11Canvas.h"
#include "backends/window/WindowManager.h"
#include "backends/window/XErrors.h"

namespace pc::sdl {
namespace {

constexpr int kPreferredSampleRate = 48000;
constexpr double kPumpSeconds = 0.001;       // how often a busy program's calls look for events
constexpr double kPruneSeconds = 1.0;        // how often a silent run drops finished sounds
// The sound device is closed after this much silence, so that its thread no longer wakes to play
// nothing, and opened again when a sound begins.
constexpr double kAudioIdleSeconds = 1.0;
// The smallest drawing area: 640 pixels across keep every column of the screen, so no stroke of
// a drawing is lost, and 480 down keep the 4:3 picture whole.
constexpr int kMinimumWidth = 640, kMinimumHeight = 480;

class SdlBackend final : public Backend {
 public:
  explicit SdlBackend(const DesktopOptions& options);
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  void present(const VideoFrame& frame, FrameKind kind) override;
  void pollInput(std::vector<InputEvent>& events) override;
  double now() override;
  void sleepUntil(double deadline) override;
  void attachSound(SoundQueue& sound) override;
  void detachSound() override;

 private:
  // What the last key press expects of the text input that follows it.
  struct LastPress {
    SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN;
    bool wantsText = false;  // its character comes as text
    bool pending = false;    // no text has been taken for it yet
  };

  void openDisplay();
  bool initAudio();
  bool openAudio();
  void closeAudio();
  void handle(const SDL_Event& event);
  void keyDown(const SDL_KeyboardEvent& key);
  void textInput(const char* utf8);
  void type(Key key) {
    pending_.push_back({InputEvent::Kind::Key, key});
    if (reader_) reader_->keyForLesson();
  }
  void readAloud();
  void copyText();
  void service();
  void manageAudio();
  static void SDLCALL fillAudio(void* self, Uint8* stream, int bytes);
  void show();
  void showOnCanvas(bool programFrame);
  void toggleFullscreen();
  void setFullscreen(bool on);
  void keepMinimumSize(int w, int h);

  DesktopOptions options_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  SDL_Window* window_ = nullptr;
  std::unique_ptr<X11Canvas> canvas_;  // on X11, in place of SDL's window surface
  bool audioAvailable_ = false;  // the audio subsystem works; the device opens when sound begins
  SDL_AudioDeviceID audio_ = 0;
  int deviceRate_ = 0;
  int sampleRate_ = 0;
  SoundQueue* sound_ = nullptr;
  double lastPrune_ = 0;
  double lastPump_ = -1;

  std::vector<InputEvent> pending_;
  Typematic typematic_;
  // F5: the speech service, opened at the first press.
  bool speechTried_ = false;
  std::unique_ptr<SpeechSink> speech_;
  std::optional<ReadAloud> reader_;
  LastPress lastPress_;

  // The display: the last frame received, what part of it is not on the window yet, and whether
  // the window's surface must be drawn afresh (new size, new border colour, exposed).
  Scaler scaler_;
  int outputWidth_ = 0, outputHeight_ = 0;
  VideoFrame frame_;
  int dirtyX0_ = 0, dirtyY0_ = 0, dirtyX1_ = -1, dirtyY1_ = -1;
  bool redrawAll_ = true;
  bool surfaceLost_ = false;  // the window has no pixels to draw on until it is shown again
  double lastShow_ = -1;
  double refreshSeconds_ = 1.0 / 60;

  // Full screen without a window manager: the window itself, without a border, covers the
  // display, and goes back to where it was and to its size.
  bool coveringDisplay_ = false;
  SDL_Rect windowed_{};
};

SdlBackend::SdlBackend(const DesktopOptions& options) : options_(options) {
  SDL_SetHint(SDL_HINT_APP_NAME, "PETALYS");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
  openDisplay();
  // On X11 the window's pixels go straight to the server, only the part of a frame that changed,
  // and no 3D driver is loaded for a picture this simple. (Elsewhere, Wayland for one, SDL's own
  // choice stands: it may have no other way to show the window's pixels.)
  if (std::string(SDL_GetCurrentVideoDriver()) == "x11") {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }

  // Everything that takes time is done before the window appears, so that its first picture
  // follows at once: the sound system, the icon, the display's refresh rate.
  if (!options_.mute) audioAvailable_ = initAudio();
  const std::vector<std::uint32_t> icon = drawIcon();
  SDL_DisplayMode mode;
  if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0) {
    refreshSeconds_ = 1.0 / mode.refresh_rate;
  }

  SDL_Rect usable{0, 0, 1024, 768};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
  const OutputSize size = comfortableWindowSize(usable.w, usable.h);
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
  window_ = SDL_CreateWindow("PETALYS", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             std::max(size.w, kMinimumWidth), std::max(size.h, kMinimumHeight),
                             flags);
  if (!window_) {
    const std::string why = SDL_GetError();
    closeAudio();
    SDL_Quit();
    throw DisplayUnavailable("cannot open the window: " + why);
  }
  SDL_SetWindowMinimumSize(window_, kMinimumWidth, kMinimumHeight);
  if (options_.fullscreen) setFullscreen(true);
  if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
          const_cast<std::uint32_t*>(icon.data()), kIconSize, kIconSize, 32, kIconSize * 4,
          SDL_PIXELFORMAT_ARGB8888)) {
    SDL_SetWindowIcon(window_, s);
    SDL_FreeSurface(s);
  }
  SDL_StartTextInput();
  canvas_ = X11Canvas::open(window_);
  // The window's pixels are made (black until the first frame) before it appears.
  show();
  SDL_ShowWindow(window_);
}

SdlBackend::~SdlBackend() {
  // Closing the device waits only for a render in progress, never for the program.
  closeAudio();
  canvas_.reset();  // before the display connection goes with the window
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

void SdlBackend::openDisplay() {
  tolerateHarmlessXErrors();
  if (SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
    // The user chose the driver.
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      throw DisplayUnavailable(std::string("cannot open the window: ") + SDL_GetError());
    }
    return;
  }
  // SDL's drivers in its order of preference, but never one that draws nowhere (offscreen,
  // dummy): without a display the user is told so instead of staring at nothing. Wayland
  // cannot work without its runtime folder, and would complain on the terminal if tried.
  const std::string none = "no display to open the window on";
  std::string why = none;
  const bool anyDisplay = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const std::string name = SDL_GetVideoDriver(i);
    if (name == "offscreen" || name == "dummy" || name == "evdev") continue;
    if (name == "wayland" && !std::getenv("XDG_RUNTIME_DIR")) continue;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, name.c_str());
    if (SDL_Init(SDL_INIT_VIDEO) == 0) return;
    if (anyDisplay && why == none) {
      const char* display =
          std::getenv("DISPLAY") ? std::getenv("DISPLAY") : std::getenv("WAYLAND_DISPLAY");
      why =
          std::string("cannot open the window on display ") + display + " (" + SDL_GetError() + ")";
    }
  }
  SDL_Quit();
  throw DisplayUnavailable(why);
}

bool SdlBackend::initAudio() {
  // Through a PulseAudio (or PipeWire) server, 12 ms of sound kept ahead of the device: with the
  // one buffer SDL asks for, a busy machine hears gaps. Unless the user chose otherwise.
  setenv("PULSE_LATENCY_MSEC", "12", 0);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::cerr << "petalys: no sound (" << SDL_GetError() << "); the lesson runs silent\n";
    return false;
  }
  // The device's own rate, so that nothing is resampled on the way.
  SDL_AudioSpec device{};
  char* name = nullptr;
  deviceRate_ = kPreferredSampleRate;
  if (SDL_GetDefaultAudioInfo(&name, &device, 0) == 0 && device.freq > 0) deviceRate_ = device.freq;
  SDL_free(name);
  return true;
}

bool SdlBackend::openAudio() {
  SDL_AudioSpec want{};
  want.freq = deviceRate_;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.callback = &SdlBackend::fillAudio;
  want.userdata = this;
  // About 2.5 ms a device buffer: a sound asked for waits half of that on average to begin.
  want.samples = 64;
  while (want.samples * 400 < deviceRate_) want.samples = static_cast<Uint16>(want.samples * 2);
  SDL_AudioSpec have{};
  audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (!audio_) {
    std::cerr << "petalys: no sound (" << SDL_GetError() << "); the lesson runs silent\n";
    audioAvailable_ = false;
    return false;
  }
  sampleRate_ = have.freq;
  SDL_PauseAudioDevice(audio_, 0);
  return true;
}

void SdlBackend::closeAudio() {
  // Only silence is left on the device, so closing it makes no click.
  if (audio_) SDL_CloseAudioDevice(audio_);
  audio_ = 0;
}

void SdlBackend::attachSound(SoundQueue& sound) {
  closeAudio();  // the device thread, if any, reads only the sound it was opened for
  sound_ = &sound;
  sound_->setVolume(0.5 * std::clamp(options_.volume, 0, 100) / 100.0);
  sound_->setRenderPosition(now());
  lastPrune_ = now();
}

void SdlBackend::detachSound() {
  // Closing the device ends its thread, waiting for a render in progress.
  closeAudio();
  sound_ = nullptr;
}

double SdlBackend::now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

// ------------------------------------------------------------------ input

void SdlBackend::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      pending_.push_back({InputEvent::Kind::Quit, {}});
      break;
    case SDL_KEYDOWN:
      keyDown(event.key);
      break;
    case SDL_KEYUP:
      typematic_.release(event.key.keysym.scancode);
      break;
    case SDL_TEXTINPUT:
      textInput(event.text.text);
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_RESIZED:
          keepMinimumSize(event.window.data1, event.window.data2);
          [[fallthrough]];
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          redrawAll_ = true;
          surfaceLost_ = false;
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // The key-up events of keys held now go elsewhere: let nothing repeat.
          typematic_.releaseAll();
          lastPress_ = {};
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

void SdlBackend::keyDown(const SDL_KeyboardEvent& key) {
  const SDL_Scancode scancode = key.keysym.scancode;
  // The desktop's own repeats are dropped, with the text they bring: the PC's repeat is ours.
  if (key.repeat) {
    lastPress_ = {scancode, false, true};
    return;
  }
  const KeyAction action = translateKeyPress(key.keysym.sym, scancode, key.keysym.mod);
  lastPress_ = {scancode, action.kind == KeyAction::Kind::Text, true};
  switch (action.kind) {
    case KeyAction::Kind::Code:
      type(action.key);
      typematic_.press(scancode, {action.key}, now());
      break;
    case KeyAction::Kind::ToggleFullscreen:
      typematic_.releaseAll();
      toggleFullscreen();
      break;
    case KeyAction::Kind::ReadAloud:
      typematic_.releaseAll();
      readAloud();
      break;
    case KeyAction::Kind::CopyText:
      typematic_.releaseAll();
      copyText();
      break;
    case KeyAction::Kind::Ignore:
      typematic_.releaseAll();  // like the PC: the key pressed last is the one that repeats
      break;
    case KeyAction::Kind::Text:
      typematic_.releaseAll();  // its character repeats once it has come
      break;
  }
}

void SdlBackend::readAloud() {
  if (!speechTried_) {
    speechTried_ = true;
    std::string whyNot;
    speech_ = openSpeechDispatcher(whyNot);
    if (!speech_) {
      std::cerr << "petalys: no speech (" << whyNot << "); F5 does nothing\n";
      return;
    }
    reader_.emplace(*speech_, options_.spokenText);
    reader_->shown(frame_);
  }
  if (reader_) reader_->toggle();
}

void SdlBackend::copyText() {
  if (SDL_SetClipboardText(frameText(frame_).c_str()) != 0) {
    std::cerr << "petalys: cannot copy the screen's text (" << SDL_GetError() << ")\n";
  }
}

void SdlBackend::textInput(const char* utf8) {
  const bool fromPress = lastPress_.pending;
  lastPress_.pending = false;
  if (fromPress && !lastPress_.wantsText) return;  // the press gave its code already
  const std::uint8_t scan = fromPress ? pcScanCode(lastPress_.scancode) : 0;
  std::vector<Key> keys = textToKeys(utf8, scan);
  for (const Key& k : keys) type(k);
  if (fromPress) typematic_.press(lastPress_.scancode, std::move(keys), now());
}

void SdlBackend::pollInput(std::vector<InputEvent>& events) {
  // The program calls in at every step, thousands of times a second while it draws; the window
  // system is asked for news at most once a millisecond.
  const double t = now();
  if (t - lastPump_ >= kPumpSeconds) {
    lastPump_ = t;
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
  }
  service();
  events.insert(events.end(), pending_.begin(), pending_.end());
  pending_.clear();
}

// Everything that falls due with time: key repeats, sound, a frame held back.
void SdlBackend::service() {
  const double t = now();
  std::vector<Key> repeats;
  typematic_.due(t, repeats);
  for (const Key& k : repeats) type(k);
  manageAudio();
  if (!surfaceLost_ && (redrawAll_ || (dirtyX1_ >= 0 && t - lastShow_ >= refreshSeconds_))) show();
}

void SdlBackend::sleepUntil(double deadline) {
  for (;;) {
    service();
    if (!pending_.empty()) return;
    const double t = now();
    if (t >= deadline) return;
    double wake = deadline;  // infinite while the program waits for input alone
    if (const auto repeat = typematic_.nextTime()) wake = std::min(wake, *repeat);
    if (dirtyX1_ >= 0 && !surfaceLost_) wake = std::min(wake, lastShow_ + refreshSeconds_);
    if (audio_) wake = std::min(wake, sound_->endSeconds() + kAudioIdleSeconds);
    SDL_Event event;
    bool got = false;
    if (std::isinf(wake)) {
      got = SDL_WaitEvent(&event) != 0;
    } else {
      // Whole milliseconds, rounded up, so that the wait never ends just short of its aim.
      const double ms = std::clamp(std::ceil((wake - t) * 1000), 1.0, 3600e3);
      got = SDL_WaitEventTimeout(&event, static_cast<int>(ms)) != 0;
    }
    if (got) {
      handle(event);
      while (SDL_PollEvent(&event)) handle(event);
    }
  }
}

// ------------------------------------------------------------------ sound

// Opens the device when a sound is to be heard and closes it once all has been quiet a while.
// The device's own thread renders the samples as it needs them (fillAudio), so the program's
// thread never wakes for sound.
void SdlBackend::manageAudio() {
  if (!sound_) return;
  const double t = now();
  if (!audioAvailable_) {
    // No device: still let the timeline drop the sounds that are over.
    if (t - lastPrune_ >= kPruneSeconds) {
      lastPrune_ = t;
      sound_->dropPlayedUntil(t);
    }
    return;
  }
  const double end = sound_->endSeconds();
  if (!audio_ && end > t) {
    openAudio();
  } else if (audio_ && t >= end + kAudioIdleSeconds) {
    closeAudio();
  }
}

void SDLCALL SdlBackend::fillAudio(void* self, Uint8* stream, int bytes) {
  auto& backend = *static_cast<SdlBackend*>(self);
  // Rendering starts at the program's now, or at the start of a sound not yet played (one that
  // began while the device opened); from there on the samples follow one another without a
  // seam while anything sounds, and silence absorbs the drift between the two clocks.
  backend.sound_->skipSilenceTo(backend.now());
  backend.sound_->render(reinterpret_cast<float*>(stream),
                         static_cast<std::size_t>(bytes) / sizeof(float), backend.sampleRate_);
}

// ------------------------------------------------------------------ display

void SdlBackend::present(const VideoFrame& frame, FrameKind kind) {
  // Only the part that changed is scaled and sent to the window.
  int x0 = kScreenWidth, y0 = kScreenHeight, x1 = -1, y1 = -1;
  for (int y = 0; y < kScreenHeight; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * kScreenWidth;
    const auto a = frame.pixels.begin() + static_cast<std::ptrdiff_t>(row);
    const auto b = frame_.pixels.begin() + static_cast<std::ptrdiff_t>(row);
    const auto end = a + kScreenWidth;
    const auto first = std::mismatch(a, end, b);
    if (first.first == end) continue;
    int last = kScreenWidth - 1;
    while (*(a + last) == *(b + last)) --last;
    x0 = std::min(x0, static_cast<int>(first.first - a));
    x1 = std::max(x1, last);
    y0 = std::min(y0, y);
    y1 = y;
  }
  // The window already shows frame_ (black at first); only a new border needs all of it afresh.
  if (frame.border != frame_.border) redrawAll_ = true;
  frame_ = frame;
  if (reader_) reader_->shown(frame_);
  if (x1 >= 0) {
    if (dirtyX1_ < 0) {
      dirtyX0_ = x0, dirtyY0_ = y0, dirtyX1_ = x1, dirtyY1_ = y1;
    } else {
      dirtyX0_ = std::min(dirtyX0_, x0), dirtyY0_ = std::min(dirtyY0_, y0);
      dirtyX1_ = std::max(dirtyX1_, x1), dirtyY1_ = std::max(dirtyY1_, y1);
    }
  }
  // A finished frame goes out at once. One in progress, at most one a display refresh: one held
  // back is shown when the refresh is due, unless the finished one comes first.
  if (surfaceLost_) return;
  if (redrawAll_ || kind == FrameKind::Finished || now() - lastShow_ >= refreshSeconds_) show();
}

void SdlBackend::show() {
  // Only the program's own frames count for the pace of one picture a refresh; a redraw after
  // the window was exposed does not hold the next frame back.
  const bool programFrame = dirtyX1_ >= 0;
  if (canvas_) {
    showOnCanvas(programFrame);
    return;
  }
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) {
    // Minimised on some desktops: draw everything afresh once the window is back.
    surfaceLost_ = true;
    redrawAll_ = true;
    dirtyX1_ = -1;
    return;
  }
  const SDL_PixelFormat* f = surface->format;
  const bool direct = f->BytesPerPixel == 4 && f->Rloss == 0 && f->Gloss == 0 && f->Bloss == 0;
  if (surface->w != outputWidth_ || surface->h != outputHeight_) redrawAll_ = true;

  OutputRect area;
  if (redrawAll_) {
    scaler_.configure(surface->w, surface->h);
    outputWidth_ = surface->w;
    outputHeight_ = surface->h;
    area = {0, 0, surface->w, surface->h};
  } else if (dirtyX1_ >= 0) {
    area = scaler_.outputArea(dirtyX0_, dirtyY0_, dirtyX1_, dirtyY1_);
  }
  dirtyX1_ = -1;
  if (programFrame) lastShow_ = now();
  if (area.empty()) return;

  // Draw into the window's pixels when they are 32-bit, else into a copy that is then blitted.
  SDL_Surface* canvas = surface;
  SDL_Surface* copy = nullptr;
  if (!direct) {
    copy = SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_XRGB8888);
    if (!copy) return;
    canvas = copy;
  }
  const SDL_PixelFormat* cf = canvas->format;
  const PixelLayout layout{cf->Rshift, cf->Gshift, cf->Bshift};
  if (redrawAll_) {
    // The letterbox takes the border colour, as the edge of the PC's screen did.
    const std::uint32_t rgb = kCgaPalette[frame_.border & 15u];
    SDL_FillRect(canvas, nullptr,
                 SDL_MapRGB(cf, (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
  }
  if (SDL_MUSTLOCK(canvas)) SDL_LockSurface(canvas);
  scaler_.draw(frame_, area, static_cast<std::uint32_t*>(canvas->pixels), canvas->pitch / 4,
               layout);
  if (SDL_MUSTLOCK(canvas)) SDL_UnlockSurface(canvas);
  const SDL_Rect rect{area.x, area.y, area.w, area.h};
  if (copy) {
    SDL_Rect to = rect;
    SDL_BlitSurface(copy, &rect, surface, &to);
    SDL_FreeSurface(copy);
  }
  if (redrawAll_) {
    SDL_UpdateWindowSurface(window_);
  } else {
    SDL_UpdateWindowSurfaceRects(window_, &rect, 1);
  }
  redrawAll_ = false;
}

void SdlBackend::keepMinimumSize(int w, int h) {
  // A window manager keeps the window from being made smaller than its minimum size; without
  // one, nothing does, so the window grows back itself. (With one, it is left to the manager:
  // a tiling manager that imposes a size would only be fought.)
  if ((w >= kMinimumWidth && h >= kMinimumHeight) || coveringDisplay_) return;
  if (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) return;
  if (desktopDoesFullscreen(window_)) return;
  SDL_SetWindowSize(window_, std::max(w, kMinimumWidth), std::max(h, kMinimumHeight));
}

// The same as through the window surface, the pixels sent a strip at a time.
void SdlBackend::showOnCanvas(bool programFrame) {
  int w = 0, h = 0;
  SDL_GetWindowSizeInPixels(window_, &w, &h);
  if (w != outputWidth_ || h != outputHeight_) redrawAll_ = true;
  OutputRect area;
  if (redrawAll_) {
    scaler_.configure(w, h);
    outputWidth_ = w;
    outputHeight_ = h;
    const OutputRect& p = scaler_.picture();
    // The letterbox takes the border colour, as the edge of the PC's screen did.
    const std::uint32_t rgb = kCgaPalette[frame_.border & 15u];
    canvas_->fill({0, 0, p.x, h}, rgb);
    canvas_->fill({p.x + p.w, 0, w - p.x - p.w, h}, rgb);
    canvas_->fill({p.x, 0, p.w, p.y}, rgb);
    canvas_->fill({p.x, p.y + p.h, p.w, h - p.y - p.h}, rgb);
    area = p;
  } else if (dirtyX1_ >= 0) {
    area = scaler_.outputArea(dirtyX0_, dirtyY0_, dirtyX1_, dirtyY1_);
  }
  dirtyX1_ = -1;
  redrawAll_ = false;
  if (programFrame) lastShow_ = now();
  canvas_->put(area, [&](const OutputRect& strip, std::uint32_t* pixels, int pitch) {
    scaler_.draw(frame_, strip, pixels, pitch, canvas_->layout(), strip.x, strip.y);
  });
  canvas_->flush();
}

void SdlBackend::toggleFullscreen() {
  setFullscreen(!coveringDisplay_ && !(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP));
}

void SdlBackend::setFullscreen(bool on) {
  if (on) {
    // Asked each time: a window manager may have started or stopped meanwhile.
    if (desktopDoesFullscreen(window_)) {
      SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
      SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
      SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
      int index = SDL_GetWindowDisplayIndex(window_);
      SDL_Rect display{0, 0, 0, 0};
      if (index < 0 || SDL_GetDisplayBounds(index, &display) != 0) SDL_GetDisplayBounds(0, &display);
      SDL_SetWindowBordered(window_, SDL_FALSE);
      SDL_SetWindowPosition(window_, display.x, display.y);
      SDL_SetWindowSize(window_, display.w, display.h);
      SDL_RaiseWindow(window_);
      coveringDisplay_ = true;
    }
  } else if (coveringDisplay_) {
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    SDL_SetWindowBordered(window_, SDL_TRUE);
    coveringDisplay_ = false;
  } else {
    SDL_SetWindowFullscreen(window_, 0);
  }
  SDL_ShowCursor(on ? SDL_DISABLE : SDL_ENABLE);
  redrawAll_ = true;
}

}  // namespace

std::unique_ptr<pc::Backend> openDesktopWindow(const DesktopOptions& options) {
  return std::make_unique<SdlBackend>(options);
}

}  // namespace pc::sdl
