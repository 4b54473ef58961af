/*
 * Runs the kit's map acoustics against one small town: which surface a footstep sounds of, how
 * much a place echoes, how far walls muffle a sound, where the listener stands and which sounds
 * get a place in the world. The first three tests question the map directly, while the last two
 * call Begin first, because they need a running player. The final test plays clips through a
 * SoundPackage with a silent output and reads the outcome from its list of playing tracks.
 */
#include <gtest/gtest.h>

#include "kits/fps/KitSound.h"
#include "kits/fps/KitTestWorld.h"
#include "kits/fps/SoundOfMap.h"
#include "services/sound/AudioSource.h"
#include "services/sound/SilentOutput.h"
#include "services/sound/SoundPackage.h"
#include "services/sound/WavFixture.h"

namespace {

using rl::Vec3;

// A street two cells wide between tall walls, a roofed hut, steel in the
// north-east, open ground in the south.
std::vector<std::string> Town() {
  // Each character is one cell, with x as the column and z as the row counted from the top. The
  // point {10.5, 2.5} is therefore column 10 of row 2, the open cell between two M's, and {5.5,
  // 9.5} lies on the open ground.
  return {
      "################",  //
      "#..TT....MMM...#",  //
      "#..TT....M.M...#",  //
      "#..............#",  //
      "#TTTTTT..TTTTTT#",  //
      "#TTTTTT..TTTTTT#",  //
      "#TTTTTT..TTTTTT#",  //
      "#..............#",  //
      "#..............#",  //
      "#..............#",  //
      "#....X.........#",  //
      "################",  //
  };
}

struct TownWorld : kittest::World {
  TownWorld() : World(Town()) {
    map->legend.push_back({"X", "textures/crate", 0.8f, "wood"});
    map->legend.push_back({"T", "textures/wall_brick", 3.0f, "stone"});
    map->legend.push_back({"M", "textures/wall_metal", 2.6f, "metal"});
    // The roof grid has the map's own size, 12 rows of 16, with blanks for open sky. Only columns
    // 1 and 2 of rows 1 and 2 are covered, which makes the hut. Rebuild follows once legend and
    // roofs are both filled in.
    map->roofs = std::vector<std::string>(12, std::string(16, ' '));
    map->roofs[1].replace(1, 2, "xx");
    map->roofs[2].replace(1, 2, "xx");
    map->Rebuild();
  }
};

TEST(SoundOfMapTest, FootstepsSoundOfTheFloorUnderThem) {
  TownWorld world;
  rl::fps::GridMap& map = *world.map;
  struct Case {
    const char* what;
    Vec3 at;
    rl::Color32 floor;
    const char* weather;
    const char* surface;
  };
  const rl::Color32 grey{90, 95, 102, 255};
  const rl::Color32 sandy{200, 168, 120, 255};
  const rl::Color32 white{228, 233, 239, 255};
  // The rows also fix which rule wins: snowfall beats a grey floor, and a roof beats both a white
  // floor and snowfall. The steel row stands on an open cell, so its answer comes from the M cells
  // around it.
  const Case cases[] = {
      {"open grey ground is a quay", {5.5f, 0, 9.5f}, grey, "", "quay"},
      {"a sandy floor", {5.5f, 0, 9.5f}, sandy, "", "sand"},
      {"a white floor", {5.5f, 0, 9.5f}, white, "", "snow"},
      {"snowfall on any floor", {5.5f, 0, 9.5f}, grey, "snow", "snow"},
      {"under a roof, boards", {1.5f, 0, 1.5f}, white, "snow", "wood"},
      {"in among steel", {10.5f, 0, 2.5f}, grey, "", "metal"},
  };
  for (const Case& c : cases) {
    // Colour and weather are both set on every pass, so no case inherits them from the one before.
    map.floorColor = c.floor;
    map.weather = c.weather;
    EXPECT_EQ(rl::fps::FootstepSurface(map, c.at), c.surface) << c.what;
  }
}

TEST(SoundOfMapTest, RoofsAndNarrowStreetsEchoAndTheOpenDoesNot) {
  TownWorld world;
  const rl::fps::GridMap& map = *world.map;
  const float hut = rl::fps::SpaceAt(map, {1.5f, 0, 2.5f});
  // x 8.0 is the middle of the street, whose open cells are columns 7 and 8 between walls 3.0
  // high. It has no roof, so it must echo less than the hut.
  const float street = rl::fps::SpaceAt(map, {8.0f, 0, 5.5f});
  const float open = rl::fps::SpaceAt(map, {7.5f, 0, 8.5f});
  EXPECT_EQ(hut, 1.0f);
  EXPECT_GT(street, 0.3f);
  EXPECT_LT(street, hut);
  EXPECT_EQ(open, 0.0f);
}

TEST(SoundOfMapTest, WallsBetweenMuffleWhatTheSoldiersCannotSee) {
  TownWorld world;
  const rl::fps::GridMap& map = *world.map;
  // This line runs along x 3.5 through the wall rows 4 to 6, and full occlusion is exactly 1.
  EXPECT_EQ(rl::fps::OcclusionBetween(map, {3.5f, 0, 9.5f}, {3.5f, 0, 2.5f}), 1.0f) << "through the block";
  EXPECT_EQ(rl::fps::OcclusionBetween(map, {3.5f, 0, 9.5f}, {12.5f, 0, 8.5f}), 0.0f) << "across the square";
  // The crate fills column 5 of row 10, right on this line, but is only 0.8 high, so the result
  // must lie strictly between open and blocked.
  const float crate = rl::fps::OcclusionBetween(map, {3.5f, 0, 10.5f}, {8.5f, 0, 10.5f});
  EXPECT_GT(crate, 0.0f) << "behind a crate";
  EXPECT_LT(crate, 1.0f) << "but sound goes over it";
}

TEST(SoundOfMapTest, TheEarsAreThePlayersCameraAndTurnWithIt) {
  TownWorld world;
  world.Begin();
  // It is handed no world, so it has to find the player's camera by itself.
  const rl::fps::SoundOfMap acoustics;
  world.look->SetYawPitch(90.0f, 0.0f);
  const std::optional<rl::Listener> ears = acoustics.ListenerNow();
  ASSERT_TRUE(ears.has_value());
  EXPECT_NEAR(ears->yawDegrees, 90.0f, 1e-3f);
  EXPECT_NEAR(ears->position.x, world.player->Position().x, 1e-3f);
  EXPECT_NEAR(ears->position.z, world.player->Position().z, 1e-3f);
}

TEST(SoundOfMapTest, ASoldiersSoundsArePlacedAndThePlayersOwnAreNot) {
  TownWorld world;
  world.Begin();
  rl::testing::ClipDir clips;
  for (const char* name : {"audio/shot_enemy", "audio/shot_rifle", "audio/step_quay1", "audio/step_quay2",
                           "audio/step_quay3", "audio/soldier_hit"}) {
    // Half a second outlasts the 0.1 second wait further down, so both grunts can be counted
    // together.
    clips.Add(name, 0.5f);
  }
  rl::SoundPackage package(std::make_unique<rl::SilentOutput>());
  package.clips().SetAssetDir(clips.Path());
  rl::GameObject* soldier = world.AddSoldier("Soldier", 10.5f, 9.5f, false);
  soldier->AddComponent<rl::AudioSource>();
  world.weapons->gameObject()->AddComponent<rl::AudioSource>();

  rl::fps::PlayKitSound(soldier, "audio/shot_enemy");
  rl::fps::PlayKitSound(world.weapons->gameObject(), "audio/shot_rifle");
  // Shuffling back and forth is no walk; a stride from the first step is one.
  for (int i = 0; i < 10; ++i) rl::fps::KitFootstep(soldier, {10.5f, 0, 9.5f}, {10.5f, 0, i % 2 == 0 ? 9.4f : 9.6f});
  // The ten shuffles end within 0.1 of z 9.5, while this call ends at 8.7, which is 0.8 away. All
  // eleven calls together may add just one track.
  rl::fps::KitFootstep(soldier, {10.5f, 0, 9.2f}, {10.5f, 0, 8.7f});
  const std::vector<const rl::Track*> playing = package.PlayingTracks(rl::AudioCategory::Sound);
  // Two shots and one step, in the order they were played. The assertion stops the test before the
  // indexing below could run past the end.
  ASSERT_EQ(playing.size(), 3u);
  ASSERT_TRUE(playing[0]->place().has_value());
  EXPECT_EQ(playing[0]->place()->position.x, 10.5f);
  // The town is 16 by 12, about 20 from corner to corner, so a range of 60 covers it all.
  EXPECT_GE(playing[0]->place()->range, 60.0f) << "gunfire carries across a level";
  EXPECT_FALSE(playing[1]->place().has_value()) << "the player's own gun is heard from the centre";
  EXPECT_TRUE(playing[2]->clipName().starts_with("audio/step_quay")) << playing[2]->clipName();
  EXPECT_LT(playing[2]->place()->range, 30.0f) << "steps are heard close by only";

  // Eight pellets into one soldier are one grunt; the next shot is another.
  for (int i = 0; i < 8; ++i) rl::fps::PlayKitSound(soldier, "audio/soldier_hit");
  world.Seconds(0.1f);
  rl::fps::PlayKitSound(soldier, "audio/soldier_hit");
  int grunts = 0;
  // The earlier shots and the step may still be listed, so grunts are counted by clip name and not
  // by the length of the list.
  for (const rl::Track* t : package.PlayingTracks(rl::AudioCategory::Sound))
    grunts += t->clipName() == "audio/soldier_hit";
  EXPECT_EQ(grunts, 2);
}

}  // namespace
