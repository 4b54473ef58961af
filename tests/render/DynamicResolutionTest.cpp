/*
 * Feeds made-up frame lengths to DynamicResolution and checks how its step answers. A higher step
 * means less to draw: multisampling goes first, then the scale and the shadow map shrink. The
 * tests open no window and never wait, so time is whatever they pass to FrameTook, and the result
 * hangs on the length and order of those frames.
 */
#include <gtest/gtest.h>

#include "render/DynamicResolution.h"

namespace {

using rl::gfx::DynamicResolution;

DynamicResolution Enabled() {
  DynamicResolution d;
  d.enabled = true;
  return d;
}

// Passes equal frames until forSeconds of pretend time is used up, so longer frames mean fewer
// calls: 0.8 s frames over 20 s make about 25.
void Feed(DynamicResolution& d, float seconds, float forSeconds) {
  for (float t = 0.0f; t < forSeconds; t += seconds) d.FrameTook(seconds);
}

TEST(DynamicResolutionTest, LongFramesDropMultisamplingFirstThenPixelsAndTheShadowMap) {
  DynamicResolution d = Enabled();
  EXPECT_TRUE(d.multisample());
  EXPECT_FLOAT_EQ(d.scale(), 1.0f);
  // Just over the budget: one step at a time, multisampling first with the picture kept whole.
  for (int i = 0; i < 20 && d.step() == 0; ++i) d.FrameTook(DynamicResolution::kBudget * 1.2f);
  // The loop stops at the first change or after 20 frames, so this catches a jump of two steps as
  // well as no step.
  ASSERT_EQ(d.step(), 1);
  EXPECT_FALSE(d.multisample());
  EXPECT_FLOAT_EQ(d.scale(), 1.0f);
  EXPECT_EQ(d.shadowSize(2048), 2048);
  Feed(d, DynamicResolution::kBudget * 1.2f, 30.0f);
  EXPECT_EQ(d.step(), DynamicResolution::kSteps - 1);  // never past the last step
  EXPECT_LT(d.scale(), 0.5f);
  EXPECT_LT(d.shadowSize(2048), 2048);
  EXPECT_TRUE(d.lowered());
}

TEST(DynamicResolutionTest, FarOverTheBudgetItStepsFasterAndShortFramesEarnTheStepsBack) {
  DynamicResolution slow = Enabled();
  DynamicResolution slower = Enabled();
  Feed(slow, DynamicResolution::kBudget * 1.2f, 1.0f);
  Feed(slower, DynamicResolution::kBudget * 3.0f, 1.0f);
  // Both had one pretend second, so the slower one saw about 2.5 times fewer frames and must still
  // have stepped further.
  EXPECT_GT(slower.step(), slow.step());

  // Well inside the budget for a while: back to the full picture, a step at a time.
  Feed(slower, DynamicResolution::kBudget * 0.4f, 2.0f);
  EXPECT_GT(slower.step(), 0) << "not at once: a short calm may be a quiet corner";
  Feed(slower, DynamicResolution::kBudget * 0.4f, 60.0f);
  EXPECT_EQ(slower.step(), 0);
  EXPECT_TRUE(slower.multisample());
}

TEST(DynamicResolutionTest, StallsAndOffRunsChangeNothing) {
  struct Case {
    const char* what;
    bool enabled;
    float seconds;  // every frame's
  };
  const Case cases[] = {{"a load or a pause between frames", true, 0.8f},
                        {"frames inside the budget", true, DynamicResolution::kBudget * 0.9f},
                        {"off (off-screen pictures stay exact)", false, DynamicResolution::kBudget * 4.0f}};
  for (const Case& c : cases) {
    DynamicResolution d;
    d.enabled = c.enabled;
    Feed(d, c.seconds, 20.0f);
    EXPECT_EQ(d.step(), 0) << c.what;
    EXPECT_FLOAT_EQ(d.scale(), 1.0f) << c.what;
    EXPECT_TRUE(d.multisample()) << c.what;
  }
  DynamicResolution forced = Enabled();
  forced.Force(3);
  EXPECT_EQ(forced.step(), 3);
  forced.Reset();
  EXPECT_EQ(forced.step(), 0);
}

}  // namespace
