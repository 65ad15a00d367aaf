// Helpers for tests: a fresh PC on the headless backend with typed keys, fixture picture files,
// and running the petalys executable.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/Program.h"
#include "platform/KeyScript.h"
#include "platform/Machine.h"
#include "platform/headless/HeadlessBackend.h"

namespace testing_support {

inline constexpr pc::CalendarTime kMorning{2026, 3, 14, 9 * 3600.0};

// A machine with its own virtual clock and key script.
struct Pc {
  explicit Pc(const std::string& keys = "", pc::CalendarTime start = kMorning)
      : script(pc::KeyScript::parse(keys)), machine(backend, start) {
    machine.setKeyScript(&script);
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
// Runs the petalys executable with the arguments (no shell).
CommandResult runPetalys(const std::vector<std::string>& args);

// `count` characters of a UTF-8 line from column `column` (counted from 1).
std::string columns(const std::string& line, int column, int count);

// Lines of the screen text joined for searching.
std::string joined(const std::vector<std::string>& lines);

}  // namespace testing_support
