#include "services/sound/Spatializer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace rl {
namespace {

float Db(float ratio) {
  return 20.0f * std::log10(ratio);
}

TEST(SpatializerTest, LoudnessFallsWithInverseDistanceAndEndsAtTheRange) {
  struct Case {
    float distance, nearDistance, range, gain;
  };
  const Case cases[] = {
      {0.0f, 2.0f, 50.0f, 1.0f},                                    // at the source
      {2.0f, 2.0f, 50.0f, 1.0f},                                    // within the near distance
      {4.0f, 2.0f, 50.0f, 0.5f},                                    // twice as far: half
      {20.0f, 2.0f, 50.0f, 0.1f},                                   // ten times as far
      {45.0f, 2.0f, 50.0f, 0.0222f},                                // fading over the last fifth: half of 2/45
      {50.0f, 2.0f, 50.0f, 0.0f},                                   // at the range
      {80.0f, 2.0f, 50.0f, 0.0f},                                   // beyond it
      {-3.0f, 2.0f, 50.0f, 1.0f},                                   // nonsense distances count as none
      {NAN, 2.0f, 50.0f, 1.0f},      {10.0f, 0.0f, 50.0f, 0.005f},  // a near distance of 0 is taken as 5 cm
      {10.0f, 2.0f, 1.0f, 0.0f},                                    // a range inside the near distance ends there
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(spatial::DistanceGain(c.distance, c.nearDistance, c.range), c.gain, 1e-3f)
        << c.distance << " m, near " << c.nearDistance << ", range " << c.range;
  }
}

TEST(SpatializerTest, BearingFollowsTheListenersYaw) {
  struct Case {
    const char* what;
    float yaw;
    Vec3 source;
    float side, behind;
  };
  // Yaw 0 looks along +z with +x on the right; yaw 90 looks along +x.
  const Case cases[] = {
      {"ahead", 0.0f, {0, 0, 5}, 0.0f, 0.0f},
      {"right", 0.0f, {5, 0, 0}, 1.0f, 0.0f},
      {"left", 0.0f, {-5, 0, 0}, -1.0f, 0.0f},
      {"behind", 0.0f, {0, 0, -5}, 0.0f, 1.0f},
      {"turned right, ahead is left", 90.0f, {0, 0, 5}, -1.0f, 0.0f},
      {"turned round, left is right", 180.0f, {-5, 0, 0}, 1.0f, 0.0f},
      {"front right", 0.0f, {5, 0, 5}, 0.7071f, 0.0f},
      {"on the ears", 0.0f, {0, 3, 0}, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    const spatial::Bearing b = spatial::BearingOf(Listener{{0, 0, 0}, c.yaw}, c.source);
    EXPECT_NEAR(b.side, c.side, 1e-3f) << c.what;
    EXPECT_NEAR(b.behind, c.behind, 1e-3f) << c.what;
  }
}

TEST(SpatializerTest, EarGainsKeepTheLoudestEarAtFullAndPowerEven) {
  struct Case {
    float side, left, right;
  };
  const Case cases[] = {{0.0f, 1.0f, 1.0f}, {-1.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 1.0f}, {-0.5f, 1.0f, 0.5412f}};
  for (const Case& c : cases) {
    float left = 0.0f;
    float right = 0.0f;
    spatial::EarGains(c.side, left, right);
    EXPECT_NEAR(left, c.left, 1e-3f) << c.side;
    EXPECT_NEAR(right, c.right, 1e-3f) << c.side;
  }
}

TEST(SpatializerTest, WallsMuffleAndLowerAndRoomsSendToTheEcho) {
  const Listener ears{{0, 0, 0}, 0.0f};
  const SoundPlace place{{-10, 0, 0}, 2.0f, 60.0f};
  const SpatialMix open = spatial::Mix(place, ears, {});
  const SpatialMix walled = spatial::Mix(place, ears, {.occlusion = 1.0f});
  const SpatialMix room = spatial::Mix(place, ears, {.space = 1.0f});

  EXPECT_TRUE(open.positional);
  EXPECT_GT(Db(open.left / open.right), 12.0f) << "a sound aside is much louder in its ear";
  EXPECT_NEAR(open.left, 0.2f, 1e-3f) << "2 m near distance, 10 m away";
  EXPECT_EQ(open.muffle, 0.0f);
  EXPECT_EQ(open.reverbSend, 0.0f) << "no echo in the open";
  EXPECT_NEAR(Db(open.left / walled.left), -Db(spatial::kOccludedGain), 1e-3f);
  EXPECT_EQ(walled.muffle, 1.0f);
  EXPECT_GT(room.reverbSend, 0.0f);
  EXPECT_EQ(room.left, open.left) << "the echo is added, the dry sound stays";

  // Right under the listener a sound has no side, only the nearer ear's loudness.
  const SpatialMix feet = spatial::Mix({{0.1f, 0, 0}, 2.0f, 60.0f}, ears, {});
  EXPECT_NEAR(feet.left, feet.right, 0.05f);
  // Straight behind is a touch quieter and duller than straight ahead.
  const SpatialMix ahead = spatial::Mix({{0, 0, 10}, 2.0f, 60.0f}, ears, {});
  const SpatialMix behind = spatial::Mix({{0, 0, -10}, 2.0f, 60.0f}, ears, {});
  EXPECT_LT(behind.left, ahead.left);
  EXPECT_GT(behind.muffle, ahead.muffle);
}

}  // namespace
}  // namespace rl
