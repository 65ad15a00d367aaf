// petalys --booklet (the handout) and --booklet-screens: the PDF files read back with the poppler
// tools (pdfinfo, pdftotext, pdftoppm).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "frame/ScreenBooklet.h"
#include "frame/ScreenCapture.h"
#include "glossary/DefinitionCards.h"
#include "glossary/TermTable.h"
#include "lessons/TeacherNotes.h"
#include "pc/Backend.h"
#include "pc/Cp437.h"
#include "host/Png.h"
#include "reading/LessonScreens.h"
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

std::string fileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

int pageCount(const fs::path& pdf) {
  std::smatch m;
  const std::string info = run("pdfinfo " + quoted(pdf));
  return std::regex_search(info, m, std::regex(R"(Pages:\s+(\d+))")) ? std::stoi(m[1].str()) : -1;
}

std::string pageText(const fs::path& pdf, int page, bool layout = true) {
  return run(std::string("pdftotext ") + (layout ? "-layout " : "") + "-f " + std::to_string(page) + " -l " +
             std::to_string(page) + " " + quoted(pdf) + " -");
}

// Words parted by any run of blanks or line ends, as one line.
std::string squeezed(const std::string& text) {
  std::string out;
  for (char c : text) {
    const bool blank = c == ' ' || c == '\n' || c == '\t' || c == '\f';
    if (blank && (out.empty() || out.back() == ' ')) continue;
    out += blank ? ' ' : c;
  }
  return out;
}

// The titles of the PDF's outline entries, in the file's order (literal or UTF-16 strings).
std::vector<std::string> outlineTitles(const fs::path& pdf) {
  const std::string bytes = fileBytes(pdf);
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

std::vector<const petalys::LessonScreen*> bookletScreens() {
  std::vector<const petalys::LessonScreen*> out;
  for (const petalys::LessonScreen& s : petalys::lessonScreens()) {
    if (s.inBooklet) out.push_back(&s);
  }
  return out;
}

// Both booklets, written by one run, for all the checks below.
class BookletTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir = new TempDir;
    handout = dir->path / "handout.pdf";
    screens = dir->path / "screens.pdf";
    // Under the leak checker, what fontconfig keeps is not ours to report.
    const char* before = std::getenv("LSAN_OPTIONS");
    const std::string saved = before ? before : "";
    const std::string supp = std::string("suppressions=") + PETALYS_SOURCE_DIR + "/tests/frame/booklet_lsan.supp";
    ::setenv("LSAN_OPTIONS", (saved.empty() ? supp : saved + ":" + supp).c_str(), 1);
    result = new CommandResult(runPetalys({"--booklet", handout.string(), "--booklet-screens", screens.string(),
                                           "--data", kPictures.string()}));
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
    ASSERT_TRUE(fs::is_regular_file(handout));
    ASSERT_TRUE(fs::is_regular_file(screens));
  }
  // The page of the screen booklet with this caption (the contents page is page 1).
  static int screenPage(const std::string& caption) {
    const auto s = bookletScreens();
    for (std::size_t i = 0; i < s.size(); ++i) {
      if (s[i]->caption == caption) return static_cast<int>(i) + 2;
    }
    ADD_FAILURE() << "no page " << caption;
    return 0;
  }
  // The handout's pages, their text in reading order (not laid out).
  static const std::vector<std::string>& handoutPages() {
    static const std::vector<std::string> pages = [] {
      std::vector<std::string> out;
      for (int p = 1; p <= pageCount(handout); ++p) out.push_back(pageText(handout, p, false));
      return out;
    }();
    return pages;
  }
  // The handout page whose title (its first line after the running head) is this; 0 if none.
  static int handoutPage(const std::string& title) {
    const auto& pages = handoutPages();
    for (std::size_t i = 0; i < pages.size(); ++i) {
      if (squeezed(pages[i]).find(" " + title + " ") != std::string::npos && i > 0) return static_cast<int>(i) + 1;
    }
    return 0;
  }

  static TempDir* dir;
  static fs::path handout, screens;
  static CommandResult* result;
};
TempDir* BookletTest::dir = nullptr;
fs::path BookletTest::handout, BookletTest::screens;
CommandResult* BookletTest::result = nullptr;

// ---------------------------------------------------------------- the screen booklet

