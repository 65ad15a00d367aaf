/*
 * Runs a program on a virtual PC with scripted keys and turns the way it ends into an exit status.
 * The output paths and the key script are checked first, so most mistakes show before the program
 * starts. While it runs, sound streams into a temporary file and ReportRecord gathers the progress
 * calls. Afterwards the screen text goes to `out`, and the files are prepared one by one and
 * committed only if each was written.
 */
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
#include "host/AtomicFile.h"
#include "host/Png.h"

namespace pc {
namespace {

// A text as a JSON string.
std::string jsonString(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    // A plain char may be signed: a UTF-8 byte such as 0xC3 would then be negative and pass for a
    // control character below 0x20.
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
    // An empty page means the section itself was reached. A page's entry does not add its section
    // to sections_.
    if (page.empty()) {
      if (std::find(sections_.begin(), sections_.end(), section) == sections_.end()) sections_.push_back(section);
      return;
    }
    // Section and page are compared together, so the same page name under two sections gives two
    // entries.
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
    // Without pages the list closes on its own line, as [].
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

}  // namespace

int runHeadlessSession(const SessionOptions& options, const std::function<void(Machine&)>& program,
                       std::ostream& out, std::ostream& err) {
  // The progress sink is dropped here, so a report asked for through this overload has empty lists
  // and only the time.
  return runHeadlessSession(options, [&program](Machine& machine, ProgressReport&) { program(machine); }, out, err);
}

int runHeadlessSession(const SessionOptions& options,
                       const std::function<void(Machine&, ProgressReport&)>& program, std::ostream& out,
                       std::ostream& err) {
  const auto say = [&](const std::string& message) { err << "petalys: " << message << '\n'; };
  // A bad output path fails now, not after the whole session.
  try {
    if (options.screenshot) checkOutputPath(*options.screenshot);
    if (options.audio) checkOutputPath(*options.audio);
    if (options.report) checkOutputPath(*options.report);
  } catch (const OutputError& e) {
    say(e.what());
    return 1;
  }
  // KeyScript has no default constructor; the optional lets it be made inside the try and used
  // after it. A keys file takes precedence over options.keys.
  std::optional<KeyScript> keys;
  try {
    keys = options.keysFile ? KeyScript::openFile(*options.keysFile) : KeyScript::parse(options.keys);
  } catch (const KeyScriptError& e) {
    say(e.what());
    return 2;
  }
  KeyScript& script = *keys;
  HeadlessBackend backend;
  // Without a given clock the PC starts at the host's present date and time, so a program that
  // shows them needs options.clock to repeat its screens exactly.
  Machine machine(backend, options.clock.value_or(CalendarTime::now()));
  machine.setKeySource(&script);
  machine.setTimeLimit(options.maxSeconds);
  if (!options.audio) machine.soundQueue().setUnrendered();
  // The WAV file is written as the session runs, so that the sound behind the clock is let go;
  // into a temporary file that becomes the output only once the session's outputs are complete.
  std::optional<AtomicFile> audioFile;
  // Declared after the machine and audioFile, so it is destroyed before the sound queue and the
  // stream it was given.
  std::optional<WavWriter> wav;
  if (options.audio) {
    try {
      audioFile.emplace(*options.audio);
      wav.emplace(audioFile->stream(), options.audio->string(), machine.soundQueue());
    } catch (const std::runtime_error& e) {
      say(e.what());
      return 1;
    }
    // From here the backend's sleepUntil writes sound as the clock moves: at 5.0 s, last streamed
    // at 3.5 s, it renders up to 4.0 s.
    backend.streamSound(&*wav);
  }

  ReportRecord record;
  int status = 0;
  try {
    // A program that simply returns leaves status at 0.
    program(machine, record);
  } catch (const SessionEnd& end) {
    // Without timedOut this is the ordinary end, as when the backend is asked to wait for ever,
    // and status stays 0. After a timeout the outputs below are still written, showing the screen
    // as it stood.
    if (end.timedOut) {
      err << "petalys: the session reached its limit of " << options.maxSeconds
          << " s of program time\n";
      status = 3;
    }
  } catch (const ProgramEnd& end) {
    status = end.status;
  } catch (const KeyScriptError& e) {  // a bad token further down a pipe
    // Returning here skips the outputs below: no screen text is printed and the sound file is not
    // committed.
    say(e.what());
    return 2;
  } catch (const OutputError& e) {  // the WAV file, as it was streamed
    say(e.what());
    return 1;
  }

  errno = 0;  // names the first write error, if any
  if (options.text) {
    for (const std::string& line : readScreenText(machine)) out << line << '\n';
  }
  if (options.inverse) {
    for (const std::string& line : readScreenInverse(machine)) out << line << '\n';
  }
  // Without a function to make the text, the spoken line is left out.
  if (options.spoken && options.spokenText) out << options.spokenText(readFrameCells(machine.renderFrame())) << '\n';
  const bool written = static_cast<bool>(out.flush());
  // Copied at once, because the calls made to print the message may change errno.
  const int writeError = errno;
  if (!written) {
    // The files are still attempted after this; the failure counts again in the final status.
    say(std::string("cannot write the screen to standard output") +
        (writeError ? std::string(": ") + std::strerror(writeError) : std::string()));
  }
  // The files are complete, or none of them is put in place.
  bool filesWritten = true;
  // Declared outside the try so that the file stays open, uncommitted, until the other outputs are
  // known to be good.
  std::optional<AtomicFile> screenshot;
  if (options.screenshot) {
    try {
      screenshot.emplace(*options.screenshot);
      writePng(screenshot->stream(), screenImage(machine), options.screenshot->string());
    } catch (const std::runtime_error& e) {
      say(e.what());
      // Only noted, so the sound file is still finished and its own error, if any, is reported
      // too.
      filesWritten = false;
    }
  }
  if (wav) {
    try {
      // sleepUntil stays at least a second behind the clock, so the last stretch of sound is still
      // to be written here.
      wav->finish(backend.now());
    } catch (const std::runtime_error& e) {
      say(e.what());
      filesWritten = false;
    }
  }
  std::optional<AtomicFile> report;
  // Skipped once another file has failed, since nothing would be committed then.
  if (options.report && filesWritten) {
    try {
      report.emplace(*options.report);
      // The time is the virtual clock's, which starts at 0, and not the real time the run took.
      const std::string json = record.json(backend.now());
      if (std::fwrite(json.data(), 1, json.size(), report->stream()) != json.size()) {
        throw OutputError(outputErrorMessage(*options.report, std::strerror(errno)));
      }
    } catch (const std::runtime_error& e) {
      say(e.what());
      filesWritten = false;
    }
  }
  if (filesWritten) {
    try {
      if (screenshot) screenshot->commit();
      if (audioFile) audioFile->commit();
      if (report) report->commit();
    } catch (const OutputError& e) {
      say(e.what());
      filesWritten = false;
    }
  }
  // A failed output outranks the session's own status: a run that timed out (3) and could not
  // write its screenshot returns 1.
  return written && filesWritten ? status : 1;
}

}  // namespace pc
