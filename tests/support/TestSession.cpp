/*
 * Runs the lesson in-process on a headless PC or the built executable in a child process, and
 * turns what either leaves behind into values a test can compare. In-process, exceptions mark how
 * a run ended: Pc::run and Lesson::run translate them into results, and shotOf then copies the
 * machine's and the program's state. The executable's output goes through files in a temporary
 * folder. The remaining helpers make picture files and read cells, pixels and menu bars out of a
 * Shot.
 */
#include "tests/support/TestSession.h"

#include "frame/MainMenu.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "program/PictureStore.h"
#include "pc/RuntimeError.h"
#include "pc/ScreenReader.h"

namespace testing_support {

// False covers both a timeout and fn returning by itself; any exception other than SessionEnd
// passes through to the caller.
bool Pc::run(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const pc::SessionEnd& end) {
    return !end.timedOut;
  }
  return false;
}

int Lesson::run() {
  try {
    petalys::RunProgram(program);
  } catch (const pc::SessionEnd& end) {
    if (end.timedOut) throw std::runtime_error("session ran out of time");
    return -1;
  } catch (const pc::ProgramEnd& end) {
    return end.status;
  }
  // Reached only when RunProgram returns without either exception, so -2 stays distinct from the
  // -1 of used-up keys.
  return -2;
}

std::vector<std::string> Lesson::text() const { return pc::readScreenText(pc.machine); }
std::vector<std::string> Lesson::inverse() const { return pc::readScreenInverse(pc.machine); }

TempDir::TempDir() {
  std::random_device rd;
  path = std::filesystem::temp_directory_path() / ("petalys-test-" + std::to_string(rd()) + std::to_string(::getpid()));
  std::filesystem::create_directories(path);
}

TempDir::~TempDir() {
  std::error_code ec;
  // Gives the owner access again first, since a folder a test made read-only could not be emptied.
  // The error_code overloads keep the destructor from throwing.
  std::filesystem::permissions(path, std::filesystem::perms::owner_all, ec);
  std::filesystem::remove_all(path, ec);
}

std::vector<unsigned char> fixturePicture(int width, int height) {
  const int rowBytes = (width + 7) / 8;
  // Rows are padded to whole bytes: 60 by 30 gives 8 bytes a row and a length of 4 + 240 = 244,
  // the 4 being the width and height fields. The length is stored in two bytes, low byte first.
  const std::size_t bodyLength = 4 + static_cast<std::size_t>(rowBytes) * height;
  std::vector<unsigned char> file = {0xFD, 0, 0, 0, 0,
                                     static_cast<unsigned char>(bodyLength),
                                     static_cast<unsigned char>(bodyLength >> 8),
                                     static_cast<unsigned char>(width),
                                     static_cast<unsigned char>(width >> 8),
                                     static_cast<unsigned char>(height),
                                     static_cast<unsigned char>(height >> 8)};
  for (int y = 0; y < height; ++y) {
    for (int b = 0; b < rowBytes; ++b) {
      unsigned char byte = 0;
      for (int bit = 0; bit < 8; ++bit) {
        const int x = 8 * b + bit;
        const bool edge = x == 0 || y == 0 || x == width - 1 || y == height - 1;
        // Integer division spreads the diagonal over the whole width: at 60 by 30, x = 10 and x =
        // 11 both fall on y = 5.
        const bool diagonal = x * height / width == y;
        // The leftmost pixel is the highest bit. Testing x < width leaves the padding clear, such
        // as the last 4 bits of a 60-pixel row.
        if (x < width && (edge || diagonal)) byte |= static_cast<unsigned char>(0x80 >> bit);
      }
      file.push_back(byte);
    }
  }
  return file;
}

