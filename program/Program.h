// The program's state: the PC it runs on, the picture store with its loaded flags, and the few
// values that live for the whole run. Screens are plain functions over it.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "program/PictureStore.h"
#include "pc/Cp437.h"
#include "pc/Machine.h"

namespace petalys {

// An error screen that was shown: the PC's error number, the picture file last asked for, and
// what went wrong in words ("not a picture file").
struct ShownError {
  int number = 0;
  std::string file;
  std::string reason;
};

struct Program {
  Program(pc::Machine& machine, std::filesystem::path pictureFolder)
      : pc(machine), dataDir(std::move(pictureFolder)) {}

  pc::Machine& pc;
  std::filesystem::path dataDir;  // the folder the picture files are read from
  PictureStore store;
  std::string currentPictureFile;  // the file LoadPicture was last asked for
  int menuChoice = 1;              // entry of the main menu shown by the last accepted key
  bool clockFaceSaved = false;     // the clock dial is kept in ClockAreaSnapshot
  std::vector<std::string> picturesRead;  // every file read, in order (for checks)
  std::vector<ShownError> errorsShown;    // every error the error screen showed, in order
  std::function<void(const ShownError&)> onErrorShown;  // told of each as it shows, when set
};

// Runs the lesson from start-up; returns only by an exception (the program's end).
void RunProgram(Program& program);

}  // namespace petalys
