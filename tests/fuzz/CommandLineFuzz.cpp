// The command line: the input's NUL-separated parts are the arguments; the whole input is also
// read as a --clock value.
#include <exception>
#include <string>
#include <vector>

#include "frame/CommandLine.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> args;
  std::size_t from = 0;
  for (std::size_t at; (at = text.find('\0', from)) != std::string::npos; from = at + 1) {
    args.push_back(text.substr(from, at - from));
  }
  args.push_back(text.substr(from));
  try {
    petalys::parseCommandLine(args);
  } catch (const std::exception&) {
  }
  try {
    petalys::parseClock(text);
  } catch (const std::exception&) {
  }
  return 0;
}
