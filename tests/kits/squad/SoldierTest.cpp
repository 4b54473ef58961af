#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Random.h"
#include "kits/fps/KitTestWorld.h"
#include "kits/squad/SquadDifficulty.h"

namespace {

using State = rl::squad::Soldier::State;

TEST(SoldierTest, NoticesThePlayerOnlyInSightAndReactsAfterADelay) {
  kittest::World world;
  world.Begin();
  // Facing the player (yaw 180 looks toward -z) with a clear line.
  auto* seeing = world.AddSoldier("Seeing", 2.5f, 8.5f)->GetComponent<rl::squad::Soldier>();
  seeing->callOutRange = 0.0f;  // here only its own eyes count; the call is tested below
  // Behind the inner wall.
  auto* blocked = world.AddSoldier("Blocked", 9.5f, 5.0f, true, 270.0f)->GetComponent<rl::squad::Soldier>();
  // In the open but looking away.
  auto* away = world.AddSoldier("Away", 4.5f, 9.5f, true, 0.0f)->GetComponent<rl::squad::Soldier>();
  world.Step(2);
  EXPECT_EQ(seeing->state(), State::Reacting);
  EXPECT_EQ(blocked->state(), State::Idle);
  EXPECT_EQ(away->state(), State::Idle);
  world.Seconds(0.3f);
  EXPECT_EQ(seeing->state(), State::Reacting) << "no reaction faster than 0.4 s";
  world.Seconds(0.6f);
  EXPECT_EQ(seeing->state(), State::Engaging);
}

TEST(SoldierTest, HitChanceFallsWithDistanceAndMovement) {
  rl::squad::Soldier soldier;
  const float close = soldier.HitChance(2.0f, 0.0f);
  const float far = soldier.HitChance(12.0f, 0.0f);
  const float moving = soldier.HitChance(2.0f, 3.0f);
  EXPECT_GT(close, far);
  EXPECT_GT(close, moving);
  EXPECT_LT(close, 1.0f);
  EXPECT_GT(far, 0.0f);
}

TEST(SoldierTest, AFightIsDangerousButSurvivableForAWhile) {
  kittest::World world;
  world.Begin();
  world.AddSoldier("A", 2.5f, 8.5f);
  world.AddSoldier("B", 4.5f, 8.5f);
  world.Seconds(5.0f);
  EXPECT_LT(world.player->hitPoints, 100.0f) << "they shoot back";
  EXPECT_GT(world.player->hitPoints, 20.0f) << "two soldiers for five seconds are not a death sentence";
}

// Behind the inner wall, out of the player's sight, without the wander.
rl::squad::Soldier* StillSoldier(kittest::World& world, const std::string& name, float x, float z, float yaw) {
  auto* soldier = world.AddSoldier(name, x, z, true, yaw)->GetComponent<rl::squad::Soldier>();
  soldier->patrolRadius = 0;
  soldier->lookAroundAngle = 0.0f;
  return soldier;
}

TEST(SoldierTest, AtRestStrollsNearItsPostAndNeverIntoWalls) {
  kittest::World world;
  world.Begin();
  rl::GameObject* strolling = world.AddSoldier("Strolling", 9.5f, 5.5f, true, 90.0f);
  rl::GameObject* still = StillSoldier(world, "Still", 9.5f, 9.5f, 90.0f)->gameObject();
  const rl::Vec3 post = strolling->WorldPosition();
  float farthest = 0.0f;
  for (int i = 0; i < 12 * 60; ++i) {
    world.Step();
    const rl::Vec3 at = strolling->WorldPosition();
    ASSERT_FALSE(world.map->IsWallAt(at.x, at.z)) << "frame " << i;
    farthest = std::max(farthest, std::hypot(at.x - post.x, at.z - post.z));
  }
  EXPECT_GT(farthest, 0.5f) << "it walks about";
  EXPECT_LT(farthest, 3.0f) << "but stays near its post";
  EXPECT_EQ(strolling->GetComponent<rl::squad::Soldier>()->state(), State::Idle);
  EXPECT_FLOAT_EQ(still->WorldPosition().x, 9.5f);
  EXPECT_FLOAT_EQ(still->WorldPosition().z, 9.5f);
}

TEST(SoldierTest, AHitOrAShotAlertsOnlyThoseWithinEarshot) {
  kittest::World world;
  world.Arm({7});
  world.Begin();
  world.Seconds(0.5f);  // the rifle is up
  auto* hurt = StillSoldier(world, "Hurt", 9.5f, 3.5f, 90.0f);
  auto* mate = StillSoldier(world, "Mate", 10.5f, 6.5f, 90.0f);
  // Over 9 units from the hurt one, within 9 of the player; looking away.
  auto* distant = StillSoldier(world, "Distant", 1.5f, 10.5f, 0.0f);
  world.Step(2);
  rl::fps::Damage d;
  d.amount = 10.0f;
  d.kind = rl::fps::DamageKind::Weapon;
  d.byPlayer = true;
  hurt->GetComponent<rl::squad::Health>()->TakeDamage(d);
  world.Step(2);
  EXPECT_EQ(hurt->state(), State::Reacting);
  EXPECT_EQ(mate->state(), State::Reacting) << "a mate nearby hears the hit";
  EXPECT_EQ(distant->state(), State::Idle);
  ASSERT_TRUE(world.weapons->Fire());
  world.Step(2);
  EXPECT_EQ(distant->state(), State::Reacting) << "the shot is heard";
  const float yaw = distant->gameObject()->WorldEulerAngles().y;
  EXPECT_NEAR(std::fmod(yaw + 360.0f, 360.0f), 172.0f, 3.0f) << "and it turns toward the player";
}

}  // namespace

