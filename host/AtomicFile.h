// Output files that are complete or absent. Each is written to a hidden temporary file in its
// target's folder and renamed over the target only once it is complete and on the disk (fsync
// before the rename): until then the previous file at the target stays as it was. A temporary
// file is removed when its output is given up, and on SIGINT, SIGTERM or SIGHUP; only a kill
// that cannot be caught (SIGKILL, a power cut) can leave one behind, hidden, never at the
// target.
#pragma once

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace pc {

// An output that cannot be written; the message is one line naming the file and the reason.
struct OutputError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// "cannot write FILE: REASON", the one form of every output error.
std::string outputErrorMessage(const std::filesystem::path& target, const std::string& reason);

// Checks, before any work, that `target` can be written: it names a file (not a folder), and its
// folder exists and is writable. Throws OutputError naming the file and what is wrong.
void checkOutputPath(const std::filesystem::path& target);

// True when the two paths name the same file (the same path written differently, or two links
// to one file).
bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b);

class AtomicFile {
 public:
  // Makes the temporary file beside `target`. Throws OutputError.
  explicit AtomicFile(std::filesystem::path target);
  // Removes the temporary file unless committed.
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  const std::filesystem::path& target() const { return target_; }
  // The temporary file, for a writer that opens a file by its name (it is truncated then).
  const std::filesystem::path& temporary() const { return temporary_; }
  // The temporary file open for writing, from its start.
  std::FILE* stream();

  // Flushes what was written, puts it on the disk and renames it over the target. Throws
  // OutputError (the temporary file is removed, the target left as it was).
  void commit();

 private:
  void discard() noexcept;

  std::filesystem::path target_;
  std::filesystem::path temporary_;
  int fd_ = -1;
  std::FILE* stream_ = nullptr;
  int slot_ = -1;  // in the table of temporary files removed on a signal
};

}  // namespace pc
