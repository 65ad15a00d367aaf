#include "pc/SoundQueue.h"

#include "tests/support/AllocationCount.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <latch>
#include <numbers>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace pc {
namespace {

constexpr int kRate = 44100;
constexpr double kTick = 1 / 18.2065;  // one PC clock tick in seconds

std::vector<float> renderFromZero(SoundQueue& q, double seconds, int rate = kRate) {
  std::vector<float> out(static_cast<std::size_t>(std::lround(seconds * rate)));
  q.setRenderPosition(0);
  q.render(out.data(), out.size(), rate);
  return out;
}

std::size_t at(double seconds, int rate = kRate) {
  return static_cast<std::size_t>(std::lround(seconds * rate));
}

// Amplitude of the component at hz over samples [from, to), Hann-windowed.
double amplitudeAt(const std::vector<float>& x, double from, double to, double hz,
                   int rate = kRate) {
  const std::size_t a = at(from, rate);
  const std::size_t b = at(to, rate);
  std::complex<double> sum = 0;
  double windowSum = 0;
  for (std::size_t i = a; i < b; ++i) {
    const double w = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * (i - a) / (b - a));
    sum += w * x[i] * std::polar(1.0, -2 * std::numbers::pi * hz * i / rate);
    windowSum += w;
  }
  return 2 * std::abs(sum) / windowSum;
}

int signChanges(const std::vector<float>& x, double from, double to) {
  int changes = 0;
  for (std::size_t i = at(from) + 1; i < at(to); ++i) {
    if ((x[i - 1] < 0) != (x[i] < 0)) ++changes;
  }
  return changes;
}

double mean(const std::vector<float>& x, double from, double to) {
  double sum = 0;
  for (std::size_t i = at(from); i < at(to); ++i) sum += x[i];
  return sum / static_cast<double>(at(to) - at(from));
}

double peak(const std::vector<float>& x, double from, double to) {
  float p = 0;
  for (std::size_t i = at(from); i < at(to); ++i) p = std::max(p, std::abs(x[i]));
  return p;
}

double rms(const std::vector<float>& x, std::size_t a, std::size_t b) {
  double sum = 0;
  for (std::size_t i = a; i < b; ++i) sum += static_cast<double>(x[i]) * x[i];
  return std::sqrt(sum / static_cast<double>(b - a));
}

std::vector<MusicNote> titleTune() {
  MusicState state;
  return parseMusic("O2XT$;", state, {{"T$", "T160MLMBL4 EGAEGAGEFABFABAGE"}});
}

TEST(SoundSynthesis, ToneHasItsPitch) {
  for (double f : {261.63, 500.0, 1000.0, 4000.0}) {
    SoundQueue q;
    q.addTone(0, f, 1.0);
    const std::vector<float> x = renderFromZero(q, 1.0);
    // Two sign changes a cycle over the 0.98 s looked at.
    EXPECT_NEAR(signChanges(x, 0.01, 0.99), 2 * f * 0.98, 3) << f;
    const double main = amplitudeAt(x, 0.01, 0.99, f);
    EXPECT_NEAR(main, 0.5 * 4 / std::numbers::pi, 0.02) << f;  // a square's fundamental
    EXPECT_LT(amplitudeAt(x, 0.01, 0.99, f * 2), main * 1e-3) << f;  // no even harmonics
    EXPECT_LT(amplitudeAt(x, 0.01, 0.99, f * 1.1), main * 1e-3) << f;
  }
}

TEST(SoundSynthesis, HighTonesDoNotAlias) {
  for (int rate : {44100, 48000}) {
    for (double f : {5000.0, 10000.0}) {
      SoundQueue q;
      q.addTone(0, f, 1.0);
      const std::vector<float> x = renderFromZero(q, 1.0, rate);
      const double main = amplitudeAt(x, 0.05, 0.95, f, rate);
      EXPECT_GT(main, 0.5) << f << " at " << rate;
      // A naive square would fold its odd harmonics above half the rate back into the band.
      for (int h = 3; h <= 25; h += 2) {
        const double harmonic = h * f;
        if (harmonic < rate / 2.0) continue;  // a real harmonic, not an alias
        const double folded = std::abs(std::remainder(harmonic, rate));
        bool onRealHarmonic = false;
        for (double real = f; real < rate / 2.0; real += 2 * f) {
          onRealHarmonic = onRealHarmonic || std::abs(folded - real) < 50;
        }
        if (onRealHarmonic) continue;
        EXPECT_LT(amplitudeAt(x, 0.05, 0.95, folded, rate), main * 1e-3)
            << f << " Hz harmonic " << h << " folded to " << folded << " at " << rate;
      }
    }
  }
}