// A level's squad settings reach its soldiers at their Start; unset ones keep the soldier's own.
TEST(SoldierTest, TakesItsLevelsSquadDifficulty) {
  kittest::World world;
  auto* difficulty = world.levelObject->AddComponent<rl::squad::SquadDifficulty>();
  difficulty->accuracy = 0.3f;
  difficulty->reactionMin = 1.4f;
  difficulty->reactionMax = 0.9f;  // the wrong way round still reads as 0.9..1.4
  difficulty->aggression = 1.0f;
  world.Begin();
  auto* soldier = world.AddSoldier("Seeing", 2.5f, 8.5f)->GetComponent<rl::squad::Soldier>();
  world.Step(2);
  EXPECT_FLOAT_EQ(soldier->accuracy, 0.3f);
  EXPECT_FLOAT_EQ(soldier->reactionMin, 0.9f);
  EXPECT_FLOAT_EQ(soldier->reactionMax, 1.4f);
  EXPECT_FLOAT_EQ(soldier->viewRange, 14.0f) << "not set, kept";
  EXPECT_FLOAT_EQ(soldier->fireRate, 1.1f) << "not set, kept";
  EXPECT_LT(soldier->FightingDistance(), soldier->preferredDistance) << "a bold squad closes in";
  world.Seconds(0.8f);
  EXPECT_EQ(soldier->state(), State::Reacting) << "a slow squad is still raising its guns";
}

// The same two soldiers for the same time, once gentle and once sharp.
TEST(SoldierTest, ASharpSquadHurtsMoreThanAGentleOne) {
  struct Case {
    float accuracy, reactionMin, reactionMax, fireRate;
  };
  float hurt[2] = {0.0f, 0.0f};
  const Case cases[2] = {{0.3f, 1.0f, 1.4f, 0.7f}, {0.95f, 0.4f, 0.5f, 1.6f}};
  for (int i = 0; i < 2; ++i) {
    // Averaged over a few seeds: one fight is luck.
    for (int seed = 1; seed <= 4; ++seed) {
      rl::Random::Seed(static_cast<std::uint64_t>(seed));
      kittest::World world;
      auto* d = world.levelObject->AddComponent<rl::squad::SquadDifficulty>();
      d->accuracy = cases[i].accuracy;
      d->reactionMin = cases[i].reactionMin;
      d->reactionMax = cases[i].reactionMax;
      d->fireRate = cases[i].fireRate;
      world.Begin();
      world.AddSoldier("A", 2.5f, 8.5f);
      world.AddSoldier("B", 4.5f, 8.5f);
      world.Seconds(6.0f);
      hurt[i] += 100.0f - world.player->hitPoints;
    }
  }
  EXPECT_GT(hurt[0], 0.0f) << "gentle, not harmless; sharp: " << hurt[1];
  EXPECT_GT(hurt[1], hurt[0] * 2.0f);
}

