#include <gtest/gtest.h>

#include "kits/fps/AmmoPickup.h"
#include "kits/fps/KitTestWorld.h"
#include "kits/fps/NewPlayerBot.h"

namespace {

using Outcome = rl::fps::NewPlayerBot::Outcome;

// The bot drives the world's input each frame, as the scenario command does.
Outcome Play(kittest::World& world, rl::fps::NewPlayerBot& bot, float seconds,
             const std::function<void()>& everyFrame = {}) {
  for (int i = 0; i < static_cast<int>(seconds * 60.0f) && bot.outcome() == Outcome::Playing; ++i) {
    bot.Step(1.0f / 60.0f);
    world.Step();
    if (everyFrame) everyFrame();
  }
  return bot.outcome();
}

TEST(NewPlayerBotTest, TakesHalfASecondAtLeastBeforeTheFirstShot) {
  // Several seeds: the reaction is drawn, and none may be quicker than a person.
  for (std::uint64_t seed = 1; seed <= 6; ++seed) {
    kittest::World world;
    world.Arm({7});
    world.Begin();
    // Straight ahead, a still target with no brain, in plain view.
    rl::GameObject* enemy = world.AddSoldier("Ahead", 2.5f, 8.5f, false);
    const auto* hp = enemy->GetComponent<rl::squad::Health>();
    const float full = hp->HitPointsLeft();
    rl::fps::NewPlayerBot bot(seed, 20.0f);
    float firstHit = -1.0f;
    float t = 0.0f;
    const Outcome outcome = Play(world, bot, 20.0f, [&] {
      t += 1.0f / 60.0f;
      if (firstHit < 0.0f && hp->HitPointsLeft() < full) firstHit = t;
    });
    EXPECT_EQ(outcome, Outcome::Won) << "seed " << seed;
    EXPECT_GE(firstHit, rl::fps::NewPlayerBot::kReactionMin) << "seed " << seed;
    EXPECT_FALSE(rl::Input::GetMouseButton(0)) << "lets go of the trigger when done";
  }
}

TEST(NewPlayerBotTest, WalksRoundAWallToFindAnEnemyOutOfSight) {
  kittest::World world;
  world.Arm({7});
  world.Begin();
  // Behind the inner wall, facing away: the bot has to go and look.
  world.AddSoldier("Hidden", 9.5f, 3.5f, false, 90.0f);
  rl::fps::NewPlayerBot bot(3, 60.0f);
  EXPECT_EQ(Play(world, bot, 60.0f), Outcome::Won);
  EXPECT_GT(bot.seconds(), 1.0f);
}

TEST(NewPlayerBotTest, EndsLostWhenKilledAndOutOfTimeWhenSlow) {
  {
    kittest::World world;
    world.Arm({7});
    world.Begin();
    world.AddSoldier("Hidden", 9.5f, 3.5f, false, 90.0f);
    rl::fps::NewPlayerBot bot(1, 0.5f);
    EXPECT_EQ(Play(world, bot, 5.0f), Outcome::OutOfTime);
  }
  kittest::World world;
  world.Arm({7});
  world.Begin();
  world.AddSoldier("Hidden", 9.5f, 3.5f, false, 90.0f);
  rl::fps::NewPlayerBot bot(1, 30.0f);
  world.player->SetHitPoints(0.0f);
  EXPECT_EQ(Play(world, bot, 5.0f), Outcome::Lost);
  EXPECT_EQ(bot.hitPointsLeft(), 0.0f);
}

// Out of bullets in the gun in hand, the bot does what the HUD says: the other
// gun if it has any, else the magazines lying about; then it wins the fight.
TEST(NewPlayerBotTest, ADryGunSendsItToTheOtherGunOrToTheAmmunition) {
  for (const bool pistol : {true, false}) {
    SCOPED_TRACE(pistol ? "a loaded pistol" : "magazines on the floor");
    kittest::World world;
    world.Arm({7}, 0);
    if (pistol) world.Arm({0}, 24);
    world.weapons->primarySlot = 7;
    world.weapons->secondarySlot = pistol ? 0 : -1;
    world.weapons->firstWeapon = 7;
    world.weapons->weapons[7].loadedBullets = 0;
    world.Begin();
    world.AddSoldier("Ahead", 2.5f, 8.5f, false);
    if (!pistol) {
      auto object = std::make_unique<rl::GameObject>("Ammo");
      object->transform.SetLocalPosition({5.5f, 0.0f, 7.5f});  // off to one side of the way
      object->AddComponent<rl::fps::AmmoPickup>();
      world.Add(std::move(object), world.levelObject);
    }
    rl::fps::NewPlayerBot bot(4, 60.0f);
    EXPECT_EQ(Play(world, bot, 60.0f), Outcome::Won);
    if (pistol) {
      EXPECT_EQ(world.weapons->currentWeapon, 0);
    } else {
      EXPECT_TRUE(rl::fps::AmmoPickup::All().empty()) << "picked up, and gone from the floor";
    }
  }
}

}  // namespace