TEST(SoundSynthesis, NoDcOffset) {
  for (double f : {100.0, 329.63, 1000.0, 3000.0}) {
    SoundQueue q;
    q.addTone(0, f, 2.0);
    const std::vector<float> x = renderFromZero(q, 2.0);
    EXPECT_LT(std::abs(mean(x, 0.0, 2.0)), 1e-4) << f;
    EXPECT_LT(std::abs(mean(x, 0.5, 1.5)), 1e-3) << f;
  }
  SoundQueue q;
  q.addMusic(0, titleTune());
  const std::vector<float> x = renderFromZero(q, 6.5);
  EXPECT_LT(std::abs(mean(x, 0.0, 6.5)), 1e-4);
}

TEST(SoundSynthesis, VolumeSetsTheLevel) {
  for (double volume : {-1.0, 0.25, 0.5, 1.0, 3.0}) {
    SoundQueue q;
    if (volume != 0.5) q.setVolume(volume);
    const double expected = std::clamp(volume, 0.0, 1.0);
    q.addTone(0, 440, 0.5);
    const std::vector<float> x = renderFromZero(q, 0.5);
    EXPECT_NEAR(rms(x, at(0.1), at(0.4)), expected, 0.03 * expected + 1e-9) << volume;
    // Band-limiting overshoots the edges a little (the Gibbs ripple), but never past full scale.
    EXPECT_LE(peak(x, 0, 0.5), std::min(1.0, expected * 1.2) + 1e-6) << volume;
  }
}

TEST(SoundSynthesis, SilenceBetweenSoundsAndNoClicksAtTheEdges) {
  SoundQueue q;
  q.addTone(0.1, 1000, 0.2);
  q.addTone(0.5, 500, 0.2);
  const std::vector<float> x = renderFromZero(q, 0.8);
  for (auto [from, to] : {std::pair{0.0, 0.1}, {0.3, 0.5}, {0.7, 0.8}}) {
    EXPECT_EQ(peak(x, from, to), 0.0) << from;
  }
  // Each sound fades in and out over about a millisecond instead of jumping.
  for (double edge : {0.1, 0.3, 0.5, 0.7}) {
    EXPECT_LT(peak(x, edge - 0.0002, edge + 0.0002), 0.1) << edge;
    EXPECT_GT(peak(x, edge - 0.003, edge + 0.003), 0.45) << edge;
  }
}

TEST(SoundSynthesis, KeyClickIsAShortFullBurst) {
  SoundQueue q;
  q.addTone(0.01, 1000, 0.1 * kTick);
  const std::vector<float> x = renderFromZero(q, 0.03);
  std::size_t first = x.size();
  std::size_t last = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    if (x[i] != 0) {
      first = std::min(first, i);
      last = i;
    }
  }
  ASSERT_LT(first, x.size());
  EXPECT_NEAR((last - first + 1) / double(kRate), 0.1 * kTick, 0.0002);
  EXPECT_GT(peak(x, 0.01, 0.0155), 0.45);  // at full level between its ramps
}

TEST(SoundSynthesis, LegatoNotesJoinWithoutADip) {
  SoundQueue q;
  q.addMusic(0, titleTune());
  const std::vector<float> x = renderFromZero(q, 6.5);
  const double steady = rms(x, at(0.1), at(0.3));
  ASSERT_GT(steady, 0.4);
  // Millisecond windows across every join between the tune's notes.
  for (int note = 1; note < 17; ++note) {
    const std::size_t join = at(note * 0.375);
    for (std::size_t a = join - at(0.003); a < join + at(0.003); a += 11) {
      EXPECT_GT(rms(x, a, a + at(0.001)), 0.8 * steady) << "join " << note;
    }
  }
  EXPECT_EQ(peak(x, 6.375, 6.5), 0.0);
}

