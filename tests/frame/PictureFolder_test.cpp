#include "frame/PictureFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "tests/support/TestSession.h"

namespace {

using namespace testing_support;
namespace fs = std::filesystem;

TEST(PictureFolder, SearchOrder) {
  // A tree with an install (usr/bin/petalys, usr/share/petalys), a build (build/petalys,
  // build/data) and a working folder; each case says which of its folders hold a picture.
  struct Case {
    const char* what;
    std::optional<std::string> data;  // --data, relative to the tree
    const char* environment;          // PETALYS_DATA, relative to the tree ("" unset)
    const char* program;              // the program's path in the tree
    std::vector<std::string> withPictures;
    std::vector<std::string> emptyFolders;
    const char* expected;  // the folder found, "" none
    std::vector<std::string> refusedSay;
  };
  const Case cases[] = {
      {"--data first", "mine", "env", "usr/bin/petalys", {"usr/share/petalys", "env"}, {"mine"}, "mine", {}},
      {"--data missing: no other tried", "gone", "env", "usr/bin/petalys", {"usr/share/petalys", "env"}, {},
       "", {"gone (--data): no such folder"}},
      {"--data a file", "usr/share/petalys/COUFLE.DES", "", "usr/bin/petalys", {"usr/share/petalys"}, {}, "",
       {"COUFLE.DES (--data): not a folder"}},
      {"PETALYS_DATA next", std::nullopt, "env", "usr/bin/petalys", {"usr/share/petalys"}, {"env"}, "env", {}},
      {"PETALYS_DATA missing", std::nullopt, "gone", "usr/bin/petalys", {"usr/share/petalys"}, {}, "",
       {"gone (PETALYS_DATA): no such folder"}},
      {"the install beside the program", std::nullopt, "", "usr/bin/petalys", {"usr/share/petalys", "work"}, {},
       "usr/share/petalys", {}},
      {"a build's own pictures", std::nullopt, "", "build/petalys", {"build/data", "work"}, {}, "build/data",
       {"/share/petalys (installed with the program): no such folder"}},
      {"an install without pictures is passed over", std::nullopt, "", "usr/bin/petalys", {"usr/bin/data"},
       {"usr/share/petalys"}, "usr/bin/data", {"share/petalys (installed with the program): no picture files"}},
      {"the current folder last", std::nullopt, "", "usr/bin/petalys", {"work"}, {}, "work", {}},
      {"nowhere", std::nullopt, "", "usr/bin/petalys", {}, {"work"}, "",
       {"usr/share/petalys (installed with the program): no such folder",
        "usr/bin/data (beside the program, as a build leaves it): no such folder",
        "work (the current folder): no picture files"}},
  };
  for (const Case& c : cases) {
    TempDir tree;
    for (const std::string& dir : c.withPictures) {
      fs::create_directories(tree.path / dir);
      writeFile(tree.path / dir / "COUFLE.DES", fixturePicture(8, 8));
    }
    for (const std::string& dir : c.emptyFolders) {
      fs::create_directories(tree.path / dir);
      writeFile(tree.path / dir / "readme.txt", {'x'});
    }
    fs::create_directories(tree.path / "work");
    std::optional<fs::path> data;
    if (c.data) data = tree.path / *c.data;
    const std::string environment = *c.environment ? (tree.path / c.environment).string() : "";
    const petalys::PictureFolderSearch found =
        petalys::findPictureFolder(data, environment.c_str(), tree.path / c.program, tree.path / "work");
    EXPECT_EQ(found.found ? found.found->lexically_relative(tree.path).string() : "", c.expected) << c.what;
    std::string refused;
    for (const std::string& line : found.refused) refused += line + "\n";
    for (const std::string& says : c.refusedSay) {
      EXPECT_NE(refused.find(says), std::string::npos) << c.what << ": " << refused;
    }
    if (!found.found) {
      EXPECT_EQ(found.refused.size(), std::max<std::size_t>(1, c.refusedSay.size())) << c.what << refused;
    }
  }
}

TEST(PictureFolder, MissingFolderEndsTheProgramWithStatus1) {
  // Headless or in a window (this fails before any window is opened, display or not).
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--headless", "--data", "/nonexistent/pictures", "--keys", "Space"},
        std::vector<std::string>{"--data", "/nonexistent/pictures"}}) {
    RunOptions how;
    how.env = {{"DISPLAY", ":97"}};
    const CommandResult r = runPetalys(args, how);
    EXPECT_EQ(r.status, 1) << args.size();
    EXPECT_NE(r.err.find("/nonexistent/pictures (--data): no such folder"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
  TempDir nowhere;
  RunOptions how;
  how.cwd = nowhere.path;
  how.env = {{"PETALYS_DATA", "/also/nonexistent"}};
  const CommandResult r = runPetalys({"--headless", "--data", "/nonexistent/pictures", "--keys", "Space"}, how);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("(--data)"), std::string::npos) << r.err;
}

TEST(PictureFolder, AMovedInstallFindsItsPictures) {
  // The program copied into <root>/bin with its pictures in <root>/share/petalys, run from
  // another folder: no path of the build is needed.
  TempDir root, elsewhere;
  fs::create_directories(root.path / "bin");
  fs::copy_file(PETALYS_EXE, root.path / "bin" / "petalys");
  fs::create_directories(root.path / "share" / "petalys");
  writeFixturePictures(root.path / "share" / "petalys");
  const std::vector<std::string> menu = {"--headless", "--keys", "Space Space", "--text"};
  const auto installed = [&](std::optional<std::string> environment) {
    RunOptions how;
    how.exe = root.path / "bin" / "petalys";
    how.cwd = elsewhere.path;
    how.env = {{"PETALYS_DATA", environment}};
    return runPetalys(menu, how);
  };
  const CommandResult r = installed(std::nullopt);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("MENU GENERAL"), std::string::npos) << r.out;

  // PETALYS_DATA comes before it: a folder without pictures there shows the error screen
  // for the main menu's picture, with the lesson still running.
  const CommandResult viaEnvironment = installed(elsewhere.path.string());
  EXPECT_EQ(viaEnvironment.status, 0) << viaEnvironment.err;
  EXPECT_EQ(viaEnvironment.out.find("MENU GENERAL"), std::string::npos) << viaEnvironment.out;

  // With the pictures gone, it says where it looked and ends.
  fs::remove_all(root.path / "share");
  const CommandResult gone = installed(std::nullopt);
  EXPECT_EQ(gone.status, 1);
  EXPECT_NE(gone.err.find((root.path / "share" / "petalys").string()), std::string::npos) << gone.err;
  EXPECT_NE(gone.err.find("the current folder"), std::string::npos) << gone.err;
}

}  // namespace

