// The program's state: the PC it runs on, the picture store with its loaded flags, and the few
// values that live for the whole run. Screens are plain functions over it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "program/Edition.h"
#include "program/PictureStore.h"
#include "pc/Cp437.h"
#include "pc/Machine.h"

namespace petalys {

// An exercise round the pupil went through to its end: the right answers out of the questions.
struct RoundResult {
  int score;
  int total;
};

// An error screen that was shown: the PC's error number, the picture file last asked for, and
// what went wrong in words ("not a picture file").
struct ShownError {
  int number = 0;
  std::string file;
  std::string reason;
};

struct Program {
  Program(pc::Machine& machine, std::filesystem::path pictureFolder, Edition textEdition = Edition::Origine)
      : pc(machine), dataDir(std::move(pictureFolder)), edition(textEdition) {}

  pc::Machine& pc;
  std::filesystem::path dataDir;  // the folder the picture files are read from
  Edition edition;                // the texts shown, chosen at start
  PictureStore store;
  std::string currentPictureFile;  // the file LoadPicture was last asked for
  int menuChoice = 1;              // entry of the main menu shown by the last accepted key
  bool clockFaceSaved = false;     // the clock dial is kept in ClockAreaSnapshot
  std::vector<std::string> picturesRead;  // every file read, in order (for checks)
  std::vector<ShownError> errorsShown;    // every error the error screen showed, in order
  std::vector<RoundResult> roundResults;  // every exercise round finished, in order
  std::vector<std::uint64_t> roundSeeds;  // the seed of every exercise round begun (for checks)
  // Who is told what the pupil reached (the entry point hands them to its backend's report):
  // a section of the main menu (page "") or a page within it, in UTF-8; an exercise round's
  // score out of its total. Empty: nobody.
  std::function<void(const std::string& section, const std::string& page)> reportReached;
  std::function<void(int score, int total)> reportRound;
  std::string sectionOpen;  // the main menu's section now open, or ""
  std::function<void(const ShownError&)> onErrorShown;  // told of each as it shows, when set
};

// The section `name` of the main menu is opened.
inline void ReachedSection(Program& p, const std::string& name) {
  p.sectionOpen = name;
  if (p.reportReached) p.reportReached(name, "");
}
// A page of the open section is opened.
inline void ReachedPage(Program& p, const std::string& page) {
  if (p.reportReached) p.reportReached(p.sectionOpen, page);
}
// An exercise round ended with its score: kept, and reported.
inline void FinishedRound(Program& p, int score, int total) {
  p.roundResults.push_back({score, total});
  if (p.reportRound) p.reportRound(score, total);
}

// Runs the lesson from start-up; returns only by an exception (the program's end).
void RunProgram(Program& program);

}  // namespace petalys
