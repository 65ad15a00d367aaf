#include "backends/headless/HeadlessSession.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <ostream>

#include "pc/RuntimeError.h"
#include "pc/ScreenReader.h"
#include "pc/SoundQueue.h"
#include "backends/headless/HeadlessBackend.h"
#include "backends/headless/KeyScript.h"
#include "host/AtomicFile.h"
#include "host/Png.h"

namespace pc {

int runHeadlessSession(const SessionOptions& options, const std::function<void(Machine&)>& program,
                       std::ostream& out, std::ostream& err) {
  const auto say = [&](const std::string& message) { err << "petalys: " << message << '\n'; };
  // A bad output path fails now, not after the whole session.
  try {
    if (options.screenshot) checkOutputPath(*options.screenshot);
    if (options.audio) checkOutputPath(*options.audio);
  } catch (const OutputError& e) {
    say(e.what());
    return 1;
  }
  std::optional<KeyScript> keys;
  try {
    keys = options.keysFile ? KeyScript::openFile(*options.keysFile) : KeyScript::parse(options.keys);
  } catch (const KeyScriptError& e) {
    say(e.what());
    return 2;
  }
  KeyScript& script = *keys;
  HeadlessBackend backend;
  Machine machine(backend, options.clock.value_or(CalendarTime::now()));
  machine.setKeySource(&script);
  machine.setTimeLimit(options.maxSeconds);
  if (!options.audio) machine.soundQueue().setUnrendered();
  // The WAV file is written as the session runs, so that the sound behind the clock is let go;
  // into a temporary file that becomes the output only once the session's outputs are complete.
  std::optional<AtomicFile> audioFile;
  std::optional<WavWriter> wav;
  if (options.audio) {
    try {
      audioFile.emplace(*options.audio);
      wav.emplace(audioFile->stream(), options.audio->string(), machine.soundQueue());
    } catch (const std::runtime_error& e) {
      say(e.what());
      return 1;
    }
    backend.streamSound(&*wav);
  }

  int status = 0;
  try {
    program(machine);
  } catch (const SessionEnd& end) {
    if (end.timedOut) {
      err << "petalys: the session reached its limit of " << options.maxSeconds
          << " s of program time\n";
      status = 3;
    }
  } catch (const ProgramEnd& end) {
    status = end.status;
  } catch (const KeyScriptError& e) {  // a bad token further down a pipe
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
  const bool written = static_cast<bool>(out.flush());
  const int writeError = errno;
  if (!written) {
    say(std::string("cannot write the screen to standard output") +
        (writeError ? std::string(": ") + std::strerror(writeError) : std::string()));
  }
  // The files are complete, or none of them is put in place.
  bool filesWritten = true;
  std::optional<AtomicFile> screenshot;
  if (options.screenshot) {
    try {
      screenshot.emplace(*options.screenshot);
      writePng(screenshot->stream(), screenImage(machine), options.screenshot->string());
    } catch (const std::runtime_error& e) {
      say(e.what());
      filesWritten = false;
    }
  }
  if (wav) {
    try {
      wav->finish(backend.now());
    } catch (const std::runtime_error& e) {
      say(e.what());
      filesWritten = false;
    }
  }
  if (filesWritten) {
    try {
      if (screenshot) screenshot->commit();
      if (audioFile) audioFile->commit();
    } catch (const OutputError& e) {
      say(e.what());
      filesWritten = false;
    }
  }
  return written && filesWritten ? status : 1;
}

}  // namespace pc
