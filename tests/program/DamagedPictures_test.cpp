// Damaged picture files, end to end: for each kind of damage, the screen the user sees, that a
// key brings a working main menu back, and that once the file is repaired the next visit reads
// it and shows the picture.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "pc/RuntimeError.h"
#include "pc/ScreenReader.h"
#include "tests/support/TestSession.h"

namespace {

using namespace testing_support;
namespace fs = std::filesystem;

// A virtual clock, as in headless sessions, that runs the test's actions when it passes their
// time: the program sleeps through a `wait:` of the key script while the test changes the files.
class StagedBackend final : public pc::Backend {
 public:
  // Frames are dropped because the tests read the screen from the machine itself.
  void present(const pc::VideoFrame&, pc::FrameKind) override {}
  // No events come from here: the keys are supplied by the script given to setKeySource.
  void pollInput(std::vector<pc::InputEvent>&) override {}
  double now() override { return now_; }
  // The one place where time advances, and it does not go backwards: a deadline already passed
  // returns at once. Actions run inside this call, so the program stands still while the test
  // reads its screen or changes its files.
  void sleepUntil(double deadline) override {
    if (deadline <= now_) return;
    now_ = deadline;
    // Just the front of the list is examined, so actions must be added in order of time. One long
    // sleep can pass several of them; they then run in turn, with now() already at the deadline.
    while (!actions_.empty() && actions_.front().first <= now_) {
      // The action is copied out before its entry is erased, since erasing destroys the stored
      // function.
      const auto action = actions_.front().second;
      actions_.erase(actions_.begin());
      action();
    }
  }
  void at(double time, std::function<void()> action) { actions_.emplace_back(time, std::move(action)); }

