// The program is built in floors: every include points down, never up or sideways. This test
// reads the include lines of every source file and holds them to the table of what each folder
// may include.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Each folder with the folders its files may include (besides its own).
const std::map<std::string, std::set<std::string>>& floorTable() {
  static const std::map<std::string, std::set<std::string>> table = {
      {"frame", {"exercises", "lessons", "glossary", "toolkit", "program", "platform", "platform/headless",
                 "platform/sdl", "platform/web"}},
      {"exercises", {"lessons", "glossary", "toolkit", "program", "platform"}},
      {"lessons", {"toolkit", "program", "platform"}},
      {"glossary", {"toolkit", "program", "platform"}},
      {"toolkit", {"program", "platform"}},
      {"program", {"platform"}},
      {"platform", {}},
      {"platform/headless", {"platform"}},
      {"platform/sdl", {"platform"}},
      {"platform/web", {"platform"}},
  };
  return table;
}

// The folder a project path belongs to: its first component, or the backend's folder below
// platform/. Empty when the path is not in one of the floors.
std::string folderOf(const std::string& path) {
  const auto slash = path.find('/');
  if (slash == std::string::npos) return "";
  std::string folder = path.substr(0, slash);
  if (folder == "platform") {
    const auto next = path.find('/', slash + 1);
    if (next != std::string::npos) folder = path.substr(0, next);
  }
  return floorTable().count(folder) ? folder : "";
}

bool mayInclude(const std::string& fromFile, const std::string& header) {
  const std::string from = folderOf(fromFile);
  const std::string to = folderOf(header);
  if (from.empty() || to.empty() || from == to) return true;
  return floorTable().at(from).count(to) > 0;
}

TEST(Floors, TableOfAllowedAndForbiddenIncludes) {
  struct Case {
    const char* file;
    const char* header;
    bool allowed;
  };
  const Case cases[] = {
      {"frame/MainMenu.cpp", "lessons/FormesSection.h", true},
      {"frame/Main.cpp", "platform/sdl/SdlBackend.h", true},
      {"lessons/CorollesPage.cpp", "program/LoadPicture.h", true},
      {"toolkit/BarMenu.h", "program/Program.h", true},
      {"program/Program.h", "platform/Machine.h", true},
      {"platform/sdl/SdlBackend.cpp", "platform/SoundQueue.h", true},
      {"toolkit/BarMenu.h", "frame/MainMenu.h", false},
      {"lessons/FleursSection.cpp", "frame/ErrorScreen.h", false},
      {"lessons/FleursSection.cpp", "glossary/GlossaryScreen.h", false},
      {"exercises/QuestionPanel.cpp", "lessons/PointerLines.h", true},
      {"exercises/DefinitionFacts.h", "glossary/DefinitionCards.h", true},
      {"frame/KeyTrapHandlers.cpp", "exercises/ExerciseScreen.h", true},
      {"lessons/ConstitutionScreen.cpp", "exercises/QuestionPanel.h", false},
      {"glossary/GlossaryScreen.cpp", "exercises/ExerciseScreen.h", false},
      {"program/LoadPicture.cpp", "toolkit/BarMenu.h", false},
      {"platform/Machine.cpp", "program/Program.h", false},
      {"platform/Machine.cpp", "platform/sdl/SdlBackend.h", false},
      {"platform/headless/HeadlessSession.cpp", "platform/sdl/KeyMap.h", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(mayInclude(c.file, c.header), c.allowed) << c.file << " -> " << c.header;
  }
}

TEST(Floors, EveryIncludeInTheTreePointsDown) {
  const fs::path top = PETALYS_SOURCE_DIR;
  const std::regex includeLine(R"(^\s*#\s*include\s*"([^"]+)\")");
  std::vector<std::string> upward;
  int filesRead = 0;
  for (const auto& [folder, allowed] : floorTable()) {
    (void)allowed;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(top / folder, ec)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      const std::string file = folder + "/" + entry.path().filename().string();
      std::ifstream in(entry.path());
      ++filesRead;
      std::string line;
      std::smatch m;
      while (std::getline(in, line)) {
        if (std::regex_search(line, m, includeLine) && !mayInclude(file, m[1].str())) {
          upward.push_back(file + " includes " + m[1].str());
        }
      }
    }
  }
  EXPECT_GT(filesRead, 50);
  EXPECT_TRUE(upward.empty()) << ::testing::PrintToString(upward);
}

}  // namespace
