#include "host/Module.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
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

// A module cut short (a full disk, a copy that stopped) would be mapped all the same, and the
// program would die of SIGBUS on touching the part that is not there: its ELF header, program
// headers, every loaded segment and its section headers must lie within the file. Throws
// std::runtime_error naming the file when they do not.
void checkModule(const fs::path& file) {
  const auto damaged = [&](const std::string& why) {
    throw std::runtime_error("damaged module " + file.string() + " (" + why + ")");
  };
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;  // the loader says why
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return;
  const auto size = static_cast<std::uint64_t>(info.st_size);
  const auto read = [&](void* into, std::size_t bytes, std::uint64_t at) {
    return at + bytes <= size && ::pread(fd, into, bytes, static_cast<off_t>(at)) == static_cast<ssize_t>(bytes);
  };
  ElfW(Ehdr) header{};
  if (!read(&header, sizeof header, 0) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) {
    damaged("not a whole ELF file");
  }
  if (header.e_phentsize != sizeof(ElfW(Phdr))) damaged("unexpected program headers");
  for (unsigned i = 0; i < header.e_phnum; ++i) {
    ElfW(Phdr) segment{};
    if (!read(&segment, sizeof segment, header.e_phoff + std::uint64_t{i} * sizeof segment)) {
      damaged("shorter than its program headers");
    }
    if (segment.p_type == PT_LOAD && segment.p_offset + segment.p_filesz > size) {
      damaged("shorter than its segments: " + std::to_string(size) + " bytes of " +
              std::to_string(segment.p_offset + segment.p_filesz));
    }
  }
  if (header.e_shoff != 0 &&
      header.e_shoff + std::uint64_t{header.e_shnum} * header.e_shentsize > size) {
    damaged("shorter than its section headers");
  }
}

}  // namespace

void* moduleFunction(const std::string& file, const char* name) {
  std::error_code ec;
  const fs::path program = fs::read_symlink("/proc/self/exe", ec);
  if (ec) throw std::runtime_error("cannot load " + file + ": the program's folder is unknown");
  const fs::path folder = program.parent_path();
  std::string reason;
  for (const fs::path& candidate : {folder / file, folder / PETALYS_MODULE_DIR / file}) {
    if (!fs::exists(candidate, ec)) continue;
    checkModule(candidate);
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
