#include "reading/SpokenWords.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "reading/LessonScreens.h"
#include "pc/Cp437.h"
#include "tests/support/TestSession.h"

namespace {

using namespace testing_support;
namespace fs = std::filesystem;

// The lesson's vocabulary as French writes it, one word a line, in lower case.
std::set<std::string> frenchWords() {
  std::ifstream in(fs::path(PETALYS_SOURCE_DIR) / "tests/frame/french-words.txt");
  std::set<std::string> words;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line[0] != '#') words.insert(line);
  }
  return words;
}

bool isLetter(char32_t c) {
  return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') ||
         (c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7) || c == U'œ' || c == U'Œ';
}

// The words of a text in lower case: its runs of letters (an apostrophe or a hyphen parts them).
std::vector<std::string> wordsOf(const std::string& utf8) {
  std::vector<std::string> words;
  std::string word;
  for (std::size_t i = 0; i <= utf8.size();) {
    const char32_t c = i < utf8.size() ? pc::decodeUtf8(utf8, i) : (++i, U' ');
    if (isLetter(c)) {
      const bool upper = (c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7);
      pc::appendUtf8(word, c == U'Œ' ? U'œ' : upper ? c + 32 : c);
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  return words;
}

TEST(SpokenWords, SaidAsATeacherSaysThem) {
  struct Case {
    const char* spoken;  // as the PC reads the screen
    const char* said;
  };
  const Case cases[] = {
      // Accents given back, the capital kept or not as it was; whole words only.
      {"Menu general, Generalites, Formes.", "Menu général, Généralités, Formes."},
      {"Pedoncule: Tige. Les pedoncules, Epi, Epicéa.", "Pédoncule: Tige. Les pédoncules, Épi, Epicéa."},
      // The unaccented headings of the glossary's cards, from its list of terms.
      {"Anthere: Partie. Receptacle. Sepales.", "Anthère: Partie. Réceptacle. Sépales."},
      // Accents the wrong way round.
      {"trés colorées, touches flèchées", "très colorées, touches fléchées"},
      // Abbreviations and signs.
      {"Erreur Dos : N° 62.", "Erreur Dos : numéro 62."},
      {"la noisette, etc.", "la noisette, et cetera."},
      {"(ex: Pissenlit)", "(par exemple: Pissenlit)"},
      {"1/ Les fleurs. 2/ Les fruits, 1/2 litre", "1 : Les fleurs. 2 : Les fruits, 1/2 litre"},
      {"Fleur ♂ et fleur♀.", "Fleur mâle et fleur femelle."},
      {"Verdiscan Vers 1.00. 3éme partie, 1ère fois, vers 10 h.",
       "Verdiscan version 1.00. troisième partie, première fois, vers 10 h."},
      {"Vers 1.00", "Version 1.00"},
      {"la 2e fois, le 11e, 123456789012e", "la deuxième fois, le 11e, 123456789012e"},
      {"Oui / Non. Types/Fleurs. (c) Atelier", "Oui ou Non. Types de fleurs. copyright Atelier"},
      // Spaces the layout left around punctuation.
      {"( ou diclines ) , l' organe; simple,les tiges.Ces 1.00", "(ou diclines), l'organe; simple, les tiges. Ces 1.00"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(petalys::AsSpoken(c.spoken), c.said) << c.spoken;
}

// A shown form that were French as it stands would spoil a correct text; every form said is French.
TEST(SpokenWords, TableTurnsWordsThatAreNotFrenchIntoWordsThatAre) {
  const std::set<std::string> french = frenchWords();
  ASSERT_FALSE(french.empty());
  for (const auto& [shown, said] : petalys::SpokenWordTable()) {
    EXPECT_FALSE(french.count(shown)) << shown << " is French as it stands";
    for (const std::string& word : wordsOf(said)) EXPECT_TRUE(french.count(word)) << shown << " -> " << said;
  }
}

struct Screen {
  std::string caption;
  std::vector<std::string> args;  // the session's keys and pictures
};

// Every screen and card of the lesson: the booklet's, the quit question, and the error screen.
std::vector<Screen> lessonScreens(const fs::path& damaged) {
  const std::string pictures = (fs::path(PETALYS_BUILD_DIR) / "data").string();
  std::vector<Screen> screens;
  for (const petalys::LessonScreen& s : petalys::lessonScreens()) {
    if (!s.inBooklet) continue;
    screens.push_back({s.caption, {"--data", pictures, "--keys", s.keys}});
  }
  screens.push_back({"quit question", {"--data", pictures, "--keys", kToMainMenu + " Up Enter"}});
  screens.push_back({"error screen", {"--data", damaged.string(), "--keys", kToMainMenu}});
  return screens;
}

// Each edition of the lesson's texts, by the options that choose it.
const std::vector<std::vector<std::string>> kEditions = {{}, {"--edition", "corrigee"}};

// What a voice would read as a character's name or spell out: a sign that is not the punctuation
// of a sentence ("°", "♂", "/"), or a letter standing alone that is not an elision ("N 62").
std::string spelledOut(const std::string& utf8) {
  std::u32string text;
  for (std::size_t i = 0; i < utf8.size();) text += pc::decodeUtf8(utf8, i);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    std::string one;
    pc::appendUtf8(one, c);
    const bool digit = c >= U'0' && c <= U'9';
    if (!isLetter(c) && !digit && std::u32string_view(U" .,;:!?'()-").find(c) == std::u32string_view::npos) {
      return one;
    }
    const bool alone = isLetter(c) && (i == 0 || !isLetter(text[i - 1])) &&
                       (i + 1 == text.size() || !isLetter(text[i + 1]));
    if (alone && text.substr(i + 1, 1) != U"'" && std::u32string_view(U"aAàÀyY").find(c) == std::u32string_view::npos) {
      return one;
    }
  }
  return "";
}

// What --spoken prints for each screen (the text F5 says) holds no word that is not in the French
// word list and nothing a voice would spell: a word the PC shows without its accents, an
// abbreviation or a sign left as written fails here until the table says it.
TEST(SpokenWords, EveryWordOfEveryScreenIsFrench) {
  TempDir damaged;
  writeFixturePictures(damaged.path);
  auto picture = fixturePicture(60, 30);
  picture.resize(picture.size() - 10);  // shorter than its header says: "Erreur Dos", N° 62
  writeFile(damaged.path / "coufle.des", picture);

  const std::set<std::string> french = frenchWords();
  std::map<std::string, std::set<std::string>> unknown;  // word -> the screens that say it
  for (const std::vector<std::string>& edition : kEditions) {
    for (const Screen& screen : lessonScreens(damaged.path)) {
      std::vector<std::string> args = {"--headless", "--spoken"};
      args.insert(args.end(), edition.begin(), edition.end());
      args.insert(args.end(), screen.args.begin(), screen.args.end());
      const CommandResult r = runPetalys(args);
      ASSERT_EQ(r.status, 0) << screen.caption << ": " << r.err;
      EXPECT_FALSE(wordsOf(r.out).empty()) << screen.caption << " says nothing";
      for (const std::string& word : wordsOf(r.out)) {
        if (!french.count(word)) unknown[word].insert(screen.caption);
      }
      const std::string sign = spelledOut(r.out.substr(0, r.out.find('\n')));
      EXPECT_EQ(sign, "") << screen.caption << ": " << r.out;
    }
  }
  for (const auto& [word, screens] : unknown) {
    ADD_FAILURE() << "\"" << word << "\" is not in tests/frame/french-words.txt (said on: "
                  << *screens.begin() << (screens.size() > 1 ? ", ..." : "") << ")";
  }
}

}  // namespace
