// Every output file is complete or absent. The screenshot, the sound and the booklet, each
// written over an old file under the faults a script or a classroom machine meets: killed at a
// random point (SIGINT, SIGTERM, SIGKILL), a full disk, a folder that is missing or read-only,
// the same file named twice. Whatever happens, the file at the path is the old one or a complete
// new one, never a part of one; the exit status and the message say what happened.
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "host/Png.h"
#include "tests/support/TestSession.h"

namespace {

using namespace testing_support;
namespace fs = std::filesystem;

const fs::path kPictures = fs::path(PETALYS_BUILD_DIR) / "data";
const std::string kOld = "the old file, which must stay whole\n";

std::string bytesOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::uint32_t le32(const std::string& b, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
  return v;
}

bool completePng(const fs::path& path) {
  const std::string b = bytesOf(path);
  if (b.size() < 20 || b.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 ||
      b.compare(b.size() - 8, 8, std::string("IEND\xae\x42\x60\x82", 8)) != 0) {
    return false;
  }
  try {
    const pc::RgbImage image = pc::readPng(path.string());
    return image.width == 640 && image.height == 200;
  } catch (const std::exception&) {
    return false;
  }
}

// The sizes in the header are those of the file, and there is sound in it.
bool completeWav(const fs::path& path) {
  const std::string b = bytesOf(path);
  return b.size() > 44 && b.compare(0, 4, "RIFF") == 0 && le32(b, 4) == b.size() - 8 &&
         b.compare(36, 4, "data") == 0 && le32(b, 40) == b.size() - 44;
}

// A PDF with its cross-reference and trailer: what a cut one lacks.
bool completePdf(const fs::path& path) {
  const std::string b = bytesOf(path);
  return b.starts_with("%PDF-") && b.ends_with("%%EOF\n") && b.rfind("startxref") != std::string::npos &&
         b.size() > 100000;
}

struct Output {
  const char* name;
  const char* file;
  std::function<std::vector<std::string>(const fs::path& target, const fs::path& pictures)> command;
  bool (*complete)(const fs::path&);
};

const Output kOutputs[] = {
    {"screenshot", "screen.png",
     [](const fs::path& t, const fs::path& d) {
       return std::vector<std::string>{"--headless", "--data", d.string(), "--keys", "Space Space wait:600",
                                       "--screenshot", t.string()};
     },
     completePng},
    {"audio", "sound.wav",
     [](const fs::path& t, const fs::path& d) {
       return std::vector<std::string>{"--headless", "--data", d.string(), "--keys", "Space Space wait:600",
                                       "--audio", t.string()};
     },
     completeWav},
    {"booklet", "lesson.pdf",
     [](const fs::path& t, const fs::path& d) {
       return std::vector<std::string>{"--booklet-screens", t.string(), "--data", d.string()};
     },
     completePdf},
};

// A small file system of its own (tmpfs) on a folder, unmounted when done; root only.
struct SmallDisk {
  explicit SmallDisk(const fs::path& at) : dir(at) {
    fs::create_directories(dir);
    mounted = ::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=1m") == 0;
  }
  ~SmallDisk() {
    if (mounted) ::umount2(dir.c_str(), MNT_DETACH);
  }
  bool readOnly() {
    return ::mount("tmpfs", dir.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=1m") == 0;
  }
  // Fills what is left, to the last byte.
  void fill() const {
    std::FILE* f = std::fopen((dir / "filler").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::setvbuf(f, nullptr, _IONBF, 0);
    const std::string block(4096, 'x');
    while (std::fwrite(block.data(), 1, block.size(), f) == block.size()) {
    }
    while (std::fputc('x', f) != EOF) {
    }
    std::fclose(f);
  }
  fs::path dir;
  bool mounted = false;
};

void PrintTo(const Output& o, std::ostream* os) { *os << o.name; }

void writeOld(const fs::path& target) { std::ofstream(target, std::ios::binary) << kOld; }

int lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

class OutputsUnderFaults : public ::testing::TestWithParam<Output> {
 protected:
  // The target is the old file or a complete new one; beside it, nothing but, when
  // `hiddenAllowed`, a hidden temporary file (which is then cleared away).
  void expectOldOrComplete(const fs::path& target, bool hiddenAllowed, const std::string& what) {
    const Output& o = GetParam();
    if (fs::exists(target)) {
      const bool old = bytesOf(target) == kOld;
      EXPECT_TRUE(old || o.complete(target)) << what << ": " << o.name << " left a partial file ("
                                             << fs::file_size(target) << " bytes)";
    }
    for (const auto& entry : fs::directory_iterator(target.parent_path())) {
      const std::string name = entry.path().filename().string();
      if (entry.path() == target || name == "filler") continue;
      if (hiddenAllowed && name.starts_with("." + target.filename().string() + ".")) {
        fs::remove(entry.path());
        continue;
      }
      ADD_FAILURE() << what << ": " << o.name << " left " << name << " beside its file";
      fs::remove(entry.path());
    }
  }
};

TEST_P(OutputsUnderFaults, TheFileIsTheOldOneOrACompleteNewOne) {
  const Output& o = GetParam();
  TempDir dir;
  TempDir noPictures;  // a session that would start would fail on its first picture
  const fs::path target = dir.path / o.file;

  // No fault: a complete new file over the old one; how long that takes sets the kill points.
  writeOld(target);
  const auto start = std::chrono::steady_clock::now();
  const CommandResult clean = runPetalys(o.command(target, kPictures));
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ASSERT_EQ(clean.status, 0) << clean.err;
  EXPECT_EQ(clean.err, "");
  EXPECT_TRUE(o.complete(target)) << o.name;
  expectOldOrComplete(target, false, "no fault");

  // Killed at random points of the run.
  std::random_device device;
  const unsigned seed = device();
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> when(0.0, seconds * 1.2);
  for (const int signal : {SIGINT, SIGTERM, SIGKILL}) {
    for (int i = 0; i < 2; ++i) {
      writeOld(target);
      RunOptions how;
      how.killWith = signal;
      how.killAfterSeconds = when(random);
      const std::string what = std::string(strsignal(signal)) + " after " +
                               std::to_string(how.killAfterSeconds) + " s (seed " + std::to_string(seed) + ")";
      const CommandResult r = runPetalys(o.command(target, kPictures), how);
      EXPECT_TRUE(r.status == 0 || r.status == 128 + signal) << what << ": status " << r.status << " " << r.err;
      // Ended before the signal: the new file is there. Killed: the old one, or the new one when
      // it came after the rename.
      if (r.status == 0) {
        EXPECT_TRUE(o.complete(target)) << what;
      }
      // A caught signal removes the temporary file; only SIGKILL can leave one, hidden.
      expectOldOrComplete(target, signal == SIGKILL, what);
    }
  }

  // Two outputs naming one file (written another way): refused before anything is written.
  {
    writeOld(target);
    std::vector<std::string> args = o.command(target, kPictures);
    const fs::path again = dir.path / "." / o.file;
    args.insert(args.end(), {std::string(o.name) == "screenshot" ? "--audio" : "--screenshot", again.string()});
    if (std::string(o.name) == "booklet") args.insert(args.end(), {"--headless"});
    const CommandResult r = runPetalys(args);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_EQ(lines(r.err), 1) << r.err;
    EXPECT_NE(r.err.find(std::string(o.name) == "booklet" ? "--booklet-screens cannot be used with --screenshot"
                                                          : "name the same file"),
              std::string::npos)
        << r.err;
    EXPECT_TRUE(bytesOf(target) == kOld);
    expectOldOrComplete(target, false, "the same file twice");
  }

  // A missing folder fails at once, before the session or the booklet's pages: with no pictures
  // to show, the only error is the output's.
  {
    const fs::path nowhere = dir.path / "none" / o.file;
    const CommandResult r = runPetalys(o.command(nowhere, noPictures.path));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("petalys: cannot write " + nowhere.string() + ": no folder " + (dir.path / "none").string() + "\n"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.err.find("Erreur"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("booklet"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir.path / "none"));
  }

  std::vector<std::string> skipped;
  // A full disk: the old file stays and the message names the file and the reason.
  {
    SmallDisk disk(dir.path / "full");
    if (!disk.mounted) {
      skipped.push_back("full disk (no tmpfs mounted: not root)");
    } else {
      const fs::path onDisk = disk.dir / o.file;
      writeOld(onDisk);
      disk.fill();
      const CommandResult r = runPetalys(o.command(onDisk, kPictures));
      EXPECT_EQ(r.status, 1) << r.err;
      EXPECT_EQ(lines(r.err), 1) << r.err;
      EXPECT_NE(r.err.find("petalys: cannot write " + onDisk.string() + ": "), std::string::npos) << r.err;
      EXPECT_NE(r.err.find("No space left on device"), std::string::npos) << r.err;
      EXPECT_TRUE(bytesOf(onDisk) == kOld);
      expectOldOrComplete(onDisk, false, "full disk");
    }
  }
  // A read-only folder: refused before the work, the old file untouched.
  {
    SmallDisk disk(dir.path / "readonly");
    const fs::path inside = disk.dir / o.file;
    bool readOnly = false;
    if (disk.mounted) {
      writeOld(inside);
      readOnly = disk.readOnly();
    } else if (::geteuid() != 0) {
      writeOld(inside);
      fs::permissions(disk.dir, fs::perms::owner_read | fs::perms::owner_exec);
      readOnly = true;
    }
    if (!readOnly) {
      skipped.push_back("read-only folder (neither a read-only mount nor permissions apply)");
    } else {
      const CommandResult r = runPetalys(o.command(inside, noPictures.path));
      EXPECT_EQ(r.status, 1) << r.err;
      EXPECT_NE(r.err.find("petalys: cannot write " + inside.string() + ": the folder " + disk.dir.string() +
                           " is not writable ("),
                std::string::npos)
          << r.err;
      EXPECT_EQ(r.err.find("Erreur"), std::string::npos) << r.err;
      EXPECT_TRUE(bytesOf(inside) == kOld);
      expectOldOrComplete(inside, false, "read-only folder");
      if (!disk.mounted) fs::permissions(disk.dir, fs::perms::owner_all);
    }
  }
  if (!skipped.empty()) GTEST_SKIP() << "not tried: " << skipped.front() << (skipped.size() > 1 ? ", ..." : "");
}

// A session's files are put in place together or not at all: the sound on a full disk fails as
// the session ends, and the screenshot, complete in a good folder, does not replace its old file.
TEST(Outputs, OneThatFailsLeavesTheOthersAsTheyWere) {
  TempDir dir;
  SmallDisk disk(dir.path / "full");
  if (!disk.mounted) GTEST_SKIP() << "no tmpfs mounted (not root)";
  const fs::path shot = dir.path / "screen.png", sound = disk.dir / "sound.wav";
  writeOld(shot);
  writeOld(sound);
  disk.fill();
  // No keys: the session ends at its first wait, its sound all written as it ends.
  const CommandResult r = runPetalys({"--headless", "--data", kPictures.string(), "--keys", "",
                                      "--screenshot", shot.string(), "--audio", sound.string()});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("petalys: cannot write " + sound.string() + ": No space left on device"), std::string::npos)
      << r.err;
  EXPECT_TRUE(bytesOf(shot) == kOld) << "the screenshot was put in place";
  EXPECT_TRUE(bytesOf(sound) == kOld);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 2);  // shot, full/
}

INSTANTIATE_TEST_SUITE_P(Outputs, OutputsUnderFaults, ::testing::ValuesIn(kOutputs),
                         [](const ::testing::TestParamInfo<Output>& info) { return std::string(info.param.name); });

}  // namespace
