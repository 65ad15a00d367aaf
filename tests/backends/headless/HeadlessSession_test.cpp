#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include "host/Png.h"
#include "tests/support/TestSession.h"

namespace {

using namespace testing_support;

TEST(HeadlessSession, KeysInTextInverseSpokenAndScreenshotOut) {
  TempDir data;
  writeFixturePictures(data.path);
  TempDir out;
  const auto shot = (out.path / "menu.png").string();
  const CommandResult r = runPetalys({"--headless", "--data", data.path.string(), "--keys",
                                      "Space Space Down", "--spoken", "--text", "--inverse", "--screenshot",
                                      shot, "--clock", "2026-05-04 10:00:00"});
  ASSERT_EQ(r.status, 0) << r.err;
  // 25 lines of text, 25 lines of the inverse map, then the spoken text on one line.
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < r.out.size();) {
    const std::size_t nl = r.out.find('\n', at);
    lines.push_back(r.out.substr(at, nl - at));
    at = nl + 1;
  }
  ASSERT_EQ(lines.size(), 51u);
  EXPECT_EQ(columns(lines[13], 67, 12), "MENU GENERAL");
  EXPECT_EQ(columns(lines[16], 66, 14), " FORMES       ");
  EXPECT_EQ(columns(lines[25 + 16], 66, 14), std::string(14, '.'));  // the bar on FORMES
  EXPECT_EQ(columns(lines[25 + 15], 66, 14), std::string(14, '#'));  // GENERALITES in the block
  // The screen keeps its capitals; the spoken text has the words' accents.
  EXPECT_EQ(lines[50],
            "Menu général, Généralités, Formes, Fleurs, Quitter. choix : Formes. Leçons de botanique.");

  const pc::RgbImage image = pc::readPng(shot);
  ASSERT_EQ(image.width, 640);
  ASSERT_EQ(image.height, 200);
  // The bottom bar: white from x = 1, black at x = 0.
  EXPECT_EQ(image.pixels[175 * 640 + 0], 0x000000u);
  EXPECT_EQ(image.pixels[175 * 640 + 1], 0xFFFFFFu);
}

TEST(HeadlessSession, CommandLineErrorsHelpAndVersion) {
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* says;
  };
  const Case cases[] = {
      {{"--bogus"}, 2, "unknown option"},
      {{"--headless", "--keys", "Up Sideways"}, 2, "Sideways"},
      {{"--headless", "--clock", "yesterday"}, 2, "--clock"},
      {{"--text"}, 2, "--headless"},
      {{"--spoken"}, 2, "--headless"},
      {{"--headless", "--spoken=yes"}, 2, "--spoken takes no value"},
      {{"--headless", "--max-seconds", "-4"}, 2, "--max-seconds"},
      {{"--help"}, 0, "--headless"},
      {{"--version"}, 0, "petalys 1."},
  };
  for (const Case& c : cases) {
    const CommandResult r = runPetalys(c.args);
    EXPECT_EQ(r.status, c.status) << c.args[0];
    EXPECT_NE((r.out + r.err).find(c.says), std::string::npos) << c.args[0] << ": " << r.out << r.err;
    if (c.status == 2) {
      EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
  }
}

void writeText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Writes `text` into the FIFO once a reader has opened it (gives up after 10 s).
std::thread feedFifo(const std::filesystem::path& fifo, std::string text) {
  return std::thread([fifo, text] {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int fd = -1;
    while ((fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK)) < 0 && std::chrono::steady_clock::now() < giveUp) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (fd < 0) return;
    ::fcntl(fd, F_SETFL, 0);
    for (std::size_t done = 0; done < text.size();) {
      const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    ::close(fd);
  });
}

TEST(HeadlessSession, KeysFromAFileOrPipeAsFromTheCommandLine) {
  TempDir data;
  writeFixturePictures(data.path);
  TempDir dir;
  const std::vector<std::string> common = {"--headless", "--data", data.path.string(), "--text"};
  const auto with = [&](std::vector<std::string> more) {
    more.insert(more.begin(), common.begin(), common.end());
    return runPetalys(more);
  };
  const CommandResult given = with({"--keys", "Space Space Down Enter Down"});
  ASSERT_EQ(given.status, 0) << given.err;
  ASSERT_NE(given.out.find("FORMES"), std::string::npos);

  // Spaces, tabs and line ends (LF or CRLF) all separate keys.
  const auto file = dir.path / "keys.txt";
  writeText(file, "Space\n\tSpace\r\n\n  Down Enter\nDown\n");
  const CommandResult fromFile = with({"--keys-file", file.string()});
  EXPECT_EQ(fromFile.status, 0) << fromFile.err;
  EXPECT_EQ(fromFile.out, given.out);

  const auto fifo = dir.path / "keys.fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::thread feeder = feedFifo(fifo, "Space Space\nDown Enter Down");
  const CommandResult fromPipe = with({"--keys-file", fifo.string()});
  feeder.join();
  EXPECT_EQ(fromPipe.status, 0) << fromPipe.err;
  EXPECT_EQ(fromPipe.out, given.out);

  // A pipe is read as it comes: a bad token is found when it is reached, and ends the session.
  feeder = feedFifo(fifo, "Space Space\nDown Enter\nDown Sideways\n");
  const CommandResult badPipe = with({"--keys-file", fifo.string()});
  feeder.join();
  EXPECT_EQ(badPipe.status, 2);
  EXPECT_NE(badPipe.err.find("keys.fifo:3: unknown key 'Sideways'"), std::string::npos) << badPipe.err;
}

