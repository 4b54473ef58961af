#include <gtest/gtest.h>

#include <set>

#include "kits/fps/KitTestWorld.h"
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
// player, a flinch when hurt, and the death clip, which ends lying on the floor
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
  EXPECT_EQ(body->baseClip(), "death");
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

}  // namespace
