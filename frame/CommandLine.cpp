/*
 * Turns the program's arguments into a CommandLine. The loop takes the options one by one,
 * converting and checking each value as it is met; the rules between options come after it, when
 * all of them are known, so their order on the command line does not matter. Errors found here are
 * thrown as std::invalid_argument with a message for the user. A repeated option keeps its last
 * value, and --help does not stop the reading, so a bad option after it is still an error.
 */
#include "frame/CommandLine.h"

#include "backends/headless/KeyScript.h"
#include "host/AtomicFile.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <optional>
#include <stdexcept>

namespace petalys {

// Nothing ties this text to the parser: a new option needs its lines here as well as its branch in
// parseCommandLine, and a changed default or limit must be changed in both places.
const char* const kUsage =
    "Usage: petalys [options]\n"
    "Runs the PETALYS botany lesson (in French) in a window.\n"
    "\n"
    "Keys in the window:\n"
    "  arrows  move in a menu       Enter  choose           Esc  go back\n"
    "  F1      contents and help    F2     glossary         F10  clock\n"
    "  F3      exercises: ten questions on the lesson, then the score\n"
    "  F11 or Alt+Enter  full screen on and off\n"
    "  F5      read the screen aloud (speech-dispatcher); F5 again or a key stops it\n"
    "  Ctrl+C  copy the screen's text to the clipboard\n"
    "  To leave: QUITTER in the main menu, then answer O; or close the window.\n"
    "\n"
    "Window options:\n"
    "  --fullscreen          start in full screen\n"
    "  --mute                no sound\n"
    "  --volume=N            sound volume, 0 to 100 (default 100)\n"
    "\n"
    "Scripted sessions (no window, no sound device, virtual clock):\n"
    "  --headless            run without a window\n"
    "  --keys=\"K1 K2 ...\"    keys typed one at a time whenever the program waits:\n"
    "                        Up Down Left Right Enter Esc Space F1 F2 F3 F10 (in\n"
    "                        any case), wait:S (S seconds pass), any other single\n"
    "                        character, or keys joined by commas (Enter,Down)\n"
    "                        typed at once\n"
    "  --keys-file=FILE      the same keys read from a file or a pipe as they are\n"
    "                        needed, separated by spaces or line ends\n"
    "  --screenshot=FILE.png write the screen at the end of the session\n"
    "  --text                print the screen as 25 lines of text\n"
    "  --inverse             print 25 lines marking inverted cells with #\n"
    "  --spoken              print the screen's text as F5 reads it aloud, on one\n"
    "                        line\n"
    "  --audio=FILE.wav      write the sound of the session\n"
    "  --report=FILE.json    write what the pupil reached: the sections and pages\n"
    "                        opened, each exercise round's score, the seconds in\n"
    "                        the lesson\n"
    "  --max-seconds=N       stop with status 3 after N seconds of program time\n"
    "                        (default 3600)\n"
    "\n"
    "Printable booklets (A4 PDF):\n"
    "  --booklet=FILE.pdf    the handout for a class: black on white, a page per\n"
    "                        topic with its drawing labelled, the glossary as a\n"
    "                        lexicon, a worksheet with its answers, teacher's notes\n"
    "  --booklet-screens=FILE.pdf\n"
    "                        every screen and card of the lesson as it shows, with\n"
    "                        its text, a contents page and an outline\n"
    "  A booklet takes no other option but --data and --edition.\n"
    "\n"
    "The texts, in the window, a scripted session or the booklet:\n"
    "  --edition=origine     the lesson's texts as they always were (the default)\n"
    "  --edition=corrigee    the corrected texts: science, spelling, accents and\n"
    "                        spacing, as the teacher's notes list them\n"
    "\n"
    "Window and scripted sessions:\n"
    "  --clock=\"YYYY-MM-DD HH:MM:SS\"\n"
    "                        the date and time the lesson starts at (default: now)\n"
    "  --data=DIR            the folder of the picture files\n"
    "  --help, --version\n"
    "An option's value may also be the next argument (--volume 50).\n"
    "\n"
    "The pictures are looked for in --data DIR, else $PETALYS_DATA, else\n"
    "../share/petalys from the program's folder (an install), else data/ beside\n"
    "the program (a build), else the current folder.\n"
    "\n"
    "Exit status:\n"
    "  0  the lesson was left (QUITTER then O, or the window closed), or the\n"
    "     session's keys were used up\n"
    "  1  an error: no picture folder, no display, a file that could not be written\n"
    "     (an output is then left as it was), a booklet page that shows an error\n"
    "     screen (no booklet is written)\n"
    "  2  a bad command line: unknown option, bad value or key, unreadable keys\n"
    "     file, two uses of one file, an option a booklet does not take\n"
    "  3  the session reached its --max-seconds limit\n";

namespace {

// The number the whole text spells (decimals allowed), or NaN.
double wholeNumber(const std::string& text) {
  // Receives how many characters stod read. "50x" gives 50 with 2 of 3 characters used, so it ends
  // as NaN, like text that stod refuses by throwing. Forms such as "1e2" and "inf" do pass, which
  // leaves the range checks to the callers.
  std::size_t used = 0;
  try {
    const double number = std::stod(text, &used);
    if (used == text.size()) return number;
  } catch (const std::exception&) {
  }
  return std::nan("");
}

}  // namespace

Edition parseEdition(const std::string& name) {
  // An unknown name gives an empty optional and falls to the error, whose text names two editions
  // only: a third would have to be added to it.
  if (const std::optional<Edition> edition = editionNamed(name)) return *edition;
  throw std::invalid_argument("--edition wants \"" + std::string(kEditionNames[0]) + "\" or \"" +
                              std::string(kEditionNames[1]) + "\", not \"" + name + "\"");
}

pc::CalendarTime parseClock(const std::string& text) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  char extra = 0;
  // The seventh conversion is there to catch trailing text. A good value fills six fields and
  // stops; "1990-05-04 08:30:00x" fills seven, and a missing part fewer than six.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &extra) != 6) {
    throw std::invalid_argument("--clock wants \"YYYY-MM-DD HH:MM:SS\", not \"" + text + "\"");
  }
  using namespace std::chrono;
  const year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
  // date.ok() knows the length of each month, so 1990-02-29 is refused and 2000-02-29 accepted.
  // The tests below zero are needed because %2d also reads a sign, as in "08:30:-5".
  if (!date.ok() || y < 1980 || y > 2099 || h > 23 || mi > 59 || s > 59 || h < 0 || mi < 0 || s < 0) {
    throw std::invalid_argument("--clock: no such date or time \"" + text + "\"");
  }
  // The time is kept as seconds since midnight: 08:30:00 becomes 30600.
  return pc::CalendarTime{y, mo, d, h * 3600.0 + mi * 60.0 + s};
}

