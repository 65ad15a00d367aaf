// F5, Ctrl+C and F11 handled above the backends, on the last frame shown, through the services a
// backend offers.
#include "host/HostKeys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/headless/HeadlessBackend.h"
#include "pc/Machine.h"
#include "pc/ScreenReader.h"

namespace {

using pc::HostKey;

class FakeSpeech final : public pc::SpeechSink {
 public:
  explicit FakeSpeech(std::string& log) : log_(log) {}
  void speak(const std::string& text) override {
    log_ += "say " + text + "; ";
    talking = true;
  }
  void stop() override {
    log_ += "stop; ";
    talking = false;
  }
  bool speaking() const override { return talking; }
  bool talking = false;

 private:
  std::string& log_;
};

class FakeServices final : public pc::HostServices {
 public:
  pc::SpeechSink* openSpeech() override {
    log += "open speech; ";
    return hasSpeech ? &speech : nullptr;
  }
  void copyText(const std::string& utf8) override {
    log += "copy " + utf8.substr(0, utf8.find('\n')) + "; ";  // its first line
  }
  void toggleFullscreen() override { log += "full screen; "; }
  std::string log;
  bool hasSpeech = true;
  FakeSpeech speech{log};
};

// What F5 reads: the first line of the screen, as the test's spoken text.
std::string firstLine(const pc::ScreenCells& cells) {
  std::string out;
  for (const pc::ScreenCell& c : cells[0]) {
    if (c.character != U' ') out += static_cast<char>(c.character);
  }
  return out;
}

// A frame with `text` at the top left.
pc::VideoFrame screenWith(const std::string& text) {
  pc::HeadlessBackend backend;
  pc::Machine machine(backend, {});
  machine.screenGraphics();
  machine.printAt(1, 1, text);
  return machine.renderFrame();
}

TEST(HostKeys, WorkOnTheLastFrameShownThroughTheBackendsServices) {
  // Each step: a frame shown, a host key pressed, or a key for the lesson; then what the
  // services were asked since the step before.
  struct Step {
    const char* what;  // "show TEXT", "F5", "Ctrl+C", "F11" or "key"
    const char* asked;
  };
  struct Case {
    const char* name;
    bool hasSpeech;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"F5 reads the screen, F5 again stops",
       true,
       {{"show MENU", ""},
        {"F5", "open speech; say MENU; "},
        {"F5", "stop; "},
        {"F5", "say MENU; "}}},
      {"a key the lesson acts on stops the reading, one it ignores does not",
       true,
       {{"show MENU", ""},
        {"F5", "open speech; say MENU; "},
        {"key", ""},
        {"show MENU", ""},
        {"key", ""},
        {"show AIDE", "stop; "},
        {"F5", "say AIDE; "}}},
      {"no speech service: asked for once, F5 does nothing after",
       false,
       {{"show MENU", ""}, {"F5", "open speech; "}, {"F5", ""}}},
      {"Ctrl+C copies the text of the frame shown last",
       true,
       {{"show MENU", ""}, {"show AIDE", ""}, {"Ctrl+C", "copy AIDE; "}}},
      {"F11 toggles full screen", true, {{"F11", "full screen; "}, {"F11", "full screen; "}}},
  };
  for (const Case& c : cases) {
    FakeServices services;
    services.hasSpeech = c.hasSpeech;
    pc::HostKeys keys(services, &firstLine);
    for (const Step& s : c.steps) {
      const std::string what = s.what;
      if (what.rfind("show ", 0) == 0) {
        keys.shown(screenWith(what.substr(5)));
      } else if (what == "F5") {
        keys.press(HostKey::ReadAloud);
      } else if (what == "Ctrl+C") {
        keys.press(HostKey::CopyText);
      } else if (what == "F11") {
        keys.press(HostKey::ToggleFullscreen);
      } else {
        keys.keyForLesson();
      }
      EXPECT_EQ(services.log, s.asked) << c.name << ": " << s.what;
      services.log.clear();
    }
  }
}

}  // namespace
