/*
 * Finds picture files, reads them into the picture store, and moves pictures between the store and
 * the screen. LoadPicture checks the file completely before it changes the slot, then records how
 * many bytes the slot holds. PutPicture relies on that count to refuse a block that claims more
 * than was stored. The loaded flags tie the two together: EnsurePicturesLoaded sets a group's flag
 * after reading it, and a refused PutPicture clears it so that the next request reads the files
 * again.
 */
#include "program/LoadPicture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <vector>

#include "pc/ImageBlock.h"
#include "pc/RuntimeError.h"

namespace petalys {
namespace {

namespace fs = std::filesystem;

constexpr unsigned char kPictureMarker = 0xFD;

// Folds only the letters A to Z; accented letters must match byte for byte.
bool sameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

[[noreturn]] void fail(int number, std::string_view name, const char* why) {
  throw pc::RuntimeError(number, std::string(name) + ": " + why);
}

bool denied(const std::error_code& ec) { return ec == std::errc::permission_denied; }

fs::path findPicture(const fs::path& folder, std::string_view name) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) fail(pc::kPathNotFound, name, "picture folder not found");
  // A name stands for one entry of the folder, so both kinds of separator are refused before the
  // name is joined to the path.
  if (name.empty() || name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos) {
    fail(pc::kBadFileName, name, "bad file name");
  }
  const fs::path exact = folder / name;
  // The link itself is tested, not what it points to: a dangling link counts as found here and
  // LoadPicture's open then reports the file missing.
  if (fs::exists(fs::symlink_status(exact, ec))) return exact;
  if (denied(ec)) fail(pc::kPermissionDenied, name, "picture folder not readable");
  // Names that differ only in case: the first in sorted order, whatever the folder's order.
  std::vector<fs::path> matches;
  fs::directory_iterator it(folder, ec);
  if (denied(ec)) fail(pc::kPermissionDenied, name, "picture folder not readable");
  for (fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
    if (sameNameIgnoringCase(it->path().filename().string(), name)) matches.push_back(it->path());
  }
  if (denied(ec)) fail(pc::kPermissionDenied, name, "picture folder not readable");
  if (matches.empty()) fail(pc::kFileNotFound, name, "file not found");
  // For "ROSE.PIC" with both "Rose.pic" and "rose.pic" in the folder, "Rose.pic" is taken, since
  // capitals sort first.
  return *std::min_element(matches.begin(), matches.end());
}

// An open file descriptor, closed on the way out.
struct Fd {
  int fd;
  // Runs on a throw too, so the failures after the open in LoadPicture still close the file. A
  // negative value means the open failed and there is nothing to close.
  ~Fd() { if (fd >= 0) ::close(fd); }
};

// Reads up to n bytes; fewer only at the end of the file.
std::size_t readFully(int fd, unsigned char* into, std::size_t n, std::string_view name) {
  std::size_t got = 0;
  while (got < n) {
    const ssize_t r = ::read(fd, into + got, n - got);
    if (r == 0) break;
    if (r < 0) {
      // A signal interrupted the call before it read anything; the read is simply tried again.
      if (errno == EINTR) continue;
      fail(pc::kDeviceIoError, name, "read error");
    }
    got += static_cast<std::size_t>(r);
  }
  return got;
}

// The groups whose files are read into `where`.
void markNotLoaded(Program& p, PictureTarget where) {
  for (const PictureFile& f : kPictureFiles) {
    // Slots and buffers are numbered separately, so both the kind and the index must match.
    // Entries with flag 0 are passed over.
    if (f.flag != 0 && f.target.isBuffer == where.isBuffer && f.target.index == where.index) {
      p.store.loadedFlag(f.flag) = 0;
    }
  }
}

}  // namespace