 private:
  double now_ = 0;
  std::vector<std::pair<double, std::function<void()>>> actions_;
};

const std::string kCorollesFromMenu = "Down Enter Enter";  // FORMES, then its corolla page
// Rows of 60 pixels take 8 bytes, so the body is 4 + 8 * 30 = 244 bytes, after a header of 7.
const std::vector<unsigned char> kGood = fixturePicture(60, 30);
// The slot's size is 6500 words of 16 bits, or 13000 bytes.
constexpr int kFormesSlotBytes = 2 * 6500;

// The header holds the body's length in bytes 5 and 6, low byte first: 13002 becomes CA 32. The
// vector is taken by value, so kGood stays intact; the body itself is not resized.
std::vector<unsigned char> withLength(std::vector<unsigned char> file, std::size_t length) {
  file[5] = static_cast<unsigned char>(length);
  file[6] = static_cast<unsigned char>(length >> 8);
  return file;
}

// Width and height are the first two words of the body, right after the 7 header bytes, low byte
// first: 700 becomes BC 02. The pixel data and the announced length remain those of the 60 by 30
// picture, so the size no longer agrees with them.
std::vector<unsigned char> withSize(int width, int height) {
  std::vector<unsigned char> file = kGood;
  file[7] = static_cast<unsigned char>(width);
  file[8] = static_cast<unsigned char>(width >> 8);
  file[9] = static_cast<unsigned char>(height);
  file[10] = static_cast<unsigned char>(height >> 8);
  return file;
}

struct Damage {
  const char* what;
  // Receives the path of a good picture file and damages it in place, or damages the folder around
  // it.
  std::function<void(const fs::path& file)> make;
  int error;                // the number on the error screen (53: "Fichier absent")
  bool asOtherUser = false; // needs a user the file permissions apply to
  bool wholeFolder = false; // the folder is damaged: the title already fails
};

void put(const fs::path& file, const std::vector<unsigned char>& bytes) { writeFile(file, bytes); }

const std::vector<Damage>& damages() {
  static const std::vector<Damage> table = {
      {"missing", [](const fs::path& f) { fs::remove(f); }, 53},
      {"empty", [](const fs::path& f) { put(f, {}); }, 62},
      {"header only", [](const fs::path& f) { put(f, {kGood.begin(), kGood.begin() + 7}); }, 62},
      {"truncated body", [](const fs::path& f) { put(f, {kGood.begin(), kGood.end() - 9}); }, 62},
      {"length over the slot",
       [](const fs::path& f) {
         // The length is 13002, two bytes more than the slot holds. The body is padded to match,
         // so the file is not short and the error has to be 7, not 62.
         auto big = withLength(kGood, kFormesSlotBytes + 2);
         big.resize(7 + kFormesSlotBytes + 2, 0x55);
         put(f, big);
       },
       7},
      {"length 0 before a whole block", [](const fs::path& f) { put(f, withLength(kGood, 0)); }, 5},
      {"length 4: the block's size only", [](const fs::path& f) { put(f, withLength(kGood, 4)); }, 5},
      {"length half the block", [](const fs::path& f) { put(f, withLength(kGood, (kGood.size() - 7) / 2)); }, 5},
      {"marker 00", [](const fs::path& f) { auto b = kGood; b[0] = 0x00; put(f, b); }, 54},
      {"marker FE", [](const fs::path& f) { auto b = kGood; b[0] = 0xFE; put(f, b); }, 54},
      {"700 pixels wide", [](const fs::path& f) { put(f, withSize(700, 30)); }, 5},
      {"250 rows high", [](const fs::path& f) { put(f, withSize(60, 250)); }, 5},
      {"width 0", [](const fs::path& f) { put(f, withSize(0, 30)); }, 5},
      {"height 0", [](const fs::path& f) { put(f, withSize(60, 0)); }, 5},
      {"a folder in place of the file", [](const fs::path& f) { fs::remove(f); fs::create_directory(f); }, 75},
      {"a symlink loop", [](const fs::path& f) { fs::remove(f); fs::create_symlink(f.filename(), f); }, 57},
      {"a FIFO", [](const fs::path& f) { fs::remove(f); ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }, 75},
      {"a link to /dev/zero", [](const fs::path& f) { fs::remove(f); fs::create_symlink("/dev/zero", f); }, 75},
      {"unreadable", [](const fs::path& f) { fs::permissions(f, fs::perms::none); }, 70, true},
      {"the folder unreadable", [](const fs::path& f) { fs::permissions(f.parent_path(), fs::perms::none); }, 70,
       true, true},
  };
  return table;
}

// Undoes whichever damage was made. The folder's permissions come first, because the file cannot
// be reached or removed without them.
void repair(const fs::path& file) {
  std::error_code ec;
  fs::permissions(file.parent_path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                          fs::perms::others_read | fs::perms::others_exec, ec);
  // The old entry must go before writing: it may be a folder, and opening a link or a FIFO for
  // writing would reach its target or block instead of making a regular file.
  fs::remove_all(file, ec);
  writeFile(file, kGood);
}

// Rows count from 1, as on the screen, while the vector counts from 0.
std::string line(const std::vector<std::string>& text, int row, int column, int count) {
  return columns(text[static_cast<std::size_t>(row - 1)], column, count);
}

// What the error screen should say for the number.
std::string errorScreenProblem(const std::vector<std::string>& text, int error) {
  // A missing file has a screen of its own that names the file; the other errors share one that
  // shows a number.
  if (error == 53) {
    if (line(text, 12, 33, 16) != "Fichier absent :") return "no \"Fichier absent\": " + line(text, 12, 1, 80);
    if (line(text, 13, 33, 10) != "formes.des") return "file not named: " + line(text, 13, 1, 80);
    return "";
  }
  if (line(text, 12, 33, 16) != "Erreur    Dos  :") return "no \"Erreur Dos\": " + line(text, 12, 1, 80);
  const std::string number = std::to_string(error);
  // The 4 counts screen columns for the sign and its two spaces, not bytes, as the degree sign
  // takes two bytes in UTF-8. Error 62 therefore reads 6 columns.
  if (line(text, 13, 35, 4 + static_cast<int>(number.size())) != "N°  " + number) {
    return "expected N° " + number + ", saw: " + line(text, 13, 1, 80);
  }
  return "";
}

// Runs one case from start to end; "" when everything held, else what did not.
std::string runCase(const Damage& d, const fs::path& dir) {
  // This has to run before the damage is made, as it uses the same folder. The pixels are copied
  // into a vector because the session they belong to ends with the lambda.
  const std::vector<unsigned char> reference = [&] {
    // The corolla page on good data, for the picture after the repair.
    Lesson good(joinKeys({kToMainMenu, kCorollesFromMenu}), dir);
    good.run();
    const auto px = good.pc.machine.graphics().pixels();
    return std::vector<unsigned char>(px.begin(), px.end());
  }();
  const fs::path file = dir / "formes.des";
  d.make(file);

  // Before the repair: the visit (or, for a folder, the title) ends on the error screen.
  const std::string toError = d.wholeFolder ? "" : joinKeys({kToMainMenu, kCorollesFromMenu});
  // The keys fit around the two staged actions. The first wait spans time 500, when the error
  // screen is read and the file repaired; Space then leaves that screen, and the second wait spans
  // 1500, when the menu is read. The last keys visit the corolla page again.
  const std::string keys = joinKeys({toError, "wait:1000 Space wait:1000", kCorollesFromMenu});
  StagedBackend backend;
  pc::KeyScript script = pc::KeyScript::parse(keys);
  pc::Machine machine(backend, kMorning);
  // The machine is given a pointer, so the script is declared before it and outlives it.
  machine.setKeySource(&script);
  // The two waits add up to 2000, which leaves ample room before the limit for a session that is
  // not stuck.
  machine.setTimeLimit(5000);
  petalys::Program program(machine, dir);
  std::string problems;
  const auto problem = [&](const std::string& what) { problems += (problems.empty() ? "" : "; ") + what; };
  std::vector<std::string> errorText, menuText;
  std::vector<std::string> menuInverse;
  pc::ScreenMode errorMode = pc::ScreenMode::Graphics;
  std::size_t readBeforeRepair = 0;
  backend.at(500, [&] {
    errorText = pc::readScreenText(machine);
    errorMode = machine.mode();
    // Marks where the list of pictures read stood before the repair, so that later reads can be
    // counted apart.
    readBeforeRepair = program.picturesRead.size();
    repair(file);
  });
  backend.at(1500, [&] {
    menuText = pc::readScreenText(machine);
    menuInverse = pc::readScreenInverse(machine);
  });
  try {
    // A good run leaves through SessionEnd without a timeout. Returning normally or throwing
    // ProgramEnd means the program stopped before its keys were used up, and counts as a problem.
    petalys::RunProgram(program);
    problem("the program ended by itself");
  } catch (const pc::SessionEnd& end) {
    if (end.timedOut) problem("ran out of time");
  } catch (const pc::ProgramEnd&) {
    problem("the program ended");
  }
  // Empty text means the action at 500 did not run, so the file was not repaired either and the
  // later checks would have nothing to compare.
  if (errorText.empty()) return problems + "; the damaged file's screen was never seen (a hang?)";
  if (errorMode != pc::ScreenMode::Text) problem("no error screen");
  if (const std::string p = errorScreenProblem(errorText, d.error); !p.empty()) problem(p);
  // The emptiness test comes first because line() indexes the vector. Dots in the inverse map at
  // row 16 are the bar on GENERALITES, one row above FORMES.
  if (menuText.empty() || line(menuText, 14, 67, 12) != "MENU GENERAL" ||
      line(menuInverse, 16, 66, 14) != std::string(14, '.')) {
    problem("a key did not bring the main menu back with GENERALITES highlighted");
  }
  if (program.currentPictureFile != "formes.des") problem("last file asked for: " + program.currentPictureFile);
  const auto afterRepair = program.picturesRead.begin() + static_cast<std::ptrdiff_t>(readBeforeRepair);
  // Exactly one read is wanted: none would mean the failed visit left the picture counted as
  // loaded, and two that it was loaded twice.
  if (std::count(afterRepair, program.picturesRead.end(), "formes.des") != 1) {
    problem("formes.des was not read again after the repair");
  }
  if (program.store.loadedFlag(9) != 1) problem("the FORMES picture is not marked loaded");
  const auto px = machine.graphics().pixels();
  // The whole screen is compared, so remains of the error screen would be noticed as well as a
  // wrong picture.
  if (!std::equal(px.begin(), px.end(), reference.begin())) problem("the corolla page differs from the good one");
  return problems;
}

// The permission cases need a user the permissions apply to: as root, the case runs in a child
// process that has become nobody.
std::string runCaseAsOtherUser(const Damage& d, const fs::path& dir) {
  // A user other than root is already bound by the permissions, so no child process is needed.
  if (::geteuid() != 0) return runCase(d, dir);
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return "no pipe";
  const pid_t child = ::fork();
  // Becoming nobody cannot be undone, so the child does it and the test process stays root. The
  // child reports through the pipe and leaves by _exit, so it does not return into the test loop.
  if (child == 0) {
    ::close(pipeEnds[0]);
    std::string result;
    // Ownership is handed over while still root. Nobody must own the folder and its files to be
    // able to change their permissions and repair them.
    if (::chown(dir.c_str(), 65534, 65534) != 0) result = "cannot hand the folder over";
    for (const auto& entry : fs::directory_iterator(dir)) {
      if (::chown(entry.path().c_str(), 65534, 65534) != 0) result = "cannot hand a file over";
    }
    // The group is changed first: once the user is no longer root, setgid would be refused.
    if (result.empty() && (::setgid(65534) != 0 || ::setuid(65534) != 0)) result = "cannot become nobody";
    if (result.empty()) result = runCase(d, dir);
    // Success is sent as a word, so that an empty pipe can mean the child died before reporting.
    if (result.empty()) result = "ok";
    (void)!::write(pipeEnds[1], result.data(), result.size());
    ::_exit(0);
  }
  ::close(pipeEnds[1]);
  std::string result;
  char buffer[512];
  // Reads until the pipe closes, which needs the parent's own write end closed beforehand;
  // otherwise the loop would wait for ever.
  for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) result.append(buffer, static_cast<std::size_t>(n));
  ::close(pipeEnds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  // The text received decides the outcome, and the exit status is not consulted.
  return result == "ok" ? "" : (result.empty() ? "the child process died" : result);
}

TEST(DamagedPictures, EachShowsItsErrorThenTheMenuAndIsReadAgainOnceRepaired) {
  // Each case gets a fresh folder, so no damage carries over. EXPECT rather than ASSERT lets the
  // remaining cases run after a failure.
  for (const Damage& d : damages()) {
    TempDir data;
    writeFixturePictures(data.path);
    // The test's folder must be reachable by the other user.
    fs::permissions(data.path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                   fs::perms::others_read | fs::perms::others_exec);
    const std::string problems = d.asOtherUser ? runCaseAsOtherUser(d, data.path) : runCase(d, data.path);
    EXPECT_EQ(problems, "") << d.what;
  }
}

}  // namespace
