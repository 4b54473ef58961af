#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/Image.h"
#include "kits/fps/DamageArcs.h"
#include "kits/fps/KitTestWorld.h"
#include "kits/fps/MiniMap.h"

namespace {

using rl::fps::DamageArcs;
using rl::fps::MiniMap;

template <class T>
T* AddHud(kittest::World& world, const char* name) {
  auto object = std::make_unique<rl::GameObject>(name);
  object->rect.size = {190.0f, 190.0f};
  T* component = object->AddComponent<T>();
  world.Add(std::move(object));
  return component;
}

// Ahead is 0, the right positive, behind 180, whichever way the player looks.
TEST(HudFeedbackTest, TheArcPointsAtTheShooterFromTheWayThePlayerLooks) {
  const struct {
    float yaw;
    rl::Vec3 from;
    float bearing;
  } cases[] = {
      {0.0f, {0.0f, 0.0f, 5.0f}, 0.0f},     {0.0f, {5.0f, 0.0f, 0.0f}, 90.0f},     {0.0f, {-5.0f, 0.0f, 0.0f}, -90.0f},
      {0.0f, {0.0f, 0.0f, -5.0f}, 180.0f},  {90.0f, {5.0f, 0.0f, 0.0f}, 0.0f},     {90.0f, {0.0f, 0.0f, 5.0f}, -90.0f},
      {350.0f, {1.0f, 0.0f, 5.67f}, 20.0f}, {-170.0f, {0.0f, 0.0f, 5.0f}, 170.0f},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(DamageArcs::BearingTo({0.0f, 0.0f, 0.0f}, c.yaw, c.from), c.bearing, 0.1f)
        << "yaw " << c.yaw << " from " << c.from.x << "," << c.from.z;
  }
}

// Each hit puts an arc up, turned toward where it came from; it fades and goes.
TEST(HudFeedbackTest, HitsShowArcsThatFadeAway) {
  kittest::World world;
  world.Arm({7});
  DamageArcs* arcs = AddHud<DamageArcs>(world, "Arcs");
  world.Begin();
  world.look->SetYawPitch(0.0f, 0.0f);
  const rl::Vec3 me = world.player->Position();
  world.player->TakeDamage(5.0f, {me.x + 4.0f, 0.0f, me.z});  // on his right
  world.Step();
  EXPECT_EQ(arcs->shown(), 1);
  const rl::GameObject* first = arcs->gameObject()->FindChild("Arc 0");
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->activeSelf());
  // The fill runs clockwise from the top; turned back by half of it, it centres on the bearing.
  EXPECT_NEAR(first->transform.localEulerAngles().z, arcs->arc * 180.0f - 90.0f, 0.5f);
  world.player->TakeDamage(5.0f, {me.x, 0.0f, me.z - 4.0f});  // behind
  world.Step();
  EXPECT_EQ(arcs->shown(), 2);
  const float early = first->GetComponent<rl::Image>()->color.a;
  world.Seconds(1.0f);
  EXPECT_LT(first->GetComponent<rl::Image>()->color.a, early) << "fading";
  world.Seconds(1.0f);
  EXPECT_EQ(arcs->shown(), 0);
  EXPECT_FALSE(first->activeSelf());
}

// Low health: the vignette closes in and the heart beats, faster the lower it gets.
TEST(HudFeedbackTest, LowHealthBeatsFasterTheLowerItGets) {
  kittest::World world;
  world.Arm({7});
  auto vignette = std::make_unique<rl::GameObject>("LowHealth");
  vignette->AddComponent<rl::Image>();
  world.player->lowHealth = vignette.get();
  world.Add(std::move(vignette));
  world.Begin();
  const auto beatsIn = [&world](float seconds) {
    int beats = 0;
    float last = 0.0f;
    for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
      world.Step();
      if (world.player->heartbeatPulse() > last + 0.5f) ++beats;
      last = world.player->heartbeatPulse();
    }
    return beats;
  };
  EXPECT_EQ(beatsIn(3.0f), 0) << "healthy";
  EXPECT_FALSE(world.player->lowHealth->activeSelf());
  world.player->SetHitPoints(30.0f);
  const int low = beatsIn(6.0f);
  EXPECT_TRUE(world.player->lowHealth->activeSelf());
  world.player->SetHitPoints(5.0f);
  const int lower = beatsIn(6.0f);
  EXPECT_GE(low, 4);
  EXPECT_GT(lower, low);
  EXPECT_GT(world.player->lowHealthLevel(), 0.9f);
  world.player->Heal(90.0f);
  world.Step();
  EXPECT_FALSE(world.player->lowHealth->activeSelf());
}

// The map shows the walls round the player and the enemies he sees or hears,
// not one hidden behind a wall; with one left, a marker after a while.
TEST(HudFeedbackTest, TheMiniMapShowsWallsAndTheEnemiesThePlayerKnowsOf) {
  kittest::World world;
  world.Arm({7});
  MiniMap* map = AddHud<MiniMap>(world, "MiniMap");
  map->lastEnemyAfter = 2.0f;
  world.Begin();
  world.look->SetYawPitch(90.0f, 0.0f);  // along +x, toward the inner wall at x 6
  rl::GameObject* seen = world.AddSoldier("Seen", 4.5f, 2.5f, false);
  rl::GameObject* hidden = world.AddSoldier("Hidden", 8.5f, 4.5f, false);  // behind the inner wall
  world.Step(2);
  EXPECT_GT(map->wallsShown(), 4);
  EXPECT_TRUE(map->Shows(*seen->GetComponent<rl::fps::Billboard>()));
  EXPECT_FALSE(map->Shows(*hidden->GetComponent<rl::fps::Billboard>()));
  EXPECT_EQ(map->enemiesShown(), 1);

  // Heard firing, he is on the map for a few seconds.
  hidden->GetComponent<rl::fps::Billboard>()->SetPose(rl::fps::Pose::Fire, 0.1f);
  world.Seconds(0.1f);  // the dots follow twenty times a second
  EXPECT_EQ(map->enemiesShown(), 2);
  world.Seconds(map->heardSeconds + 0.5f);
  EXPECT_EQ(map->enemiesShown(), 1);

  rl::fps::Damage lethal;
  lethal.amount = 500.0f;
  seen->GetComponent<rl::fps::Target>()->TakeDamage(lethal);
  world.Seconds(1.0f);
  EXPECT_FALSE(map->markerShown()) << "not at once";
  world.Seconds(1.5f);
  EXPECT_TRUE(map->markerShown()) << "the last one, wherever he is";
  rl::Vec3 marked;
  ASSERT_TRUE(map->MarkedEnemy(marked));
  EXPECT_FLOAT_EQ(marked.x, hidden->WorldPosition().x);
  EXPECT_FLOAT_EQ(marked.z, hidden->WorldPosition().z);

  // The stored size scales the map.
  map->size = 2.0f;
  world.Step();
  EXPECT_FLOAT_EQ(map->gameObject()->rect.size.x, 2.0f * map->pixels);
}

}  // namespace
