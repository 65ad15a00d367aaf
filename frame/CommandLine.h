// The command line of petalys: no arguments runs the lesson in a window; --headless runs a
// scripted session.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "program/Edition.h"
#include "backends/headless/HeadlessSession.h"

namespace petalys {

struct CommandLine {
  bool help = false;
  bool version = false;
  bool headless = false;
  pc::SessionOptions session;
  std::optional<std::filesystem::path> dataDir;
  bool fullscreen = false;
  bool mute = false;
  int volume = 100;
  Edition edition = Edition::Origine;            // --edition origine|corrigee
  std::optional<std::filesystem::path> booklet;         // --booklet FILE.pdf: the handout
  std::optional<std::filesystem::path> bookletScreens;  // --booklet-screens FILE.pdf
  bool listScreens = false;  // --list-screens (not in --help): each lesson screen and its keys
};

// Parses the arguments (without the program name). Throws std::invalid_argument with a one-line
// message on a bad argument.
CommandLine parseCommandLine(const std::vector<std::string>& args);

// "origine" or "corrigee" -> the edition; throws std::invalid_argument naming the valid ones.
Edition parseEdition(const std::string& name);

// "YYYY-MM-DD HH:MM:SS" -> date and time of day; throws std::invalid_argument.
pc::CalendarTime parseClock(const std::string& text);

extern const char* const kUsage;

}  // namespace petalys
