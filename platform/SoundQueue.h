// The PC speaker's timeline: tones and background tunes queued on the program's clock, and the
// band-limited square-wave synthesis that turns them into samples.
//
// The program side adds sounds with start times in program seconds; one consumer (an audio
// device thread, or the headless session writing a WAV file) renders samples. All members are
// safe to call from two threads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "platform/MusicString.h"

namespace pc {

class SoundQueue {
 public:
  // A tone (key click, beep, clock tick) from startSeconds on; it sounds over any tune.
  void addTone(double startSeconds, double frequencyHz, double durationSeconds);
  // Queues notes after the last queued note, or from nowSeconds when the tune queue is idle.
  // Returns the program time at which the last of them ends.
  double addMusic(double nowSeconds, const std::vector<MusicNote>& notes);
  // Tune notes (rests included) queued but not yet begun at nowSeconds.
  int notesWaiting(double nowSeconds) const;
  // When the last queued sound ends (0 when nothing was ever queued).
  double endSeconds() const;

  // Renders `count` mono samples in [-1, 1] at sampleRateHz, continuing from where the last call
  // stopped (the first call starts at startSeconds()). Square waves, band-limited, no DC offset.
  void render(float* out, std::size_t count, int sampleRateHz);
  // Moves the render position (program seconds); the next render starts there.
  void setRenderPosition(double seconds);
  double renderPosition() const;
  void setVolume(double volume01);

 private:
  struct Segment {
    double start = 0;
    double end = 0;
    double frequencyHz = 0;
    bool tone = false;  // tones sound over the tune
  };
  mutable std::mutex mutex_;
  std::vector<Segment> tune_;
  std::vector<Segment> tones_;
  double tuneEnd_ = 0;
  double position_ = 0;
  double phase_ = 0;
  double lastFrequency_ = 0;
  double dcState_ = 0;
  double dcInput_ = 0;
  double volume_ = 0.5;
};

// Renders the whole timeline from 0 to durationSeconds into a 16-bit mono WAV file.
// Throws std::runtime_error on a write failure.
void writeWav(const std::string& path, SoundQueue& sound, double durationSeconds,
              int sampleRateHz = 44100);

}  // namespace pc
