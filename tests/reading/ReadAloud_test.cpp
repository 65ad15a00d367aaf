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
  pc::ReadAloud reader(speech, &pc::spokenText);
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
       "Menu General, Generalites, Formes, Fleurs, Quitter. choix : Generalites. Leçons de "
       "botanique."},
      {"lesson page", kToMainMenu + " Enter",
       "Generalites. Les fleurs sont les organes reproducteurs des plantes. Elles sont "
       "généralement bisexuées (Elles portent à la fois des organes mâles et femelles Etamines et "
       "pistils). Les fleurs unisexuées ( ou diclines ) sont dites: staminées si elles ne portent "
       "que des étamines, pistilées si elles n'ont que des pistils. Les croquis et coupes de ce "
       "programme portent uniquement sur les fleurs bisexueés. Pressez une touche."},
      {"card over the constitution screen", kToMainMenu + " Down Down Enter Enter Down Enter",
       "Constitution D'une Fleur. Anthère. Pétale, Etamine, Pistil, Sépale, Calice, Pedoncule, "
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
    pc::ReadAloud reader(speech, &pc::spokenText);
    reader.shown(menu);
    reader.toggle();
    ASSERT_TRUE(speech.talking);
    reader.keyForLesson();
    reader.shown(frameAfter(joinKeys({kToMainMenu, c.then})));
    EXPECT_EQ(!speech.talking, c.stops) << c.then;
    EXPECT_EQ(speech.stops, c.stops ? 1 : 0) << c.then;
  }

  FakeSpeech speech;
  pc::ReadAloud reader(speech, &pc::spokenText);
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

// Nothing readable on the screen: nothing is said.
TEST(ReadAloudTest, SaysNothingForABlankScreen) {
  FakeSpeech speech;
  pc::ReadAloud reader(speech, &pc::spokenText);
  reader.shown(pc::VideoFrame{});
  reader.toggle();
  EXPECT_TRUE(speech.said.empty());
}

}  // namespace
