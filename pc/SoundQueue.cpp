#include "pc/SoundQueue.h"

#include <algorithm>
#include <cmath>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <numbers>
#include <stdexcept>

namespace pc {

namespace {

constexpr double kRampSeconds = 0.001;  // fade at a sound's start and end, against clicks
constexpr double kJoinTolerance = 1e-9;
constexpr std::size_t kBlock = 1024;  // samples synthesised per look at the timeline
constexpr int kMaxTerms = 320;        // odd harmonics of the lowest tones (about 30 Hz)
constexpr double kTaperStart = 0.7;   // share of the top frequency where harmonics start to fade

double fraction(double x) { return x - std::floor(x); }

double rampLength(double start, double soundEnd) {
  return std::min(kRampSeconds, (soundEnd - start) / 2);
}

// Raised cosine from 0 to 1 over x in [0, 1].
double rampShape(double x) { return 0.5 - 0.5 * std::cos(std::numbers::pi * x); }

constexpr std::size_t kTableSize = 8192;  // points of one period of a band-limited square
constexpr int kTableRate = 44100;         // the rate the tables are made for before any render
constexpr std::size_t kKeptPeriods = 64;  // tables kept beyond those in use
constexpr std::size_t kVoicesKept = 64;   // voices of one block, room made once

// The highest harmonic frequency kept at a rate: a little below its Nyquist frequency, and the
// same from 44.1 kHz up (what is above it is not heard), so that one table serves those rates.
double topFor(int sampleRateHz) { return 0.45 * std::min(sampleRateHz, kTableRate); }

// One period of the band-limited square wave of a frequency: its odd harmonics up to topHz, the
// top ones faded out, so nothing folds back as aliasing. The synthesiser reads it with linear
// interpolation.
std::vector<float> squarePeriod(double frequency, double topHz) {
  std::vector<double> weights;  // of harmonics 1, 3, 5, ...
  for (int k = 0; k < kMaxTerms; ++k) {
    const int h = 2 * k + 1;
    const double x = h * frequency / topHz;
    if (x >= 1) break;
    double w = 4.0 / (std::numbers::pi * h);
    if (x > kTaperStart) {
      w *= 0.5 + 0.5 * std::cos(std::numbers::pi * (x - kTaperStart) / (1 - kTaperStart));
    }
    weights.push_back(w);
  }
  std::vector<float> table(kTableSize + 1, 0.0f);
  if (weights.empty()) return table;
  for (std::size_t n = 0; n < kTableSize; ++n) {
    const double theta = 2 * std::numbers::pi * static_cast<double>(n) / kTableSize;
    // sin((2k+1)θ) by the recurrence s(k+1) = 2cos(2θ)s(k) - s(k-1).
    const double s1 = std::sin(theta);
    const double c2 = 2 * std::cos(2 * theta);
    double previous = -s1;
    double current = s1;
    double sum = 0;
    for (double w : weights) {
      sum += w * current;
      const double next = c2 * current - previous;
      previous = current;
      current = next;
    }
    table[n] = static_cast<float>(sum);
  }
  table[kTableSize] = table[0];
  return table;
}

}  // namespace

SoundQueue::SoundQueue() {
  tuneVoices_.reserve(kVoicesKept);
  toneVoices_.reserve(kVoicesKept);
}

double SoundQueue::Voice::gain(double t) const {
  if (t < start || t >= soundEnd) return 0;
  double g = 1;
  if (fadeIn && t - start < ramp) g = rampShape((t - start) / ramp);
  if (fadeOut && soundEnd - t < ramp) g *= rampShape((soundEnd - t) / ramp);
  return g;
}

double SoundQueue::Voice::wave(double t) const {
  if (!period) return 0;
  const std::vector<float>& points = period->points;
  const double at = fraction(phase0 + (t - start) * frequencyHz) * kTableSize;
  const auto i = std::min(static_cast<std::size_t>(at), kTableSize - 1);
  const double f = at - static_cast<double>(i);
  return points[i] + f * (points[i + 1] - points[i]);
}

SoundQueue::PeriodPtr SoundQueue::keptPeriodLocked(double frequencyHz, double topHz) const {
  const auto it = periods_.find({frequencyHz, topHz});
  return it == periods_.end() ? nullptr : it->second;
}

SoundQueue::PeriodPtr SoundQueue::keepPeriodLocked(double frequencyHz, PeriodPtr period) {
  const auto [it, added] = periods_.try_emplace({frequencyHz, period->topHz}, period);
  if (added && periods_.size() > kKeptPeriods) {
    // A program that sounds ever new pitches: the tables only this store still holds go (here,
    // on the program's thread; a render holds those it uses, so none goes under it).
    for (auto k = periods_.begin(); k != periods_.end();) {
      k = k != it && k->second.use_count() == 1 ? periods_.erase(k) : std::next(k);
    }
  }
  return it->second;
}

SoundQueue::PeriodPtr SoundQueue::periodForQueueing(double frequencyHz) {
  if (!(frequencyHz > 0)) return nullptr;
  double topHz = 0;
  {
    std::lock_guard lock(mutex_);
    if (unrendered_) return nullptr;
    topHz = topFor(renderRate_ > 0 ? renderRate_ : kTableRate);
    if (PeriodPtr kept = keptPeriodLocked(frequencyHz, topHz)) return kept;
  }
  // Made without the lock: the device's render does not wait for it.
  auto made = std::make_shared<Period>();
  made->topHz = topHz;
  made->points = squarePeriod(frequencyHz, topHz);
  std::lock_guard lock(mutex_);
  return keepPeriodLocked(frequencyHz, std::move(made));
}

bool SoundQueue::choosePeriodLocked(Voice& voice, const PeriodPtr& queued, double topHz) const {
  if (!(voice.frequencyHz > 0)) return true;
  if (queued && queued->topHz == topHz) {
    voice.period = queued;
  } else {
    voice.period = keptPeriodLocked(voice.frequencyHz, topHz);
  }
  return voice.period != nullptr;
}

double SoundQueue::addTone(double startSeconds, double frequencyHz, double durationSeconds) {
  if (!(durationSeconds > 0) || !std::isfinite(startSeconds) || !std::isfinite(durationSeconds)) {
    return startSeconds;
  }
  PeriodPtr period = periodForQueueing(std::isfinite(frequencyHz) ? frequencyHz : 0);
  std::lock_guard lock(mutex_);
  knownNow_ = std::max(knownNow_, startSeconds);
  Segment tone;
  // Nor does a tone begin in what is already rendered: a live device would lose its start.
  tone.start = std::max({startSeconds, toneEnd_, renderedToLocked()});
  tone.end = tone.soundEnd = tone.start + durationSeconds;
  tone.frequencyHz = std::isfinite(frequencyHz) ? frequencyHz : 0;
  tone.each = durationSeconds;
  tone.cursorStart = tone.start;
  tone.period = std::move(period);
  if (!unrendered_) {
    Segment* last = tones_.empty() ? nullptr : &tones_.back();
    if (last && last->frequencyHz == tone.frequencyHz && last->each == tone.each &&
        last->end == tone.start) {
      ++last->repeats;
      last->end = last->soundEnd = tone.end;
    } else {
      tones_.push_back(tone);
    }
  }
  toneEnd_ = tone.end;
  return tone.start;
}

double SoundQueue::addMusic(double nowSeconds, const std::vector<MusicNote>& notes) {
  std::vector<PeriodPtr> periods;
  periods.reserve(notes.size());
  for (const MusicNote& note : notes) periods.push_back(periodForQueueing(note.frequencyHz));
  std::lock_guard lock(mutex_);
  knownNow_ = std::max(knownNow_, nowSeconds);
  if (unrendered_) {
    while (!tune_.empty() && tune_.front().end <= nowSeconds) tune_.pop_front();
  }
  const double renderedTo = renderedToLocked();
  double t = std::max({nowSeconds, tuneEnd_, renderedTo});
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const MusicNote& note = notes[i];
    const double slot = note.durationSeconds > 0 ? note.durationSeconds : 0;
    const double sounding = std::clamp(note.soundingSeconds, 0.0, slot);
    Segment seg;
    seg.start = t;
    seg.end = t + slot;
    seg.soundEnd = note.frequencyHz > 0 ? t + sounding : t;
    seg.frequencyHz = note.frequencyHz > 0 ? note.frequencyHz : 0;
    seg.period = std::move(periods[i]);
    // A note that starts as the previous one stops goes on from its phase, with no fade between
    // them, unless the previous one's fade is already rendered.
    if (seg.soundEnd > seg.start && !tune_.empty()) {
      Segment& prev = tune_.back();
      if (prev.frequencyHz > 0 && prev.soundEnd > prev.start &&
          std::abs(prev.soundEnd - seg.start) < kJoinTolerance &&
          prev.soundEnd - rampLength(prev.start, prev.soundEnd) > renderedTo) {
        prev.fadeOut = false;
        seg.fadeIn = false;
        seg.phase0 = fraction(prev.phase0 + (prev.soundEnd - prev.start) * prev.frequencyHz);
      }
    }
    tune_.push_back(seg);
    t += slot;
  }
  tuneEnd_ = t;
  return t;
}