// Every screen and card of the lesson, in its order, after the contents; small enough to mail.
TEST_F(BookletTest, ScreensHaveAPageEachAfterTheContents) {
  ASSERT_EQ(bookletScreens().size(), 68u);  // 2 title, 2 menu, 7 GENERALITES, 3 FORMES, 13 FLEURS, 41 LEXIQUE
  EXPECT_EQ(pageCount(screens), 69);
  EXPECT_TRUE(std::regex_search(run("pdfinfo " + quoted(screens)), std::regex(R"(Page size:\s+595.28 x 841.89 pts \(A4\))")));
  EXPECT_LE(fs::file_size(screens), 500u * 1024);
}

// The outline: the contents, then each section with the captions of its pages.
TEST_F(BookletTest, ScreensOutlineListsTheSectionsAndTheirPages) {
  std::vector<std::string> want = {"Sommaire"};
  std::string section;
  for (const petalys::LessonScreen* s : bookletScreens()) {
    if (s->section != section) want.push_back(section = s->section);
    want.push_back(s->caption);
  }
  std::vector<std::string> titles = outlineTitles(screens);
  const auto first = std::find(titles.begin(), titles.end(), "Sommaire");
  ASSERT_NE(first, titles.end());
  titles.erase(titles.begin(), first);
  std::erase(titles, "PETALYS");  // the document's own title, not an outline entry
  EXPECT_EQ(titles, want);
}

// The text under each picture is real text: the caption and the screen's lines, searchable; the
// right-hand column of the glossary gives the right cards.
TEST_F(BookletTest, ScreenPagesCarryTheScreensText) {
  struct Case {
    const char* caption;
    std::vector<const char*> lines;
  };
  const Case cases[] = {
      {"Le menu général", {"Menu général", "Le menu général", "MENU GENERAL", "GENERALITES", "QUITTER",
                           "Leçons de botanique [ F1 ] Infos [ F2 ] Lexique"}},
      {"Définition : Calice", {"Définition : Calice", "CALICE:", "Se rapporte à l'ensemble des", "sépales d'une fleur."}},
      {"Définition : Monoïque", {"MONOIQUE:"}},
      {"Définition : Sessile", {"SESSILE:"}},
      {"Définition : Unisexuée", {"UNISEXUEE:"}},
  };
  for (const Case& c : cases) {
    const std::string text = squeezed(pageText(screens, screenPage(c.caption)));
    for (const char* line : c.lines) EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
  }
  const std::string contents = pageText(screens, 1);
  EXPECT_NE(contents.find("Sommaire"), std::string::npos);
  EXPECT_NE(contents.find("Fiche : Etamine"), std::string::npos);
  // Each term's page shows its own card, in the left column and across in the right one.
  for (int k = 1; k <= petalys::kTermCount; ++k) {
    std::string term = pc::toUtf8(petalys::Term(k));
    while (!term.empty() && term.back() == ' ') term.pop_back();
    std::string heading = pc::toUtf8(petalys::CardItems(k).front().text);
    heading.erase(0, heading.find_first_not_of(' '));
    heading.erase(heading.find_last_not_of(' ') + 1);
    const std::string page = pageText(screens, screenPage("Définition : " + term));
    EXPECT_NE(page.find(heading), std::string::npos) << term << ": no " << heading << " in\n" << page;
  }
}

// A page rendered shows the headless session's screen, each screen pixel's centre in its colour;
// the screen is one-bit pictures, none of them smoothed.
TEST_F(BookletTest, ScreenPictureIsTheHeadlessScreenshotSharp) {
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
    const std::string page = std::to_string(screenPage(c.caption));
    const fs::path prefix = dir->path / "page";
    run("pdftoppm -png -singlefile -r " + std::to_string(kDpi) + " -f " + page + " -l " + page + " " +
        quoted(screens) + " " + quoted(prefix));
    const pc::RgbImage rendered = pc::readPng(prefix.string() + ".png");
    using L = petalys::ScreenBookletLayout;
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
  const std::string bytes = fileBytes(screens);
  const auto count = [&](const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = 0; (at = bytes.find(what, at)) != std::string::npos; at += what.size()) ++n;
    return n;
  };
  EXPECT_GE(count("/ImageMask true"), 68u);
  EXPECT_EQ(count("/Interpolate true"), 0u);
  EXPECT_EQ(count("/BitsPerComponent 8"), 0u);
}

// ---------------------------------------------------------------- the handout