CommandLine parseCommandLine(const std::vector<std::string>& args) {
  CommandLine cl;
  // Set by the options that need --headless, which include the keys and the time limit as well as
  // the outputs.
  bool sessionOutput = false;
  std::vector<std::string> notForBooklet;  // options a booklet has no use for, as given
  for (std::size_t i = 0; i < args.size(); ++i) {
    // --name=value, or --name then the value as the next argument.
    std::string a = args[i];
    std::optional<std::string> attached;
    // Split at the first equals sign, so the value may contain others. "--volume=" attaches an
    // empty value, which is not the same as none: the next argument is then left alone.
    if (const std::size_t eq = a.find('='); a.starts_with("--") && eq != std::string::npos) {
      attached = a.substr(eq + 1);
      a.resize(eq);
    }
    bool valueUsed = false;
    // Call it at most once per option, since without an attached value it moves i on to the next
    // argument. That argument is taken whatever it looks like: "--keys --text" makes "--text" the
    // keys.
    const auto value = [&]() -> std::string {
      valueUsed = true;
      if (attached) return *attached;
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
    } else if (a == "--spoken") {
      cl.session.spoken = true;
      sessionOutput = true;
    } else if (a == "--report") {
      cl.session.report = value();
      sessionOutput = true;
    } else if (a == "--audio") {
      cl.session.audio = value();
      sessionOutput = true;
    } else if (a == "--clock") {
      // Does not set sessionOutput, because the window takes a starting time too.
      cl.session.clock = parseClock(value());
    } else if (a == "--max-seconds") {
      const std::string v = value();
      const double seconds = wholeNumber(v);
      // Written as a negation so that NaN is refused: comparisons with it are false, and "seconds
      // <= 0" would let it through. Infinity needs its own test.
      if (!(seconds > 0) || !std::isfinite(seconds)) {
        throw std::invalid_argument("--max-seconds wants a positive number, not \"" + v + "\"");
      }
      cl.session.maxSeconds = seconds;
      sessionOutput = true;
    } else if (a == "--booklet") {
      cl.booklet = value();
    } else if (a == "--edition") {
      cl.edition = parseEdition(value());
    } else if (a == "--booklet-screens") {
      cl.bookletScreens = value();
    } else if (a == "--list-screens") {
      cl.listScreens = true;
    } else if (a == "--data") {
      cl.dataDir = value();
    } else if (a == "--fullscreen") {
      cl.fullscreen = true;
    } else if (a == "--mute") {
      cl.mute = true;
    } else if (a == "--volume") {
      const std::string v = value();
      const double volume = wholeNumber(v);
      // NaN fails here in the same way. Comparing with the floor refuses 50.5 but takes "50.0", so
      // the cast below loses nothing.
      if (!(volume >= 0 && volume <= 100 && volume == std::floor(volume))) {
        throw std::invalid_argument("--volume wants a number from 0 to 100, not \"" + v + "\"");
      }
      cl.volume = static_cast<int>(volume);
    } else {
      throw std::invalid_argument("unknown option \"" + a + "\" (see --help)");
    }
    // Catches a value given to a plain switch, such as --mute=1, which never called value().
    if (attached && !valueUsed) throw std::invalid_argument(a + " takes no value");
    // The options allowed beside a booklet are listed, not the forbidden ones, so a new option is
    // refused there until it is added here.
    if (a != "--booklet" && a != "--booklet-screens" && a != "--data" && a != "--edition" &&
        a != "--help" && a != "-h" && a != "--version") {
      notForBooklet.push_back(a);
    }
  }
  // The booklet runs sessions of its own, on a fixed morning, and opens no window.
  if ((cl.booklet || cl.bookletScreens) && !notForBooklet.empty()) {
    // This comes before the --headless check, so --booklet with --text is told about the booklet
    // and not about a missing --headless. When both booklets are asked for, the message names
    // --booklet.
    throw std::invalid_argument(std::string(cl.booklet ? "--booklet" : "--booklet-screens") +
                                " cannot be used with " + notForBooklet.front() +
                                " (a booklet takes only --data and --edition)");
  }
  // An empty --keys= counts as no keys and may stand beside --keys-file.
  if (!cl.session.keys.empty() && cl.session.keysFile) {
    throw std::invalid_argument("--keys and --keys-file cannot be used together");
  }
  if (sessionOutput && !cl.headless) {
    throw std::invalid_argument("--keys, --keys-file, --screenshot, --text, --inverse, --spoken, --audio, --report and --max-seconds "
        "need --headless");
  }
  // One file for two uses would be overwritten by one of them.
  const std::pair<const char*, const std::optional<std::filesystem::path>*> files[] = {
      {"--keys-file", &cl.session.keysFile},
      {"--screenshot", &cl.session.screenshot},
      {"--audio", &cl.session.audio},
      {"--report", &cl.session.report},
      {"--booklet", &cl.booklet},
      {"--booklet-screens", &cl.bookletScreens},
  };
  // Starting j after i compares each pair once and no entry with itself; options not given are
  // skipped. The keys file is in the table although it is read, since an output of the same name
  // would replace it.
  for (std::size_t i = 0; i < std::size(files); ++i) {
    for (std::size_t j = i + 1; j < std::size(files); ++j) {
      if (*files[i].second && *files[j].second && pc::sameFile(**files[i].second, **files[j].second)) {
        throw std::invalid_argument(std::string(files[i].first) + " and " + files[j].first +
                                    " name the same file " + files[j].second->value().string());
      }
    }
  }
  // The parsed keys are dropped, as the session keeps the text; the contents of a --keys-file are
  // not looked at here.
  if (cl.session.keys.size() > 0) pc::KeyScript::parse(cl.session.keys);  // reports a bad key now
  return cl;
}

}  // namespace petalys
