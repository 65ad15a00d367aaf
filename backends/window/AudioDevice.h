// The sound device, through SDL: at the device's own rate (nothing resampled on the way), in
// buffers of about 2.5 ms, its own thread rendering the PC's sound as it needs samples, so that
// the program's thread never wakes for sound. Opened and closed as host/AudioPump.h says.
#pragma once

#include <SDL.h>

#include <chrono>

#include "host/AudioPump.h"

namespace pc::sdl {

class AudioDevice final : public AudioOutput {
 public:
  // volume: 0-100. Without a sound system the lesson runs silent and says so once.
  AudioDevice(bool mute, int volume, std::chrono::steady_clock::time_point programStart);
  ~AudioDevice() override { close(); }
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  void attach(SoundQueue& sound) override;
  void detach() override;
  bool available() override { return available_; }
  bool isOpen() override { return device_ != 0; }
  void open() override;
  void close() override;

 private:
  static void SDLCALL fill(void* self, Uint8* stream, int bytes);

  int volume_;
  std::chrono::steady_clock::time_point programStart_;
  bool available_ = false;
  int deviceRate_ = 48000;
  int sampleRate_ = 0;
  SDL_AudioDeviceID device_ = 0;
  SoundQueue* sound_ = nullptr;
};

}  // namespace pc::sdl
