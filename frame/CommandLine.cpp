#include "frame/CommandLine.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace petalys {

const char* const kUsage =
    "Usage: petalys [options]\n"
    "Runs the PETALYS botany lesson in a window.\n"
    "\n"
    "Window options:\n"
    "  --fullscreen          start in full screen (Alt+Enter or F11 toggles)\n"
    "  --mute                no sound\n"
    "  --volume N            sound volume, 0 to 100 (default 100)\n"
    "\n"
    "Scripted sessions (no window, no sound device, virtual clock):\n"
    "  --headless            run without a window\n"
    "  --keys \"K1 K2 ...\"    keys typed one at a time whenever the program waits: Up Down Left\n"
    "                        Right Enter Esc Space F1 F2 F10, wait:S (S seconds pass), any other\n"
    "                        single character, or keys joined by commas (Enter,Down) typed at once\n"
    "  --keys-file FILE      the same keys read from a file, separated by spaces or line ends,\n"
    "                        as they are needed (a pipe works too)\n"
    "  --screenshot FILE.png write the screen at the end of the session\n"
    "  --text                print the screen as 25 lines of text\n"
    "  --inverse             print 25 lines marking inverted cells with #\n"
    "  --audio FILE.wav      write the sound of the session\n"
    "  --clock \"YYYY-MM-DD HH:MM:SS\"  date and time the session starts at (default: now)\n"
    "  --max-seconds N       stop with status 3 after N seconds of program time (default 3600)\n"
    "\n"
    "  --data DIR            folder holding the picture files\n"
    "  --help, --version\n";

namespace {

// The number the whole text spells (decimals allowed), or NaN.
double wholeNumber(const std::string& text) {
  std::size_t used = 0;
  try {
    const double number = std::stod(text, &used);
    if (used == text.size()) return number;
  } catch (const std::exception&) {
  }
  return std::nan("");
}

}  // namespace

pc::CalendarTime parseClock(const std::string& text) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  char extra = 0;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &extra) != 6) {
    throw std::invalid_argument("--clock wants \"YYYY-MM-DD HH:MM:SS\", not \"" + text + "\"");
  }
  using namespace std::chrono;
  const year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
  if (!date.ok() || y < 1980 || y > 2099 || h > 23 || mi > 59 || s > 59 || h < 0 || mi < 0 || s < 0) {
    throw std::invalid_argument("--clock: no such date or time \"" + text + "\"");
  }
  return pc::CalendarTime{y, mo, d, h * 3600.0 + mi * 60.0 + s};
}

CommandLine parseCommandLine(const std::vector<std::string>& args) {
  CommandLine cl;
  bool sessionOutput = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw std::invalid_argument(a + " needs a value");
      return args[++i];
    };
    if (a == "--help" || a == "-h") {
      cl.help = true;
    } else if (a == "--version") {
      cl.version = true;
    } else if (a == "--headless") {
      cl.headless = true;
    } else if (a == "--keys") {
      cl.session.keys = value();
      sessionOutput = true;
    } else if (a == "--keys-file") {
      cl.session.keysFile = value();
      sessionOutput = true;
    } else if (a == "--screenshot") {
      cl.session.screenshot = value();
      sessionOutput = true;
    } else if (a == "--text") {
      cl.session.text = true;
      sessionOutput = true;
    } else if (a == "--inverse") {
      cl.session.inverse = true;
      sessionOutput = true;
    } else if (a == "--audio") {
      cl.session.audio = value();
      sessionOutput = true;
    } else if (a == "--clock") {
      cl.session.clock = parseClock(value());
    } else if (a == "--max-seconds") {
      const std::string& v = value();
      const double seconds = wholeNumber(v);
      if (!(seconds > 0) || !std::isfinite(seconds)) {
        throw std::invalid_argument("--max-seconds wants a positive number, not \"" + v + "\"");
      }
      cl.session.maxSeconds = seconds;
      sessionOutput = true;
    } else if (a == "--data") {
      cl.dataDir = value();
    } else if (a == "--fullscreen") {
      cl.fullscreen = true;
    } else if (a == "--mute") {
      cl.mute = true;
    } else if (a == "--volume") {
      const std::string& v = value();
      const double volume = wholeNumber(v);
      if (!(volume >= 0 && volume <= 100 && volume == std::floor(volume))) {
        throw std::invalid_argument("--volume wants a number from 0 to 100, not \"" + v + "\"");
      }
      cl.volume = static_cast<int>(volume);
    } else {
      throw std::invalid_argument("unknown option \"" + a + "\" (see --help)");
    }
  }
  if (!cl.session.keys.empty() && cl.session.keysFile) {
    throw std::invalid_argument("--keys and --keys-file cannot be used together");
  }
  if (sessionOutput && !cl.headless) {
    throw std::invalid_argument("--keys, --keys-file, --screenshot, --text, --inverse, --audio and --max-seconds need --headless");
  }
  if (cl.session.keys.size() > 0) pc::KeyScript::parse(cl.session.keys);  // reports a bad key now
  return cl;
}

}  // namespace petalys
