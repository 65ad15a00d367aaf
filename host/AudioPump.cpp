/*
 * Drives the device from the queue's end time: service opens or closes it, and nextTime tells a
 * sleeper when the close falls due.
 */
#include "host/AudioPump.h"

namespace pc {

void AudioPump::attach(SoundQueue& sound, double now) {
  output_.attach(sound);
  sound_ = &sound;
  sound_->setRenderPosition(now);
  lastPrune_ = now;
}

void AudioPump::detach() {
  // Output first: its thread may read the queue until this returns.
  output_.detach();
  sound_ = nullptr;
}

void AudioPump::service(double now) {
  if (!sound_) return;
  if (!output_.available()) {
    if (now - lastPrune_ >= kPruneSeconds) {
      lastPrune_ = now;
      sound_->dropPlayedUntil(now);
    }
    return;
  }
  const double end = sound_->endSeconds();
  if (!output_.isOpen() && end > now) {
    output_.open();
  } else if (output_.isOpen() && now >= end + kIdleSeconds) {
    // A queue ending at 5.0 closes at 6.0.
    output_.close();
  }
}

double AudioPump::nextTime() const {
  if (!sound_ || !output_.isOpen()) return std::numeric_limits<double>::infinity();
  return sound_->endSeconds() + kIdleSeconds;
}

}  // namespace pc