int SoundQueue::notesWaiting(double nowSeconds) const {
  std::lock_guard lock(mutex_);
  knownNow_ = std::max(knownNow_, nowSeconds);
  return static_cast<int>(std::count_if(tune_.begin(), tune_.end(), [&](const Segment& s) {
    return s.start > nowSeconds;
  }));
}

double SoundQueue::endSeconds() const {
  std::lock_guard lock(mutex_);
  return std::max(tuneEnd_, toneEnd_);
}

void SoundQueue::render(float* out, std::size_t count, int sampleRateHz) {
  if (sampleRateHz <= 0) {
    std::fill(out, out + count, 0.0f);
    return;
  }
  std::vector<Voice>& tune = tuneVoices_;
  std::vector<Voice>& tones = toneVoices_;
  const double topHz = topFor(sampleRateHz);
  const auto voice = [](double start, double soundEnd, const Segment& s, double phase, bool in, bool out) {
    Voice v;
    v.start = start;
    v.soundEnd = soundEnd;
    v.frequencyHz = s.frequencyHz;
    v.phase0 = phase;
    v.ramp = rampLength(start, soundEnd);
    v.fadeIn = in;
    v.fadeOut = out;
    return v;
  };
  for (std::size_t done = 0; done < count;) {
    const std::size_t n = std::min(kBlock, count - done);
    double base = 0;
    long long first = 0;
    double volume = 0;
    bool unmade = false;  // a period not made for this rate's limit
    tune.clear();
    tones.clear();
    {
      // Take what this block needs and move on, so the synthesis runs without the lock.
      std::lock_guard lock(mutex_);
      if (renderRate_ != sampleRateHz) {
        if (renderRate_ > 0) renderBase_ += static_cast<double>(renderSamples_) / renderRate_;
        renderSamples_ = 0;
        renderRate_ = sampleRateHz;
      }
      base = renderBase_;
      first = renderSamples_;
      volume = volume_;
      const double t0 = base + static_cast<double>(first) / sampleRateHz;
      const double t1 = base + static_cast<double>(first + static_cast<long long>(n)) /
                                   sampleRateHz;
      // Tune notes are in time order, so their ends are too.
      auto it = std::upper_bound(tune_.begin(), tune_.end(), t0,
                                 [](double t, const Segment& s) { return t < s.end; });
      for (; it != tune_.end() && it->start < t1; ++it) {
        if (it->frequencyHz > 0 && it->soundEnd > t0) {
          tune.push_back(voice(it->start, it->soundEnd, *it, it->phase0, it->fadeIn, it->fadeOut));
          unmade |= !choosePeriodLocked(tune.back(), it->period, topHz);
        }
      }
      for (auto t = tones_.begin(); t != tones_.end() && t->start < t1; ++t) {
        if (t->end <= t0) continue;
        if (t->repeats == 1) {
          tones.push_back(voice(t->start, t->end, *t, 0.0, true, true));
          unmade |= !choosePeriodLocked(tones.back(), t->period, topHz);
          continue;
        }
        // The tones of a burst that this block touches.
        const double d = t->each;
        const long long last = t->repeats - 1;
        const auto k0 = std::clamp(static_cast<long long>(std::floor((t0 - t->start) / d)) - 1,
                                   0LL, last);
        if (t->cursor > k0) {
          t->cursor = 0;
          t->cursorStart = t->start;
        }
        while (t->cursor < k0) {
          t->cursorStart += d;
          ++t->cursor;
        }
        double s = t->cursorStart;
        for (long long k = k0; k <= last && s < t1; ++k) {
          const double e = k == last ? t->end : s + d;
          if (e > t0) {
            tones.push_back(voice(s, e, *t, 0.0, true, true));
            unmade |= !choosePeriodLocked(tones.back(), t->period, topHz);
          }
          s = e;
        }
      }
      renderSamples_ += static_cast<long long>(n);
      // Drop what is fully rendered; tune notes stay until the program's clock has seen them
      // begin, since they are counted as waiting until then.
      const double next = base + static_cast<double>(renderSamples_) / sampleRateHz;
      while (!tune_.empty() && tune_.front().end <= next && tune_.front().start <= knownNow_) {
        tune_.pop_front();
      }
      while (!tones_.empty() && tones_.front().end <= next) tones_.pop_front();
    }
    if (unmade) {
      // Sounds queued for another rate's limit (a device below 44.1 kHz, new): their periods
      // are made here, once.
      for (auto* voices : {&tune, &tones}) {
        for (Voice& v : *voices) {
          if (v.period || !(v.frequencyHz > 0)) continue;
          auto made = std::make_shared<Period>();
          made->topHz = topHz;
          made->points = squarePeriod(v.frequencyHz, topHz);
          std::lock_guard lock(mutex_);
          v.period = keepPeriodLocked(v.frequencyHz, std::move(made));
        }
      }
    }
    float* block = out + done;
    for (std::size_t i = 0; i < n; ++i) {
      const double t = base + static_cast<double>(first + static_cast<long long>(i)) /
                                  sampleRateHz;
      double value = 0;
      for (const Voice& v : tune) {
        const double g = v.gain(t);
        if (g > 0) value += g * v.wave(t);
      }
      // A tone replaces what sounds under it, fading over it and back.
      for (const Voice& v : tones) {
        const double g = v.gain(t);
        if (g > 0) value = g * v.wave(t) + (1 - g) * value;
      }
      block[i] = static_cast<float>(std::clamp(volume * value, -1.0, 1.0));
    }
    done += n;
  }
  // The periods are let go on the program's thread (keepPeriodLocked), not by a render.
  tune.clear();
  tones.clear();
}

