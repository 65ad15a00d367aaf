#include "host/AtomicFile.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <mutex>
#include <system_error>

namespace pc {
namespace {

namespace fs = std::filesystem;

// The temporary files being written, for the signal handler: it can only reach them through a
// fixed table of its own, read with lock-free atomics and removed with unlink, both safe in a
// handler. A slot is free (0), being filled (1) or holds a file to remove (2).
constexpr int kSlots = 16;
constexpr std::size_t kPathBytes = 4096;
struct PendingFile {
  std::atomic<int> state{0};
  char path[kPathBytes];
};
PendingFile gPending[kSlots];

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction gPrevious[std::size(kSignals)];
std::once_flag gHandlersOnce;

extern "C" void removePendingFiles(int signal) {
  for (PendingFile& p : gPending) {
    if (p.state.load(std::memory_order_acquire) == 2) ::unlink(p.path);
  }
  // Then the signal does what it would have done without us (end the program, as a rule).
  for (std::size_t i = 0; i < std::size(kSignals); ++i) {
    if (kSignals[i] == signal) ::sigaction(signal, &gPrevious[i], nullptr);
  }
  ::raise(signal);
}

void installHandlers() {
  for (std::size_t i = 0; i < std::size(kSignals); ++i) {
    struct sigaction previous {};
    if (::sigaction(kSignals[i], nullptr, &previous) != 0) continue;
    gPrevious[i] = previous;
    if (!(previous.sa_flags & SA_SIGINFO) && previous.sa_handler == SIG_IGN) continue;  // nohup
    struct sigaction action {};
    action.sa_handler = removePendingFiles;
    sigemptyset(&action.sa_mask);
    for (int s : kSignals) sigaddset(&action.sa_mask, s);
    ::sigaction(kSignals[i], &action, nullptr);
  }
}

int armSlot(const fs::path& absolute) {
  const std::string& text = absolute.native();
  if (text.size() >= kPathBytes) return -1;
  std::call_once(gHandlersOnce, installHandlers);
  for (int i = 0; i < kSlots; ++i) {
    int expected = 0;
    if (!gPending[i].state.compare_exchange_strong(expected, 1)) continue;
    std::memcpy(gPending[i].path, text.c_str(), text.size() + 1);
    gPending[i].state.store(2, std::memory_order_release);
    return i;
  }
  return -1;  // more at once than the table holds: removed by their owners only
}

void releaseSlot(int slot) {
  if (slot >= 0) gPending[slot].state.store(0, std::memory_order_release);
}

// The permissions a newly created file gets: 0666 less the umask (read without changing it).
mode_t newFileMode() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("Umask:", 0) == 0) {
      return static_cast<mode_t>(0666 & ~std::stoul(line.substr(6), nullptr, 8));
    }
  }
  return 0644;
}

fs::path folderOf(const fs::path& target) {
  return target.has_parent_path() ? target.parent_path() : fs::path(".");
}

}  // namespace

std::string outputErrorMessage(const fs::path& target, const std::string& reason) {
  return "cannot write " + target.string() + ": " + reason;
}

void checkOutputPath(const fs::path& target) {
  const auto refuse = [&](const std::string& reason) {
    throw OutputError(outputErrorMessage(target, reason));
  };
  if (target.empty() || !target.has_filename()) refuse("no file name");
  const fs::path folder = folderOf(target);
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) {
    if (errno == ENOENT) refuse("no folder " + folder.string());
    refuse("its folder " + folder.string() + ": " + std::strerror(errno));
  }
  if (!S_ISDIR(info.st_mode)) refuse(folder.string() + " is not a folder");
  if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    refuse("the folder " + folder.string() + " is not writable (" + std::strerror(errno) + ")");
  }
  if (::stat(target.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) refuse("it is a folder");
}

bool sameFile(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  if (fs::exists(a, ec) && fs::exists(b, ec)) return fs::equivalent(a, b, ec);
  const fs::path x = fs::weakly_canonical(fs::absolute(a, ec), ec);
  const fs::path y = fs::weakly_canonical(fs::absolute(b, ec), ec);
  return x.lexically_normal() == y.lexically_normal();
}

AtomicFile::AtomicFile(fs::path target) : target_(std::move(target)) {
  checkOutputPath(target_);
  // Hidden, in the same folder (a rename does not cross file systems), and unique.
  std::string name(1, '.');  // appended: GCC 12 warns (-Wrestrict) on "." + a string
  name.append(target_.filename().string());
  if (name.size() > 200) name.resize(200);
  std::error_code ec;
  std::string pattern = fs::absolute(folderOf(target_) / (name + ".XXXXXX"), ec).string();
  if (ec) throw OutputError(outputErrorMessage(target_, ec.message()));
  // Made and entered in the table with the signals held, so that none finds it in neither place.
  sigset_t held, before;
  sigemptyset(&held);
  for (int s : kSignals) sigaddset(&held, s);
  ::pthread_sigmask(SIG_BLOCK, &held, &before);
  fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
  const int error = errno;
  if (fd_ >= 0) {
    temporary_ = pattern;
    slot_ = armSlot(temporary_);
  }
  ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
  if (fd_ < 0) throw OutputError(outputErrorMessage(target_, std::strerror(error)));
  ::fchmod(fd_, newFileMode());
}

AtomicFile::~AtomicFile() { discard(); }

std::FILE* AtomicFile::stream() {
  if (!stream_ && fd_ >= 0) {
    stream_ = ::fdopen(fd_, "wb");
    if (!stream_) throw OutputError(outputErrorMessage(target_, std::strerror(errno)));
  }
  return stream_;
}

void AtomicFile::commit() {
  const auto fail = [&](int error) {
    discard();
    throw OutputError(outputErrorMessage(target_, std::strerror(error)));
  };
  if (fd_ < 0) throw OutputError(outputErrorMessage(target_, "already written"));
  if (stream_ && std::fflush(stream_) != 0) fail(errno);
  if (::fsync(fd_) != 0) fail(errno);
  const int closed = stream_ ? std::fclose(stream_) : ::close(fd_);
  const int closeError = errno;
  stream_ = nullptr;
  fd_ = -1;
  if (closed != 0) fail(closeError);
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) fail(errno);
  releaseSlot(slot_);
  slot_ = -1;
  temporary_.clear();
  // The rename itself on the disk too; a folder that cannot be synced has still been written.
  const int folder = ::open(folderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
}

void AtomicFile::discard() noexcept {
  if (stream_) {
    std::fclose(stream_);
  } else if (fd_ >= 0) {
    ::close(fd_);
  }
  stream_ = nullptr;
  fd_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  releaseSlot(slot_);
  slot_ = -1;
  temporary_.clear();
}

}  // namespace pc
