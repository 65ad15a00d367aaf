#include "backends/window/AudioDevice.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>

namespace pc::sdl {
namespace {

// The sound library under SDL on Linux, ALSA, writes its own lines to standard error when there
// is no sound card ("ALSA lib confmisc.c:855:(parse_card) cannot find card '0'" and seven more).
// The program says it once, clearly; the library's handler of its messages is set to one that
// says nothing, through the library SDL itself will load (nothing happens where there is none).
extern "C" void quietAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

void quietAlsa() {
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (!alsa) return;
  if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&quietAlsaMessage);
  // Kept loaded: SDL opens the same library, with the handler set.
}

}  // namespace

AudioDevice::AudioDevice(bool mute, int volume, std::chrono::steady_clock::time_point programStart)
    : volume_(std::clamp(volume, 0, 100)), programStart_(programStart) {
  if (mute) return;
  // Through a PulseAudio (or PipeWire) server, 12 ms of sound kept ahead of the device: with the
  // one buffer SDL asks for, a busy machine hears gaps. Unless the user chose otherwise.
  setenv("PULSE_LATENCY_MSEC", "12", 0);
  quietAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::cerr << "petalys: no sound (" << SDL_GetError() << "); the lesson runs silent\n";
    return;
  }
  available_ = true;
  SDL_AudioSpec device{};
  char* name = nullptr;
  if (SDL_GetDefaultAudioInfo(&name, &device, 0) == 0 && device.freq > 0) deviceRate_ = device.freq;
  SDL_free(name);
}

void AudioDevice::attach(SoundQueue& sound) {
  close();  // the device thread, if any, reads only the sound it was opened for
  sound_ = &sound;
  sound_->setVolume(0.5 * volume_ / 100.0);
}

void AudioDevice::detach() {
  // Closing the device ends its thread, waiting for a render in progress.
  close();
  sound_ = nullptr;
}

void AudioDevice::open() {
  SDL_AudioSpec want{};
  want.freq = deviceRate_;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.callback = &AudioDevice::fill;
  want.userdata = this;
  // About 2.5 ms a device buffer: a sound asked for waits half of that on average to begin.
  want.samples = 64;
  while (want.samples * 400 < deviceRate_) want.samples = static_cast<Uint16>(want.samples * 2);
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (!device_) {
    std::cerr << "petalys: no sound (" << SDL_GetError() << "); the lesson runs silent\n";
    available_ = false;
    return;
  }
  sampleRate_ = have.freq;
  SDL_PauseAudioDevice(device_, 0);
}

void AudioDevice::close() {
  // Only silence is left on the device, so closing it makes no click. Closing waits for a
  // render in progress, never for the program.
  if (device_) SDL_CloseAudioDevice(device_);
  device_ = 0;
}

void SDLCALL AudioDevice::fill(void* self, Uint8* stream, int bytes) {
  auto& device = *static_cast<AudioDevice*>(self);
  // Rendering starts at the program's now, or at the start of a sound not yet played (one that
  // began while the device opened); from there on the samples follow one another without a
  // seam while anything sounds, and silence absorbs the drift between the two clocks.
  const auto now = std::chrono::steady_clock::now() - device.programStart_;
  device.sound_->skipSilenceTo(std::chrono::duration<double>(now).count());
  device.sound_->render(reinterpret_cast<float*>(stream),
                        static_cast<std::size_t>(bytes) / sizeof(float), device.sampleRate_);
}

}  // namespace pc::sdl
