#include <gtest/gtest.h>

#include <set>

#include "kits/fps/KitTestWorld.h"
#include "kits/squad/AmmoDrop.h"
#include "kits/squad/Health.h"
#include "kits/squad/Soldier.h"
#include "kits/squad/SoldierAnimation.h"
#include "kits/squad/SoldierPrefab.h"
#include "model/ModelAnimator.h"
#include "model/ModelRenderer.h"

namespace {

struct Seen {
  std::set<std::string> base;
  std::set<std::string> upper;
  bool muzzleFlashed = false;
};

Seen Watch(kittest::World& world, const rl::squad::SoldierAnimation& body, float seconds) {
  const auto* model = body.gameObject()->GetComponent<rl::model::ModelRenderer>();
  Seen seen;
  for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
    world.Step();
    seen.base.insert(body.baseClip());
    if (!body.upperClip().empty()) seen.upper.insert(body.upperClip());
    seen.muzzleFlashed = seen.muzzleFlashed || model->muzzleFlash() > 0.0f;
  }
  return seen;
}

// The clips follow the brain from rest to the fight to death: strolling and
// looking round at rest, the rifle raised and fired once it knows of the
// player, a flinch when hurt, and a fall, which ends lying on the floor
// where no shot strikes it any more.
TEST(SoldierAnimationTest, ClipsFollowTheBrainFromRestToFightToDeath) {
  soldiertest::UseGeneratedAssets();
  kittest::World world;
  world.Arm({7});
  world.Begin();
  // Behind the inner wall, out of the player's sight.
  rl::GameObject* guard = world.Add(soldiertest::LoadSoldier("Guard", 9.0f, 5.0f, 0.0f), world.levelObject);
  auto* body = guard->GetComponent<rl::squad::SoldierAnimation>();
  auto* brain = guard->GetComponent<rl::squad::Soldier>();
  auto* renderer = guard->GetComponent<rl::model::ModelRenderer>();
  ASSERT_NE(body, nullptr);
  ASSERT_FALSE(renderer->data().placeholder);

  const Seen rest = Watch(world, *body, 10.0f);
  EXPECT_EQ(brain->state(), rl::squad::Soldier::State::Idle);
  EXPECT_TRUE(rest.base.count("idle") && rest.base.count("walk")) << "strolls and stands at rest";
  EXPECT_FALSE(rest.base.count("aim") || rest.upper.count("aim")) << "no rifle raised before it knows";

  world.rig->transform.SetLocalPosition({9.0f, 0.0f, 1.5f});  // in the open, before him
  brain->Alert();
  const Seen fight = Watch(world, *body, 4.0f);
  EXPECT_TRUE(fight.base.count("aim") || fight.upper.count("aim"));
  EXPECT_TRUE(fight.upper.count("fire")) << "it shot at the player";
  EXPECT_TRUE(fight.muzzleFlashed);
  EXPECT_FALSE(rest.muzzleFlashed);

  rl::fps::Damage graze;
  graze.amount = 10.0f;
  guard->GetComponent<rl::squad::Health>()->TakeDamage(graze);
  world.Step();
  EXPECT_EQ(body->baseClip(), "hit");

  rl::fps::Damage lethal;
  lethal.amount = 500.0f;
  guard->GetComponent<rl::squad::Health>()->TakeDamage(lethal);
  world.Seconds(2.0f);
  EXPECT_EQ(body->baseClip().rfind("death_", 0), 0u) << body->baseClip();
  EXPECT_TRUE(guard->GetComponent<rl::model::ModelAnimator>()->Finished());
  const float feet = guard->WorldPosition().y;
  const float head = renderer->NodeWorld("head")[3].y;
  const float hips = renderer->NodeWorld("hips")[3].y;
  EXPECT_LT(head - feet, 0.15f) << "lies on the floor";
  EXPECT_LT(hips - feet, 0.15f);
  EXPECT_GT(head - feet, 0.0f) << "not under it";
  // Aimed straight at the body lying there, the shot finds nothing.
  float yaw = 0.0f, pitch = 0.0f;
  const glm::vec3 at(renderer->NodeWorld("chest")[3]);
  rl::fps::AimAt(world.look->EyePosition(), {at.x, at.y, at.z}, at.y, yaw, pitch);
  rl::fps::ShotHit hit;
  EXPECT_FALSE(rl::fps::TraceShot(world.look->EyePosition(), yaw, pitch, 60.0f, hit));
}

