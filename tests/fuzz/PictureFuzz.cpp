// The picture loader and put: the input is a picture file, read into one of the slots or the
// title's buffer and put on the screen at a place the first bytes choose.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "program/LoadPicture.h"
#include "pc/RuntimeError.h"
#include "backends/headless/HeadlessBackend.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

// A folder for one input, removed after it: the fuzzer ends its run by _exit, past any handler
// at exit, so a folder kept for the whole run would stay behind.
struct Folder {
  std::filesystem::path path;
  Folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "petalys-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    path = pattern;
  }
  ~Folder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  // Byte 0: where it is read (12 slots, then the title's buffer); bytes 1-2: where it is put;
  // byte 3: stored or inverted. The rest is the file.
  const int where = data[0] % 13;
  const int x = data[1] * 3 - 64, y = data[2] - 32;
  const auto mode = data[3] & 1 ? pc::PutMode::Inverted : pc::PutMode::Stored;
  const Folder folder;
  {
    std::ofstream out(folder.path / "formes.des", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data + 4), static_cast<std::streamsize>(size - 4));
  }
  const petalys::PictureTarget target =
      where < 12 ? petalys::inSlot(static_cast<petalys::Slot>(where)) : petalys::inBuffer(petalys::Buffer::MenuScreen);
  // One PC and program for the whole run (making them is most of an input's cost); what a
  // slot held before is forgotten first.
  static pc::HeadlessBackend backend;
  static pc::Machine machine(backend, {2026, 3, 14, 9 * 3600.0});
  static petalys::Program program(machine, "");
  program.dataDir = folder.path;
  program.store.setHeldBytes(target, 0);
  program.picturesRead.clear();
  machine.screenGraphics();
  try {
    petalys::LoadPicture(program, "formes.des", target);
    petalys::PutPicture(program, target, x, y, mode);
  } catch (const pc::RuntimeError&) {
  }
  return 0;
}
