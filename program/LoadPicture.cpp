#include "program/LoadPicture.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>
#include <vector>

#include "platform/ImageBlock.h"
#include "platform/RuntimeError.h"

namespace petalys {
namespace {

namespace fs = std::filesystem;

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

fs::path findPicture(const fs::path& folder, std::string_view name) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) fail(pc::kPathNotFound, name, "picture folder not found");
  if (name.empty() || name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos) {
    fail(pc::kBadFileName, name, "bad file name");
  }
  const fs::path exact = folder / name;
  if (fs::exists(exact, ec)) return exact;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (sameNameIgnoringCase(it->path().filename().string(), name)) return it->path();
  }
  fail(pc::kFileNotFound, name, "file not found");
}

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

void LoadPicture(Program& p, std::string_view fileName, std::span<std::uint16_t> target) {
  p.currentPictureFile = std::string(fileName);
  const fs::path path = findPicture(p.dataDir, fileName);
  std::error_code ec;
  if (fs::is_directory(path, ec)) fail(pc::kPathFileAccessError, fileName, "a folder, not a file");
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    if (errno == EACCES || errno == EPERM) fail(pc::kPermissionDenied, fileName, "permission denied");
    if (errno == ENOENT) fail(pc::kFileNotFound, fileName, "file not found");
    fail(pc::kDeviceIoError, fileName, "cannot open");
  }
  unsigned char header[7];
  const std::size_t got = std::fread(header, 1, sizeof header, file.get());
  if (got != sizeof header) {
    if (std::ferror(file.get())) fail(pc::kDeviceIoError, fileName, "read error");
    fail(pc::kInputPastEnd, fileName, "shorter than its header");
  }
  const std::size_t length = header[5] | (static_cast<std::size_t>(header[6]) << 8);
  if (length > 2 * target.size()) fail(pc::kOutOfMemory, fileName, "picture larger than its slot");
  std::vector<unsigned char> body(length);
  if (length > 0 && std::fread(body.data(), 1, length, file.get()) != length) {
    if (std::ferror(file.get())) fail(pc::kDeviceIoError, fileName, "read error");
    fail(pc::kInputPastEnd, fileName, "shorter than its header announces");
  }
  for (std::size_t i = 0; i < length; ++i) pc::setBlockByte(target, i, body[i]);
  p.picturesRead.push_back(std::string(fileName));
}

void LoadPictureGroup(Program& p, int flag) {
  for (const PictureFile& f : kPictureFiles) {
    if (f.flag == flag) LoadPicture(p, f.name, p.store.target(f.target));
  }
}

void EnsurePicturesLoaded(Program& p, int flag) {
  if (p.store.loadedFlag(flag) == 1) return;
  LoadPictureGroup(p, flag);
  p.store.loadedFlag(flag) = 1;
}

void PutPicture(Program& p, Slot slot, int x, int y, pc::PutMode mode) {
  p.pc.putImage(x, y, p.store.slot(slot), mode);
}

void SaveScreen(Program& p, Buffer buffer) {
  p.pc.getImage(0, 0, pc::kScreenWidth - 1, pc::kScreenHeight - 1, p.store.buffer(buffer));
}

void RestoreScreen(Program& p, Buffer buffer) {
  p.pc.putImage(0, 0, p.store.buffer(buffer), pc::PutMode::Stored);
}

}  // namespace petalys
