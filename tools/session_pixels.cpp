// The pictures of a headless session, for tools/keys_benchmark.py: runs the lesson on keys from
// a file as `petalys --headless --keys-file` does (virtual clock, the same start of day) and
// counts the pixels of the image blocks put and saved, the frames presented and the pixels each
// frame changed from the one before, with a checksum of every frame, so that two builds can be
// shown to present the same pictures.
//
// The image blocks are counted on their way in: linked with
//   -Wl,--wrap=<putImageBlock's symbol> -Wl,--wrap=<saveImageBlock's symbol>
// (the symbols below), the machine's calls come here first.
//
// Usage: session_pixels KEYS_FILE DATA_DIR "YYYY MM DD SECONDS"
// Prints: frames F changed_pixels P block_pixels B checksum H
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <span>
#include <vector>

#include "backends/headless/KeyScript.h"
#include "pc/ImageBlock.h"
#include "pc/Machine.h"
#include "pc/RuntimeError.h"
#include "program/Program.h"

namespace {

long long blockPixels = 0;  // of the image blocks put and saved

}  // namespace

// The two functions' own symbols (__real_...) and the calls to them (__wrap_...).
extern "C" {
void __real__ZN2pc13putImageBlockERNS_14GraphicsScreenEiiSt4spanIKtLm18446744073709551615EEb(
    pc::GraphicsScreen& screen, int x, int y, std::span<const std::uint16_t> buffer, bool inverted);
std::size_t __real__ZN2pc14saveImageBlockERKNS_14GraphicsScreenEiiiiSt4spanItLm18446744073709551615EE(
    const pc::GraphicsScreen& screen, int x1, int y1, int x2, int y2, std::span<std::uint16_t> buffer);

void __wrap__ZN2pc13putImageBlockERNS_14GraphicsScreenEiiSt4spanIKtLm18446744073709551615EEb(
    pc::GraphicsScreen& screen, int x, int y, std::span<const std::uint16_t> buffer, bool inverted) {
  __real__ZN2pc13putImageBlockERNS_14GraphicsScreenEiiSt4spanIKtLm18446744073709551615EEb(screen, x, y, buffer,
                                                                                          inverted);
  blockPixels += static_cast<long long>(pc::blockByte(buffer, 0) | (pc::blockByte(buffer, 1) << 8)) *
                 (pc::blockByte(buffer, 2) | (pc::blockByte(buffer, 3) << 8));
}

std::size_t __wrap__ZN2pc14saveImageBlockERKNS_14GraphicsScreenEiiiiSt4spanItLm18446744073709551615EE(
    const pc::GraphicsScreen& screen, int x1, int y1, int x2, int y2, std::span<std::uint16_t> buffer) {
  const std::size_t words =
      __real__ZN2pc14saveImageBlockERKNS_14GraphicsScreenEiiiiSt4spanItLm18446744073709551615EE(screen, x1, y1, x2,
                                                                                               y2, buffer);
  blockPixels += static_cast<long long>(std::abs(x2 - x1) + 1) * (std::abs(y2 - y1) + 1);
  return words;
}
}

namespace {

class CountingBackend final : public pc::Backend {
 public:
  void present(const pc::VideoFrame& frame) override {
    ++frames;
    int changed = 0;
    for (std::size_t i = 0; i < frame.pixels.size(); ++i) changed += frame.pixels[i] != last_.pixels[i];
    changedPixels += changed;
    // FNV-1a over eight pixels at a time, then the border.
    for (std::size_t i = 0; i < frame.pixels.size(); i += 8) {
      std::uint64_t eight;
      std::memcpy(&eight, frame.pixels.data() + i, 8);
      checksum = (checksum ^ eight) * 0x100000001B3u;
    }
    checksum = (checksum ^ frame.border) * 0x100000001B3u;
    last_ = frame;
  }
  void pollInput(std::vector<pc::InputEvent>&) override {}
  double now() override { return now_; }
  void sleepUntil(double deadline) override {
    if (std::isinf(deadline)) throw pc::SessionEnd{};  // keys come only from the file
    if (deadline > now_) now_ = deadline;
  }

  long frames = 0;
  long long changedPixels = 0;
  std::uint64_t checksum = 0xCBF29CE484222325u;

 private:
  double now_ = 0;
  pc::VideoFrame last_;  // black, as a window starts
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: session_pixels KEYS_FILE DATA_DIR \"YYYY MM DD SECONDS\"\n");
    return 2;
  }
  pc::CalendarTime start{};
  if (std::sscanf(argv[3], "%d %d %d %lf", &start.year, &start.month, &start.day, &start.secondsOfDay) != 4) {
    std::fprintf(stderr, "session_pixels: bad start of day\n");
    return 2;
  }
  try {
    pc::KeyScript keys = pc::KeyScript::openFile(argv[1]);
    CountingBackend backend;
    {
      pc::Machine machine(backend, start);
      machine.setKeySource(&keys);
      machine.setTimeLimit(1e9);
      machine.soundQueue().setUnrendered();
      try {
        petalys::Program program(machine, argv[2]);
        petalys::RunProgram(program);
      } catch (const pc::SessionEnd&) {
      } catch (const pc::ProgramEnd&) {
      }
    }
    std::printf("frames %ld changed_pixels %lld block_pixels %lld checksum %016llx\n", backend.frames,
                backend.changedPixels, blockPixels, static_cast<unsigned long long>(backend.checksum));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "session_pixels: %s\n", e.what());
    return 1;
  }
  return 0;
}