// Behind cover he keeps low: ducked and looking over it while he waits, crouched
// over his rifle while he reloads there; he holds his fire through a reload.
TEST(SoldierAnimationTest, BehindCoverHeDucksAndReloadsCrouched) {
  soldiertest::UseGeneratedAssets();
  kittest::World world;
  world.Begin();
  rl::GameObject* guard = world.Add(soldiertest::LoadSoldier("Covered", 4.5f, 8.5f, 180.0f), world.levelObject);
  world.player->maximumHitPoints = world.player->hitPoints = 1e9f;
  auto* brain = guard->GetComponent<rl::squad::Soldier>();
  auto* body = guard->GetComponent<rl::squad::SoldierAnimation>();
  brain->coverUse = 1.0f;
  brain->flanking = 0.0f;
  brain->callOutRange = 0.0f;
  brain->magazine = 2;
  std::set<std::string> waiting, reloading;
  bool firedWhileReloading = false;
  const auto* model = guard->GetComponent<rl::model::ModelRenderer>();
  float flash = 0.0f;
  for (int i = 0; i < 16 * 60; ++i) {
    const bool wasReloading = brain->reloading();
    world.Step();
    // A new shot lights the flash afresh.
    firedWhileReloading = firedWhileReloading || (wasReloading && model->muzzleFlash() > flash);
    flash = model->muzzleFlash();
    if (brain->tactic() != rl::squad::Soldier::Tactic::Hidden) continue;
    (brain->reloading() ? reloading : waiting).insert(body->baseClip());
  }
  EXPECT_TRUE(waiting.count("cover")) << "ducked behind cover";
  EXPECT_TRUE(reloading.count("crouch")) << "reloaded there crouched";
  EXPECT_FALSE(firedWhileReloading);
}

// The fall follows the body's momentum at the killing blow: the blow's push
// away from the shooter, and the way it was going.
TEST(SoldierAnimationTest, TheFallFollowsTheBlowAndTheWayTheBodyWasGoing) {
  using rl::squad::SoldierAnimation;
  const rl::Vec3 still{0.0f, 0.0f, 0.0f};
  const rl::Vec3 at{0.0f, 0.0f, 0.0f};
  struct Case {
    const char* what;
    float yaw;  // 0 faces +z
    rl::Vec3 velocity;
    bool known;
    rl::Vec3 from;
    const char* fall;
  };
  const Case cases[] = {
      {"shot from the front", 0.0f, still, true, {0.0f, 0.0f, 5.0f}, "death_backward"},
      {"shot from behind", 0.0f, still, true, {0.0f, 0.0f, -5.0f}, "death_forward"},
      {"shot from the front, turned about", 180.0f, still, true, {0.0f, 0.0f, -5.0f}, "death_backward"},
      {"shot from behind, facing +x", 90.0f, still, true, {-5.0f, 0.0f, 0.0f}, "death_forward"},
      {"running at the shooter", 0.0f, {0.0f, 0.0f, 3.0f}, true, {0.0f, 0.0f, 5.0f}, "death_forward"},
      {"walking at the shooter", 0.0f, {0.0f, 0.0f, 0.7f}, true, {0.0f, 0.0f, 5.0f}, "death_backward"},
      {"walking, no source known", 0.0f, {0.0f, 0.0f, 0.7f}, false, still, "death_forward"},
      {"backing off, no source known", 0.0f, {0.0f, 0.0f, -0.7f}, false, still, "death_backward"},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(SoldierAnimation::DeathClip(c.yaw, c.velocity, at, c.known, c.from), c.fall) << c.what;
  }
}

// Shot from behind by the player, the soldier falls on his face; his
// magazines land beside him once he is down.
TEST(SoldierAnimationTest, ShotFromBehindHeFallsForwardAndDropsHisAmmunitionAfter) {
  soldiertest::UseGeneratedAssets();
  kittest::World world;
  world.Arm({7});
  world.Begin();
  // Facing away from the player (yaw 0 faces +z; the player stands at lower z).
  rl::GameObject* guard = world.Add(soldiertest::LoadSoldier("Guard", 9.0f, 3.5f, 0.0f), world.levelObject);
  world.rig->transform.SetLocalPosition({9.0f, 0.0f, 1.5f});
  auto* body = guard->GetComponent<rl::squad::SoldierAnimation>();
  guard->GetComponent<rl::squad::Soldier>()->SetEnabled(false);  // stands still, back turned
  world.Step();
  rl::fps::Damage lethal;
  lethal.amount = 500.0f;
  lethal.kind = rl::fps::DamageKind::Weapon;
  lethal.byPlayer = true;
  lethal.attackerPosition = {9.0f, 0.0f, 1.5f};
  guard->GetComponent<rl::squad::Health>()->TakeDamage(lethal);
  world.Step();
  EXPECT_EQ(body->baseClip(), "death_forward");
  const auto* drop = guard->GetComponent<rl::squad::AmmoDrop>();
  ASSERT_NE(drop, nullptr);
  EXPECT_FALSE(drop->dropped()) << "not while he is still falling";
  world.Seconds(2.0f);
  EXPECT_TRUE(drop->dropped());
  const auto* renderer = guard->GetComponent<rl::model::ModelRenderer>();
  const float head = renderer->NodeWorld("head")[3].z;
  EXPECT_GT(head, guard->WorldPosition().z + 0.4f) << "his head lies the way he faced";
}

}  // namespace