double SoundQueue::renderedToLocked() const {
  return renderRate_ > 0 ? renderBase_ + static_cast<double>(renderSamples_) / renderRate_
                         : renderBase_;
}

void SoundQueue::skipSilenceTo(double seconds) {
  if (!std::isfinite(seconds)) return;
  std::lock_guard lock(mutex_);
  const double position = renderedToLocked();
  const double from = std::min(position, seconds);
  const double to = std::max(position, seconds);
  double firstSound = to;  // the start of the first sound heard between the two
  const auto look = [&](const std::deque<Segment>& segments) {
    for (const Segment& s : segments) {
      if (s.frequencyHz > 0 && s.soundEnd > from && s.start < to) {
        firstSound = std::min(firstSound, s.start);
      }
    }
  };
  look(tune_);
  look(tones_);
  double target = position;
  if (seconds > position) {
    target = std::max(position, firstSound);  // forward, up to the first sound
  } else if (firstSound >= to) {
    target = seconds;  // back, only over silence that nothing has sounded in
  }
  if (target != position) {
    renderBase_ = target;
    renderSamples_ = 0;
  }
}

void SoundQueue::setRenderPosition(double seconds) {
  std::lock_guard lock(mutex_);
  renderBase_ = std::isfinite(seconds) ? seconds : 0;
  renderSamples_ = 0;
}