void writeFile(const std::filesystem::path& path, const std::vector<unsigned char>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

void writeFixturePictures(const std::filesystem::path& dir) {
  for (const petalys::PictureFile& f : petalys::kPictureFiles) {
    // Small enough for every slot and every place the screens put them.
    const int width = f.name == "verdisca.DES" ? 600 : 60;
    const int height = f.name == "verdisca.DES" ? 150 : 30;
    writeFile(dir / std::string(f.name), fixturePicture(width, height));
  }
}

namespace {

std::string readAll(int fd) {
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    // Zero is the end of the file and a negative value an error; a descriptor that failed to open
    // therefore gives empty text.
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return text;
}

}  // namespace

CommandResult runPetalys(const std::vector<std::string>& args, const RunOptions& how) {
  TempDir dir;
  // Files rather than pipes: the child can write any amount without blocking while the parent only
  // waits for it.
  const std::string outPath = (dir.path / "out").string(), errPath = (dir.path / "err").string();
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int none = ::open("/dev/null", O_RDONLY);
    ::dup2(none, 0);
    if (how.stdoutTo == "closed") {
      ::close(1);
    } else if (!how.stdoutTo.empty()) {
      const int to = ::open(how.stdoutTo.c_str(), O_WRONLY);
      // The child leaves by _exit, so it never runs the destructor of its copy of dir, which would
      // delete the parent's folder. 125, 126 and 127 tell a failed redirection, chdir and exec
      // apart.
      if (to < 0) ::_exit(125);
      ::dup2(to, 1);
    } else {
      ::dup2(out, 1);
    }
    ::dup2(err, 2);
    // Comes after the output files are opened, so a relative stdoutTo is taken from the parent's
    // folder, but a relative exe from the new one.
    if (!how.cwd.empty() && ::chdir(how.cwd.c_str()) != 0) ::_exit(126);
    for (const auto& [name, value] : how.env) {
      if (value) ::setenv(name.c_str(), value->c_str(), 1);
      else ::unsetenv(name.c_str());
    }
    std::vector<char*> argv;
    std::string exe = how.exe.empty() ? std::string(PETALYS_EXE) : how.exe.string();
    argv.push_back(exe.data());
    // argv points into these strings, so the copy is complete before any pointer is taken and is
    // not resized afterwards.
    std::vector<std::string> copy = args;
    for (std::string& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(exe.c_str(), argv.data());
    ::_exit(127);
  }
  int status = 0;
  if (how.killWith != 0) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(how.killAfterSeconds);
    // A child that ends before the deadline is reaped here with its own status and gets no signal.
    while (::waitpid(pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() >= deadline) {
        ::kill(pid, how.killWith);
        ::waitpid(pid, &status, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  } else {
    ::waitpid(pid, &status, 0);
  }
  CommandResult result;
  // A run ended by SIGKILL (9) gives 137.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  const int out = ::open(outPath.c_str(), O_RDONLY), err = ::open(errPath.c_str(), O_RDONLY);
  result.out = readAll(out);
  result.err = readAll(err);
  ::close(out);
  ::close(err);
  return result;
}

// Steps over whole UTF-8 characters by passing their continuation bytes (10xxxxxx). In "Pétale",
// column 3 starts at byte 3, as é takes two, and a count of 2 gives "ta". A column past the end
// gives an empty string.
std::string columns(const std::string& line, int column, int count) {
  std::size_t at = 0;
  const auto skip = [&] {
    ++at;
    while (at < line.size() && (static_cast<unsigned char>(line[at]) & 0xC0) == 0x80) ++at;
  };
  for (int c = 1; c < column && at < line.size(); ++c) skip();
  const std::size_t from = at;
  for (int c = 0; c < count && at < line.size(); ++c) skip();
  return line.substr(from, at - from);
}

Shot shotOf(Lesson& s) {
  Shot shot;
  const auto px = s.pc.machine.graphics().pixels();
  shot.pixels.assign(px.begin(), px.end());
  shot.text = s.text();
  shot.inverse = s.inverse();
  shot.read = s.program.picturesRead;
  shot.tones.assign(s.pc.machine.toneLog().begin(), s.pc.machine.toneLog().end());
  shot.mode = s.pc.machine.mode();
  for (std::size_t k = 0; k < shot.flags.size(); ++k) {
    shot.flags[k] = s.program.store.loadedFlag(static_cast<int>(k));
  }
  return shot;
}

Shot session(const std::string& keys, const std::filesystem::path& data) {
  Lesson s(keys, data);
  // A wrong ending is recorded without stopping, so the shot is still returned; a timeout throws
  // out of run instead.
  EXPECT_EQ(s.run(), -1) << keys;
  return shotOf(s);
}

std::string firstDifference(const Shot& a, const Shot& b, int x1, int y1, int x2, int y2) {
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      if (a.pixel(x, y) != b.pixel(x, y)) return std::string("(") + std::to_string(x) + "," + std::to_string(y) + ")";
    }
  }
  return "";
}

int highlightedEntry(const Shot& shot, int firstRow, int count, int column, int width) {
  int found = 0;
  for (int entry = 1; entry <= count; ++entry) {
    const std::string map = shot.inverseCells(firstRow + entry - 1, column, width);
    // Each row must be wholly normal ('.') or wholly inverted ('#'); a mixed row or a second
    // normal one gives 0. With firstRow 5, a single normal row 7 gives entry 3.
    if (map == std::string(static_cast<std::size_t>(width), '.')) {
      if (found) return 0;
      found = entry;
    } else if (map != std::string(static_cast<std::size_t>(width), '#')) {
      return 0;
    }
  }
  return found;
}

Shot resumeAfterError(Lesson& s, const std::string& keys) {
  // Assigned in place because the machine holds a pointer to this script. The first of the new
  // keys is used up by waitForKey below, and the menu gets the rest.
  s.pc.script = pc::KeyScript::parse(keys);
  s.pc.run([&] {
    s.pc.machine.waitForKey();
    s.pc.machine.screenGraphics();
    s.pc.machine.cls();
    petalys::MainMenu(s.program);
  });
  return shotOf(s);
}

}  // namespace testing_support