TEST_F(BookletTest, HandoutIsTwentyA4PagesAtMost) {
  const int pages = pageCount(handout);
  EXPECT_GE(pages, 13);
  EXPECT_LE(pages, 20);
  EXPECT_TRUE(std::regex_search(run("pdfinfo " + quoted(handout)), std::regex(R"(Page size:\s+595.28 x 841.89 pts \(A4\))")));
}

// Black on white: no page puts ink on more than a tenth of its area, the cover included.
TEST_F(BookletTest, HandoutInksATenthOfEachPageAtMost) {
  const fs::path prefix = dir->path / "ink";
  run("pdftoppm -gray -r 50 " + quoted(handout) + " " + quoted(prefix));
  int pages = 0;
  for (const fs::directory_entry& e : fs::directory_iterator(dir->path)) {
    if (!e.path().filename().string().starts_with("ink")) continue;
    ++pages;
    // A binary PGM: "P5 width height 255" then a byte a pixel.
    std::istringstream in(fileBytes(e.path()));
    std::string magic;
    int w = 0, h = 0, max = 0;
    in >> magic >> w >> h >> max;
    in.get();
    std::string pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), '\0');
    in.read(pixels.data(), static_cast<std::streamsize>(pixels.size()));
    ASSERT_EQ(magic, "P5");
    const auto inked = std::count_if(pixels.begin(), pixels.end(), [](char c) { return static_cast<unsigned char>(c) < 128; });
    const double share = static_cast<double>(inked) / static_cast<double>(pixels.size());
    EXPECT_LE(share, 0.10) << e.path().filename();
    EXPECT_GT(share, 0.002) << e.path().filename() << " is blank";
  }
  EXPECT_EQ(pages, pageCount(handout));
}

// The text layer is the lesson's words only: no frame, shading or block, no unread cell, no key hint.
TEST_F(BookletTest, HandoutTextHoldsNoFrameNorKeyHint) {
  const std::string all = run("pdftotext " + quoted(handout) + " -");
  ASSERT_GT(all.size(), 10000u);
  for (std::size_t i = 0; i < all.size();) {
    const char32_t c = pc::decodeUtf8(all, i);
    EXPECT_FALSE((c >= 0x2500 && c <= 0x25FF) || c == 0xFFFD || c == U'◄' || c == U'►')
        << "U+" << std::hex << static_cast<int>(c) << " near " << all.substr(i > 40 ? i - 40 : 0, 60);
  }
  for (const char* hint : {"[ F1 ]", "[F1]", "Infos", "Pressez une touche", "[ENT]", "ENTREE", "ECH]", "<ECH>",
                           "Pour quitter", "Retour", "--", "__"}) {
    EXPECT_EQ(all.find(hint), std::string::npos) << hint;
  }
}

// A page per topic: its drawing's labels and its text, the lines joined where the screen cut a
// word ("in-" then "sérées"), the points of a list kept.
TEST_F(BookletTest, HandoutTopicsCarryTheirLabelsAndText) {
  struct Case {
    const char* title;
    std::vector<const char*> holds;
  };
  const Case cases[] = {
      {"Les fleurs et les plantes qui les portent",
       {"• Les fleurs sont les organes reproducteurs des plantes.", "– staminées si elles ne portent que des étamines,",
        "Plantes monoïques", "Plantes dioïques", "Plantes polygames", "Les plants de maïs et les noisetiers."}},
      {"Les formes des fleurs", {"Papilionacée", "Bilabiée", "Composée", "Bleuet, Pissenlit"}},
      {"Les inflorescences", {"Ombelle:", "Epi:", "Corymbe (ou grappe):", "Rameau:", "insérées directement"}},
      {"Constitution d'une fleur",
       {"Pétale", "Etamine", "Pistil", "Sépale", "Calice", "Pedoncule", "L'étamine est composée du filet"}},
      {"Les organes de la fleur en détail", {"Anthère", "Filet", "Stigmate", "style", "ovule", "ovaire", "Sépales"}},
      {"L'églantier", {"Pétale", "Etamine", "Stigmate", "Sépale", "Carpelle", "Ovules", "EGLANTIER:", "cynorhodon"}},
      {"Le fraisier", {"Pétales", "Carpelles", "Etamines", "Réceptacle", "Sépales", "FRAISIER :", "Remarques:",
                       "Plante sauvage ou cultivée", "vrais fruits"}},
      {"Le cerisier", {"Ovaire", "Ovule", "CERISIER :", "n'a qu'un carpelle"}},
      {"Le pommier", {"Carpelles", "Ovule", "POMMIER :", "drupe à pépins"}},
  };
  for (const Case& c : cases) {
    const int page = handoutPage(c.title);
    ASSERT_GT(page, 0) << c.title;
    const std::string text = squeezed(handoutPages()[static_cast<std::size_t>(page - 1)]);
    for (const char* s : c.holds) EXPECT_NE(text.find(s), std::string::npos) << c.title << ": " << s << " in\n" << text;
  }
}

