// The sound device opened for a sound, closed after a second of silence, and the queue pruned
// where there is no device.
#include "host/AudioPump.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

class FakeDevice final : public pc::AudioOutput {
 public:
  void attach(pc::SoundQueue&) override { log += "attach "; }
  void detach() override {
    log += "detach ";
    open_ = false;
  }
  bool available() override { return works; }
  bool isOpen() override { return open_; }
  void open() override {
    log += "open ";
    open_ = true;
  }
  void close() override {
    log += "close ";
    open_ = false;
  }
  bool works = true;
  std::string log;

 private:
  bool open_ = false;
};

TEST(AudioPump, OpensForASoundAndClosesAfterASecondOfSilence) {
  constexpr double kNone = std::numeric_limits<double>::infinity();
  FakeDevice device;
  pc::SoundQueue sound;
  pc::AudioPump pump(device);
  pump.attach(sound, 9.0);
  pump.service(9.0);  // nothing to hear: the device stays closed
  EXPECT_EQ(device.log, "attach ");
  EXPECT_EQ(pump.nextTime(), kNone);
  device.log.clear();

  // A key click of 0.1 s at 10 s; the pump serviced at these times: what the device was told,
  // and when the pump wants to run again.
  sound.addTone(10.0, 1000, 0.1);
  struct Step {
    double at;
    const char* told;
    double next;
  };
  const Step steps[] = {
      {10.0, "open ", 11.1},    // the click begins
      {10.05, "", 11.1},        // it sounds
      {10.5, "", 11.1},         // quiet since 10.1
      {11.09, "", 11.1},        //
      {11.1, "close ", kNone},  // a second of silence
      {12.0, "", kNone},        // and it stays closed
  };
  for (const Step& s : steps) {
    pump.service(s.at);
    EXPECT_EQ(device.log, s.told) << s.at;
    device.log.clear();
    EXPECT_DOUBLE_EQ(pump.nextTime(), s.next) << s.at;
  }
  sound.addTone(13.0, 1000, 0.1);  // the next sound opens it again
  pump.service(13.0);
  EXPECT_EQ(device.log, "open ");
  pump.detach();
  EXPECT_EQ(device.log, "open detach ");
}

TEST(AudioPump, WithoutADeviceTheQueueDropsWhatIsOverOnceASecond) {
  FakeDevice device;
  device.works = false;
  pc::SoundQueue sound;
  pc::AudioPump pump(device);
  pump.attach(sound, 0.0);
  sound.addTone(0.0, 440, 0.1);
  // Where the queue stands after each service: moved on only by a prune, once a second.
  struct Step {
    double at;
    double renderPosition;
  };
  const Step steps[] = {{0.5, 0.0}, {0.99, 0.0}, {1.0, 1.0}, {1.5, 1.0}, {2.2, 2.2}};
  for (const Step& s : steps) {
    pump.service(s.at);
    EXPECT_NEAR(sound.renderPosition(), s.renderPosition, 0.002) << s.at;
    EXPECT_TRUE(std::isinf(pump.nextTime())) << s.at;
  }
  EXPECT_EQ(device.log, "attach ");  // never opened
}

}  // namespace