void SoundQueue::dropPlayedUntil(double seconds) {
  std::lock_guard lock(mutex_);
  renderBase_ = std::isfinite(seconds) ? seconds : 0;
  renderSamples_ = 0;
  // As a render up to there would: tune notes stay until the program's clock has seen them begin.
  while (!tune_.empty() && tune_.front().end <= renderBase_ && tune_.front().start <= knownNow_) {
    tune_.pop_front();
  }
  while (!tones_.empty() && tones_.front().end <= renderBase_) tones_.pop_front();
}

double SoundQueue::renderPosition() const {
  std::lock_guard lock(mutex_);
  return renderedToLocked();
}

void SoundQueue::setVolume(double volume01) {
  if (std::isnan(volume01)) return;
  std::lock_guard lock(mutex_);
  volume_ = std::clamp(volume01, 0.0, 1.0);
}

namespace {

void put16(std::string& b, unsigned v) {
  b += static_cast<char>(v & 0xFF);
  b += static_cast<char>((v >> 8) & 0xFF);
}

void put32(std::string& b, unsigned long v) {
  put16(b, static_cast<unsigned>(v & 0xFFFF));
  put16(b, static_cast<unsigned>((v >> 16) & 0xFFFF));
}

}  // namespace

void SoundQueue::setUnrendered() {
  std::lock_guard lock(mutex_);
  unrendered_ = true;
  tones_.clear();
}

