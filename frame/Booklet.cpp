#include "frame/Booklet.h"

#include "frame/ErrorScreen.h"
#include "host/AtomicFile.h"

#include <sys/statvfs.h>

#include <stdexcept>

#include "glossary/TermTable.h"
#include "program/Program.h"
#include "pc/Cp437.h"
#include "backends/headless/KeyScript.h"
#include "pc/Machine.h"
#include "pc/RuntimeError.h"
#include "pc/ScreenReader.h"
#include "backends/headless/HeadlessBackend.h"
#include "host/pdf/PdfBooklet.h"

namespace petalys {
namespace {

// The title gives way to the main menu after two keys, one for each of its parts.
const std::string kMenu = "Space Space";

std::string then(const std::string& keys, const std::string& more) { return keys + " " + more; }

std::string repeat(const std::string& key, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += (out.empty() ? "" : " ") + key;
  return out;
}

std::string trimmed(std::string_view cp437) {
  std::string utf8 = pc::toUtf8(cp437);
  while (!utf8.empty() && utf8.back() == ' ') utf8.pop_back();
  return utf8;
}

// A fixed morning, so that every booklet is the same.
constexpr pc::CalendarTime kMorning{2026, 3, 14, 9 * 3600.0};

pc::BookletPage pageOf(const BookletScreen& screen, const std::filesystem::path& pictures) {
  pc::KeyScript script = pc::KeyScript::parse(screen.keys);
  pc::HeadlessBackend backend;
  pc::Machine machine(backend, kMorning);
  machine.setKeySource(&script);
  machine.setTimeLimit(600);
  Program program(machine, pictures);
  bool waiting = false;
  try {
    RunProgram(program);
  } catch (const pc::SessionEnd& end) {
    waiting = !end.timedOut;
  } catch (const pc::ProgramEnd&) {
  }
  // A page showing the error screen instead of the lesson's (a picture missing, damaged or
  // unreadable) would be a booklet that lies.
  if (!program.errorsShown.empty()) {
    const ShownError& error = program.errorsShown.front();
    throw std::runtime_error(
        std::string("cannot make the booklet ") +
        (error.number == pc::kFileNotFound ? "without the picture files" : "with a picture file that cannot be used") +
        " (in " + pictures.string() + "): " + describeShownError(error) + ", on the page \"" +
        screen.caption + "\"");
  }
  if (!waiting) {
    throw std::runtime_error("the screen \"" + screen.caption + "\" did not come (keys: " +
                             screen.keys + ")");
  }
  std::vector<std::string> text = pc::readScreenText(machine);
  return {screen.section, screen.caption, machine.renderFrame(), std::move(text)};
}

}  // namespace

std::vector<BookletScreen> bookletScreens() {
  const std::string generalites = then(kMenu, "Enter"), plantTypes = then(generalites, "Space");
  const std::string formes = then(kMenu, "Down Enter");
  const std::string fleurs = then(kMenu, "Down Down Enter"), constitution = then(fleurs, "Enter");
  const std::string particular = then(fleurs, "Down Enter");
  std::vector<BookletScreen> s = {
      {"Titre", "La série VERDISCAN", "wait:3"},
      {"Titre", "Le volume PETALYS et son texte d'information", "Space wait:30"},
      {"Menu général", "Le menu général", kMenu},
      {"Menu général", "F1 : le contenu des rubriques et l'aide", then(kMenu, "F1 wait:6")},
      {"GENERALITES", "La page générale", generalites},
      {"GENERALITES", "Plantes monoïques", plantTypes},
      {"GENERALITES", "Exemples de plantes monoïques", then(plantTypes, "Enter")},
      {"GENERALITES", "Plantes dioïques", then(plantTypes, "Down")},
      {"GENERALITES", "Exemples de plantes dioïques", then(plantTypes, "Down Enter")},
      {"GENERALITES", "Plantes polygames", then(plantTypes, "Down Down")},
      {"GENERALITES", "Exemples de plantes polygames", then(plantTypes, "Down Down Enter")},
      {"FORMES", "La page des formes", formes},
      {"FORMES", "Différents types de corolles", then(formes, "Enter")},
      {"FORMES", "Les inflorescences", then(formes, "Down Enter")},
      {"FLEURS", "Le menu FLEURS", fleurs},
      {"FLEURS", "Constitution d'une fleur", constitution},
  };
  const char* const parts[] = {"Pétale", "Etamine", "Pistil", "Sépale", "Calice", "Pédoncule"};
  for (int i = 0; i < 6; ++i) {
    s.push_back({"FLEURS", std::string("Fiche : ") + parts[i],
                 then(constitution, i ? then(repeat("Down", i), "Enter") : "Enter")});
  }
  s.push_back({"FLEURS", "Constitutions particulières", particular});
  const char* const plants[] = {"L'églantier", "Le fraisier", "Le cerisier", "Le pommier"};
  for (int i = 0; i < 4; ++i) {
    s.push_back({"FLEURS", plants[i], then(particular, i ? then(repeat("Down", i), "Enter") : "Enter")});
  }
  const std::string lexique = then(kMenu, "F2");
  s.push_back({"LEXIQUE", "F2 : le lexique", lexique});
  for (int k = 1; k <= kTermCount; ++k) {
    // Down the left column, or across to the right one and down it.
    std::string keys = k > kTermsPerColumn ? then(lexique, "Right") : lexique;
    const int downs = k > kTermsPerColumn ? k - kTermsPerColumn - 1 : k - 1;
    if (downs) keys = then(keys, repeat("Down", downs));
    s.push_back({"LEXIQUE", "Définition : " + trimmed(Term(k)), then(keys, "Enter")});
  }
  return s;
}

void writeBooklet(const std::filesystem::path& pdf, const std::filesystem::path& pictureFolder) {
  pc::checkOutputPath(pdf);  // before the pages are made, which takes a while
  std::vector<pc::BookletPage> pages;
  for (const BookletScreen& screen : bookletScreens()) pages.push_back(pageOf(screen, pictureFolder));
  // Written beside it and put in place whole: the file at `pdf` is the old one until then.
  pc::AtomicFile file(pdf);
  try {
    pc::writePdfBooklet(file.temporary(), "PETALYS",
                        "Leçons de botanique : les fleurs et la formation des fruits", pages);
  } catch (const std::runtime_error& e) {
    // The writer names the file it was given, the temporary one: the reason is what follows.
    std::string reason = e.what();
    const std::string temporary = file.temporary().string() + ": ";
    const std::size_t at = reason.find(temporary);
    if (at == std::string::npos) throw;  // not about the file (the module cannot be loaded)
    reason.erase(0, at + temporary.size());
    // cairo says only that a write failed; a full disk is the common reason, so it is named.
    struct statvfs space {};
    if (::statvfs(file.temporary().parent_path().c_str(), &space) == 0 && space.f_bavail == 0) {
      reason += " (No space left on device)";
    }
    throw pc::OutputError(pc::outputErrorMessage(pdf, reason));
  }
  file.commit();
}

}  // namespace petalys