TEST(SoundSynthesis, TonesSoundOverTheTune) {
  SoundQueue q;
  const double end = q.addMusic(0, {{500, 0.5, 0.5}, {700, 0.5, 0.5}});
  q.addTone(0.4, 2000, 0.2);
  EXPECT_DOUBLE_EQ(end, 1.0);
  const std::vector<float> x = renderFromZero(q, 1.0);
  EXPECT_GT(amplitudeAt(x, 0.05, 0.38, 500), 0.5);
  EXPECT_GT(amplitudeAt(x, 0.42, 0.58, 2000), 0.5);
  EXPECT_LT(amplitudeAt(x, 0.42, 0.58, 500), 0.01);  // replaced, not mixed
  EXPECT_LT(amplitudeAt(x, 0.42, 0.58, 700), 0.01);
  // The tune kept its own timing under the tone: its second note is on when the tone ends.
  EXPECT_GT(amplitudeAt(x, 0.62, 0.98, 700), 0.5);
  EXPECT_LT(amplitudeAt(x, 0.62, 0.98, 500), 0.01);
  EXPECT_LT(amplitudeAt(x, 0.62, 0.98, 2000), 0.01);
}

// A timeline with tune notes, rests, articulations and overlapping tones.
void fillTimeline(SoundQueue& q) {
  MusicState state;
  q.addMusic(0.02, parseMusic("T200 MN L8 C D P8 E MS F. G MLO5A16B16>C", state));
  q.addMusic(0.5, parseMusic("O1 L16 CEG", state));
  q.addTone(0.3, 1000, 0.1 * kTick);
  q.addTone(0.31, 9000, 0.2);
  q.addTone(0.35, 500, 0.3);
  q.addTone(2.0, 800, 0.25);
}

TEST(SoundSynthesis, ResultDoesNotDependOnBlockSizes) {
  SoundQueue whole;
  fillTimeline(whole);
  const std::vector<float> expected = renderFromZero(whole, 2.5);

  for (std::vector<std::size_t> sizes :
       {std::vector<std::size_t>{1}, {7, 1023, 1, 1024, 1025}, {4096, 13, 333}, {110250}}) {
    SoundQueue q;
    fillTimeline(q);
    std::vector<float> got;
    for (std::size_t i = 0; got.size() < expected.size(); ++i) {
      std::vector<float> block(std::min(sizes[i % sizes.size()], expected.size() - got.size()));
      q.render(block.data(), block.size(), kRate);
      got.insert(got.end(), block.begin(), block.end());
    }
    ASSERT_EQ(got.size(), expected.size());
    EXPECT_TRUE(std::equal(got.begin(), got.end(), expected.begin())) << sizes[0];
    EXPECT_NEAR(q.renderPosition(), 2.5, 1e-9);
  }

  // Starting at a later position gives the same samples as rendering up to it.
  SoundQueue later;
  fillTimeline(later);
  later.setRenderPosition(1.0);
  std::vector<float> tail(at(1.5));
  later.render(tail.data(), tail.size(), kRate);
  for (std::size_t i = 0; i < tail.size(); ++i) {
    ASSERT_NEAR(tail[i], expected[at(1.0) + i], 1e-4) << i;
  }
}

TEST(SoundQueueTiming, NotesWaitingOverTime) {
  // A queue whose sound nobody renders forgets what has ended, and counts the same.
  for (const bool unrendered : {false, true}) {
    SoundQueue q;
    if (unrendered) q.setUnrendered();
    EXPECT_EQ(q.endSeconds(), 0);
    EXPECT_EQ(q.notesWaiting(0), 0);
    const std::vector<MusicNote> tune = titleTune();
    EXPECT_DOUBLE_EQ(q.addMusic(0, tune), 6.375);
    for (auto [now, waiting] : {std::pair{0.0, 16}, {0.1, 16}, {0.375, 15}, {0.38, 15},
                                {5.99, 1}, {6.0, 0}, {7.0, 0}}) {
      EXPECT_EQ(q.notesWaiting(now), waiting) << now << (unrendered ? " unrendered" : "");
    }
    // Restarted while its last note sounds, the tune queues right behind it: no gap.
    EXPECT_DOUBLE_EQ(q.addMusic(6.1, tune), 12.75);
    EXPECT_EQ(q.notesWaiting(6.1), 17);
    EXPECT_EQ(q.notesWaiting(6.375), 16);
    // Once idle, a tune starts at the time it is played.
    EXPECT_DOUBLE_EQ(q.addMusic(20, tune), 26.375);
    EXPECT_EQ(q.notesWaiting(20), 16);
    // Rests count as notes; tones do not.
    SoundQueue r;
    if (unrendered) r.setUnrendered();
    MusicState state;
    r.addTone(0, 1000, 5);
    r.addMusic(0.5, parseMusic("P4CP4", state));
    EXPECT_EQ(r.notesWaiting(0.4), 3);
    EXPECT_EQ(r.notesWaiting(1.2), 1);
    EXPECT_DOUBLE_EQ(r.endSeconds(), 5.0);
  }
}

