// render_benchmark: how long the sound device's render of one buffer takes, as a share of the
// buffer's length. A device thread renders 2.67 ms buffers (128 samples at 48 kHz) as a live
// device would, while the program's thread queues what the lesson plays: the title's tune, keys
// typed at once, beeps, the clock's ticks and, now and then, notes at pitches not heard yet down
// to 40 Hz and below. Prints the worst buffer, the 99.9th percentile and the median, in wall time
// and in the thread's own CPU time; the goal is a worst share under 10 %.
//
// Usage: render_benchmark [--busy] [SECONDS]   (--busy: a spinning thread on every core too)
#include <pthread.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "lessons/TitleSequence.h"
#include "pc/MusicString.h"
#include "pc/SoundQueue.h"

namespace {

constexpr int kRate = 48000;
constexpr std::size_t kBuffer = 128;
constexpr double kBufferSeconds = static_cast<double>(kBuffer) / kRate;
constexpr double kClick = 0.1 / 18.2065;

double threadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double k500Or1000(int n) { return n % 2 ? 500.0 : 1000.0; }

double percentile(std::vector<double> values, double share) {
  std::sort(values.begin(), values.end());
  const auto i = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1));
  return values[i];
}

}  // namespace

int main(int argc, char** argv) {
  bool busy = false;
  double seconds = 20;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--busy") == 0) {
      busy = true;
    } else {
      seconds = std::atof(argv[i]);
    }
  }
  if (!(seconds > 0)) {
    std::fprintf(stderr, "usage: render_benchmark [--busy] [SECONDS]\n");
    return 2;
  }

  std::atomic<bool> done{false};
  std::vector<std::thread> spinners;
  if (busy) {
    for (unsigned i = 0; i < std::max(1u, std::thread::hardware_concurrency()); ++i) {
      spinners.emplace_back([&] {
        volatile unsigned long n = 0;
        while (!done.load(std::memory_order_relaxed)) n = n + 1;
      });
    }
  }

  pc::SoundQueue queue;
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  const auto now = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };

  // The program: queues sounds on its own clock, as the lesson does.
  std::thread program([&] {
    pc::MusicState state;
    const pc::MusicVariables tune = {{"tune", std::string(petalys::kTitleTune)}};
    double nextTune = 0, nextKeys = 0.5, nextOdd = 1.0;
    int odd = 0;
    while (!done.load()) {
      const double t = now();
      if (t >= nextTune) {
        queue.addMusic(t, pc::parseMusic("O2Xtune;", state, tune));
        nextTune = queue.endSeconds();
      }
      if (t >= nextKeys) {
        for (int k = 0; k < 5; ++k) queue.addTone(t, 1000, kClick);  // keys typed at once
        queue.addTone(t, 800, 0.25);                                  // a beep
        queue.addTone(t + 0.3, k500Or1000(odd), 0.05);                // a clock tick
        nextKeys = t + 0.7;
      }
      if (t >= nextOdd) {
        // Pitches not heard yet, down to the lowest the PC plays.
        const double hz = odd % 2 ? 40.0 - odd * 0.01 : 3000.0 + odd * 7.0;
        queue.addMusic(t, {{hz, 0.4, 0.4}});
        ++odd;
        nextOdd = t + 0.9;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });

  // The device: a buffer each 2.67 ms, rendered when it is due.
  std::vector<float> buffer(kBuffer);
  std::vector<double> wall, cpu;
  const long buffers = static_cast<long>(seconds / kBufferSeconds);
  wall.reserve(static_cast<std::size_t>(buffers));
  cpu.reserve(static_cast<std::size_t>(buffers));
  for (long b = 0; b < buffers; ++b) {
    std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(
                                              std::chrono::duration<double>(b * kBufferSeconds)));
    const Clock::time_point w0 = Clock::now();
    const double c0 = threadCpuSeconds();
    queue.skipSilenceTo(now());
    queue.render(buffer.data(), buffer.size(), kRate);
    cpu.push_back((threadCpuSeconds() - c0) / kBufferSeconds);
    wall.push_back(std::chrono::duration<double>(Clock::now() - w0).count() / kBufferSeconds);
  }
  done = true;
  program.join();
  for (std::thread& s : spinners) s.join();

  const auto share = [](double x) { return 100.0 * x; };
  std::printf("render of a %.2f ms buffer at %d Hz, %ld buffers%s: worst %.1f %% (CPU %.1f %%), "
              "99.9th %.2f %%, median %.3f %% of its length\n",
              kBufferSeconds * 1000, kRate, buffers, busy ? ", every core busy" : "",
              share(*std::max_element(wall.begin(), wall.end())),
              share(*std::max_element(cpu.begin(), cpu.end())), share(percentile(wall, 0.999)),
              share(percentile(wall, 0.5)));
  return 0;
}
