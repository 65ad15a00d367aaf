/*
 * Checks how a command line becomes settings, at two levels. Most cases call parseCommandLine
 * directly: accepted arguments are read back from the returned fields, and refused ones must throw
 * std::invalid_argument with a message that says why. The remaining cases go through runPetalys
 * and look at the exit status and the text on each output stream, so they also cover how a parse
 * error reaches the user. No state passes from one test to another.
 */
#include "frame/CommandLine.h"

#include <gtest/gtest.h>

#include "tests/support/TestSession.h"

namespace {

using petalys::parseCommandLine;

TEST(CommandLine, ValuesAfterAnEqualsSignOrAsTheNextArgument) {
  for (const bool attached : {false, true}) {
    // The list is taken by value, so every call builds its own command line; whatever is passed in
    // args stands before the option under test.
    const auto option = [&](std::vector<std::string> args, const std::string& name, const std::string& value) {
      if (attached) {
        // One argument, such as "--volume=50"; the other branch gives two, "--volume" and "50". No
        // shell is involved, so "up Down" stays a single argument either way.
        args.push_back(name + "=" + value);
      } else {
        args.push_back(name);
        args.push_back(value);
      }
      return parseCommandLine(args);
    };
    EXPECT_EQ(option({}, "--volume", "50").volume, 50);
    EXPECT_EQ(option({}, "--data", "/some/where").dataDir, std::filesystem::path("/some/where"));
    EXPECT_EQ(option({"--headless"}, "--keys", "up Down").session.keys, "up Down");
    EXPECT_EQ(option({"--headless"}, "--keys-file", "k.txt").session.keysFile, std::filesystem::path("k.txt"));
    // In the attached round this becomes "--screenshot=a=b.png", so the name must end at the first
    // = and the rest must stay whole.
    EXPECT_EQ(option({"--headless"}, "--screenshot", "a=b.png").session.screenshot, std::filesystem::path("a=b.png"));
    EXPECT_EQ(option({"--headless"}, "--audio", "s.wav").session.audio, std::filesystem::path("s.wav"));
    EXPECT_EQ(option({"--headless"}, "--report", "r.json").session.report, std::filesystem::path("r.json"));
    // 2.5 has an exact binary form, so comparing for equality is sound here.
    EXPECT_EQ(option({"--headless"}, "--max-seconds", "2.5").session.maxSeconds, 2.5);
    EXPECT_EQ(option({}, "--edition", "corrigee").edition, petalys::Edition::Corrigee);
    EXPECT_EQ(option({"--headless"}, "--edition", "origine").edition, petalys::Edition::Origine);
    EXPECT_EQ(option({}, "--booklet", "h.pdf").booklet, std::filesystem::path("h.pdf"));
    EXPECT_EQ(option({}, "--booklet-screens", "s.pdf").bookletScreens, std::filesystem::path("s.pdf"));
    const pc::CalendarTime clock = option({}, "--clock", "2026-05-04 10:00:30").session.clock.value();
    // Packs the date into one number so that a single comparison checks three fields: 2026 * 10000
    // + 5 * 100 + 4 = 20260504.
    EXPECT_EQ(clock.year * 10000 + clock.month * 100 + clock.day, 20260504);
    // 10 * 3600 + 0 * 60 + 30 = 36030 seconds since midnight.
    EXPECT_EQ(clock.secondsOfDay, 36030);
  }
  EXPECT_EQ(parseCommandLine({}).edition, petalys::Edition::Origine);
  // The limits themselves are taken.
  EXPECT_EQ(parseCommandLine({"--volume=0"}).volume, 0);
  EXPECT_EQ(parseCommandLine({"--volume=100"}).volume, 100);
  EXPECT_EQ(parseCommandLine({"--clock=1980-01-01 00:00:00"}).session.clock->year, 1980);
  const pc::CalendarTime last = parseCommandLine({"--clock=2099-12-31 23:59:59"}).session.clock.value();
  EXPECT_EQ(last.year * 10000 + last.month * 100 + last.day, 20991231);
  // 23 * 3600 + 59 * 60 + 59 = 86399, the last second of a day.
  EXPECT_EQ(last.secondsOfDay, 86399);
  // The booklet takes the picture folder; two outputs to different files are two outputs.
  EXPECT_EQ(parseCommandLine({"--booklet=b.pdf", "--data=d"}).booklet, std::filesystem::path("b.pdf"));
  EXPECT_EQ(parseCommandLine({"--headless", "--screenshot=a.png", "--audio=a.wav"}).session.audio,
            std::filesystem::path("a.wav"));
  // Only the first = splits; an empty value is a value.
  EXPECT_EQ(parseCommandLine({"--headless", "--keys== ="}).session.keys, "= =");
  EXPECT_EQ(parseCommandLine({"--headless", "--keys="}).session.keys, "");
}

TEST(CommandLine, Errors) {
  struct Case {
    std::vector<std::string> args;
    // A part of the expected message, not the whole: it is searched for inside what(), so the
    // parser may add text around it.
    const char* says;
  };
  const Case cases[] = {
      {{"--text=yes", "--headless"}, "--text takes no value"},
      {{"--fullscreen=1"}, "--fullscreen takes no value"},
      {{"--volume=101"}, "--volume wants a number from 0 to 100"},
      {{"--volume"}, "--volume needs a value"},
      {{"--bogus=3"}, "unknown option \"--bogus\""},
      {{"--headless", "--keys=Up space SIDEWAYS"},
       "unknown key 'SIDEWAYS' (keys: Up Down Left Right Enter Esc Space F1 F2 F3 F10, wait:S, or a single character)"},
      {{"--clock=2026-02-30 10:00:00"}, "no such date"},
      {{"--edition=corrigée"}, "--edition wants \"origine\" or \"corrigee\", not \"corrigée\""},
      {{"--edition", "Corrigee"}, "--edition wants \"origine\" or \"corrigee\""},
      {{"--edition"}, "--edition needs a value"},
      // The PC's calendar runs from 1980 to 2099; the volume from 0 to 100.
      {{"--clock=1979-12-31 23:59:59"}, "no such date"},
      {{"--clock=2100-01-01 00:00:00"}, "no such date"},
      {{"--clock=2026-01-01 24:00:00"}, "no such date"},
      {{"--volume=-1"}, "--volume wants a number from 0 to 100"},
      {{"--volume=50.5"}, "--volume wants a number from 0 to 100"},
      // The booklet runs sessions of its own: session and window options are refused with it.
      {{"--booklet=b.pdf", "--headless"}, "--booklet cannot be used with --headless"},
      {{"--keys=Up", "--booklet", "b.pdf"}, "--booklet cannot be used with --keys"},
      {{"--booklet=b.pdf", "--data=d", "--text"}, "--booklet cannot be used with --text"},
      {{"--booklet=b.pdf", "--volume=50"}, "--booklet cannot be used with --volume"},
      // One file for two uses, however it is written.
      {{"--headless", "--screenshot=out/a", "--audio=out/../out/a"}, "--screenshot and --audio name the same file"},
      {{"--headless", "--keys-file=k", "--audio=./k"}, "--keys-file and --audio name the same file"},
  };
  for (const Case& c : cases) {
    try {
      // The result is dropped because returning at all is the failure. ADD_FAILURE records it
      // without leaving the loop, so the later cases still run.
      parseCommandLine(c.args);
      ADD_FAILURE() << c.says << ": accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
}

// An unknown edition is a usage error, whichever way the lesson was to run.
TEST(CommandLine, UnknownEditionIsAUsageErrorNamingTheEditions) {
  // The first element spells out its type because a braced list of braced lists gives the loop
  // nothing to deduce from. The three rows are a plain, a headless and a booklet run.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--edition=nouvelle"}, {"--headless", "--edition", "nouvelle"},
        {"--booklet", "x.pdf", "--edition=nouvelle"}}) {
    const testing_support::CommandResult r = testing_support::runPetalys(args);
    EXPECT_EQ(r.status, 2) << args.back();
    EXPECT_NE(r.err.find("\"origine\" or \"corrigee\""), std::string::npos) << r.err;
  }
}

TEST(CommandLine, HelpNamesKeysExitStatusesAndPictureFolders) {
  const testing_support::CommandResult r = testing_support::runPetalys({"--help"});
  EXPECT_EQ(r.status, 0);
  // The status rows are searched with their newline and indentation, so a digit elsewhere in the
  // help cannot match.
  for (const char* says : {"arrows", "Enter", "Esc", "F1", "F2", "F3      exercises", "F10", "F11 or Alt+Enter", "QUITTER",
                           "then answer O", "close the window", "Exit status:", "\n  0  ", "\n  1  ",
                           "\n  2  ", "\n  3  ", "--data DIR, else $PETALYS_DATA", "--keys-file=FILE",
                           "--volume=N", "--spoken", "--edition=origine", "--edition=corrigee",
                           "--booklet=FILE.pdf", "--booklet-screens=FILE.pdf"}) {
    EXPECT_NE(r.out.find(says), std::string::npos) << says;
  }
  // Here at is the start of a line and nl its newline, so nl - at is the length in bytes without
  // the newline. For "ab\nc\n" the lengths are 2 - 0 = 2, then 4 - 3 = 1.
  for (std::size_t at = 0, nl; (nl = r.out.find('\n', at)) != std::string::npos; at = nl + 1) {
    EXPECT_LE(nl - at, 79u) << r.out.substr(at, nl - at);
  }
}

}  // namespace
