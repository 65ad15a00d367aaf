// The PC speaker's timeline: tones and background tunes queued on the program's clock, and the
// band-limited square-wave synthesis that turns them into samples.
//
// The program side adds sounds with start times in program seconds; one consumer (an audio
// device thread, or the headless session writing a WAV file) renders samples. All members are
// safe to call from two threads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <string>
#include <vector>

#include "pc/MusicString.h"

namespace pc {

class SoundQueue {
 public:
  SoundQueue();
  // A tone (key click, beep, clock tick) from startSeconds on, or once the tones queued before
  // it have ended: tones play one after another, each whole, on their own channel. A tone sounds
  // over any tune and never waits for one. Neither a tone nor a tune begins before the render
  // position (a live device has played up to there). Returns the time at which it starts.
  double addTone(double startSeconds, double frequencyHz, double durationSeconds);
  // Queues notes after the last queued note, or from nowSeconds when the tune queue is idle.
  // Returns the program time at which the last of them ends.
  double addMusic(double nowSeconds, const std::vector<MusicNote>& notes);
  // Tune notes (rests included) queued but not yet begun at nowSeconds.
  int notesWaiting(double nowSeconds) const;
  // When the last queued sound ends (0 when nothing was ever queued).
  double endSeconds() const;

  // Renders `count` mono samples in [-1, 1] at sampleRateHz, continuing from where the last call
  // stopped (the first call starts at the render position, 0 unless moved). Square waves,
  // band-limited, no DC offset, silence between sounds. Allocates nothing once the sounds are
  // queued (their waveforms are made then), unless the rate is below 44.1 kHz and new.
  void render(float* out, std::size_t count, int sampleRateHz);
  // Moves the render position (program seconds); the next render starts there.
  void setRenderPosition(double seconds);
  double renderPosition() const;
  // Moves the render position toward `seconds` over silence only: forward up to the start of
  // the first sound on the way, back only when nothing sounds between. A live device calls it
  // before each render to stay close to the program's clock without a click or a cut sound.
  void skipSilenceTo(double seconds);
  // With no device to play them: lets go of the sounds that are over at `seconds`, as if they had
  // been played, so that the timeline stays short.
  void dropPlayedUntil(double seconds);
  // For a run whose sound nobody renders (a session without a WAV file): tones are not kept and
  // tune notes are forgotten once they have ended, so a long run does not pile them up.
  void setUnrendered();
  // Peak level of a square wave, 0-1 of full scale (0.5 unless set).
  void setVolume(double volume01);

 private:
  // One period of a band-limited square wave: its odd harmonics up to topHz. A table depends
  // only on the pitch and that limit, the same for every rate from 44.1 kHz up.
  struct Period {
    double topHz = 0;
    std::vector<float> points;
  };
  using PeriodPtr = std::shared_ptr<const Period>;

  // One sound on the timeline. A tune note's slot may be longer than its sound (articulation).
  struct Segment {
    double start = 0;
    double end = 0;        // end of the slot
    double soundEnd = 0;   // end of the sounding part
    double frequencyHz = 0;
    double phase0 = 0;     // phase (cycles) at start: a legato note goes on from the previous one
    bool fadeIn = true;    // short ramps against clicks, left out where legato notes join
    bool fadeOut = true;
    // Tones only: equal tones back to back (a burst of typed keys' clicks) are kept as one
    // segment of `repeats` tones of `each` seconds, so that a long burst takes no memory.
    long long repeats = 1;
    double each = 0;
    // Where the synthesis last looked in a burst: tone `cursor` starts at `cursorStart`, each
    // start the sum of the one before and `each`, as when the tones were added one by one.
    long long cursor = 0;
    double cursorStart = 0;
    PeriodPtr period;  // made when the sound was queued
  };

  // A sound as the synthesiser sees it: its span, phase, fades and the period it plays.
  struct Voice {
    double start = 0;
    double soundEnd = 0;
    double frequencyHz = 0;
    double phase0 = 0;
    double ramp = 0;
    bool fadeIn = true;
    bool fadeOut = true;
    PeriodPtr period;
    double gain(double t) const;  // the envelope at t: 0 outside the sound
    double wave(double t) const;  // the band-limited square wave (peak about 1) at t
  };

  // The period of a pitch for the rate last rendered at (44.1 kHz before any), made now by the
  // program's thread, so that the device's render finds it ready: one render then allocates
  // nothing and never spends a buffer's time on a table. Lock not held.
  PeriodPtr periodForQueueing(double frequencyHz);
  // The period of a pitch at a limit, from the tables kept; null when not made yet. Lock held.
  PeriodPtr keptPeriodLocked(double frequencyHz, double topHz) const;
  // Keeps a period made; lets go of those no sound and no render uses any more. Lock held.
  PeriodPtr keepPeriodLocked(double frequencyHz, PeriodPtr period);
  // Sets the voice's period for this render; false when it must first be made (a rate of another
  // limit than the one the sounds were queued for). Lock held.
  bool choosePeriodLocked(Voice& voice, const PeriodPtr& queued, double topHz) const;
  double renderedToLocked() const;  // the render position, with the lock held

  mutable std::mutex mutex_;
  std::map<std::pair<double, double>, PeriodPtr> periods_;  // by pitch and limit
  std::deque<Segment> tune_;   // in time order, never overlapping
  std::deque<Segment> tones_;  // in time order, never overlapping
  double tuneEnd_ = 0;
  double toneEnd_ = 0;
  bool unrendered_ = false;
  mutable double knownNow_ = 0;  // latest program time seen: notes not yet begun are kept
  // The render position is base + samples / rate, counted in whole samples so that the result
  // does not depend on how a span is cut into calls.
  double renderBase_ = 0;
  long long renderSamples_ = 0;
  int renderRate_ = 0;
  double volume_ = 0.5;
  // The one consumer's voices of a block, kept so that a render allocates nothing.
  std::vector<Voice> tuneVoices_;
  std::vector<Voice> toneVoices_;
};

// A 16-bit mono WAV file of the timeline from 0, written as the program runs: what lies behind
// the program's clock can be rendered early, so that it is dropped from the timeline and a long
// run keeps flat memory. Throws std::runtime_error ("cannot write NAME: reason") on a write
// failure.
class WavWriter {
 public:
  // Writes into `file` from its start; the file stays open (its owner closes it). `name` is the
  // file's name in messages.
  WavWriter(std::FILE* file, std::string name, SoundQueue& sound, int sampleRateHz = 44100);
  // Renders the timeline up to `seconds` (nothing new can begin before it any more).
  void renderTo(double seconds);
  // Renders the rest up to durationSeconds and completes the file (its sizes, then a flush).
  void finish(double durationSeconds);

 private:
  void write(unsigned long samples);
  [[noreturn]] void fail() const;
  std::FILE* file_;
  std::string name_;
  SoundQueue& sound_;
  int rate_;
  unsigned long written_ = 0;
  std::vector<float> chunk_;
  std::string bytes_;
};

// Renders the whole timeline from 0 to durationSeconds into a 16-bit mono WAV file.
// Throws std::runtime_error on a write failure.
void writeWav(const std::string& path, SoundQueue& sound, double durationSeconds,
              int sampleRateHz = 44100);

}  // namespace pc