// The glossary as a lexicon: every card's term and definition, on three pages at most.
TEST_F(BookletTest, HandoutLexiconHoldsEveryCardOnThreePagesAtMost) {
  const int first = handoutPage("Lexique");
  ASSERT_GT(first, 0);
  std::string lexicon;
  int pages = 0;
  for (std::size_t p = static_cast<std::size_t>(first - 1); p < handoutPages().size(); ++p) {
    if (!handoutPages()[p].starts_with("LEXIQUE")) break;
    lexicon += squeezed(handoutPages()[p]);
    ++pages;
  }
  EXPECT_LE(pages, 3);
  for (const char* entry : {"AKENE: Fruit sec qui ne s'ouvre pas", "CALICE: Se rapporte à l'ensemble des sépales d'une fleur.",
                            "FLEURON", "MONOIQUE:", "UNISEXUEE:", "Synonyme: DICLINE"}) {
    EXPECT_NE(lexicon.find(entry), std::string::npos) << entry;
  }
  int cards = 0;
  for (const petalys::LessonScreen& s : petalys::lessonScreens()) {
    if (!petalys::isGlossaryCard(s)) continue;
    ++cards;
    std::string term = s.name.substr(9);  // the card's heading is its term in capitals
    for (char& ch : term) ch = static_cast<char>(ch - 'a' + 'A');
    EXPECT_NE(lexicon.find(term), std::string::npos) << term;
  }
  EXPECT_EQ(cards, 40);
}

// The worksheet asks for the names its leaders point at; the teacher's page gives them, in the
// same order, with the teacher's notes.
TEST_F(BookletTest, HandoutWorksheetAndItsAnswers) {
  const int sheet = handoutPage("Fiche d'exercices : les parties de la fleur");
  const int teacher = handoutPage("Page de l'enseignant");
  ASSERT_GT(sheet, 0);
  ASSERT_GT(teacher, sheet);
  const std::string worksheet = squeezed(handoutPages()[static_cast<std::size_t>(sheet - 1)]);
  for (const char* name : {"Pétale", "Etamine", "Pistil", "Sépale", "Calice", "Pedoncule"}) {
    EXPECT_EQ(worksheet.find(name), std::string::npos) << name << " gives the answer away";
  }
  for (int n = 1; n <= 6; ++n) EXPECT_NE(worksheet.find(std::to_string(n) + " ....."), std::string::npos) << n;
  std::string rest;
  for (std::size_t p = static_cast<std::size_t>(teacher - 1); p < handoutPages().size(); ++p) rest += squeezed(handoutPages()[p]);
  std::size_t at = 0;
  int n = 0;
  for (const char* name : {"Pétale", "Etamine", "Pistil", "Sépale", "Calice", "Pedoncule"}) {
    at = rest.find(std::to_string(++n) + " " + name, at);
    EXPECT_NE(at, std::string::npos) << n << " " << name;
  }
  for (const petalys::TeacherNote& note : petalys::teacherNotes()) {
    EXPECT_NE(rest.find(note.where), std::string::npos) << note.where;
    EXPECT_NE(rest.find(squeezed(note.correction).substr(0, 30)), std::string::npos) << note.correction;
  }
}

// ---------------------------------------------------------------- a booklet that fails