TEST(SoundQueueTiming, RenderingAheadKeepsTheCount) {
  // An audio device renders ahead of the program's clock: notes it has played through but the
  // program has not yet seen begin still count as waiting.
  SoundQueue q;
  q.addMusic(0, titleTune());
  std::vector<float> block(at(10.0));
  q.render(block.data(), block.size(), kRate);
  EXPECT_EQ(q.notesWaiting(1.0), 14);
  EXPECT_EQ(q.notesWaiting(6.5), 0);
  EXPECT_DOUBLE_EQ(q.endSeconds(), 6.375);
}

TEST(SoundQueueTiming, TonesFollowOneAnotherEachWhole) {
  const double click = 0.1 * kTick;
  struct Tone {
    double asked, hz, seconds, starts;  // starts: when it is heard
  };
  struct Case {
    const char* what;
    std::vector<Tone> tones;
  };
  const Case cases[] = {
      {"three clicks at once", {{0.1, 1000, click, 0.1}, {0.1, 1000, click, 0.1 + click},
                                {0.1, 1000, click, 0.1 + 2 * click}}},
      {"a click then a beep at once", {{0.1, 1000, click, 0.1}, {0.1, 800, 0.25, 0.1 + click}}},
      {"asked while one sounds", {{0.1, 800, 0.25, 0.1}, {0.2, 2000, 0.1, 0.35}}},
      {"asked after the last ended", {{0.1, 800, 0.25, 0.1}, {0.5, 2000, 0.1, 0.5}}},
      {"a beep behind a late one", {{0.1, 500, 0.3, 0.1}, {0.15, 2000, 0.1, 0.4},
                                    {0.16, 800, 0.25, 0.5}}},
  };
  for (const Case& c : cases) {
    for (bool underTune : {false, true}) {
      SoundQueue q;
      // A background tune does not hold the tones back: they sound over it at their times.
      if (underTune) q.addMusic(0, {{300, 2.0, 2.0}});
      for (const Tone& t : c.tones) {
        EXPECT_NEAR(q.addTone(t.asked, t.hz, t.seconds), t.starts, 1e-12) << c.what;
      }
      const Tone& last = c.tones.back();
      EXPECT_NEAR(q.endSeconds(), underTune ? 2.0 : last.starts + last.seconds, 1e-12) << c.what;
      const std::vector<float> x = renderFromZero(q, 1.0);
      for (const Tone& t : c.tones) {
        // Each is heard whole: at full level at its pitch from its start to its end, alone.
        const double from = t.starts + 0.0012, to = t.starts + t.seconds - 0.0012;
        EXPECT_GT(peak(x, from, to), 0.45) << c.what << " " << t.hz;
        if (t.seconds > 0.05) {
          EXPECT_GT(amplitudeAt(x, from, to, t.hz), 0.5) << c.what << " " << t.hz;
          EXPECT_LT(amplitudeAt(x, from, to, 300), 0.01) << c.what << " " << t.hz;
          for (const Tone& other : c.tones) {
            if (other.hz != t.hz) {
              EXPECT_LT(amplitudeAt(x, from, to, other.hz), 0.01) << c.what;
            }
          }
        } else {
          EXPECT_NEAR(signChanges(x, from, to), 2 * t.hz * (to - from), 1.5)
              << c.what;
        }
      }
      // Between two tones that join, the level dips to nothing: two sounds, not one.
      for (std::size_t i = 1; i < c.tones.size(); ++i) {
        const double join = c.tones[i].starts;
        if (std::abs(c.tones[i - 1].starts + c.tones[i - 1].seconds - join) > 1e-9) continue;
        if (!underTune) {
          EXPECT_LT(peak(x, join - 0.00005, join + 0.00005), 0.02) << c.what;
        }
      }
    }
  }
}

