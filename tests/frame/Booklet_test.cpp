// petalys --booklet: the PDF read back with the poppler tools (pdfinfo, pdftotext, pdftoppm).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "frame/Booklet.h"
#include "glossary/DefinitionCards.h"
#include "glossary/TermTable.h"
#include "pc/Backend.h"
#include "pc/Cp437.h"
#include "host/Png.h"
#include "host/pdf/PdfBooklet.h"
#include "tests/support/TestSession.h"

namespace {

using namespace testing_support;
namespace fs = std::filesystem;

const fs::path kPictures = fs::path(PETALYS_BUILD_DIR) / "data";

bool havePoppler() { return std::system("pdfinfo -v >/dev/null 2>&1") == 0; }

std::string run(const std::string& command) {
  std::string out;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
    ::pclose(p);
  }
  return out;
}

std::string quoted(const fs::path& p) { return std::string("'").append(p.string()).append("'"); }

// The titles of the PDF's outline entries, in the file's order (literal or UTF-16 strings).
std::vector<std::string> outlineTitles(const fs::path& pdf) {
  std::ifstream in(pdf, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> titles;
  const std::regex title(R"(/Title\s*(?:\(([^)]*)\)|<([0-9A-Fa-f]*)>))");
  for (auto it = std::sregex_iterator(bytes.begin(), bytes.end(), title); it != std::sregex_iterator(); ++it) {
    if ((*it)[1].matched) {
      titles.push_back((*it)[1].str());
      continue;
    }
    const std::string hex = (*it)[2].str();
    std::string utf8;
    for (std::size_t i = 4; i + 4 <= hex.size(); i += 4) {  // after the FEFF mark
      pc::appendUtf8(utf8, static_cast<char32_t>(std::stoul(hex.substr(i, 4), nullptr, 16)));
    }
    titles.push_back(utf8);
  }
  return titles;
}

// One booklet for all the checks below.
class BookletTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir = new TempDir;
    pdf = dir->path / "lesson.pdf";
    // Under the leak checker, what fontconfig keeps is not ours to report.
    const char* before = std::getenv("LSAN_OPTIONS");
    const std::string saved = before ? before : "";
    const std::string supp = std::string("suppressions=") + PETALYS_SOURCE_DIR + "/tests/frame/booklet_lsan.supp";
    ::setenv("LSAN_OPTIONS", (saved.empty() ? supp : saved + ":" + supp).c_str(), 1);
    result = new CommandResult(
        runPetalys({"--booklet", pdf.string(), "--data", kPictures.string()}));
    if (before) {
      ::setenv("LSAN_OPTIONS", saved.c_str(), 1);
    } else {
      ::unsetenv("LSAN_OPTIONS");
    }
  }
  static void TearDownTestSuite() {
    delete result;
    delete dir;
  }
  void SetUp() override {
    if (!havePoppler()) GTEST_SKIP() << "poppler-utils is not installed";
    ASSERT_EQ(result->status, 0) << result->err;
    ASSERT_TRUE(fs::is_regular_file(pdf));
  }
  // The page of the screen with this caption (the contents page is page 1).
  static int pageOf(const std::string& caption) {
    const auto screens = petalys::bookletScreens();
    for (std::size_t i = 0; i < screens.size(); ++i) {
      if (screens[i].caption == caption) return static_cast<int>(i) + 2;
    }
    ADD_FAILURE() << "no page " << caption;
    return 0;
  }
  static std::string pageText(int page) {
    return run("pdftotext -layout -f " + std::to_string(page) + " -l " + std::to_string(page) +
               " " + quoted(pdf) + " -");
  }

  static TempDir* dir;
  static fs::path pdf;
  static CommandResult* result;
};
TempDir* BookletTest::dir = nullptr;
fs::path BookletTest::pdf;
CommandResult* BookletTest::result = nullptr;

// Every screen and card of the lesson, in its order, after the contents; small enough to mail.
TEST_F(BookletTest, HasAPageForEveryScreenAfterTheContents) {
  const auto screens = petalys::bookletScreens();
  ASSERT_EQ(screens.size(), 68u);  // 2 title, 2 menu, 7 GENERALITES, 3 FORMES, 13 FLEURS, 41 LEXIQUE
  const std::string info = run("pdfinfo " + quoted(pdf));
  EXPECT_TRUE(std::regex_search(info, std::regex(R"(Pages:\s+69\n)"))) << info;
  EXPECT_TRUE(std::regex_search(info, std::regex(R"(Page size:\s+595.28 x 841.89 pts \(A4\))"))) << info;
  EXPECT_LE(fs::file_size(pdf), 5u * 1024 * 1024);
}

// The outline: the contents, then each section with the captions of its pages.
TEST_F(BookletTest, OutlineListsTheSectionsAndTheirPages) {
  std::vector<std::string> want = {"Sommaire"};
  std::string section;
  for (const petalys::BookletScreen& s : petalys::bookletScreens()) {
    if (s.section != section) want.push_back(section = s.section);
    want.push_back(s.caption);
  }
  std::vector<std::string> titles = outlineTitles(pdf);
  const auto first = std::find(titles.begin(), titles.end(), "Sommaire");
  ASSERT_NE(first, titles.end());
  titles.erase(titles.begin(), first);
  std::erase(titles, "PETALYS");  // the document's own title, not an outline entry
  EXPECT_EQ(titles, want);
}

