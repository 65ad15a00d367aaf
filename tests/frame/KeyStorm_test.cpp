// Key storms: seeded random walks over every key of the lesson (F1, F2, F3 and F10 included, bursts
// typed at once, waits, midnight crossed, damaged picture folders), with what must hold at the
// end of each walk: the program ended by its quit screen or waited for more keys, every function
// key's detour gave the screen and the drawing state back, and no error screen came with good
// data. PETALYS_STORM_KEYS sets how many keys in all (a few thousand unless set),
// PETALYS_STORM_SEED the first walk's seed; tools/storm.sh runs a million.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "pc/RuntimeError.h"
#include "tests/support/TestSession.h"

namespace {

using namespace testing_support;
namespace fs = std::filesystem;

long fromEnvironment(const char* name, long otherwise) {
  const char* text = std::getenv(name);
  return text && *text ? std::strtol(text, nullptr, 10) : otherwise;
}

// One random key token: mostly the menu keys, then the function keys, characters, bursts and
// waits (now and then long enough for the clock's minute hand, or midnight, to move).
std::string randomToken(std::mt19937& rng) {
  static const std::vector<std::string> menuKeys = {"Up", "Down", "Left", "Right", "Enter", "Esc", "Space"};
  static const std::vector<std::string> otherKeys = {"1", "2", "3", "4", "N", "n", "H", "P", "K", "M", "A", "z", "é", "?"};
  static const std::vector<std::string> trapKeys = {"F1", "F2", "F3", "F10"};
  const auto pick = [&](const std::vector<std::string>& from) { return from[rng() % from.size()]; };
  const unsigned roll = rng() % 1000;
  if (roll < 640) return pick(menuKeys);
  if (roll < 730) return pick(trapKeys);
  if (roll < 790) return pick(otherKeys);
  if (roll < 791) return "O";  // the quit question's Yes: a walk may end there
  if (roll < 900) {
    std::string burst = pick(rng() % 4 ? menuKeys : trapKeys);
    for (unsigned n = 1 + rng() % 4; n > 0; --n) burst.append(",").append(pick(rng() % 5 ? menuKeys : trapKeys));
    return burst;
  }
  if (roll < 990) return "wait:" + std::to_string(0.05 * (1 + rng() % 40));
  return "wait:" + std::to_string(30 + rng() % 60);
}

struct Walk {
  unsigned seed;
  int keys;
  bool damaged;
};

// The damages a walk's folder may carry, with the error numbers they can show.
void damage(const fs::path& dir, std::mt19937& rng) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(dir)) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  const fs::path file = files[rng() % files.size()];
  switch (rng() % 4) {
    case 0: fs::remove(file); break;  // 53
    case 1: fs::resize_file(file, fs::file_size(file) / 2); break;  // 62
    case 2: {  // no marker: 54
      std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
      f.put('\0');
      break;
    }
    default: {  // 700 pixels wide: 5
      std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
      f.seekp(7);
      f.put(static_cast<char>(700 & 0xFF));
      f.put(static_cast<char>(700 >> 8));
      break;
    }
  }
}
const std::set<int> kDamageErrors = {5, 53, 54, 62};

struct Totals {
  long detours = 0, quits = 0, errorScreens = 0;
};