// Spotting the player, a soldier calls: a mate within call, out of sight behind the wall,
// walks round it to where the player was seen; one beyond call stays at rest.
TEST(SoldierTest, ACallOutBringsMatesWithinCallToWhereThePlayerWasSeen) {
  kittest::World world;
  world.Begin();
  auto* caller = world.AddSoldier("Caller", 2.5f, 8.5f)->GetComponent<rl::squad::Soldier>();
  caller->callOutRange = 9.0f;
  auto* mate = StillSoldier(world, "Mate", 9.5f, 5.5f, 90.0f);
  mate->callOutRange = 0.0f;
  rl::squad::Soldier* far = nullptr;
  {
    // Beyond the caller's call, and looking away behind the wall.
    far = StillSoldier(world, "Far", 10.5f, 1.5f, 90.0f);
    far->callOutRange = 0.0f;
  }
  world.Step(2);
  EXPECT_EQ(caller->state(), State::Reacting);
  EXPECT_EQ(mate->state(), State::Searching) << "heard the call";
  EXPECT_EQ(far->state(), State::Idle) << "too far off to hear it";
  const rl::Vec3 seen = mate->lastKnownPosition();
  EXPECT_NEAR(seen.x, world.player->Position().x, 0.01f);
  const float before =
      std::hypot(mate->gameObject()->WorldPosition().x - seen.x, mate->gameObject()->WorldPosition().z - seen.z);
  for (int i = 0; i < 3 * 60; ++i) {
    world.Step();
    const rl::Vec3 at = mate->gameObject()->WorldPosition();
    ASSERT_FALSE(world.map->IsWallAt(at.x, at.z)) << "frame " << i;
  }
  const rl::Vec3 at = mate->gameObject()->WorldPosition();
  EXPECT_LT(std::hypot(at.x - seen.x, at.z - seen.z), before - 1.5f) << "on its way round the wall";
}

// A soldier that fights from cover hides where the player cannot see it, leans out to fire,
// and moves to other cover when the player comes round to its hiding place.
TEST(SoldierTest, FightsFromCoverAndMovesOnWhenFlanked) {
  kittest::World world;
  world.Begin();
  auto* soldier = world.AddSoldier("Covered", 4.5f, 8.5f)->GetComponent<rl::squad::Soldier>();
  soldier->coverUse = 1.0f;
  soldier->flanking = 0.0f;
  soldier->callOutRange = 0.0f;
  bool hid = false;
  bool peeked = false;
  rl::Vec3 hide;
  for (int i = 0; i < 8 * 60 && !(hid && peeked); ++i) {
    world.Step();
    if (soldier->tactic() == rl::squad::Soldier::Tactic::Hidden && soldier->HoldsCover(hide)) {
      hid = true;
      EXPECT_FALSE(world.map->LineOfSight(hide, world.player->Position())) << "hidden from the player";
    }
    peeked = peeked || (hid && soldier->tactic() == rl::squad::Soldier::Tactic::Peeking);
  }
  ASSERT_TRUE(hid) << "took cover";
  EXPECT_TRUE(peeked) << "and leaned out to fire";
  // The player walks round to a place that sees the hiding place.
  const rl::Vec3 was = hide;
  for (float x = 1.5f; x < 10.5f; x += 1.0f) {
    for (float z = 1.5f; z < 10.5f; z += 1.0f) {
      const rl::Vec3 there{x, 0.0f, z};
      // In plain sight both ways, not along a corner.
      if (!world.map->IsWallAt(x, z) && world.map->LineOfSight(there, was) && world.map->LineOfSight(was, there) &&
          world.map->LineOfSight(there + rl::Vec3{0.3f, 0.0f, 0.0f}, was) &&
          world.map->LineOfSight(there - rl::Vec3{0.3f, 0.0f, 0.0f}, was) && std::hypot(x - was.x, z - was.z) > 2.0f) {
        world.rig->SetWorldPosition(there);
        x = z = 99.0f;
      }
    }
  }
  world.Seconds(4.0f);
  rl::Vec3 now;
  if (soldier->HoldsCover(now)) {
    EXPECT_GT(std::hypot(now.x - was.x, now.z - was.z), 0.5f) << "found other cover";
  }
  EXPECT_NE(soldier->state(), State::Dead);
}
