// The key script: the input is parsed as a script and typed out, each key when the keyboard
// is found empty, the clock moving on between tries.
#include <exception>

#include "backends/headless/KeyScript.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    pc::KeyScript script = pc::KeyScript::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    double now = 0;
    for (int tries = 0; tries < 100000 && !script.finished(); ++tries) {
      script.keyboardEmpty(now);
      now = now * 1.5 + 0.25;  // long waits end too
    }
  } catch (const std::exception&) {
  }
  return 0;
}
