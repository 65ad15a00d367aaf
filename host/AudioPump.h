// The sound of a backend with a sound device: opened when a sound is to be heard, closed once
// all has been quiet for a second, so that its thread no longer wakes to play nothing, and
// opened again for the next sound. Without a device (or with the sound off), the queue still
// lets go, once a second, of the sounds that are over.
#pragma once

#include <limits>

#include "pc/SoundQueue.h"

namespace pc {

// A backend's sound device.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // The sound it plays from; detach returns once no thread of the device reads it any more.
  virtual void attach(SoundQueue& sound) = 0;
  virtual void detach() = 0;
  // It can play (false: no device, or the sound is off).
  virtual bool available() = 0;
  virtual bool isOpen() = 0;
  // A sound is to be heard now; and all has been quiet for a while.
  virtual void open() = 0;
  virtual void close() = 0;
};

class AudioPump {
 public:
  static constexpr double kIdleSeconds = 1.0;   // silence before the device closes
  static constexpr double kPruneSeconds = 1.0;  // how often a silent run drops finished sounds

  explicit AudioPump(AudioOutput& output) : output_(output) {}
  // The machine's sound, from program time `now`.
  void attach(SoundQueue& sound, double now);
  void detach();
  // Opens, closes or prunes as `now` asks.
  void service(double now);
  // When the open device is to close, or infinity.
  double nextTime() const;

 private:
  AudioOutput& output_;
  SoundQueue* sound_ = nullptr;
  double lastPrune_ = 0;
};

}  // namespace pc
