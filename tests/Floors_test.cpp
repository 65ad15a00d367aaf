// The program is built in floors: every include points down, never up or sideways. This test
// reads the include lines of every source file in the tree and holds them to the one table of
// rooms below: which rooms each may include, and which system headers only it may use. A folder
// of sources that the table does not know fails, and so does the table printed in
// docs/design.md when it no longer matches this one.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Room {
  std::string folder;
  std::string job;
  std::set<std::string> below;  // the rooms its files may include, besides its own
  // System headers only this room may include (a prefix of the name between the brackets).
  std::vector<std::string> ownHeaders;
};

// Top floor first.
const std::vector<Room>& rooms() {
  static const std::vector<Room> table = {
      {"frame", "start-up, command line, main menu, key-trap handlers, error screen, booklet",
       {"exercises", "reading", "lessons", "glossary", "toolkit", "program", "backends/headless",
        "backends/window", "backends/web", "host/pdf", "host", "pc"},
       {}},
      {"exercises", "the exercises of F3: the round's questions, the question panel, the score",
       {"reading", "lessons", "glossary", "toolkit", "program", "host", "pc"}, {}},
      {"reading", "the lesson's text as it is spoken and printed, its screens and the keys to them",
       {"lessons", "glossary", "toolkit", "program", "host", "pc"}, {}},
      {"lessons", "title, contents, help and quit screens, the three lesson sections",
       {"toolkit", "program", "pc"}, {}},
      {"glossary", "the LEXIQUE screen and its 40 cards", {"toolkit", "program", "pc"}, {}},
      {"toolkit", "bar menus, XOR text and status line, banner, clock and pause",
       {"program", "pc"}, {}},
      {"program", "the program's state, the picture store and the picture loader", {"pc"}, {}},
      {"backends/headless", "the scripted session: virtual clock, key script, outputs",
       {"host", "pc"}, {}},
      {"backends/window", "the desktop window (SDL, Xlib, speech-dispatcher)", {"host", "pc"},
       {"SDL", "X11/", "libspeechd"}},
      {"backends/web", "the browser page (C++ backend, page.js, index.html)", {"host", "pc"},
       {"emscripten"}},
      {"host/pdf", "the PDF page writer (cairo), a module of its own", {"host", "pc"},
       {"cairo"}},
      {"host",
       "what the backends share: the backend of a window or page (display, host keys, sound, "
       "waiting), scaler, read-aloud, key repeat, icon, PNG writer, modules",
       {"pc"}, {"png.h"}},
      {"pc", "the emulated PC: machine, screens, font, drawing and music strings, sound "
             "synthesis, keyboard and traps, clock, image blocks, the backend interface",
       {}, {}},
  };
  return table;
}

// Source folders outside the floors: tools use any room; the test harness and the fuzz and
// picture tests too. Every other test folder mirrors a room.
const std::set<std::string> kFreeFolders = {"tools", "tests", "tests/support", "tests/fuzz",
                                            "tests/pictures"};
// What any test may include beside its room's own: the harness and the backend it runs on.
const std::set<std::string> kHarness = {"tests/support", "backends/headless"};

const Room* roomNamed(const std::string& folder) {
  for (const Room& r : rooms()) {
    if (r.folder == folder) return &r;
  }
  return nullptr;
}

// The room a project path belongs to: the longest room folder it lies in, or "".
std::string roomOf(const std::string& path) {
  std::string best;
  for (const Room& r : rooms()) {
    if (path.rfind(r.folder + "/", 0) == 0 && r.folder.size() > best.size()) best = r.folder;
  }
  return best;
}

// The room a test file tests (tests/<room>/...), or "".
std::string testedRoom(const std::string& path) {
  if (path.rfind("tests/", 0) != 0) return "";
  return roomOf(path.substr(6));
}

bool mayInclude(const std::string& fromFile, const std::string& header) {
  const std::string tested = testedRoom(fromFile);
  if (!tested.empty()) {
    // tests/<room>/: its room and what it may include, the same of the rooms' tests, the harness.
    if (header.rfind("tests/", 0) == 0) {
      if (header.rfind("tests/support/", 0) == 0) return true;
      const std::string other = testedRoom(header);
      return other == tested || roomNamed(tested)->below.count(other) > 0;
    }
    const std::string to = roomOf(header);
    return to.empty() || to == tested || roomNamed(tested)->below.count(to) > 0 ||
           kHarness.count(to) > 0;
  }
  const std::string from = roomOf(fromFile);
  const std::string to = roomOf(header);
  if (from.empty() || to.empty() || from == to) return true;
  return roomNamed(from)->below.count(to) > 0;
}

// The room whose own a system header is, or "" for one any room may use.
std::string ownerOf(const std::string& systemHeader) {
  for (const Room& r : rooms()) {
    for (const std::string& prefix : r.ownHeaders) {
      if (systemHeader.rfind(prefix, 0) == 0) return r.folder;
    }
  }
  return "";
}

bool mayIncludeSystem(const std::string& fromFile, const std::string& systemHeader) {
  const std::string owner = ownerOf(systemHeader);
  if (owner.empty() || fromFile.rfind("tools/", 0) == 0) return true;
  const std::string from = fromFile.rfind("tests/", 0) == 0 ? testedRoom(fromFile) : roomOf(fromFile);
  return from == owner;
}