// A live device renders a little ahead of the program: a sound asked for inside what it has
// rendered begins where it stopped, whole, instead of losing its start.
TEST(SoundQueueLive, ASoundAskedInsideTheRenderedSpanBeginsAfterIt) {
  SoundQueue q;
  q.setRenderPosition(1.0);
  std::vector<float> block(at(0.01));
  q.render(block.data(), block.size(), kRate);
  EXPECT_NEAR(q.addTone(1.004, 1000, 0.1 * kTick), 1.01, 1e-9);
  EXPECT_NEAR(q.addMusic(1.005, {{300, 0.05, 0.05}}), 1.06, 1e-9);
  std::vector<float> next(at(0.01));
  q.render(next.data(), next.size(), kRate);
  // The click from its first sample: the ramp rises from silence at once.
  EXPECT_LT(std::abs(next[0]), 0.02f);
  EXPECT_GT(*std::max_element(next.begin(), next.begin() + at(0.004)), 0.45f);
}

// The device's render allocates nothing and makes no waveform: each pitch's is made when its
// sound is queued, on the program's side, for the rates of a device (44.1 kHz and up) alike,
// even before the first render tells the rate.
TEST(SoundQueueLive, RendersAllocateNothingOnceTheSoundsAreQueued) {
  for (const int rate : {44100, 48000, 96000}) {
    SoundQueue q;
    q.addMusic(0, titleTune());
    q.addMusic(0, {{40, 0.5, 0.5}, {27.5, 0.5, 0.45}, {4186, 0.3, 0.3}});  // the lowest and highest
    for (int i = 0; i < 40; ++i) q.addTone(0.2, 1000, 0.1 * kTick);  // keys typed at once
    std::vector<float> buffer(128);  // 2.7 ms at 48 kHz, as a device asks
    long allocations = 0;
    double loud = 0;
    for (int k = 0; k * 128 < 8 * rate; ++k) {
      if (k % 2000 == 1000) {
        // Sounds queued while it plays, at pitches not heard yet.
        q.addTone(q.renderPosition() + 0.01, 700 + k / 10.0, 0.25);
        q.addMusic(q.renderPosition(), {{33 + k / 100.0, 0.2, 0.2}});
      }
      q.skipSilenceTo(q.renderPosition());
      {
        const testing_support::AllocationCount count;
        q.render(buffer.data(), buffer.size(), rate);
        allocations += count.made();
      }
      for (float x : buffer) loud = std::max(loud, static_cast<double>(std::abs(x)));
    }
    EXPECT_EQ(allocations, 0) << rate;
    EXPECT_GT(loud, 0.4) << rate;  // it did sound
  }
}

// Where the device's position moves when it looks at the program's clock: over silence only.
TEST(SoundQueueLive, SkippingSilenceNeverCutsASound) {
  struct Case {
    const char* what;
    double position, now, expected;
  };
  // A tone sounds from 2.0 to 2.1.
  const Case cases[] = {
      {"silence up to now", 1.0, 1.5, 1.5},
      {"forward up to a sound's start", 1.0, 2.05, 2.0},
      {"not while a sound plays", 2.02, 2.06, 2.02},
      {"forward after the sound", 2.2, 3.0, 3.0},
      {"back over silence", 1.6, 1.5, 1.5},
      {"not back over a sound", 2.15, 2.05, 2.15},
  };
  for (const Case& c : cases) {
    SoundQueue q;
    q.addTone(2.0, 1000, 0.1);
    q.setRenderPosition(c.position);
    q.skipSilenceTo(c.now);
    EXPECT_NEAR(q.renderPosition(), c.expected, 1e-9) << c.what;
  }
}

// A device thread renders in small blocks, catching up with the program's clock over silence,
// while the program queues tunes (now and then at new pitches, so the periods made for them are
// let go and made again), tones in bursts, asks what is waiting and moves the render position.
// Run under the sanitizers, this shows anything the two threads share outside the lock.
TEST(SoundQueueLive, TheProgramAndTheDeviceUseItAtOnce) {
  SoundQueue q;
  constexpr int kDeviceRate = 48000;
  std::atomic<double> clock{0};
  std::atomic<long> badSamples{0};
  std::latch start(2);
  std::thread device([&] {
    std::vector<float> block(64);
    start.arrive_and_wait();
    for (int n = 0; n < 2000; ++n) {
      q.skipSilenceTo(clock.load());
      q.render(block.data(), block.size(), kDeviceRate);
      for (float v : block) {
        if (!(std::abs(v) <= 1.0f)) ++badSamples;
      }
    }
  });
  start.arrive_and_wait();
  double now = 0;
  for (int i = 0; i < 2000; ++i) {
    now += 0.0005;
    clock.store(now);
    const double pitch = 200 + 7 * (i / 25 % 70);  // 70 pitches: more than the periods kept
    q.addMusic(now, {{pitch, 0.003, 0.002}, {0, 0.001, 0}, {pitch * 2, 0.002, 0.002}});
    q.addTone(now, 1000, 0.0005);  // equal tones back to back: one burst
    q.addTone(now, 1000, 0.0005);
    EXPECT_GE(q.notesWaiting(now), 0);
    EXPECT_GE(q.endSeconds(), now);
    if (i % 50 == 49) q.setRenderPosition(now);
  }
  device.join();
  EXPECT_EQ(badSamples.load(), 0);
  EXPECT_GE(q.renderPosition(), 0.0);
}

