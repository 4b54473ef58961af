#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "kits/fps/KitTestWorld.h"
#include "kits/squad/Soldier.h"
#include "kits/squad/SoldierAnimation.h"
#include "kits/squad/SoldierPrefab.h"
#include "kits/squad/SquadGrenade.h"

namespace {

// A thrown grenade lands where it was aimed unless a wall is in the way, and
// hurts the player by how near he stands, not through a wall.
TEST(SquadGrenadeTest, ItLandsWhereAimedAndHurtsByNearnessNotThroughWalls) {
  struct Case {
    const char* what;
    rl::Vec3 target;
    rl::Vec3 player;
    float hurtAtLeast;
    float hurtAtMost;
  };
  const rl::Vec3 hand{2.5f, 0.8f, 5.0f};
  const Case cases[] = {
      {"at his feet", {5.0f, 0.0f, 5.0f}, {5.0f, 0.0f, 5.0f}, 26.0f, 30.0f},
      {"half its reach off", {5.0f, 0.0f, 5.0f}, {5.0f, 0.0f, 6.1f}, 12.0f, 18.0f},
      {"out of its reach", {5.0f, 0.0f, 5.0f}, {5.0f, 0.0f, 8.0f}, 0.0f, 0.0f},
      {"behind the inner wall", {5.6f, 0.0f, 5.0f}, {7.3f, 0.0f, 5.0f}, 0.0f, 0.0f},
      {"thrown at the wall", {9.5f, 0.0f, 5.0f}, {9.5f, 0.0f, 5.0f}, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kittest::World world;
    world.Begin();
    rl::squad::ClearSquadGrenades();
    world.rig->SetWorldPosition(c.player);
    world.Step();
    const float before = world.player->hitPoints;
    rl::squad::ThrowSquadGrenade(hand, c.target, 30.0f, 2.2f);
    bool landed = false;
    rl::Vec3 lay;
    for (int i = 0; i < 4 * 60; ++i) {
      world.Step();
      rl::squad::StepSquadGrenades(1.0f / 60.0f);
      const auto& flying = rl::squad::SquadGrenades();
      if (!landed && !flying.empty() && flying.front().landed) {
        landed = true;
        lay = flying.front().position;
      }
    }
    EXPECT_TRUE(landed);
    EXPECT_TRUE(rl::squad::SquadGrenades().empty()) << "it went off";
    EXPECT_EQ(rl::squad::LastSquadBlast().sequence, 1);
    if (std::string(c.what) == "thrown at the wall") {
      EXPECT_LT(lay.x, 6.0f) << "dropped at the wall's near foot";
    } else {
      EXPECT_LT(std::hypot(lay.x - c.target.x, lay.z - c.target.z), 0.35f) << "where aimed";
    }
    const float hurt = before - world.player->hitPoints;
    EXPECT_GE(hurt, c.hurtAtLeast);
    EXPECT_LE(hurt, c.hurtAtMost);
  }
}

// A bold soldier who loses sight of the player he was fighting throws his one
// grenade where the player was, with the throw clip, then searches; a timid
// one carries none.
TEST(SquadGrenadeTest, ABoldSoldierThrowsHisGrenadeWhereThePlayerWentOutOfSight) {
  soldiertest::UseGeneratedAssets();
  struct Case {
    float aggression;
    int thrown;
  };
  for (const Case c : {Case{0.7f, 1}, Case{0.2f, 0}}) {
    SCOPED_TRACE(c.aggression);
    kittest::World world;
    world.Begin();
    rl::squad::ClearSquadGrenades();
    world.player->maximumHitPoints = world.player->hitPoints = 1e9f;
    rl::GameObject* guard = world.Add(soldiertest::LoadSoldier("Guard", 3.5f, 1.5f, 90.0f), world.levelObject);
    auto* brain = guard->GetComponent<rl::squad::Soldier>();
    auto* body = guard->GetComponent<rl::squad::SoldierAnimation>();
    brain->aggression = c.aggression;
    brain->coverUse = 0.0f;
    brain->flanking = 0.0f;
    brain->moveSpeed = 0.0f;                          // keeps his place, so the player stays out of his sight
    world.rig->SetWorldPosition({9.5f, 0.0f, 1.5f});  // along the room's edge, in sight
    world.Step();
    brain->Alert();
    world.Seconds(2.0f);
    ASSERT_EQ(brain->state(), rl::squad::Soldier::State::Engaging);
    ASSERT_TRUE(world.map->LineOfSight(guard->WorldPosition(), world.player->Position()));
    world.rig->SetWorldPosition({8.5f, 0.0f, 4.5f});  // behind the inner wall
    ASSERT_FALSE(world.map->LineOfSight(guard->WorldPosition(), world.player->Position()));
    std::set<std::string> clips;
    int blasts = 0;
    for (int i = 0; i < 6 * 60; ++i) {
      world.Step();
      clips.insert(body->baseClip());
      blasts = rl::squad::LastSquadBlast().sequence;
    }
    EXPECT_EQ(blasts, c.thrown);
    if (c.thrown > 0) {
      const rl::Vec3 at = rl::squad::LastSquadBlast().position;
      EXPECT_LT(std::hypot(at.x - 9.5f, at.z - 1.5f), 0.5f) << "where the player was last seen";
    }
    EXPECT_EQ(clips.count("throw"), static_cast<std::size_t>(c.thrown));
    EXPECT_EQ(brain->grenadesLeft(), 0);
  }
}

}  // namespace
