// The modules checked before they are loaded: one cut short (a full disk, a copy that stopped)
// ends the program with a message naming it, not with SIGBUS.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/TestSession.h"

namespace {

using namespace testing_support;
namespace fs = std::filesystem;

TEST(Module, ADamagedModuleIsNamedAndEndsWithStatus1) {
  const fs::path build = PETALYS_BUILD_DIR;
  struct Case {
    const char* module;
    std::vector<std::string> args;  // after the program's
    double keep;                    // the share of the file left
  };
  const Case cases[] = {
      {"petalys-booklet.so", {"--booklet", "out.pdf", "--data", (build / "data").string()}, 0.5},
      {"petalys-booklet.so", {"--booklet", "out.pdf", "--data", (build / "data").string()}, 0.97},
      {"petalys-window.so", {"--data", (build / "data").string()}, 0.3},
  };
  for (const Case& c : cases) {
    if (!fs::exists(build / c.module)) {
      ADD_FAILURE() << c.module << " was not built";
      continue;
    }
    // The program and its modules, as a build folder holds them.
    TempDir dir;
    for (const char* file : {"petalys", "petalys-booklet.so", "petalys-window.so"}) {
      if (fs::exists(build / file)) fs::copy_file(build / file, dir.path / file);
    }
    const fs::path module = dir.path / c.module;
    fs::resize_file(module, static_cast<std::uintmax_t>(static_cast<double>(fs::file_size(module)) * c.keep));
    RunOptions how;
    how.exe = dir.path / "petalys";
    how.cwd = dir.path;
    how.env = {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}};
    const CommandResult r = runPetalys(c.args, how);
    EXPECT_EQ(r.status, 1) << c.module << " " << c.keep << ": " << r.err;
    EXPECT_NE(r.err.find("petalys: damaged module " + module.string() + " (shorter than its"), std::string::npos)
        << c.module << " " << c.keep << ": " << r.err;
    EXPECT_FALSE(fs::exists(dir.path / "out.pdf"));
  }
}

}  // namespace
