#include "host/Module.h"

#include <dlfcn.h>

#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace pc {

namespace {

namespace fs = std::filesystem;

// Where installed modules are, relative to the program's folder (the build says).
#ifndef PETALYS_MODULE_DIR
#define PETALYS_MODULE_DIR "../lib/petalys/modules"
#endif

}  // namespace

void* moduleFunction(const std::string& file, const char* name) {
  std::error_code ec;
  const fs::path program = fs::read_symlink("/proc/self/exe", ec);
  if (ec) throw std::runtime_error("cannot load " + file + ": the program's folder is unknown");
  const fs::path folder = program.parent_path();
  std::string reason;
  for (const fs::path& candidate : {folder / file, folder / PETALYS_MODULE_DIR / file}) {
    if (!fs::exists(candidate, ec)) continue;
    // The handle is never closed: what the module made (a window, its threads) may live until
    // the end, and the dynamic loader keeps one copy however often it is asked.
    void* module = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
      reason = dlerror();
      continue;
    }
    if (void* function = dlsym(module, name)) return function;
    reason = candidate.string() + " has no " + name;
  }
  if (reason.empty()) {
    reason = "not in " + folder.string() + " nor " +
             (folder / PETALYS_MODULE_DIR).lexically_normal().string();
  }
  throw std::runtime_error("cannot load " + file + ": " + reason);
}

}  // namespace pc