namespace {

TEST(PictureFolder, UnreadablePicturesAreNamedAtStartAndTheLessonRuns) {
  TempDir data;
  writeFixturePictures(data.path);
  const std::vector<std::string> menu = {"--headless", "--data", data.path.string(), "--keys", "Space Space",
                                         "--text"};
  const CommandResult whole = runPetalys(menu);
  EXPECT_EQ(whole.status, 0);
  EXPECT_EQ(whole.err, "");

  // Missing, a folder, a pipe (which must not hang the start) and one in capitals (found).
  fs::remove(data.path / "coufle.des");
  fs::remove(data.path / "eglant.des");
  fs::create_directory(data.path / "eglant.des");
  fs::remove(data.path / "cerise.des");
  ASSERT_EQ(::mkfifo((data.path / "cerise.des").c_str(), 0600), 0);
  fs::rename(data.path / "formes.des", data.path / "FORMES.DES");
  const CommandResult r = runPetalys(menu);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "petalys: 3 of the 18 picture files cannot be read from " + data.path.string() +
                       " (--data):\n"
                       "  coufle.des: missing\n"
                       "  eglant.des: a folder, not a file\n"
                       "  cerise.des: not a regular file\n"
                       "The lesson shows its error screen where they are needed.\n"
                       // and, as it shows it, the error screen for the main menu's picture
                       "petalys: coufle.des: Erreur Dos N° 53 (file not found)\n");
  // The lesson's own screen for the missing main-menu picture.
  EXPECT_NE(r.out.find("Fichier absent"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("coufle.des"), std::string::npos) << r.out;
}

// A scripted session's user sees no screen: each error screen shown is named on standard error
// as it shows, with the file and the PC's error number; the session itself ends as designed.
TEST(PictureFolder, ErrorScreensOfASessionAreNamedOnStandardError) {
  struct Case {
    std::vector<unsigned char> bytes;
    const char* line;
  };
  const std::vector<unsigned char> good = fixturePicture(40, 20);
  const Case cases[] = {
      {{0x47, 0x49, 0x46}, "petalys: formes.des: Erreur Dos N° 54 (not a picture file)\n"},
      {{0xFD}, "petalys: formes.des: Erreur Dos N° 62 (shorter than its header)\n"},
      {{good.begin(), good.end() - 1}, "petalys: formes.des: Erreur Dos N° 62 (shorter than its header announces)\n"},
  };
  for (const Case& c : cases) {
    TempDir data;
    writeFixturePictures(data.path);
    writeFile(data.path / "formes.des", c.bytes);
    // The corolla page of FORMES reads it: the error screen, waiting for its key.
    const CommandResult r = runPetalys({"--headless", "--data", data.path.string(), "--keys",
                                        "Space Space Down Enter Enter"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, c.line);
  }
}

}  // namespace