// A picture that is missing or damaged shows the error screen on the way to some page: no
// booklet, status 1, and a message naming the file and its error.
TEST(BookletErrorTest, APageWithTheErrorScreenWritesNoBooklet) {
  struct Case {
    const char* file;
    std::string contents;  // empty: the file is missing
    int error;
  };
  const Case cases[] = {
      {"coufle.des", "", 53},
      {"pisti2.des", "not a picture", 54},
      {"eglant.des", std::string("\xFD\0\0\0\0\xFF\x20", 7) + "short", 62},
  };
  for (const char* form : {"--booklet", "--booklet-screens"}) {
    for (const Case& c : cases) {
      TempDir data;
      for (const fs::directory_entry& e : fs::directory_iterator(kPictures)) fs::copy(e.path(), data.path / e.path().filename());
      fs::remove(data.path / c.file);
      if (!c.contents.empty()) std::ofstream(data.path / c.file, std::ios::binary) << c.contents;
      const fs::path pdf = data.path / "out.pdf";
      const CommandResult r = runPetalys({form, pdf.string(), "--data", data.path.string()});
      EXPECT_EQ(r.status, 1) << form << " " << c.file;
      EXPECT_FALSE(fs::exists(pdf)) << form << " " << c.file;
      EXPECT_NE(r.err.find((data.path / c.file).string()), std::string::npos) << r.err;
      EXPECT_NE(r.err.find("error " + std::to_string(c.error)), std::string::npos) << r.err;
    }
  }
}

// Each session's program state is set up as the booklet asks before it runs: here with a
// folder without pictures, so that the title meets its error screen.
TEST(BookletErrorTest, SessionsRunWithTheStateTheBookletSetsUp) {
  TempDir empty;
  petalys::ScreenCapture plain(kPictures);
  EXPECT_NO_THROW(plain("main-menu"));
  petalys::ScreenCapture emptied(kPictures, [&](petalys::Program& p) { p.dataDir = empty.path; });
  try {
    emptied("main-menu");
    ADD_FAILURE() << "the main menu came without its pictures";
  } catch (const petalys::CaptureError& e) {
    EXPECT_NE(std::string(e.what()).find((empty.path / "verdisca.DES").string()), std::string::npos) << e.what();
  }
}


// The booklets show the edition asked for: the corrected glossary card of Fécondation in both.
TEST(BookletEditionTest, BothFormsInTheCorrectedEdition) {
  if (!havePoppler()) GTEST_SKIP() << "poppler-utils is not installed";
  TempDir dir;
  const fs::path handout = dir.path / "h.pdf", screens = dir.path / "s.pdf";
  const CommandResult r = runPetalys({"--booklet", handout.string(), "--booklet-screens", screens.string(),
                                      "--edition", "corrigee", "--data", kPictures.string()});
  ASSERT_EQ(r.status, 0) << r.err;
  for (const fs::path& pdf : {handout, screens}) {
    std::string all;
    for (int p = 1; p <= pageCount(pdf); ++p) all += pageText(pdf, p, false);
    EXPECT_NE(squeezed(all).find("pollinisation"), std::string::npos) << pdf;
    // The handout's teacher's notes quote the original; the screens show only the corrected card.
    if (pdf == screens) {
      EXPECT_EQ(squeezed(all).find("se posant sur le stigmate"), std::string::npos);
    }
  }
  EXPECT_LE(pageCount(handout), 20);
}


// With SOURCE_DATE_EPOCH (a release), the same lesson gives the same bytes at another time, and
// the document is dated then.
TEST(BookletReleaseTest, SameBytesAtAnotherTimeDatedBySourceDateEpoch) {
  TempDir dir;
  RunOptions release;
  release.env = {{"SOURCE_DATE_EPOCH", "1700000000"}};
  const fs::path first = dir.path / "first.pdf", second = dir.path / "second.pdf";
  const auto make = [&](const fs::path& pdf) {
    return runPetalys({"--booklet-screens", pdf.string(), "--data", kPictures.string()}, release);
  };
  ASSERT_EQ(make(first).status, 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));  // the PDF's dates are in seconds
  ASSERT_EQ(make(second).status, 0);
  std::ifstream a(first, std::ios::binary), b(second, std::ios::binary);
  const std::string bytesA{std::istreambuf_iterator<char>(a), {}}, bytesB{std::istreambuf_iterator<char>(b), {}};
  EXPECT_GT(bytesA.size(), 1000u);
  EXPECT_TRUE(bytesA == bytesB) << "two booklets of the same lesson differ";
  if (!havePoppler()) GTEST_SKIP() << "poppler-utils is not installed";
  const std::string info = run("pdfinfo -isodates " + quoted(first));
  EXPECT_NE(info.find("2023-11-14T22:13:20Z"), std::string::npos) << info;
}

}  // namespace
