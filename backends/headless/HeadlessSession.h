// A scripted session: runs the program on the headless backend with typed keys, then writes
// what was asked (screenshot, screen text, inverse map, spoken text, sound).
#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include "host/ProgressReport.h"
#include "host/SpokenTextFunction.h"
#include "pc/Machine.h"

namespace pc {

struct SessionOptions {
  std::string keys;
  std::optional<std::filesystem::path> keysFile;  // keys read from this file instead
  std::optional<std::filesystem::path> screenshot;
  bool text = false;
  bool inverse = false;
  bool spoken = false;  // the screen's text as F5 says it, on one line
  SpokenTextFunction spokenText;
  std::optional<std::filesystem::path> audio;
  // What the pupil reached, each round's score and the time in the lesson, as JSON.
  std::optional<std::filesystem::path> report;
  std::optional<CalendarTime> clock;
  double maxSeconds = 3600;
};

// Runs `program` to the session's end; returns the exit status (0 when the keys ran out, the
// program's own status when it ended, 1 when the screen could not be written to `out`, 2 for a
// bad key or an unreadable keys file, 3 when the time limit was reached).
int runHeadlessSession(const SessionOptions& options, const std::function<void(Machine&)>& program,
                       std::ostream& out, std::ostream& err);
// The same, the program telling `report`'s file what the pupil reached. The file is written at
// the session's end, whole or not at all (status 1 when it could not be).
int runHeadlessSession(const SessionOptions& options,
                       const std::function<void(Machine&, ProgressReport&)>& program, std::ostream& out,
                       std::ostream& err);

}  // namespace pc