void LoadPicture(Program& p, std::string_view fileName, PictureTarget target) {
  // Set before anything can fail, so after an error it names the file that was being loaded.
  p.currentPictureFile = std::string(fileName);
  const fs::path path = findPicture(p.dataDir, fileName);
  // Opened without waiting, so that a FIFO or a device cannot hold the program in the open call;
  // only a regular file is read.
  Fd file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
  if (file.fd < 0) {
    if (errno == EACCES || errno == EPERM) fail(pc::kPermissionDenied, fileName, "permission denied");
    if (errno == ENOENT) fail(pc::kFileNotFound, fileName, "file not found");
    if (errno == EISDIR) fail(pc::kPathFileAccessError, fileName, "a folder, not a file");
    fail(pc::kDeviceIoError, fileName, "cannot open");
  }
  struct stat info {};
  if (::fstat(file.fd, &info) != 0) fail(pc::kDeviceIoError, fileName, "cannot open");
  if (S_ISDIR(info.st_mode)) fail(pc::kPathFileAccessError, fileName, "a folder, not a file");
  if (!S_ISREG(info.st_mode)) fail(pc::kPathFileAccessError, fileName, "not a regular file");
  // Waiting is turned back on once the file is known to be a regular one.
  const int flags = ::fcntl(file.fd, F_GETFL);
  if (flags >= 0) ::fcntl(file.fd, F_SETFL, flags & ~O_NONBLOCK);

  unsigned char header[7];
  const std::size_t got = readFully(file.fd, header, sizeof header, fileName);
  // Tested before the length, so a one-byte file with a wrong marker is "not a picture file",
  // while an empty file is "shorter than its header".
  if (got >= 1 && header[0] != kPictureMarker) fail(pc::kBadFileMode, fileName, "not a picture file");
  if (got != sizeof header) fail(pc::kInputPastEnd, fileName, "shorter than its header");
  // Low byte first: 34h then 12h gives 1234h, or 4660 bytes. Bytes 1 to 4, the segment and offset,
  // are skipped.
  const std::size_t length = header[5] | (static_cast<std::size_t>(header[6]) << 8);
  const std::span<std::uint16_t> into = p.store.target(target);
  // The slot is counted in 16-bit words, the length in bytes.
  if (length > 2 * into.size()) fail(pc::kOutOfMemory, fileName, "picture larger than its slot");
  // The body is read here first, so a short file or a read error leaves the slot's old picture and
  // its byte count intact.
  std::vector<unsigned char> body(length);
  if (readFully(file.fd, body.data(), length, fileName) != length) {
    fail(pc::kInputPastEnd, fileName, "shorter than its header announces");
  }
  for (std::size_t i = 0; i < length; ++i) pc::setBlockByte(into, i, body[i]);
  p.store.setHeldBytes(target, length);
  p.picturesRead.push_back(std::string(fileName));
}

// Files are read in table order. If one fails, those before it stay in their slots.
void LoadPictureGroup(Program& p, int flag) {
  for (const PictureFile& f : kPictureFiles) {
    if (f.flag == flag) LoadPicture(p, f.name, f.target);
  }
}

void EnsurePicturesLoaded(Program& p, int flag) {
  if (p.store.loadedFlag(flag) == 1) return;
  LoadPictureGroup(p, flag);
  // Set last: when a file fails, the exception skips this line and the next call reads the whole
  // group again.
  p.store.loadedFlag(flag) = 1;
}

void PutPicture(Program& p, PictureTarget where, int x, int y, pc::PutMode mode) {
  try {
    const std::span<const std::uint16_t> picture = p.store.picture(where);
    const std::size_t held = p.store.heldBytes(where);
    // The first four bytes hold the width and height, so fewer cannot describe a picture.
    if (held < 4) throw pc::RuntimeError(pc::kIllegalFunctionCall, "no picture in the slot");
    const int width = pc::blockByte(picture, 0) | (pc::blockByte(picture, 1) << 8);
    const int height = pc::blockByte(picture, 2) | (pc::blockByte(picture, 3) << 8);
    // A shorter picture leaves the tail of an earlier one in the slot; comparing with the held
    // bytes keeps those leftovers from being drawn.
    if (pc::imageBlockBytes(width, height) > held) {
      throw pc::RuntimeError(pc::kIllegalFunctionCall, "picture larger than what was read");
    }
    p.pc.putImage(x, y, picture, mode);
  } catch (const pc::RuntimeError& e) {
    // Only this error casts doubt on the slot's content; others pass through with the flags
    // unchanged.
    if (e.number() == pc::kIllegalFunctionCall) markNotLoaded(p, where);
    throw;
  }
}

void SavePicture(Program& p, Slot slot, int x1, int y1, int x2, int y2) {
  p.pc.getImage(x1, y1, x2, y2, p.store.slot(slot));
  // Both corners are included and may come in either order for this count: x from 10 to 19, or
  // from 19 to 10, is 10 columns. The count is recorded only after the capture has succeeded.
  p.store.setHeldBytes(inSlot(slot), pc::imageBlockBytes(std::abs(x2 - x1) + 1, std::abs(y2 - y1) + 1));
}

void SaveScreen(Program& p, Buffer buffer) {
  p.pc.getImage(0, 0, pc::kScreenWidth - 1, pc::kScreenHeight - 1, p.store.buffer(buffer));
}

// Draws straight from the buffer without PutPicture's check of the held bytes, so SaveScreen must
// have filled that buffer first.
void RestoreScreen(Program& p, Buffer buffer) {
  p.pc.putImage(0, 0, p.store.buffer(buffer), pc::PutMode::Stored);
}

}  // namespace petalys
