// Drawing strings with variables: the first line is drawn with the other lines (name=number)
// as its variables, from a current point and in a viewport that the first bytes choose.
#include <charconv>
#include <limits>

#include "pc/Machine.h"
#include "pc/RuntimeError.h"
#include "backends/headless/HeadlessBackend.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::Lines in = fuzz::splitLines(data, size);
  pc::TurtleVariables variables;
  for (const auto& [name, value] : in.assignments) {
    long long n = 0;
    std::from_chars(value.data(), value.data() + value.size(), n);
    if (n > std::numeric_limits<int>::max()) n = std::numeric_limits<int>::max();
    if (n < std::numeric_limits<int>::min()) n = std::numeric_limits<int>::min();
    variables[name] = static_cast<int>(n);
  }
  pc::HeadlessBackend backend;
  pc::Machine machine(backend, {2026, 3, 14, 9 * 3600.0});
  machine.screenGraphics();
  try {
    if (size >= 2 && data[0] == 'V') machine.view(data[1] % 200, data[1] % 100, 639 - data[1] % 300, 199 - data[1] % 50);
    machine.draw(in.first, variables);
    // Again from where the first left the point, the turn and the scale.
    machine.draw(in.first, variables);
  } catch (const pc::RuntimeError&) {
  }
  return 0;
}
