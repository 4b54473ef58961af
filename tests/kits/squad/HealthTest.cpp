/*
 * Kills soldiers in a small test world and checks what their death leaves behind. Damage goes
 * straight into the soldier's Health, with no shot traced, and the outcome is read from the
 * reports gathered by the world's controller, from the components' enabled flags and from the
 * Billboard's picture. Each test begins its world before adding the soldier, and steps it only
 * where a result needs time to pass.
 */
#include <gtest/gtest.h>

#include "kits/fps/KitTestWorld.h"

namespace {

using rl::fps::Damage;
using rl::fps::DamageKind;

// Damage through a soldier's hit box: weapon hits record, explosions record,
// other damage keeps the last record; the death reports the last record once.
TEST(HealthTest, DeathReportsTheLastRecord) {
  struct Hit {
    DamageKind kind;
    bool byPlayer;
    const char* part;  // null: no hit box
  };
  struct Case {
    const char* what;
    std::vector<Hit> hits;
    kittest::Report expected;
  };
  const Case cases[] = {
      {"weapon hit", {{DamageKind::Weapon, true, "NeckHead"}}, {"NeckHead", 4.0f, "Player"}},
      {"explosion", {{DamageKind::Explosion, true, nullptr}}, {"", 0.0f, "Explosion"}},
      {"other after a weapon hit",
       {{DamageKind::Weapon, true, "Body"}, {DamageKind::Other, false, "NeckHead"}},
       {"Body", 4.0f, "Player"}},
      {"other after an explosion",
       {{DamageKind::Explosion, true, nullptr}, {DamageKind::Other, false, "Body"}},
       {"", 0.0f, "Explosion"}},
      {"other before any record", {{DamageKind::Other, false, "Body"}}, {"", 0.0f, ""}},
  };
  for (const Case& c : cases) {
    // A fresh world for each case, so that the single report read below can only come from this
    // soldier.
    kittest::World world;
    world.Begin();
    rl::GameObject* soldier = world.AddSoldier("S", 2.5f, 6.5f, false);
    auto* health = soldier->GetComponent<rl::squad::Health>();
    // Splits the hit points so that only the last hit kills: with 100 points and two hits each
    // deals 50.01, leaving 49.99 after the first. The extra 0.01 keeps rounding from leaving him
    // alive.
    const float each = health->hitPoints / static_cast<float>(c.hits.size()) + 0.01f;
    for (const Hit& h : c.hits) {
      // The attacker stands at z 2.5 and the soldier at 6.5, hence the distance of 4 expected
      // after weapon hits.
      Damage d{each, {2.5f, 0.0f, 2.5f}, h.part != nullptr ? soldier->FindChild(h.part) : nullptr, h.kind, h.byPlayer};
      health->TakeDamage(d);
    }
    // Stops here on a wrong count, since the checks below index the first report.
    ASSERT_EQ(world.controller->reports.size(), 1u) << c.what;
    EXPECT_EQ(world.controller->reports[0].hitBody, c.expected.hitBody) << c.what;
    EXPECT_FLOAT_EQ(world.controller->reports[0].distance, c.expected.distance) << c.what;
    EXPECT_EQ(world.controller->reports[0].killBy, c.expected.killBy) << c.what;
  }
}

TEST(HealthTest, ReportsOnceThenIsDisabledAndBlocksNothing) {
  kittest::World world;
  world.Begin();
  rl::GameObject* soldier = world.AddSoldier("S", 2.5f, 3.5f, true);
  auto* health = soldier->GetComponent<rl::squad::Health>();
  const Damage lethal{150.0f, {2.5f, 0.0f, 2.5f}, soldier->FindChild("Body"), DamageKind::Weapon, true};
  health->TakeDamage(lethal);
  // A second lethal hit on the dead soldier must not add another report.
  health->TakeDamage(lethal);
  EXPECT_EQ(world.controller->reports.size(), 1u);
  EXPECT_FALSE(health->enabled());
  world.Step();
  EXPECT_FALSE(soldier->GetComponent<rl::squad::Soldier>()->enabled());
  EXPECT_EQ(soldier->GetComponent<rl::fps::Billboard>()->pose(), rl::fps::Pose::Dead);

  // The player walks through the body.
  world.look->SetYawPitch(0.0f, 0.0f);
  rl::Input::SetKey(rl::KeyCode::W, true);
  world.Seconds(0.6f);
  // The body lies at z 3.5, so getting beyond 4 means the player has passed it.
  EXPECT_GT(world.player->Position().z, 4.0f);
}

// A kill reads as one: the body stops blocking at once, flashes in its hit
// picture, then lies down.
TEST(HealthTest, AFallenSoldierFlashesThenLiesDown) {
  kittest::World world;
  world.Begin();
  rl::GameObject* soldier = world.AddSoldier("Soldier", 2.5f, 5.5f, false);
  auto* look = soldier->GetComponent<rl::fps::Billboard>();
  Damage lethal;
  lethal.amount = 500.0f;
  soldier->GetComponent<rl::squad::Health>()->TakeDamage(lethal);
  // No step has run since the damage, so these three checks cover what TakeDamage changes within
  // the call.
  EXPECT_FALSE(look->solid());
  EXPECT_GT(look->flash(), 0.0f);
  EXPECT_EQ(look->PictureName(), "sprites/soldier_hit");
  // The extra 0.05 s, about three frames at 60 per second, carries the clock safely past the end
  // of the fall.
  world.Seconds(rl::fps::Billboard::kFallSeconds + 0.05f);
  EXPECT_EQ(look->PictureName(), "sprites/soldier_dead");
  look->SetPose(rl::fps::Pose::Fire, 0.2f);
  EXPECT_EQ(look->PictureName(), "sprites/soldier_dead") << "the dead stay down";
}

}  // namespace