// Driven through a pipe, the program answers each key as soon as its line has come, without
// waiting for the next: the O that leaves the lesson ends it while the pipe is still open.
TEST(HeadlessSession, KeysFromAPipeAreTypedAsSoonAsTheirLineHasCome) {
  TempDir data;
  writeFixturePictures(data.path);
  TempDir dir;
  const auto fifo = dir.path / "keys.fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  using Clock = std::chrono::steady_clock;
  std::atomic<bool> ended{false};
  Clock::time_point lastKey{};
  std::thread writer([&] {
    const auto giveUp = Clock::now() + std::chrono::seconds(10);
    int fd = -1;
    while ((fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK)) < 0 && Clock::now() < giveUp) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (fd < 0) return;
    ::fcntl(fd, F_SETFL, 0);
    const auto send = [&](const std::string& line) {
      return ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    };
    // To the quit question, a line at a time, then its answer.
    for (const char* line : {"Space Space\n", "Down Down Down\n", "Enter\n"}) {
      send(line);
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    lastKey = Clock::now();
    send("O\n");
    // The pipe stays open: a reader that looks ahead would wait here for the next key.
    while (!ended && Clock::now() < lastKey + std::chrono::seconds(5)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ::close(fd);
  });
  const CommandResult r = runPetalys({"--headless", "--data", data.path.string(), "--keys-file", fifo.string()});
  const Clock::time_point exited = Clock::now();
  ended = true;
  writer.join();
  EXPECT_EQ(r.status, 0) << r.err;  // the quit question answered O
  const double afterLastKey = std::chrono::duration<double>(exited - lastKey).count();
  EXPECT_GE(afterLastKey, 0.0);
  EXPECT_LT(afterLastKey, 2.0) << "the program waited for a key after the O";
}

TEST(HeadlessSession, KeysFileErrors) {
  TempDir dir;
  const auto bad = dir.path / "keys";
  writeText(bad, "Space Space\n\nDown\nEnter,Sideways\n");
  const auto missing = (dir.path / "none").string();
  const auto binary = dir.path / "binary";
  writeText(binary, std::string("Up\nx\0\xff\x1b[2J\n", 11));
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  const Case cases[] = {
      {{"--headless", "--keys-file", missing}, "cannot read keys file"},
      {{"--headless", "--keys-file", dir.path.string()}, "it is a folder"},
      {{"--headless", "--keys-file", bad.string()}, "keys:4: unknown key 'Sideways'"},
      {{"--headless", "--keys-file", binary.string()}, "binary:2: unknown key 'x\\x00\\xff\\x1b[2J' (keys:"},
      {{"--headless", "--keys-file"}, "needs a value"},
      {{"--headless", "--keys", "Up", "--keys-file", bad.string()}, "together"},
      {{"--keys-file", bad.string()}, "--headless"},
  };
  for (const Case& c : cases) {
    const CommandResult r = runPetalys(c.args);
    EXPECT_EQ(r.status, 2) << c.says;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

TEST(HeadlessSession, StandardOutputThatCannotBeWrittenIsStatus1) {
  TempDir data;
  writeFixturePictures(data.path);
  const std::vector<std::string> session = {"--headless", "--data", data.path.string(), "--keys", "Space Space"};
  const auto plus = [&](const char* option) {
    std::vector<std::string> args = session;
    args.push_back(option);
    return args;
  };
  for (const char* to : {"/dev/full", "closed"}) {
    RunOptions how;
    how.stdoutTo = to;
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--help"}, {"--version"}, plus("--text"), plus("--inverse"),
          plus("--spoken")}) {
      const CommandResult r = runPetalys(args, how);
      EXPECT_EQ(r.status, 1) << to << " " << args.back();
      EXPECT_NE(r.err.find("cannot write"), std::string::npos) << to << " " << args.back() << ": " << r.err;
      if (std::string(to) == "/dev/full") {
        EXPECT_NE(r.err.find("No space left"), std::string::npos) << r.err;
      }
    }
    // Nothing to write: nothing fails.
    EXPECT_EQ(runPetalys(session, how).status, 0) << to;
  }
}

TEST(HeadlessSession, TimeLimitEndsWithStatus3) {
  TempDir data;
  writeFixturePictures(data.path);
  const CommandResult r = runPetalys({"--headless", "--data", data.path.string(), "--keys",
                                      "Space Space wait:30", "--max-seconds", "5"});
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.err.find("limit"), std::string::npos) << r.err;
}


