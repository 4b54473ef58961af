/*
 * Checks that a placed sound gets its stereo placement when it starts and is updated as the world
 * changes, while other tracks stay unplaced. A fake world supplies the listener and the acoustics.
 * The tests change it, run a frame, and read what the package passed to the rig's output, so the
 * frame has to come between the change and the check.
 */
#include <gtest/gtest.h>

#include "SoundTestRig.h"
#include "services/sound/SoundSystem.h"

namespace rl {
namespace {

using testing::FakeWorld;
using testing::SoundTestRig;

struct PlacedRig : SoundTestRig {
  PlacedRig() {
    // Two seconds outlast the short runs in these tests, so no track ends before it is checked.
    clipDir.Add("audio/shot", 2.0f);
    clipDir.Add("audio/music", 2.0f);
    package.SetWorld(&world);
  }
  int Shot(Vec3 at) {
    return package.PlaySound(AudioClipRef{"audio/shot"}, TrackOptions{.place = SoundPlace{at, 2.0f, 60.0f}});
  }
  FakeWorld world;
};

TEST(PositionalTrackTest, StartsPlacedAndFollowsTheEarsEveryFrame) {
  PlacedRig rig;
  const int id = rig.Shot({-10, 0, 0});
  const Track* track = rig.package.FindTrack(id);
  ASSERT_NE(track, nullptr);
  EXPECT_TRUE(track->spatial().positional);
  // Read before any frame has run, so the placement must be worked out within PlaySound itself.
  EXPECT_GT(track->spatial().left, track->spatial().right) << "placed before the first buffer is mixed";

  rig.world.listener->yawDegrees = 180.0f;
  rig.RunFor(SoundTestRig::kFrame);
  // Checked first, so that a placement that was never passed on fails here and not as a puzzling
  // comparison of values.
  ASSERT_EQ(rig.output->spatial.count(id), 1u);
  EXPECT_LT(rig.output->spatial[id].left, rig.output->spatial[id].right) << "turned round, the ears swap";

  rig.world.acoustics.occlusion = 1.0f;
  rig.RunFor(SoundTestRig::kFrame);
  EXPECT_EQ(rig.output->spatial[id].muffle, 1.0f) << "a wall put up between is heard at once";
}

TEST(PositionalTrackTest, MusicAndUnplacedSoundsStayPlainStereo) {
  PlacedRig rig;
  const int music = rig.package.PlayMusic(AudioClipRef{"audio/music"}, TrackOptions{}, 0.0f);
  const int own = rig.package.PlaySound(AudioClipRef{"audio/shot"}, TrackOptions{});
  // Lets several frames pass, giving a wrongly assigned placement time to reach the output.
  rig.RunFor(0.1f);
  for (const int id : {music, own}) {
    EXPECT_FALSE(rig.package.FindTrack(id)->spatial().positional);
    EXPECT_EQ(rig.output->spatial.count(id), 0u);
  }
}

TEST(PositionalTrackTest, WithoutEarsOrWorldPlacedSoundsPlayUnplaced) {
  PlacedRig rig;
  rig.world.listener.reset();  // a menu: no player
  EXPECT_FALSE(rig.package.FindTrack(rig.Shot({-10, 0, 0}))->spatial().positional);

  // Clears both the world set on SoundSystem and the one set on the package, so neither can supply
  // ears.
  SoundSystem::SetWorld(nullptr);
  rig.package.SetWorld(nullptr);
  EXPECT_FALSE(rig.package.FindTrack(rig.Shot({-10, 0, 0}))->spatial().positional);
}

TEST(PositionalTrackTest, VolumesStillRuleAPlacedTrack) {
  PlacedRig rig;
  const int id = rig.Shot({0, 0, 5});
  rig.package.SetCategoryVolume(AudioCategory::Sound, 0.0f);
  rig.RunFor(SoundTestRig::kFrame);
  // Being placed must not get round a category volume of zero.
  EXPECT_EQ(rig.output->levels[id], 0.0f);
  rig.package.SetCategoryVolume(AudioCategory::Sound, 1.0f);
  rig.package.SetCategoryLevel(AudioCategory::Sound, 0.5f);
  rig.RunFor(SoundTestRig::kFrame);
  // Category volume and category level are separate factors: 1.0 times 0.5 gives 0.5.
  EXPECT_FLOAT_EQ(rig.output->levels[id], 0.5f);
}

}  // namespace
}  // namespace rl
