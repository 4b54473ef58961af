#include <gtest/gtest.h>

#include <memory>

#include "kits/fps/AmmoPickup.h"
#include "kits/fps/KitTestWorld.h"
#include "kits/squad/AmmoDrop.h"

namespace {

// Walks the player straight along +z for `seconds`.
void WalkForward(kittest::World& world, float seconds) {
  world.look->SetYawPitch(0.0f, 0.0f);
  rl::Input::SetKey(rl::KeyCode::W, true);
  world.Seconds(seconds);
  rl::Input::SetKey(rl::KeyCode::W, false);
  world.Step();
}

// A fallen soldier leaves one pickup, in front of the body as the player sees
// it, in its level; a living one leaves nothing.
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

}  // namespace