// The samples of a 16-bit mono WAV file written by the session.
std::vector<int> wavSamples(const std::filesystem::path& path, int& rate) {
  std::ifstream in(path, std::ios::binary);
  const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto le = [&](std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + i]);
    return v;
  };
  if (b.size() < 44) return {};
  rate = static_cast<int>(le(24, 4));
  std::vector<int> x;
  for (std::size_t at = 44; at + 1 < b.size(); at += 2) {
    x.push_back(static_cast<std::int16_t>(le(at, 2)));
  }
  return x;
}

// One stretch of sound between fades to silence: where it starts, how long, at what pitch.
struct Burst {
  double start, seconds, hz;
};

// The sounds from `fromSeconds` on, split where the level fades to nearly nothing, so that two
// tones played back to back count as two.
std::vector<Burst> bursts(const std::vector<int>& x, int rate, double fromSeconds) {
  const auto first = static_cast<std::size_t>(fromSeconds * rate);
  int top = 0;
  for (std::size_t i = first; i < x.size(); ++i) top = std::max(top, std::abs(x[i]));
  constexpr std::size_t kHalfWindow = 5;  // about 0.1 ms either side
  std::vector<Burst> out;
  std::size_t begin = 0;
  bool loud = false;
  for (std::size_t i = first; i <= x.size(); ++i) {
    int level = 0;
    for (std::size_t j = i > kHalfWindow ? i - kHalfWindow : 0; j < std::min(x.size(), i + kHalfWindow + 1); ++j) {
      level = std::max(level, std::abs(x[j]));
    }
    const bool now = i < x.size() && top > 0 && level > top / 4;
    if (now && !loud) begin = i;
    if (!now && loud) {
      int changes = 0;
      for (std::size_t j = begin + 1; j < i; ++j) changes += (x[j - 1] < 0) != (x[j] < 0);
      const double seconds = static_cast<double>(i - begin) / rate;
      out.push_back({static_cast<double>(begin) / rate, seconds, changes / 2.0 / seconds});
    }
    loud = now;
  }
  return out;
}

TEST(HeadlessSession, AudioHasEveryToneWholeAndInOrder) {
  TempDir data;
  writeFixturePictures(data.path);
  TempDir out;
  const auto wav = out.path / "session.wav";
  constexpr double kHz = petalys::kKeyClickHz;
  constexpr double kClick = petalys::kKeyClickTicks / pc::kTicksPerSecond;
  struct Case {
    const char* keys;  // after the title tune has ended
    std::vector<std::pair<double, double>> tones;  // Hz and seconds, in order
  };
  const Case cases[] = {
      // Three arrows typed at once: three clicks one after another.
      {"Down,Down,Down", {{kHz, kClick}, {kHz, kClick}, {kHz, kClick}}},
      // Enter on Retour in GENERALITES: its click, then the beep.
      {"Enter Space Up,Enter",
       {{kHz, kClick}, {kHz, kClick}, {kHz, kClick}, {pc::kBeepHz, pc::kBeepSeconds}}},
  };
  for (const Case& c : cases) {
    const CommandResult r = runPetalys({"--headless", "--data", data.path.string(), "--clock",
                                        "2026-05-04 10:00:00", "--keys",
                                        std::string("Space Space wait:20 ") + c.keys + " wait:1",
                                        "--audio", wav.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    int rate = 0;
    const std::vector<int> x = wavSamples(wav, rate);
    ASSERT_EQ(rate, 44100);
    ASSERT_GT(x.size(), static_cast<std::size_t>(21 * rate));
    const std::vector<Burst> heard = bursts(x, rate, 19.5);
    ASSERT_EQ(heard.size(), c.tones.size()) << c.keys;
    for (std::size_t i = 0; i < heard.size(); ++i) {
      const auto [hz, seconds] = c.tones[i];
      EXPECT_NEAR(heard[i].hz, hz, 0.15 * hz) << c.keys << " tone " << i;
      // The fades at both ends take a little off what is counted as loud.
      EXPECT_NEAR(heard[i].seconds, seconds, 0.0008) << c.keys << " tone " << i;
      if (i > 0 && c.tones[i - 1].second < 0.1) {
        // Typed at once: each starts as the one before it ends.
        EXPECT_NEAR(heard[i].start, heard[i - 1].start + c.tones[i - 1].second, 0.0008) << c.keys << " tone " << i;
      }
    }
  }
}

}  // namespace