// Runs one walk; "" when everything held, else what did not.
std::string runWalk(const Walk& walk, const fs::path& goodData, Totals& totals) {
  std::mt19937 rng(walk.seed);
  TempDir copy;
  fs::path data = goodData;
  if (walk.damaged) {
    fs::copy(goodData, copy.path, fs::copy_options::recursive);
    damage(copy.path, rng);
    data = copy.path;
  }
  std::string keys;
  for (int i = 0; i < walk.keys; ++i) keys.append(i ? " " : "").append(randomToken(rng));
  // A quarter of the walks start a minute before midnight.
  const bool nearMidnight = rng() % 4 == 0;
  const pc::CalendarTime start{2026, 12, 31, nearMidnight ? 86400.0 - 60 + rng() % 50 : 8 * 3600.0 + rng() % 36000};

  Lesson s(keys, data, start);
  s.pc.machine.setTimeLimit(1e7);
  std::ostringstream problems;
  struct Entry {
    std::vector<std::uint8_t> pixels;
    pc::DrawingState state;
  };
  std::vector<Entry> entered;  // a handler left by an error screen stays below, never looked at
  int detours = 0;
  s.pc.machine.traps().setObserver([&](pc::TrapKey key, bool returned) {
    const pc::Machine& m = s.pc.machine;
    const auto px = m.graphics().pixels();
    if (!returned) {
      if (m.mode() != pc::ScreenMode::Graphics) problems << "a trap ran over a text screen; ";
      entered.push_back({{px.begin(), px.end()}, m.drawingState()});
      return;
    }
    ++detours;
    const Entry& before = entered.back();
    const pc::DrawingState now = m.drawingState();
    const pc::DrawingState& was = before.state;
    if (m.mode() != pc::ScreenMode::Graphics) problems << "F-key " << static_cast<int>(key) << " left a text screen; ";
    if (!std::equal(px.begin(), px.end(), before.pixels.begin())) {
      problems << "F-key " << static_cast<int>(key) << " did not give the screen back; ";
    }
    if (now.turtle.x != was.turtle.x || now.turtle.y != was.turtle.y || now.turtle.turnDegrees != was.turtle.turnDegrees ||
        now.turtle.scale != was.turtle.scale || now.turtle.colour != was.turtle.colour ||
        now.viewport.x1 != was.viewport.x1 || now.viewport.y2 != was.viewport.y2 ||
        now.cursorRow != was.cursorRow || now.cursorColumn != was.cursorColumn) {
      problems << "F-key " << static_cast<int>(key) << " did not give the drawing state back; ";
    }
    entered.pop_back();
  });
  int status = -2;
  try {
    status = s.run();
  } catch (const std::exception& e) {
    problems << "the walk did not end: " << e.what() << "; ";
  }
  if (status != -1 && status != 0) problems << "exit status " << status << "; ";
  for (const petalys::ShownError& shown : s.program.errorsShown) {
    if (!walk.damaged || !kDamageErrors.contains(shown.number)) {
      problems << "error screen " << shown.number << (walk.damaged ? " (not one the damage gives)" : " with good data") << "; ";
      break;
    }
  }
  totals.detours += detours;
  totals.quits += status == 0;
  totals.errorScreens += static_cast<long>(s.program.errorsShown.size());
  std::string out = problems.str();
  if (!out.empty()) {
    out = "walk seed " + std::to_string(walk.seed) + (walk.damaged ? " (damaged folder)" : "") +
          (nearMidnight ? " (midnight)" : "") + ", " + std::to_string(walk.keys) + " keys, " +
          std::to_string(detours) + " detours: " + out;
  }
  return out;
}

TEST(KeyStorm, RandomWalksKeepTheirInvariants) {
  const fs::path data = fs::path(PETALYS_BUILD_DIR) / "data";
  ASSERT_TRUE(fs::exists(data / "coufle.des")) << "the pictures are built into " << data;
  const long totalKeys = fromEnvironment("PETALYS_STORM_KEYS", 5000);
  const unsigned firstSeed = static_cast<unsigned>(fromEnvironment("PETALYS_STORM_SEED", 20261224));
  std::mt19937 lengths(firstSeed);
  long typed = 0;
  int walks = 0, failed = 0;
  Totals totals;
  for (unsigned seed = firstSeed; typed < totalKeys; ++seed, ++walks) {
    const Walk walk{seed, 150 + static_cast<int>(lengths() % 300), seed % 5 == 0};
    typed += walk.keys;
    const std::string problems = runWalk(walk, data, totals);
    if (!problems.empty()) {
      ADD_FAILURE() << problems;
      if (++failed >= 5) break;
    }
  }
  std::printf("key storm: %d walks, %ld keys, %ld function-key detours, %ld ended by the quit screen, "
              "%ld error screens (damaged folders)\n", walks, typed, totals.detours, totals.quits, totals.errorScreens);
}

}  // namespace