// The text under each picture is real text: the caption and the screen's lines, searchable.
TEST_F(BookletTest, PagesCarryTheScreensText) {
  // The text extracted keeps the words' order, not the exact width of the gaps between them.
  const auto squeezed = [](std::string s) {
    s.erase(std::unique(s.begin(), s.end(), [](char a, char b) { return a == ' ' && b == ' '; }), s.end());
    return s;
  };
  const std::string menu = squeezed(pageText(pageOf("Le menu général")));
  for (const char* line : {"Menu général", "Le menu général", "MENU GENERAL", "GENERALITES",
                           "QUITTER", "Leçons de botanique [ F1 ] Infos [ F2 ] Lexique"}) {
    EXPECT_NE(menu.find(line), std::string::npos) << line << " in\n" << menu;
  }
  const std::string calice = pageText(pageOf("Définition : Calice"));
  for (const char* line : {"Définition : Calice", "CALICE:", "Se rapporte à l'ensemble des",
                           "sépales d'une fleur."}) {
    EXPECT_NE(calice.find(line), std::string::npos) << line << " in\n" << calice;
  }
  const std::string contents = pageText(1);
  EXPECT_NE(contents.find("Sommaire"), std::string::npos);
  EXPECT_NE(contents.find("Fiche : Etamine"), std::string::npos);
  // Each term's page shows its own card, in the left column and across in the right one.
  for (int k = 1; k <= petalys::kTermCount; ++k) {
    std::string term = pc::toUtf8(petalys::Term(k));
    while (!term.empty() && term.back() == ' ') term.pop_back();
    std::string heading = pc::toUtf8(petalys::CardItems(k).front().text);
    heading.erase(0, heading.find_first_not_of(' '));
    heading.erase(heading.find_last_not_of(' ') + 1);
    const std::string page = pageText(pageOf("Définition : " + term));
    EXPECT_NE(page.find(heading), std::string::npos) << term << ": no " << heading << " in\n" << page;
  }
}

// A page rendered shows the headless session's screen, each screen pixel's centre in its colour.
TEST_F(BookletTest, PictureIsTheHeadlessScreenshot) {
  struct Case {
    const char* caption;
    std::string keys;
  };
  for (const Case& c : {Case{"Fiche : Etamine", kToMainMenu + " Down Down Enter Enter Down Enter"},
                        Case{"F1 : le contenu des rubriques et l'aide", kToMainMenu + " F1 wait:6"}}) {
    const fs::path shot = dir->path / "shot.png";
    const CommandResult r = runPetalys({"--headless", "--data", kPictures.string(), "--keys", c.keys,
                                        "--clock", "2026-03-14 09:00:00", "--screenshot", shot.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    const pc::RgbImage screen = pc::readPng(shot.string());

    // At 288 dpi a screen pixel is 3 x 7 pixels of the page: the one at its centre is clear of
    // the edges a renderer smooths.
    constexpr int kDpi = 288;
    const std::string page = std::to_string(pageOf(c.caption));
    const fs::path prefix = dir->path / "page";
    run("pdftoppm -png -singlefile -r " + std::to_string(kDpi) + " -f " + page + " -l " + page +
        " " + quoted(pdf) + " " + quoted(prefix));
    const pc::RgbImage rendered = pc::readPng(prefix.string() + ".png");
    using L = pc::BookletLayout;
    const double scale = kDpi / 72.0;
    int wrong = 0;
    std::string first;
    for (int y = 0; y < pc::kScreenHeight; ++y) {
      for (int x = 0; x < pc::kScreenWidth; ++x) {
        const int px = static_cast<int>((L::kPictureLeft + (x + 0.5) * L::kPictureWidth / pc::kScreenWidth) * scale);
        const int py = static_cast<int>((L::kPictureTop + (y + 0.5) * L::kPictureHeight / pc::kScreenHeight) * scale);
        const std::uint32_t want = screen.pixels[static_cast<std::size_t>(y) * screen.width + x];
        const std::uint32_t got = rendered.pixels[static_cast<std::size_t>(py) * rendered.width + px];
        if (want != got && wrong++ == 0) {
          std::ostringstream why;
          why << "screen pixel (" << x << "," << y << ") " << std::hex << want << ", page " << got;
          first = why.str();
        }
      }
    }
    EXPECT_EQ(wrong, 0) << c.caption << ": " << first;
  }
}

// A page that would show the error screen instead of the lesson's makes no booklet: status 1,
// no file, and the message names the picture file and its error: missing, damaged or unusable.
TEST(BookletErrorTest, AnErrorScreenOnAnyPageMakesNoBooklet) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& folder)> damage;
    const char* says;
  };
  const Case cases[] = {
      {"no pictures", [](const fs::path& folder) { fs::remove_all(folder); fs::create_directory(folder); },
       "cannot make the booklet without the picture files (in "},
      {"not a picture", [](const fs::path& folder) { writeFile(folder / "formes.des", {'G', 'I', 'F'}); },
       "formes.des: Erreur Dos N° 54 (not a picture file), on the page \"Différents types de corolles\""},
      {"cut short", [](const fs::path& folder) { fs::resize_file(folder / "cerise.des", 100); },
       "cerise.des: Erreur Dos N° 62 (shorter than its header announces), on the page \""},
      {"a folder", [](const fs::path& folder) { fs::remove(folder / "pommie.des"); fs::create_directory(folder / "pommie.des"); },
       "pommie.des: Erreur Dos N° 75 (a folder, not a file), on the page \""},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const fs::path pictures = dir.path / "pictures";
    fs::copy(kPictures, pictures);
    c.damage(pictures);
    const fs::path pdf = dir.path / "out.pdf";
    const CommandResult r = runPetalys({"--booklet", pdf.string(), "--data", pictures.string()});
    EXPECT_EQ(r.status, 1) << c.what;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.what << ": " << r.err;
    EXPECT_FALSE(fs::exists(pdf)) << c.what;
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1) << c.what;
  }
}

}  // namespace
