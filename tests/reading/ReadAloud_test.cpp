#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/ReadAloud.h"
#include "reading/SpokenText.h"
#include "pc/ScreenReader.h"
#include "tests/support/TestSession.h"

namespace {

using namespace testing_support;

// A speech service that keeps what it was asked to say, and is still saying it until stopped.
class FakeSpeech final : public pc::SpeechSink {
 public:
  void speak(const std::string& text) override {
    said.push_back(text);
    talking = true;
  }
  void stop() override {
    ++stops;
    talking = false;
  }
  bool speaking() const override { return talking; }

  std::vector<std::string> said;
  int stops = 0;
  bool talking = false;
};

const std::filesystem::path kPictures = std::filesystem::path(PETALYS_BUILD_DIR) / "data";

pc::VideoFrame frameAfter(const std::string& keys) {
  Lesson lesson(keys, kPictures);
  lesson.run();
  return lesson.pc.machine.renderFrame();
}

std::string readAloud(const std::string& keys) {
  FakeSpeech speech;
  pc::ReadAloud reader(speech, pc::spokenText);
  reader.shown(frameAfter(keys));
  reader.toggle();
  return speech.said.empty() ? "(nothing)" : speech.said.back();
}

struct Reading {
  const char* what;
  std::string keys;
  std::string said;
};

// What F5 hands to the speech service, screen by screen: frames, drawings, rules and the status
// line's key hints left out, lines joined into sentences, menus by their entries and choice.
TEST(ReadAloudTest, SaysTheScreensText) {
  const Reading readings[] = {
      {"main menu", kToMainMenu,
       "Menu general, Generalites, Formes, Fleurs, Quitter. choix : Generalites. Leçons de "
       "botanique."},
      {"lesson page", kToMainMenu + " Enter",
       "Generalites. Les fleurs sont les organes reproducteurs des plantes. Elles sont "
       "généralement bisexuées (Elles portent à la fois des organes mâles et femelles Etamines et "
       "pistils). Les fleurs unisexuées ( ou diclines ) sont dites: staminées si elles ne portent "
       "que des étamines, pistilées si elles n'ont que des pistils. Les croquis et coupes de ce "
       "programme portent uniquement sur les fleurs bisexueés. Pressez une touche."},
      {"card over the constitution screen", kToMainMenu + " Down Down Enter Enter Down Enter",
       "Constitution d'une fleur. Anthère. Pétale, Etamine, Pistil, Sépale, Calice, Pedoncule, "
       "Retour Menu. choix : Etamine. Filet. Etamine. C'est un organe mâle des plantes à fleur. "
       "L'étamine est composée du filet et de l'anthère."},
      {"glossary with a definition", kToMainMenu + " F2 Down Down Down Down Down Enter",
       "choix : Calice. Lexique. Utilisez les touches flèchées pour choisir votre mot et pour lire "
       "la définition pressez la touche Entrée. Pour quitter le lexique Échap. Calice: Se rapporte "
       "à l'ensemble des sépales d'une fleur."},
      {"plant page: the labels, then the remarks under them",
       kToMainMenu + " Down Down Enter Down Enter Down Down Enter",
       "Cerisier : Arbre cultivé pour ses fruits. Le merisier est une espèce sauvage. Pétale. "
       "Etamine. Carpelle. Sépale. Ovaire. Ovule. Remarques: La fleur du cerisier n'a qu'un "
       "carpelle. L'ovaire en grossissant deviendra le fruit. La partie intérieure du fruit est "
       "dure, c'est le noyau."},
      {"quit question (text mode)", kToMainMenu + " Up Enter",
       "Voulez vous quitter ce programme ? Oui / Non."},
  };
  for (const Reading& r : readings) EXPECT_EQ(readAloud(r.keys), r.said) << r.what;
}

// A key the lesson acts on (the screen changes after it) stops the reading; one it ignores does
// not; F5 again stops it, and a third F5 reads again.
TEST(ReadAloudTest, StopsOnAKeyTheLessonActsOnOrOnF5) {
  const pc::VideoFrame menu = frameAfter(kToMainMenu);
  struct Case {
    std::string then;  // keys typed after F5
    bool stops;
  };
  for (const Case& c : {Case{"Down", true}, Case{"x", false}, Case{"F2", true}}) {
    FakeSpeech speech;
    pc::ReadAloud reader(speech, pc::spokenText);
    reader.shown(menu);
    reader.toggle();
    ASSERT_TRUE(speech.talking);
    reader.keyForLesson();
    reader.shown(frameAfter(joinKeys({kToMainMenu, c.then})));
    EXPECT_EQ(!speech.talking, c.stops) << c.then;
    EXPECT_EQ(speech.stops, c.stops ? 1 : 0) << c.then;
  }

  FakeSpeech speech;
  pc::ReadAloud reader(speech, pc::spokenText);
  reader.shown(menu);
  reader.toggle();
  reader.toggle();
  EXPECT_FALSE(speech.talking);
  EXPECT_EQ(speech.stops, 1);
  reader.toggle();
  EXPECT_TRUE(speech.talking);
  EXPECT_EQ(speech.said.size(), 2u);
  // A new screen without a key (an animation, a clock) lets the reading go on.
  reader.shown(frameAfter(kToMainMenu + " Down"));
  EXPECT_TRUE(speech.talking);
}

// The reader says what the function it was handed makes of the screen's cells, and nothing when
// that is empty.
TEST(ReadAloudTest, SaysWhatItsFunctionMakesOfTheCells) {
  FakeSpeech speech;
  std::string made = "le menu";
  std::size_t rows = 0;
  pc::ReadAloud reader(speech, [&](const pc::ScreenCells& cells) {
    rows = cells.size();
    return made;
  });
  reader.shown(frameAfter(kToMainMenu));
  reader.toggle();
  EXPECT_EQ(rows, 25u);
  reader.toggle();
  made.clear();
  reader.toggle();
  EXPECT_EQ(speech.said, std::vector<std::string>{"le menu"});
  EXPECT_FALSE(speech.talking);
}

// The error screen: the words of its heading, set apart by a few spaces, read as one line, then
// the error's number under them with its "N°".
TEST(ReadAloudTest, ReadsTheErrorScreensHeadingAndNumber) {
  TempDir data;
  writeFixturePictures(data.path);
  auto picture = fixturePicture(60, 30);
  picture.resize(picture.size() - 10);  // shorter than its header says
  writeFile(data.path / "coufle.des", picture);
  Lesson lesson(kToMainMenu, data.path);
  lesson.run();
  EXPECT_EQ(pc::spokenText(pc::readFrameCells(lesson.pc.machine.renderFrame())), "Erreur Dos : N° 62.");
}

// One line of text on an otherwise empty screen, as the screen reader gives it.
pc::ScreenCells lineOfCells(const std::u32string& text) {
  pc::ScreenCells cells(25, std::vector<pc::ScreenCell>(80));
  for (std::size_t i = 0; i < text.size(); ++i) cells[10][5 + i].character = text[i];
  return cells;
}

// Words in capitals are written as a sentence is: the first with its capital, the others of the
// run (parted by spaces alone) without; the signs the program says as words are kept.
TEST(ReadAloudTest, CapitalsReadAsASentence) {
  const std::pair<std::u32string, std::string> cases[] = {
      {U"CONSTITUTION D'UNE FLEUR", "Constitution d'une fleur."},
      {U"PLANTE A FLEUR", "Plante a fleur."},
      {U"LEXIQUE: UN MOT, ETAMINE", "Lexique: Un mot, Etamine."},
      {U"A  ETAMINE", "A Etamine."},
      {U"FLEUR ♂ ET FLEUR ♀, N° 3", "Fleur ♂ Et fleur ♀, N° 3."},
  };
  for (const auto& [shown, said] : cases) EXPECT_EQ(pc::spokenText(lineOfCells(shown)), said) << said;
}

// Nothing readable on the screen: nothing is said.
TEST(ReadAloudTest, SaysNothingForABlankScreen) {
  FakeSpeech speech;
  pc::ReadAloud reader(speech, pc::spokenText);
  reader.shown(pc::VideoFrame{});
  reader.toggle();
  EXPECT_TRUE(speech.said.empty());
}

}  // namespace
