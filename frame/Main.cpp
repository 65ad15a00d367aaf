// petalys: the botany lesson. Picks a backend, runs the program, turns its end into an exit
// status.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>

#include "frame/Booklet.h"
#include "frame/CommandLine.h"
#include "frame/ErrorScreen.h"
#include "frame/PictureFolder.h"
#include "frame/ReportProgress.h"
#include "frame/SpokenScreen.h"
#include "reading/LessonScreens.h"
#include "reading/SpokenText.h"
#include "program/Program.h"
#include "pc/RuntimeError.h"
#include "backends/headless/HeadlessSession.h"

#ifdef PETALYS_HAVE_SDL
#include "backends/window/SdlBackend.h"
#endif

#if defined(__SANITIZE_ADDRESS__)
#define PETALYS_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PETALYS_LEAK_CHECKED 1
#endif
#endif
#ifdef PETALYS_LEAK_CHECKED
// In a build under the leak checker: what fontconfig keeps after cairo has let go of its fonts
// (one pattern, cairo 1.16's font lookup) is fontconfig's own, not to be reported as the
// program's, so that a booklet that succeeded ends with status 0 there too.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif

namespace {

namespace fs = std::filesystem;

// The program's own path, empty when it cannot be known.
fs::path programPath() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : exe;
}

// Flushes standard output; false, after saying why, when it could not be written (a full disk,
// a closed output).
bool wroteStandardOutput() {
  errno = 0;
  if (std::cout.flush()) return true;
  std::cerr << "petalys: cannot write to standard output"
            << (errno ? std::string(": ") + std::strerror(errno) : std::string()) << '\n';
  return false;
}

// Runs the lesson; in a scripted session (`report`), each error screen it shows is also named on
// standard error, since a scripted session's user sees no screen, and what the pupil reached
// goes to the report.
void runLesson(pc::Machine& machine, const fs::path& data, petalys::Edition edition,
               pc::ProgressReport* report = nullptr) {
  petalys::Program program(machine, data, edition);
  if (report) {
    petalys::ReportProgressTo(program, *report);
    program.onErrorShown = [](const petalys::ShownError& error) {
      std::cerr << "petalys: " << petalys::describeShownError(error) << std::endl;
    };
  }
  petalys::RunProgram(program);
}

}  // namespace

int main(int argc, char** argv) {
  petalys::CommandLine cl;
  try {
    cl = petalys::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::exception& e) {
    std::cerr << "petalys: " << e.what() << '\n';
    return 2;
  }
  if (cl.help || cl.version) {
    if (cl.help) {
      std::cout << petalys::kUsage;
    } else {
      std::cout << "petalys " << PETALYS_VERSION << '\n';
    }
    return wroteStandardOutput() ? 0 : 1;
  }
  if (cl.listScreens) {
    // Each lesson screen's name and keys, for tools/gallery.sh.
    for (const petalys::LessonScreen& s : petalys::lessonScreens()) std::cout << s.name << '|' << s.keys << '\n';
    return wroteStandardOutput() ? 0 : 1;
  }
  std::error_code ec;
  const petalys::PictureFolderSearch pictures =
      petalys::findPictureFolder(cl.dataDir, std::getenv("PETALYS_DATA"), programPath(), fs::current_path(ec));
  if (!pictures.found) {
    std::cerr << "petalys: " << petalys::describeFailedSearch(pictures) << '\n';
    return 1;
  }
  const fs::path data = *pictures.found;
  cl.session.spokenText = petalys::SpokenScreen;
  const std::string unreadable = petalys::describeUnreadablePictures(pictures, petalys::unreadablePictures(data));
  if (!unreadable.empty()) std::cerr << "petalys: " << unreadable << '\n';
  try {
    if (cl.booklet || cl.bookletScreens) {
      const auto inEdition = [&](petalys::Program& p) { p.edition = cl.edition; };
      if (cl.booklet) petalys::writeBooklet(petalys::BookletForm::Handout, *cl.booklet, data, inEdition);
      if (cl.bookletScreens) {
        petalys::writeBooklet(petalys::BookletForm::Screens, *cl.bookletScreens, data, inEdition);
      }
      return 0;
    }
    if (cl.headless) {
      return pc::runHeadlessSession(
          cl.session,
          [&](pc::Machine& machine, pc::ProgressReport& report) { runLesson(machine, data, cl.edition, &report); },
          std::cout, std::cerr);
    }
#ifdef PETALYS_HAVE_SDL
    std::unique_ptr<pc::Backend> backend;
    try {
      backend = pc::sdl::loadDesktopWindow({cl.fullscreen, cl.mute, cl.volume, petalys::SpokenScreen});
    } catch (const pc::sdl::DisplayUnavailable& e) {
      std::cerr << "petalys: " << e.what() << " (try --headless)\n";
      return 1;
    }
    pc::Machine machine(*backend, cl.session.clock.value_or(pc::CalendarTime::now()));
    try {
      runLesson(machine, data, cl.edition);
    } catch (const pc::ProgramEnd& end) {
      return end.status;
    }
    return 0;
#else
    std::cerr << "petalys: this build has no desktop window; use --headless\n";
    return 1;
#endif
  } catch (const pc::RuntimeError& e) {
    std::cerr << "petalys: " << e.what() << '\n';
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "petalys: " << e.what() << '\n';
    return 1;
  }
}
