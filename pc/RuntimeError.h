// The ways a program run stops early: a run-time error with the PC's error number, the program's
// own end with an exit status, and the end of a scripted session.
#pragma once

#include <stdexcept>
#include <string>

namespace pc {

// Run-time error numbers the program can raise.
enum ErrorNumber : int {
  kIllegalFunctionCall = 5,
  kOutOfMemory = 7,
  kBadFileNameOrNumber = 52,
  kFileNotFound = 53,
  kBadFileMode = 54,
  kDeviceIoError = 57,
  kInputPastEnd = 62,
  kBadFileName = 64,
  kDeviceUnavailable = 68,
  kPermissionDenied = 70,
  kDiskNotReady = 71,
  kDiskMediaError = 72,
  kPathFileAccessError = 75,
  kPathNotFound = 76,
};

class RuntimeError : public std::runtime_error {
 public:
  explicit RuntimeError(int number, const std::string& what = {})
      : std::runtime_error(what.empty() ? "run-time error " + std::to_string(number) : what),
        number_(number) {}
  int number() const { return number_; }

 private:
  int number_;
};

// Thrown to end the program with an exit status (the quit screen, a closed window).
struct ProgramEnd {
  int status = 0;
};

// Thrown when a scripted session has used its keys and the program waits for more, or when it
// has run out of program time.
struct SessionEnd {
  bool timedOut = false;
};

}  // namespace pc
