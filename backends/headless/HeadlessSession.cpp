#include "backends/headless/HeadlessSession.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "pc/RuntimeError.h"
#include "pc/ScreenReader.h"
#include "pc/SoundQueue.h"
#include "backends/headless/HeadlessBackend.h"
#include "backends/headless/KeyScript.h"
#include "host/Png.h"

namespace pc {
namespace {

// A text as a JSON string.
std::string jsonString(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + '"';
}

// What the pupil reached, kept for the report file: each section and page once, in the order
// first reached, and every round's score.
class ReportRecord final : public ProgressReport {
 public:
  void reached(const std::string& section, const std::string& page) override {
    if (page.empty()) {
      if (std::find(sections_.begin(), sections_.end(), section) == sections_.end()) sections_.push_back(section);
      return;
    }
    const std::pair<std::string, std::string> entry{section, page};
    if (std::find(pages_.begin(), pages_.end(), entry) == pages_.end()) pages_.push_back(entry);
  }
  void roundFinished(int score, int total) override { rounds_.emplace_back(score, total); }

  std::string json(double seconds) const {
    std::string out = "{\n  \"sections\": [";
    for (std::size_t i = 0; i < sections_.size(); ++i) out += (i ? ", " : "") + jsonString(sections_[i]);
    out += "],\n  \"pages\": [";
    for (std::size_t i = 0; i < pages_.size(); ++i) {
      out += std::string(i ? "," : "") + "\n    {\"section\": " + jsonString(pages_[i].first) +
             ", \"page\": " + jsonString(pages_[i].second) + "}";
    }
    out += pages_.empty() ? "]" : "\n  ]";
    out += ",\n  \"rounds\": [";
    for (std::size_t i = 0; i < rounds_.size(); ++i) {
      out += std::string(i ? ", " : "") + "{\"score\": " + std::to_string(rounds_[i].first) +
             ", \"total\": " + std::to_string(rounds_[i].second) + "}";
    }
    char time[32];
    std::snprintf(time, sizeof time, "%.2f", seconds);
    return out + "],\n  \"seconds\": " + time + "\n}\n";
  }

 private:
  std::vector<std::string> sections_;
  std::vector<std::pair<std::string, std::string>> pages_;
  std::vector<std::pair<int, int>> rounds_;
};

// Writes `text` to a temporary file beside `path`, then renames it: the file is whole or absent.
bool writeWhole(const std::filesystem::path& path, const std::string& text, std::string& why) {
  std::filesystem::path temporary = path;
  temporary += ".part";
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    if (file) file << text;
    if (!file || !file.flush()) {
      why = std::strerror(errno);
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    why = ec.message();
    std::filesystem::remove(temporary, ec);
    return false;
  }
  return true;
}

}  // namespace

int runHeadlessSession(const SessionOptions& options, const std::function<void(Machine&)>& program,
                       std::ostream& out, std::ostream& err) {
  return runHeadlessSession(options, [&program](Machine& machine, ProgressReport&) { program(machine); }, out, err);
}

int runHeadlessSession(const SessionOptions& options,
                       const std::function<void(Machine&, ProgressReport&)>& program, std::ostream& out,
                       std::ostream& err) {
  std::optional<KeyScript> keys;
  try {
    keys = options.keysFile ? KeyScript::openFile(*options.keysFile) : KeyScript::parse(options.keys);
  } catch (const KeyScriptError& e) {
    err << "petalys: " << e.what() << '\n';
    return 2;
  }
  KeyScript& script = *keys;
  HeadlessBackend backend;
  Machine machine(backend, options.clock.value_or(CalendarTime::now()));
  machine.setKeySource(&script);
  machine.setTimeLimit(options.maxSeconds);
  if (!options.audio) machine.soundQueue().setUnrendered();
  // The WAV file is written as the session runs, so that the sound behind the clock is let go.
  // A file that cannot be opened is reported at the end, after the other outputs, as before.
  std::optional<WavWriter> wav;
  if (options.audio) {
    try {
      wav.emplace(options.audio->string(), machine.soundQueue());
      backend.streamSound(&*wav);
    } catch (const std::runtime_error&) {
      wav.reset();
    }
  }

  ReportRecord record;
  int status = 0;
  try {
    program(machine, record);
  } catch (const SessionEnd& end) {
    if (end.timedOut) {
      err << "petalys: the session reached its limit of " << options.maxSeconds
          << " s of program time\n";
      status = 3;
    }
  } catch (const ProgramEnd& end) {
    status = end.status;
  } catch (const KeyScriptError& e) {  // a bad token further down a pipe
    err << "petalys: " << e.what() << '\n';
    if (wav) {
      wav.reset();
      std::error_code ignored;
      std::filesystem::remove(*options.audio, ignored);
    }
    return 2;
  }

  errno = 0;  // names the first write error, if any
  if (options.text) {
    for (const std::string& line : readScreenText(machine)) out << line << '\n';
  }
  if (options.inverse) {
    for (const std::string& line : readScreenInverse(machine)) out << line << '\n';
  }
  if (options.spoken && options.spokenText) out << options.spokenText(readFrameCells(machine.renderFrame())) << '\n';
  const bool written = static_cast<bool>(out.flush());
  const int writeError = errno;
  if (options.screenshot) writePng(options.screenshot->string(), screenImage(machine));
  if (wav) {
    wav->finish(backend.now());
  } else if (options.audio) {
    writeWav(options.audio->string(), machine.soundQueue(), backend.now());
  }
  if (options.report) {
    std::string why;
    if (!writeWhole(*options.report, record.json(backend.now()), why)) {
      err << "petalys: cannot write the report " << options.report->string() << ": " << why << '\n';
      if (written) return 1;
    }
  }
  if (!written) {
    err << "petalys: cannot write the screen to standard output"
        << (writeError ? std::string(": ") + std::strerror(writeError) : std::string()) << '\n';
    return 1;
  }
  return status;
}

}  // namespace pc
