/*
 * Joins the window's display, keyboard, sound and speech to a HostBackend, to which most Backend
 * calls are passed on. Events come the other way: the host asks for them through takeEvents or
 * waitForEvents, and handle offers each one to the input and the display. A change that may have
 * spoilt the picture, such as a resize or a full-screen switch, ends in redrawAll.
 */
#include "backends/window/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>

#include "backends/window/AudioDevice.h"
#include "backends/window/FullScreen.h"
#include "backends/window/SpeechDispatcher.h"
#include "backends/window/WindowDisplay.h"
#include "backends/window/WindowInput.h"
#include "host/HostBackend.h"

namespace pc::sdl {
namespace {

// The window's parts put together for the host layer: SDL's events handed to the part they
// concern, SDL's wait for events, and the services the host's keys use.
class DesktopWindow final : public Backend, HostPlatform, HostServices {
 public:
  explicit DesktopWindow(const DesktopOptions& options)
      : audio_(options.mute, options.volume, start_),
        fullScreen_(display_.window()),
        host_({*this, display_.surface(), display_.refreshSeconds(), audio_, *this,
               options.spokenText}) {
    if (options.fullscreen) fullScreen_.set(true);
    // The window's pixels are made (black until the first frame) before it appears.
    host_.service(now());
    display_.show();
  }

  void present(const VideoFrame& frame, FrameKind kind) override { host_.present(frame, kind); }
  void pollInput(std::vector<InputEvent>& events) override { host_.pollInput(events); }
  double now() override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }
  void sleepUntil(double deadline) override { host_.sleepUntil(deadline); }
  void attachSound(SoundQueue& sound) override { host_.attachSound(sound); }
  void detachSound() override { host_.detachSound(); }

 private:
  // The display is told whether the window is full screen because it enforces its minimum size
  // only when it is not.
  void handle(const SDL_Event& event, HostInput& in) {
    if (event.type == SDL_QUIT) in.quit();
    input_.handle(event, in, now());
    if (display_.handle(event, fullScreen_.on())) host_.display().redrawAll();
  }

  // HostPlatform
  void takeEvents(HostInput& in) override {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event, in);
  }
  void service(double t, HostInput& in) override { input_.repeat(t, in); }
  double nextTime(double) override { return input_.nextRepeat(); }
  void waitForEvents(double seconds) override {
    SDL_Event event;
    bool got = false;
    // An infinite wait is left to an event alone to end; the clamp below would cut it to an hour.
    if (std::isinf(seconds)) {
      got = SDL_WaitEvent(&event) != 0;
    } else {
      // Whole milliseconds, rounded up, so that the wait never ends just short of its aim.
      const double ms = std::clamp(std::ceil(seconds * 1000), 1.0, 3600e3);
      got = SDL_WaitEventTimeout(&event, static_cast<int>(ms)) != 0;
    }
    if (got) handle(event, host_.input());
  }

  // HostServices
  SpeechSink* openSpeech() override {
    std::string whyNot;
    speech_ = openSpeechDispatcher(whyNot);
    if (!speech_) std::cerr << "petalys: no speech (" << whyNot << "); F5 does nothing\n";
    return speech_.get();
  }
  void copyText(const std::string& utf8) override {
    if (SDL_SetClipboardText(utf8.c_str()) != 0) {
      std::cerr << "petalys: cannot copy the screen's text (" << SDL_GetError() << ")\n";
    }
  }
  void toggleFullscreen() override {
    fullScreen_.toggle();
    host_.display().redrawAll();
  }

  // Members are built in this order and destroyed in reverse. The sound device is given start_,
  // fullScreen_ needs the window of display_, and host_ stands last because it is handed the parts
  // above, so it is gone before they are.
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  WindowDisplay display_;
  AudioDevice audio_;
  WindowInput input_;
  FullScreen fullScreen_;
  std::unique_ptr<SpeechSink> speech_;
  HostBackend host_;
};

}  // namespace

std::unique_ptr<pc::Backend> openDesktopWindow(const DesktopOptions& options) {
  return std::make_unique<DesktopWindow>(options);
}

}  // namespace pc::sdl
