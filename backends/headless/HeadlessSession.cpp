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
#include "host/Png.h"

namespace pc {

int runHeadlessSession(const SessionOptions& options, const std::function<void(Machine&)>& program,
                       std::ostream& out, std::ostream& err) {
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
  if (!written) {
    err << "petalys: cannot write the screen to standard output"
        << (writeError ? std::string(": ") + std::strerror(writeError) : std::string()) << '\n';
    return 1;
  }
  return status;
}

}  // namespace pc
