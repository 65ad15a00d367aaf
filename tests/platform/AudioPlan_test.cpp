// How much sound is rendered and queued, and when the render position jumps.
#ifdef PETALYS_HAVE_SDL

#include "platform/AudioPlan.h"

#include <gtest/gtest.h>

namespace {

using pc::AudioQueueLimits;
using pc::planRender;
using pc::RenderPlan;

constexpr int kRate = 48000;

// The position is 8 ms behind and 12 ms are already queued, so no silence is needed and 0.008 *
// 48000 = 384 samples bring the position up to now.
TEST(AudioPlan, SteadyFlowRendersWhatTheProgramsClockHasPassed) {
  const RenderPlan p = planRender(100.0, 100.0 - 0.008, 0.012, kRate);
  EXPECT_FALSE(p.jump);
  EXPECT_EQ(p.silence, 0u);
  EXPECT_EQ(p.samples, 384u);  // 8 ms
}

TEST(AudioPlan, AfterASilenceThePositionCatchesUpWithTheTargetDelay) {
  const AudioQueueLimits limits;
  // A position 40 s behind over an empty queue is not rendered in full: it jumps to now -
  // limits.target, and just that delay is rendered. The count may differ by one sample from
  // rounding.
  const RenderPlan p = planRender(100.0, 60.0, 0.0, kRate);
  EXPECT_TRUE(p.jump);
  EXPECT_DOUBLE_EQ(p.jumpTo, 100.0 - limits.target);
  EXPECT_EQ(p.silence, 0u);
  EXPECT_NEAR(static_cast<double>(p.samples), limits.target * kRate, 1.0);
}

TEST(AudioPlan, ADryQueueIsToppedUpWithSilenceBeforeTheSound) {
  const AudioQueueLimits limits;
  // The 1 ms queued and the 2 ms still to render make 3 ms, so silence fills the rest up to
  // limits.target.
  const RenderPlan p = planRender(100.0, 100.0 - 0.002, 0.001, kRate);
  EXPECT_FALSE(p.jump);
  EXPECT_NEAR(static_cast<double>(p.silence), (limits.target - 0.003) * kRate, 1.0);
  EXPECT_EQ(p.samples, 96u);  // the 2 ms not yet rendered
}

TEST(AudioPlan, APositionAheadOfTheProgramIsPulledBack) {
  const RenderPlan p = planRender(100.0, 100.5, 0.010, kRate);
  EXPECT_TRUE(p.jump);
  EXPECT_LE(p.jumpTo, 100.0);
  EXPECT_GT(p.samples, 0u);
}

TEST(AudioPlan, NoDeviceRateNoSamples) {
  // The 10 s backlog would call for a jump at a normal rate; a rate of 0 has to suppress it along
  // with the samples.
  const RenderPlan p = planRender(100.0, 90.0, 0.0, 0);
  EXPECT_FALSE(p.jump);
  EXPECT_EQ(p.samples + p.silence, 0u);
}

// Whatever the queue and the backlog, the plan never renders past the program's "now" (a sound
// starting now is never cut) and leaves the queue within its bounds.
TEST(AudioPlan, QueueStaysBoundedAndRenderingNeverRunsAhead) {
  const AudioQueueLimits limits;
  for (double queued : {0.0, 0.002, 0.006, 0.012, 0.020, 0.031, 0.05, 0.2}) {
    for (double backlog : {0.0, 0.0005, 0.004, 0.010, 0.025, 0.1, 3.0, -0.2}) {
      const double now = 50.0;
      const double position = now - backlog;
      const RenderPlan p = planRender(now, position, queued, kRate);
      const double from = p.jump ? p.jumpTo : position;
      const double renderedTo = from + static_cast<double>(p.samples) / kRate;
      EXPECT_LE(renderedTo, now + 1e-9) << queued << " " << backlog;
      // What stays unrendered is less than one sample, about 21 microseconds at 48000.
      EXPECT_GT(renderedTo, now - 1.0 / kRate - 1e-9) << queued << " " << backlog;
      const double after = queued + static_cast<double>(p.samples + p.silence) / kRate;
      if (queued <= limits.high) {
        EXPECT_LE(after, limits.high + 1e-9) << queued << " " << backlog;
      } else {
        // Above limits.high nothing may be added, so a backlog has to be dropped by a jump close
        // to now for the check on renderedTo to hold.
        EXPECT_EQ(p.samples + p.silence, 0u) << queued << " " << backlog;
      }
      EXPECT_GE(after, std::min(limits.low, queued) - 1e-9) << queued << " " << backlog;
    }
  }
}

}  // namespace

#endif  // PETALYS_HAVE_SDL