// The table as docs/design.md prints it.
std::string printedTable() {
  std::ostringstream out;
  out << "| room | what it holds | may include |\n|---|---|---|\n";
  for (const Room& r : rooms()) {
    std::string below;
    for (const Room& other : rooms()) {
      if (r.below.count(other.folder)) below += (below.empty() ? "" : ", ") + other.folder;
    }
    out << "| `" << r.folder << "/` | " << r.job << " | " << (below.empty() ? "nothing" : below);
    for (const std::string& h : r.ownHeaders) out << "; <" << h << "...> only here";
    out << " |\n";
  }
  return out.str();
}

bool isSource(const fs::path& p) {
  const std::string ext = p.extension().string();
  return ext == ".cpp" || ext == ".h" || ext == ".c";
}

// Every source file of the tree, as a path from the top, build folders and packages left out.
std::vector<std::string> sourceFiles() {
  const fs::path top = PETALYS_SOURCE_DIR;
  std::vector<std::string> files;
  for (auto it = fs::recursive_directory_iterator(top); it != fs::recursive_directory_iterator();
       ++it) {
    const std::string name = it->path().filename().string();
    if (it->is_directory() && (name == "build" || name == "node_modules" || name[0] == '.' ||
                               name == "docs" || name == "corpus" || name == "crashes")) {
      it.disable_recursion_pending();
      continue;
    }
    if (it->is_regular_file() && isSource(it->path())) {
      files.push_back(fs::relative(it->path(), top).generic_string());
    }
  }
  return files;
}

bool knownFolder(const std::string& file) {
  const std::string folder = fs::path(file).parent_path().generic_string();
  if (roomNamed(folder) || kFreeFolders.count(folder)) return true;
  // tests/<room>/ mirrors a room exactly.
  return folder.rfind("tests/", 0) == 0 && roomNamed(folder.substr(6)) != nullptr;
}

