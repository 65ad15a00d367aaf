#include "backends/headless/KeyScript.h"

#include <gtest/gtest.h>

namespace pc {
namespace {

// Every key the script types, a wait shown as "wait".
std::vector<std::vector<Key>> typed(KeyScript script) {
  std::vector<std::vector<Key>> out;
  double now = 0;
  while (!script.finished()) {
    std::vector<Key> keys = script.keyboardEmpty(now);
    if (keys.empty()) {
      now += 1;  // a wait runs
    } else {
      out.push_back(std::move(keys));
    }
  }
  return out;
}

TEST(KeyScript, NamesInAnyCaseSingleCharactersAsThemselves) {
  using namespace keys;
  const std::vector<std::vector<Key>> expected = {{kUp}, {kDown}, {kLeft}, {kRight}, {kEnter}, {kEsc},
                                                  {kSpace}, {kF1}, {kF2}, {kF3}, {kF10}};
  EXPECT_EQ(typed(KeyScript::parse("Up Down Left Right Enter Esc Space F1 F2 F3 F10")), expected);
  EXPECT_EQ(typed(KeyScript::parse("up DOWN lEfT right\tENTER\nesc space f1 F2 f3 f10")), expected);
  // A single letter keeps its case: "o" and "O" are different keys; a comma joins keys typed
  // at once, and a comma alone is typed as itself.
  EXPECT_EQ(typed(KeyScript::parse("o O , enter,DOWN,x")),
            (std::vector<std::vector<Key>>{{Key::character('o')}, {Key::character('O')},
                                           {Key::character(',')}, {kEnter, kDown, Key::character('x')}}));
  // A wait types nothing.
  EXPECT_EQ(typed(KeyScript::parse("wait:3 Esc")), (std::vector<std::vector<Key>>{{kEsc}}));
}

TEST(KeyScript, BadTokensNameTheValidKeys) {
  for (const char* bad : {"Sideways", "Ups", "F4", "Enter,,Down", "wait:", "wait:-1", "wait:x"}) {
    try {
      KeyScript::parse(std::string("Up ") + bad);
      ADD_FAILURE() << bad << " accepted";
    } catch (const KeyScriptError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find(bad == std::string("Enter,,Down") ? "empty key" : bad), std::string::npos) << message;
    }
  }
  // A text without separators is refused rather than read whole into memory.
  try {
    KeyScript::parse("Up " + std::string(70000, 'x'));
    ADD_FAILURE() << "a 70,000-byte token accepted";
  } catch (const KeyScriptError& e) {
    EXPECT_NE(std::string(e.what()).find("longer than"), std::string::npos) << e.what();
  }
  // A message shows the token's bytes that are no printable text escaped: the terminal gets the
  // whole message, and no control sequence of a file's.
  const std::pair<std::string, const char*> escaped[] = {
      {std::string("x\0y", 3), "unknown key 'x\\x00y'"},
      {"\xff\xfe", "unknown key '\\xff\\xfe'"},
      {"\x1b[31mred", "unknown key '\\x1b[31mred'"},
      {"\xc3\xa9t\xc3", "unknown key '\xc3\xa9t\\xc3'"},  // é kept, a cut sequence escaped
      {"wait:\x07", "bad wait 'wait:\\x07'"},
  };
  for (const auto& [token, says] : escaped) {
    try {
      KeyScript::parse("Up " + token);
      ADD_FAILURE() << says << ": accepted";
    } catch (const KeyScriptError& e) {
      EXPECT_NE(std::string(e.what()).find(says), std::string::npos) << e.what();
    }
  }
  try {
    KeyScript::parse("Sideways");
    ADD_FAILURE();
  } catch (const KeyScriptError& e) {
    EXPECT_NE(std::string(e.what()).find("Up Down Left Right Enter Esc Space F1 F2 F3 F10"), std::string::npos);
  }
}

}  // namespace
}  // namespace pc
