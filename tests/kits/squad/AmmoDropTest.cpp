#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "kits/fps/AmmoPickup.h"
#include "kits/fps/KitTestWorld.h"
#include "kits/squad/AmmoDrop.h"
#include "kits/squad/SoldierPrefab.h"
#include "model/ModelAnimator.h"
#include "model/ModelRenderer.h"

namespace {

// Walks the player straight along +z for `seconds`.
void WalkForward(kittest::World& world, float seconds) {
  world.look->SetYawPitch(0.0f, 0.0f);
  rl::Input::SetKey(rl::KeyCode::W, true);
  world.Seconds(seconds);
  rl::Input::SetKey(rl::KeyCode::W, false);
  world.Step();
}

// A fallen soldier leaves one pickup once he is down, in front of the body as
// the player sees it, in its level; a living one leaves nothing.
TEST(AmmoDropTest, AFallenSoldierLeavesOnePickupBesideTheBody) {
  kittest::World world;
  world.Arm({7}, 5);
  world.Begin();
  rl::GameObject* soldier = world.AddSoldier("Soldier 1", 2.5f, 8.5f, false);
  rl::GameObject* standing = world.AddSoldier("Soldier 2", 4.5f, 8.5f, false);
  soldier->AddComponent<rl::squad::AmmoDrop>()->amount = 30;
  standing->AddComponent<rl::squad::AmmoDrop>();
  rl::Engine::DeliverActivation(*soldier, true);
  rl::Engine::DeliverActivation(*standing, true);
  world.Step(2);
  EXPECT_TRUE(rl::fps::AmmoPickup::All().empty());

  rl::fps::Damage lethal;
  lethal.amount = 500.0f;
  lethal.byPlayer = true;
  soldier->GetComponent<rl::fps::Target>()->TakeDamage(lethal);
  world.Step(3);
  EXPECT_TRUE(rl::fps::AmmoPickup::All().empty()) << "not under a soldier still falling";
  world.Seconds(0.3f);
  ASSERT_EQ(rl::fps::AmmoPickup::All().size(), 1u);
  const rl::fps::AmmoPickup* drop = rl::fps::AmmoPickup::All().front();
  EXPECT_EQ(drop->amount, 30);
  EXPECT_EQ(drop->gameObject()->parent(), world.levelObject) << "goes with the level";
  EXPECT_EQ(drop->gameObject()->name(), "Soldier 1 Ammo");
  const rl::Vec3 at = drop->gameObject()->WorldPosition();
  EXPECT_NEAR(at.x, 2.5f, 1e-3f);
  EXPECT_NEAR(at.z, 8.5f - 0.35f, 1e-3f) << "on the player's side of the body";

  WalkForward(world, 2.2f);
  EXPECT_TRUE(rl::fps::AmmoPickup::All().empty());
  EXPECT_EQ(world.weapons->weapons[7].spareAmmo, 35);
  world.Step(3);
  EXPECT_TRUE(rl::fps::AmmoPickup::All().empty()) << "a body drops once";
}

// The game's soldier drops his magazines when his death clip has laid him
// down, beside the body on the player's side: not under him, not under a
// soldier still falling.
TEST(AmmoDropTest, TheMagazinesLandBesideTheBodyOnceTheDeathClipIsOver) {
  soldiertest::UseGeneratedAssets();
  kittest::World world;
  world.Arm({7});
  world.Begin();
  rl::GameObject* guard = world.Add(soldiertest::LoadSoldier("Guard", 4.5f, 8.5f, 180.0f), world.levelObject);
  ASSERT_NE(guard, nullptr);
  guard->GetComponent<rl::squad::Soldier>()->SetEnabled(false);
  world.Step(2);
  rl::fps::Damage lethal;
  lethal.amount = 500.0f;
  lethal.byPlayer = true;
  guard->GetComponent<rl::fps::Target>()->TakeDamage(lethal);
  const auto* animator = guard->GetComponent<rl::model::ModelAnimator>();
  int frames = 0;
  while (rl::fps::AmmoPickup::All().empty() && frames < 240) {
    world.Step();
    ++frames;
    if (rl::fps::AmmoPickup::All().empty()) continue;
    EXPECT_TRUE(animator->Finished()) << "dropped while still falling, after " << frames << " frames";
  }
  ASSERT_EQ(rl::fps::AmmoPickup::All().size(), 1u);
  EXPECT_GT(frames, 20) << "the fall takes a moment";
  const rl::Vec3 drop = rl::fps::AmmoPickup::All().front()->gameObject()->WorldPosition();
  const auto* model = guard->GetComponent<rl::model::ModelRenderer>();
  // Off the body's line from hips to head, toward the player (at z 2.5).
  const glm::vec3 hips(model->NodeWorld("hips")[3]);
  const glm::vec3 head(model->NodeWorld("head")[3]);
  const glm::vec2 a(hips.x, hips.z);
  const glm::vec2 b(head.x, head.z);
  const glm::vec2 p(drop.x, drop.z);
  const float t = std::clamp(glm::dot(p - a, b - a) / std::max(1e-4f, glm::dot(b - a, b - a)), 0.0f, 1.0f);
  EXPECT_GT(glm::distance(p, a + (b - a) * t), 0.3f) << "beside the body, not under it";
  EXPECT_LT(glm::distance(p, (a + b) * 0.5f), 0.6f) << "but close by";
  // On the player's side of the body's line.
  const glm::vec2 eye(world.player->Position().x, world.player->Position().z);
  const glm::vec2 across(-(b - a).y, (b - a).x);
  EXPECT_GT(glm::dot(p - a, across) * glm::dot(eye - a, across), 0.0f);
}

}  // namespace