TEST(Floors, TableOfAllowedAndForbiddenIncludes) {
  struct Case {
    const char* file;
    const char* header;
    bool allowed;
  };
  const Case cases[] = {
      {"frame/MainMenu.cpp", "lessons/FormesSection.h", true},
      {"frame/Main.cpp", "backends/window/SdlBackend.h", true},
      {"lessons/CorollesPage.cpp", "program/LoadPicture.h", true},
      {"toolkit/BarMenu.h", "program/Program.h", true},
      {"program/Program.h", "pc/Machine.h", true},
      {"backends/window/SdlBackend.cpp", "host/Scaler.h", true},
      {"host/pdf/PdfWriterModule.cpp", "host/pdf/PdfWriter.h", true},
      {"reading/SpokenText.cpp", "glossary/TermTable.h", true},
      {"toolkit/BarMenu.h", "frame/MainMenu.h", false},
      {"lessons/FleursSection.cpp", "frame/ErrorScreen.h", false},
      {"lessons/FleursSection.cpp", "glossary/GlossaryScreen.h", false},
      {"frame/Main.cpp", "reading/SpokenWords.h", true},
      {"reading/SpokenWords.cpp", "glossary/TermTable.h", true},
      {"reading/SpokenWords.cpp", "frame/Booklet.h", false},
      {"lessons/QuitScreen.cpp", "reading/SpokenWords.h", false},
      {"backends/window/SdlBackend.cpp", "reading/SpokenWords.h", false},
      {"exercises/QuestionPanel.cpp", "lessons/PointerLines.h", true},
      {"exercises/DefinitionFacts.h", "glossary/DefinitionCards.h", true},
      {"frame/KeyTrapHandlers.cpp", "exercises/ExerciseScreen.h", true},
      {"lessons/ConstitutionScreen.cpp", "exercises/QuestionPanel.h", false},
      {"glossary/GlossaryScreen.cpp", "exercises/ExerciseScreen.h", false},
      {"program/LoadPicture.cpp", "toolkit/BarMenu.h", false},
      {"program/LoadPicture.cpp", "host/Png.h", false},
      {"pc/Machine.cpp", "program/Program.h", false},
      {"pc/Machine.cpp", "host/Png.h", false},
      {"pc/Machine.cpp", "backends/headless/KeyScript.h", false},
      {"host/ReadAloud.cpp", "reading/SpokenText.h", false},
      {"host/Scaler.cpp", "backends/window/X11Canvas.h", false},
      {"backends/headless/HeadlessSession.cpp", "backends/window/KeyMap.h", false},
      {"backends/web/WebPage.cpp", "backends/window/Typematic.h", false},
      {"tests/pc/Machine_test.cpp", "pc/Machine.h", true},
      {"tests/pc/Turtle_test.cpp", "backends/headless/HeadlessBackend.h", true},
      {"tests/pc/Machine_test.cpp", "tests/support/TestSession.h", true},
      {"tests/frame/Booklet_test.cpp", "tests/lessons/FleursTestSupport.h", true},
      {"tests/pc/Machine_test.cpp", "program/Program.h", false},
      {"tests/host/Scaler_test.cpp", "reading/SpokenText.h", false},
      {"tests/lessons/Formes_test.cpp", "tests/frame/Helpers.h", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(mayInclude(c.file, c.header), c.allowed) << c.file << " -> " << c.header;
  }
  struct SystemCase {
    const char* file;
    const char* header;
    bool allowed;
  };
  const SystemCase systemCases[] = {
      {"backends/window/SdlBackend.cpp", "SDL.h", true},
      {"backends/window/X11Canvas.cpp", "X11/Xlib.h", true},
      {"tests/backends/window/KeyMap_test.cpp", "SDL.h", true},
      {"backends/web/WebPage.cpp", "emscripten.h", true},
      {"host/pdf/PdfWriterModule.cpp", "cairo.h", true},
      {"pc/Machine.cpp", "vector", true},
      {"frame/Main.cpp", "SDL.h", false},
      {"host/Scaler.cpp", "X11/Xlib.h", false},
      {"pc/Machine.cpp", "emscripten.h", false},
      {"backends/window/SdlBackend.cpp", "cairo.h", false},
      {"frame/Booklet.cpp", "cairo-pdf.h", false},
      {"pc/Machine.cpp", "png.h", false},
      {"backends/headless/HeadlessSession.cpp", "libspeechd.h", false},
  };
  for (const SystemCase& c : systemCases) {
    EXPECT_EQ(mayIncludeSystem(c.file, c.header), c.allowed) << c.file << " -> <" << c.header << ">";
  }
  EXPECT_TRUE(knownFolder("tests/backends/window/KeyMap_test.cpp"));
  EXPECT_TRUE(knownFolder("tools/picc.cpp"));
  EXPECT_FALSE(knownFolder("platform/Machine.cpp"));
  EXPECT_FALSE(knownFolder("tests/platform/Machine_test.cpp"));
  EXPECT_FALSE(knownFolder("pc/sub/Thing.cpp"));
}

TEST(Floors, EveryIncludeInTheTreePointsDown) {
  const fs::path top = PETALYS_SOURCE_DIR;
  const std::regex includeLine(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<std::string> wrong;
  int filesRead = 0;
  for (const std::string& file : sourceFiles()) {
    if (!knownFolder(file)) {
      wrong.push_back(file + " is in a folder the table of rooms does not know");
      continue;
    }
    std::ifstream in(top / file);
    ++filesRead;
    std::string line;
    std::smatch m;
    while (std::getline(in, line)) {
      if (!std::regex_search(line, m, includeLine)) continue;
      const std::string header = m[2].str();
      const bool ok = m[1].str() == "<" ? mayIncludeSystem(file, header) : mayInclude(file, header);
      if (!ok) wrong.push_back(file + " includes " + header);
    }
  }
  EXPECT_GT(filesRead, 150);
  EXPECT_TRUE(wrong.empty()) << ::testing::PrintToString(wrong);
}

// The lesson's own words, which only the rooms of the program may know.
const std::vector<std::string> kLessonWords = {"Infos", "ENTREE", "Sommaire", "Fichier absent",
                                               "Lexique"};

// The lesson's words in a text, whatever their case.
std::vector<std::string> lessonWordsIn(std::string text) {
  const auto lower = [](std::string t) {
    for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return t;
  };
  text = lower(text);
  std::vector<std::string> found;
  for (const std::string& word : kLessonWords) {
    if (text.find(lower(word)) != std::string::npos) found.push_back(word);
  }
  return found;
}

TEST(Floors, ThePcTheHostAndTheBackendsKnowNoLessonWords) {
  // The search itself: any case, anywhere in a line.
  EXPECT_EQ(lessonWordsIn("\"[ F1 ]  Infos\""), std::vector<std::string>{"Infos"});
  EXPECT_EQ(lessonWordsIn("if (t == \"<entree>\")"), std::vector<std::string>{"ENTREE"});
  EXPECT_EQ(lessonWordsIn("LEXIQUE, sommaire"), (std::vector<std::string>{"Sommaire", "Lexique"}));
  EXPECT_TRUE(lessonWordsIn("informations, fichier present").empty());

  const fs::path top = PETALYS_SOURCE_DIR;
  std::vector<std::string> wrong;
  int filesRead = 0;
  for (const std::string& file : sourceFiles()) {
    const std::string room = roomOf(file);
    if (room != "pc" && room.rfind("host", 0) != 0 && room.rfind("backends/", 0) != 0) continue;
    std::ifstream in(top / file);
    ++filesRead;
    std::stringstream text;
    text << in.rdbuf();
    for (const std::string& word : lessonWordsIn(text.str())) wrong.push_back(file + ": " + word);
  }
  EXPECT_GT(filesRead, 40);
  EXPECT_TRUE(wrong.empty()) << ::testing::PrintToString(wrong);
}

TEST(Floors, TheDesignNotesPrintThisTable) {
  std::ifstream in(fs::path(PETALYS_SOURCE_DIR) / "docs/design.md");
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find(printedTable()), std::string::npos)
      << "docs/design.md should hold this table:\n" << printedTable();
}

}  // namespace