WavWriter::WavWriter(std::FILE* file, std::string name, SoundQueue& sound, int sampleRateHz)
    : file_(file), name_(std::move(name)), sound_(sound), rate_(sampleRateHz), chunk_(8192) {
  if (sampleRateHz <= 0) throw std::runtime_error("WAV: bad sample rate");
  // The sizes are filled in by finish().
  std::string header;
  header += "RIFF";
  put32(header, 36);
  header += "WAVEfmt ";
  put32(header, 16);                                  // format chunk size
  put16(header, 1);                                   // PCM
  put16(header, 1);                                   // mono
  put32(header, static_cast<unsigned long>(sampleRateHz));
  put32(header, static_cast<unsigned long>(sampleRateHz) * 2);  // bytes a second
  put16(header, 2);                                   // bytes a frame
  put16(header, 16);                                  // bits a sample
  header += "data";
  put32(header, 0);
  if (std::fwrite(header.data(), 1, header.size(), file_) != header.size()) fail();
  sound_.setRenderPosition(0);
}

void WavWriter::fail() const {
  throw std::runtime_error("cannot write " + name_ + ": " +
                           (errno ? std::strerror(errno) : "write error"));
}

namespace {
constexpr double kMaxWavSamples = (4294967295.0 - 36) / 2;  // a RIFF size field is 32 bits
}  // namespace

void WavWriter::write(unsigned long samples) {
  while (written_ < samples) {
    const std::size_t n = std::min<unsigned long>(chunk_.size(), samples - written_);
    sound_.render(chunk_.data(), n, rate_);
    bytes_.clear();
    for (std::size_t i = 0; i < n; ++i) {
      const long v = std::lround(std::clamp(chunk_[i], -1.0f, 1.0f) * 32767.0f);
      put16(bytes_, static_cast<unsigned>(static_cast<unsigned short>(v)));
    }
    errno = 0;
    if (std::fwrite(bytes_.data(), 1, bytes_.size(), file_) != bytes_.size()) fail();
    written_ += n;
  }
}

void WavWriter::renderTo(double seconds) {
  const double wanted = std::floor(seconds * rate_);
  if (!(wanted > static_cast<double>(written_)) || !(wanted <= kMaxWavSamples)) return;
  write(static_cast<unsigned long>(wanted));
}

void WavWriter::finish(double durationSeconds) {
  const double wanted = durationSeconds > 0 ? std::round(durationSeconds * rate_) : 0;
  if (!(wanted <= kMaxWavSamples)) throw std::runtime_error("cannot write " + name_ + ": sound too long for one WAV file");
  write(std::max(written_, static_cast<unsigned long>(wanted)));
  const unsigned long dataBytes = written_ * 2;
  std::string size;
  put32(size, 36 + dataBytes);
  put32(size, dataBytes);
  errno = 0;
  if (std::fseek(file_, 4, SEEK_SET) != 0 || std::fwrite(size.data(), 1, 4, file_) != 4 ||
      std::fseek(file_, 40, SEEK_SET) != 0 || std::fwrite(size.data() + 4, 1, 4, file_) != 4 ||
      std::fflush(file_) != 0) {
    fail();
  }
}

void writeWav(const std::string& path, SoundQueue& sound, double durationSeconds,
              int sampleRateHz) {
  if (sampleRateHz <= 0) throw std::runtime_error("WAV: bad sample rate");
  const double wanted = durationSeconds > 0 ? std::round(durationSeconds * sampleRateHz) : 0;
  if (!(wanted <= kMaxWavSamples)) throw std::runtime_error("cannot write " + path + ": sound too long for one WAV file");
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!file) throw std::runtime_error("cannot write " + path + ": " + std::strerror(errno));
  WavWriter wav(file.get(), path, sound, sampleRateHz);
  wav.finish(durationSeconds);
}

}  // namespace pc