std::uint32_t le(const std::string& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + i]);
  return v;
}

TEST(WavFile, HeaderAndSamplesReadBack) {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("petalys-sound-" + std::to_string(::getpid()) + ".wav");
  for (int rate : {44100, 22050}) {
    SoundQueue q;
    fillTimeline(q);
    writeWav(path.string(), q, 0.75, rate);
    std::ifstream in(path, std::ios::binary);
    const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::uint32_t samples = static_cast<std::uint32_t>(std::lround(0.75 * rate));
    ASSERT_EQ(b.size(), 44 + samples * 2) << rate;
    EXPECT_EQ(b.substr(0, 4), "RIFF");
    EXPECT_EQ(le(b, 4, 4), 36 + samples * 2);
    EXPECT_EQ(b.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(le(b, 16, 4), 16u);
    EXPECT_EQ(le(b, 20, 2), 1u);  // PCM
    EXPECT_EQ(le(b, 22, 2), 1u);  // mono
    EXPECT_EQ(le(b, 24, 4), static_cast<std::uint32_t>(rate));
    EXPECT_EQ(le(b, 28, 4), static_cast<std::uint32_t>(rate) * 2);
    EXPECT_EQ(le(b, 32, 2), 2u);
    EXPECT_EQ(le(b, 34, 2), 16u);
    EXPECT_EQ(b.substr(36, 4), "data");
    EXPECT_EQ(le(b, 40, 4), samples * 2);

    SoundQueue fresh;
    fillTimeline(fresh);
    const std::vector<float> x = renderFromZero(fresh, 0.75, rate);
    int loud = 0;
    for (std::uint32_t i = 0; i < samples; ++i) {
      const auto v = static_cast<std::int16_t>(le(b, 44 + 2 * i, 2));
      ASSERT_NEAR(v, x[i] * 32767, 1.0) << i;
      if (std::abs(v) > 10000) ++loud;
    }
    EXPECT_GT(loud, 1000);
  }
  std::filesystem::remove(path);

  SoundQueue q;
  EXPECT_THROW(writeWav("/nonexistent-dir/x.wav", q, 1.0), std::runtime_error);
}

// A WAV file written while the program runs, the sound behind the clock rendered early and
// dropped, is the file written at the end, byte for byte; a burst of clicks typed at once too.
TEST(WavFile, WrittenAsTheProgramRunsIsTheSameFile) {
  const auto dir = std::filesystem::temp_directory_path();
  const auto whole = dir / ("petalys-whole-" + std::to_string(::getpid()) + ".wav");
  const auto streamed = dir / ("petalys-streamed-" + std::to_string(::getpid()) + ".wav");
  const auto fill = [](SoundQueue& q) {
    q.addMusic(0, titleTune());
    for (int i = 0; i < 300; ++i) q.addTone(0.5, 1000, 0.1 * kTick);  // 300 clicks at once
    q.addTone(3.0, 800, 0.25);
  };
  SoundQueue a;
  fill(a);
  writeWav(whole.string(), a, 7.5);
  SoundQueue b;
  fill(b);
  {
    std::FILE* file = std::fopen(streamed.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    WavWriter wav(file, streamed.string(), b);
    for (double t : {0.3, 0.3, 1.77, 2.5, 6.0}) wav.renderTo(t);
    wav.finish(7.5);
    std::fclose(file);
  }
  const auto read = [](const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  const std::string x = read(whole), y = read(streamed);
  EXPECT_EQ(x.size(), 44 + 2 * static_cast<std::size_t>(std::lround(7.5 * 44100)));
  EXPECT_TRUE(x == y) << "the streamed file differs";
  std::filesystem::remove(whole);
  std::filesystem::remove(streamed);
}

}  // namespace
}  // namespace pc
