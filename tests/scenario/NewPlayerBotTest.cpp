#include <gtest/gtest.h>

#include "kits/fps/AmmoPickup.h"
#include "kits/fps/Billboard.h"
#include "kits/fps/KitTestWorld.h"
#include "scenario/NewPlayerBot.h"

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

// What it knows is what a player at the screen knows: who is in view, who fired
// lately (heard, and on the mini-map), and the last soldier once his marker shows.
TEST(NewPlayerBotTest, KnowsOnlyTheSoldiersAPlayerCouldSeeOrHear) {
  struct Case {
    const char* what;
    float x, z;
    bool fires;
    bool alone;  // the only one left, for long enough that the marker shows
    bool known;
  };
  const Case cases[] = {
      {"ahead in plain view", 2.5f, 8.5f, false, false, true},
      {"behind the wall, quiet", 9.5f, 5.5f, false, false, false},
      {"behind its back, quiet", 4.5f, 1.5f, false, false, false},
      {"behind the wall, firing", 9.5f, 5.5f, true, false, true},
      {"behind the wall, the last one left", 9.5f, 5.5f, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kittest::World world;
    world.Arm({7});
    world.Begin();
    // The bot stands still, looking up the room (+z), while the test watches what it learns.
    world.look->SetYawPitch(0.0f, 0.0f);
    rl::GameObject* enemy = world.AddSoldier("Enemy", c.x, c.z, false, 90.0f);
    if (!c.alone) world.AddSoldier("Other", 10.5f, 9.5f, false, 90.0f);
    rl::fps::NewPlayerBot bot(2, 60.0f);
    bool known = false;
    for (int i = 0; i < (c.alone ? 5 * 60 : 6); ++i) {
      if (c.fires) enemy->GetComponent<rl::fps::Billboard>()->SetPose(rl::fps::Pose::Fire, 0.12f);
      bot.Step(1.0f / 60.0f);
      known = known || bot.Knows(enemy);
      bot.Release();  // it stays where it is: only its knowledge is looked at
      world.look->SetYawPitch(0.0f, 0.0f);
      world.Step();
    }
    EXPECT_EQ(known, c.known);
  }
}

TEST(NewPlayerBotTest, KeepsToEachGunsRange) {
  using F = rl::fps::WeaponFamily;
  struct Case {
    F family;
    float nearest, farthest;
  };
  const Case cases[] = {{F::shotgun, 0.0f, 7.0f},
                        {F::pistol, 0.0f, 14.0f},
                        {F::smg, 0.0f, 14.0f},
                        {F::rifle, 0.0f, 22.0f},
                        {F::sniper, 6.0f, 30.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(rl::fps::FamilyName(c.family));
    rl::fps::Weapon gun = kittest::MakeWeapon("gun", c.family, 10);
    const auto range = rl::fps::NewPlayerBot::RangeOf(gun);
    EXPECT_FLOAT_EQ(range.nearest, c.nearest);
    EXPECT_FLOAT_EQ(range.farthest, c.farthest);
    gun.range = 5.0f;
    EXPECT_LE(rl::fps::NewPlayerBot::RangeOf(gun).farthest, 5.0f) << "never beyond what the gun reaches";
  }
}

}  // namespace
