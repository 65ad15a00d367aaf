// petalys: the botany lesson. Picks a backend, runs the program, turns its end into an exit
// status.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

#include "frame/CommandLine.h"
#include "program/Program.h"
#include "platform/RuntimeError.h"
#include "platform/headless/HeadlessSession.h"

#ifdef PETALYS_HAVE_SDL
#include "platform/sdl/SdlBackend.h"
#endif

namespace {

namespace fs = std::filesystem;

bool holdsPictures(const fs::path& dir) {
  std::error_code ec;
  return fs::is_regular_file(dir / "coufle.des", ec);
}

// The folder of the picture files: --data, else the one the build fills, else the installed
// one (beside the program's own folder, wherever it was installed, or where the build meant to
// install it), else the working directory.
fs::path pictureFolder(const petalys::CommandLine& cl) {
  if (cl.dataDir) return *cl.dataDir;
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  const fs::path installedBeside = ec ? fs::path() : exe.parent_path().parent_path() / "share" / "petalys";
  for (const fs::path& dir : {fs::path(PETALYS_BUILD_DATA_DIR), installedBeside,
                              fs::path(PETALYS_INSTALL_DATA_DIR)}) {
    if (!dir.empty() && holdsPictures(dir)) return dir;
  }
  return fs::current_path();
}

void runLesson(pc::Machine& machine, const fs::path& data) {
  petalys::Program program(machine, data);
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
  if (cl.help) {
    std::cout << petalys::kUsage;
    return 0;
  }
  if (cl.version) {
    std::cout << "petalys " << PETALYS_VERSION << '\n';
    return 0;
  }
  const fs::path data = pictureFolder(cl);
  try {
    if (cl.headless) {
      return pc::runHeadlessSession(
          cl.session, [&](pc::Machine& machine) { runLesson(machine, data); }, std::cout, std::cerr);
    }
#ifdef PETALYS_HAVE_SDL
    std::unique_ptr<pc::Backend> backend;
    try {
      backend = pc::sdl::openDesktopWindow({cl.fullscreen, cl.mute, cl.volume});
    } catch (const pc::sdl::DisplayUnavailable& e) {
      std::cerr << "petalys: " << e.what() << " (try --headless)\n";
      return 1;
    }
    pc::Machine machine(*backend, pc::CalendarTime::now());
    try {
      runLesson(machine, data);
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
