// Helpers for tests: a fresh PC on the headless backend with typed keys, fixture picture files,
// and running the petalys executable.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "program/PictureStore.h"
#include "program/Program.h"
#include "backends/headless/KeyScript.h"
#include "pc/Machine.h"
#include "backends/headless/HeadlessBackend.h"
#include "reading/LessonScreens.h"
#include "toolkit/KeyClick.h"

namespace testing_support {

inline constexpr pc::CalendarTime kMorning{2026, 3, 14, 9 * 3600.0};

// The keys that reach a screen of the lesson from the start (the program's own table).
using petalys::keysTo;

// The two keys that take a session past the title: the first ends its first stage after the
// current pass, the second its ticker.
inline const std::string kToMainMenu = keysTo("main-menu");

// Joins key scripts, skipping empty ones.
inline std::string joinKeys(std::initializer_list<std::string> parts) {
  std::string out;
  for (const std::string& part : parts) {
    if (!part.empty()) out += (out.empty() ? "" : " ") + part;
  }
  return out;
}

// The keys that open a function-key screen and close it again (Esc closes each of them).
inline std::string trapOpenAndClose(const std::string& trap) { return trap + " Esc"; }

// A machine with its own virtual clock and key script.
struct Pc {
  explicit Pc(const std::string& keys = "", pc::CalendarTime start = kMorning)
      : script(pc::KeyScript::parse(keys)), machine(backend, start) {
    machine.setKeySource(&script);
    machine.setTimeLimit(600);
  }
  // Runs fn until the keys are used up and the program waits again; returns true if it ended so.
  bool run(const std::function<void()>& fn);

  pc::HeadlessBackend backend;
  pc::KeyScript script;
  pc::Machine machine;
};

// The lesson on a fresh PC, with its pictures in `dataDir`.
struct Lesson {
  Lesson(const std::string& keys, const std::filesystem::path& dataDir, pc::CalendarTime start = kMorning)
      : pc(keys, start), program(pc.machine, dataDir) {}
  // Runs the whole program until the keys are used up; returns the program's exit status when it
  // ended by itself, -1 when the session ended.
  int run();
  std::vector<std::string> text() const;
  std::vector<std::string> inverse() const;

  Pc pc;
  petalys::Program program;
};

// A temporary folder removed when the object goes.
struct TempDir {
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::filesystem::path path;
};

// A picture file of the given size: a white frame round a black inside with a diagonal, so
// that it shows where it was put.
std::vector<unsigned char> fixturePicture(int width, int height);
void writeFile(const std::filesystem::path& path, const std::vector<unsigned char>& bytes);
// Writes a small fixture for each of the 18 picture files of the lesson.
void writeFixturePictures(const std::filesystem::path& dir);

struct CommandResult {
  int status = -1;
  std::string out;
  std::string err;
};
// How to run it: another copy of the program, another working folder, environment variables set
// (a value) or removed (none).
struct RunOptions {
  std::filesystem::path exe;  // empty: the program of this build
  std::filesystem::path cwd;  // empty: this process's
  std::vector<std::pair<std::string, std::optional<std::string>>> env;
  std::string stdoutTo;  // empty: captured into CommandResult::out; "closed"; else a file's path
  int killWith = 0;              // a signal sent after killAfterSeconds if it still runs (0: none)
  double killAfterSeconds = 0;
};
// Runs the petalys executable with the arguments (no shell). The status of a run ended by a
// signal is 128 + the signal's number.
CommandResult runPetalys(const std::vector<std::string>& args, const RunOptions& how = {});

// `count` characters of a UTF-8 line from column `column` (counted from 1).
std::string columns(const std::string& line, int column, int count);

inline std::string utf8(std::string_view cp437) { return pc::toUtf8(cp437); }

// What a session left behind: the screen as pixels, text and inverse map, the files read, the
// tones sounded, the screen mode and the loaded flags.
struct Shot {
  std::vector<std::uint8_t> pixels;
  std::vector<std::string> text, inverse;
  std::vector<std::string> read;
  std::vector<pc::ToneRecord> tones;
  pc::ScreenMode mode = pc::ScreenMode::Graphics;
  std::array<std::uint16_t, petalys::kLoadedFlagCount> flags{};

  int pixel(int x, int y) const { return pixels[static_cast<std::size_t>(y) * pc::kScreenWidth + x]; }
  int timesRead(const std::string& file) const {
    return static_cast<int>(std::count(read.begin(), read.end(), file));
  }
  static bool isClick(const pc::ToneRecord& t) {
    return t.frequencyHz == petalys::kKeyClickHz &&
           std::abs(t.durationSeconds * pc::kTicksPerSecond - petalys::kKeyClickTicks) < 1e-6;
  }
  static bool isBeep(const pc::ToneRecord& t) {
    return t.frequencyHz == pc::kBeepHz && t.durationSeconds == pc::kBeepSeconds;
  }
  int clicks() const { return static_cast<int>(std::count_if(tones.begin(), tones.end(), isClick)); }
  int otherTones() const { return static_cast<int>(tones.size()) - clicks(); }
  // `count` cells from (row, column) as UTF-8 text, and as inverse map.
  std::string cells(int row, int column, int count) const {
    return columns(text[static_cast<std::size_t>(row - 1)], column, count);
  }
  std::string inverseCells(int row, int column, int count) const {
    return columns(inverse[static_cast<std::size_t>(row - 1)], column, count);
  }
};

Shot shotOf(Lesson& s);
// The session has stopped on the error screen, which waits for its key. Carries on from there
// with `keys` as the error screen does (the key brings the main menu afresh).
Shot resumeAfterError(Lesson& s, const std::string& keys);
// Runs the whole program with these keys until they are used up (a failure if it ends otherwise).
Shot session(const std::string& keys, const std::filesystem::path& data);

// "" when the rectangle is the same in both screens, else the first pixel that differs.
std::string firstDifference(const Shot& a, const Shot& b, int x1 = 0, int y1 = 0,
                            int x2 = pc::kScreenWidth - 1, int y2 = pc::kScreenHeight - 1);

// The entry of a bar menu (rows firstRow.. firstRow + count - 1, `width` cells from `column`)
// shown in normal video over the inverted block: 1 to count, or 0 when none or several are.
int highlightedEntry(const Shot& shot, int firstRow, int count, int column, int width = 14);


}  // namespace testing_support
