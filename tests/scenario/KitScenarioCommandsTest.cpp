/*
 * Runs scenario lines against a small test world and checks what they do to the player, the guns
 * and the enemies. A line goes through RunLine, which looks up the handler by its first word,
 * passes it the rest and then steps the world for the frames the handler asked for. Results are
 * read from the world: the controller's kill reports and failure count, the look direction, the
 * weapons. A refused line leaves its reason in the context's error, which the last test compares
 * word for word.
 */
#include <gtest/gtest.h>

#include "kits/fps/KitTestWorld.h"
#include "scenario/KitScenarioCommands.h"
#include "scenario/ScenarioCommands.h"

namespace {

// Runs one scenario line the way the runner does: the handler, then its frames.
bool RunLine(kittest::World& world, std::vector<std::string> words, std::string* error = nullptr) {
  // Called for each line, so registering the same commands again has to be harmless. The words
  // must not be empty, as the first is taken as the name.
  RegisterKitScenarioCommands();
  const std::string name = words.front();
  words.erase(words.begin());
  const auto* handler = rl::ScenarioCommands::Instance().Find(name);
  // An unknown name also gives false but leaves the caller's error untouched, so a test that needs
  // the reason must check the text too.
  if (handler == nullptr) return false;
  rl::ScenarioContext context;
  const bool ok = (*handler)(words, context);
  if (error != nullptr) *error = context.error;
  // The frames run even when the handler failed, and only after it returns; a shot or a held key
  // takes effect here, not in the handler call alone.
  world.Step(context.framesToRun);
  return ok;
}

TEST(KitScenarioCommandsTest, AimAtAPartThenFireStrikesThatPart) {
  kittest::World world;
  world.Arm({7});
  world.Begin();
  world.AddSoldier("Soldier 1", 2.5f, 8.5f, false);
  world.AddSoldier("Soldier 2", 4.5f, 9.5f, false);
  for (const char* part : {"NeckHead", "Body"}) {
    // The part's first letter picks the soldier: NeckHead goes to Soldier 1, Body to Soldier 2.
    ASSERT_TRUE(RunLine(world, {"aim", std::string("Level/Soldier ") + (part[0] == 'N' ? "1" : "2"), "part", part}));
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(RunLine(world, {"fire"}));
  }
  // Up to six shots go to each soldier but only two reports are expected, so each must die within
  // his six, and any shots after that add nothing.
  ASSERT_EQ(world.controller->reports.size(), 2u);
  EXPECT_EQ(world.controller->reports[0].hitBody, "NeckHead");
  EXPECT_EQ(world.controller->reports[1].hitBody, "Body");
  EXPECT_EQ(world.controller->reports[1].killBy, "Player");
}

TEST(KitScenarioCommandsTest, AimHoldsOnATargetThatMovesBeforeTheShot) {
  kittest::World world;
  world.Arm({7});
  world.Begin();
  rl::GameObject* soldier = world.AddSoldier("Walker", 2.5f, 8.5f, false);
  // The test fires once and expects a report, so one head shot has to be enough to kill.
  soldier->GetComponent<rl::squad::Health>()->hitPoints = 50.0f;
  ASSERT_TRUE(RunLine(world, {"aim", "Level/Walker", "part", "NeckHead"}));
  // He moves 0.4 to the side after the aim line has run. A direction worked out once, at that
  // moment, would miss; the aim has to follow the part until the shot.
  soldier->SetWorldPosition({2.9f, 0.0f, 8.3f});  // strolls aside, further than a head is wide
  ASSERT_TRUE(RunLine(world, {"fire"}));
  ASSERT_EQ(world.controller->reports.size(), 1u);
  EXPECT_EQ(world.controller->reports[0].hitBody, "NeckHead");
  // Once the shot is gone the view is the player's again.
  const float yaw = world.look->yaw();
  soldier->SetWorldPosition({3.5f, 0.0f, 8.5f});
  world.Step(3);
  EXPECT_FLOAT_EQ(world.look->yaw(), yaw);
}

TEST(KitScenarioCommandsTest, KillReportsThroughEachKitsPath) {
  kittest::World world;
  world.Begin();
  world.AddSoldier("A", 2.5f, 8.5f, false);
  world.AddSoldier("B", 4.5f, 8.5f, false);
  world.AddCharacter("C", 8.5f, 8.5f);
  // No "by" is given, so the killer defaults to Player.
  ASSERT_TRUE(RunLine(world, {"kill", "Level/A", "part", "NeckHead"}));
  // A is already dead, so "all" reaches B and C and brings the count from one to three. B carries
  // the cause given; C, added as a character, does not.
  ASSERT_TRUE(RunLine(world, {"kill", "all", "by", "Explosion"}));
  ASSERT_EQ(world.controller->reports.size(), 3u);
  EXPECT_EQ(world.controller->reports[0].hitBody, "NeckHead");
  EXPECT_EQ(world.controller->reports[0].killBy, "Player");
  EXPECT_EQ(world.controller->reports[1].killBy, "Explosion");
  EXPECT_EQ(world.controller->reports[2].killBy, "Player") << "the first-person kit's enemies always say Player";
  EXPECT_EQ(world.controller->reports[2].hitBody, "");
  // With nobody left alive the line still succeeds; it just adds no report.
  ASSERT_TRUE(RunLine(world, {"kill", "all"}));
  EXPECT_EQ(world.controller->reports.size(), 3u) << "the dead are not killed twice";
}

TEST(KitScenarioCommandsTest, PlayerHpAtZeroFailsTheLevel) {
  kittest::World world;
  world.Begin();
  ASSERT_TRUE(RunLine(world, {"player-hp", "25"}));
  EXPECT_FLOAT_EQ(world.player->hitPoints, 25.0f);
  EXPECT_EQ(world.controller->failed, 0);
  ASSERT_TRUE(RunLine(world, {"player-hp", "0"}));
  EXPECT_EQ(world.controller->failed, 1);
}

TEST(KitScenarioCommandsTest, PlayerAmmoSetsTheGunInHandWithinItsMagazine) {
  kittest::World world;
  world.Arm({7});
  world.Begin();
  ASSERT_TRUE(RunLine(world, {"player-ammo", "99", "4"}));
  // 99 is cut to the 30 the magazine holds, while the spare count of 4 is taken as given.
  EXPECT_EQ(world.weapons->weapons[7].loadedBullets, 30) << "no more than a magazine holds";
  EXPECT_EQ(world.weapons->weapons[7].spareAmmo, 4);
  ASSERT_TRUE(RunLine(world, {"player-ammo", "0", "0"}));
  EXPECT_EQ(world.weapons->weapons[7].loadedBullets, 0);
  EXPECT_EQ(world.weapons->weapons[7].spareAmmo, 0);
}

TEST(KitScenarioCommandsTest, HoldAndLookDriveThePlayer) {
  kittest::World world;
  world.Begin();
  // Yaw 0 looks along +z, so holding w shows up as a change in z alone. It also gives the look
  // line below a zero to count from.
  world.look->SetYawPitch(0.0f, 0.0f);
  ASSERT_TRUE(RunLine(world, {"hold", "w", "0.5"}));
  // Half a second at walking speed from the start at z 2.5; the tolerance leaves room for a few
  // frames more or less.
  EXPECT_NEAR(world.player->Position().z, 2.5f + 0.5f * world.player->walkSpeed, 0.1f);
  world.Step(2);
  EXPECT_FALSE(rl::Input::GetKey(rl::KeyCode::W)) << "let go after the hold";
  ASSERT_TRUE(RunLine(world, {"look", "100", "0"}));
  EXPECT_NEAR(world.look->yaw(), 100.0f * world.look->sensitivity * rl::fps::MouseLook::kDegreesPerPixel, 0.01f);
}

TEST(KitScenarioCommandsTest, PlayerAtPutsThePlayerInACellFacingTheWayAsked) {
  kittest::World world;
  world.Begin();
  ASSERT_TRUE(RunLine(world, {"player-at", "9.5", "5.5", "90"}));
  EXPECT_NEAR(world.player->Position().x, 9.5f, 1e-3f);
  EXPECT_NEAR(world.player->Position().z, 5.5f, 1e-3f);
  EXPECT_FLOAT_EQ(world.look->yaw(), 90.0f);
}

TEST(KitScenarioCommandsTest, BadLinesSayWhatWasExpected) {
  kittest::World world;
  world.Begin();
  struct Case {
    std::vector<std::string> words;
    const char* error;
  };
  // The lines fail at different depths: words missing, words that do not parse, values out of
  // range such as 1e30 seconds or a count of -1, and well-formed lines the world refuses, such as
  // a cell with a wall in it.
  const Case cases[] = {
      {{"aim", "Level/Nobody"}, "expected an active object at Level/Nobody, found none"},
      {{"aim"}, "expected aim PATH [part NAME], found no path"},
      {{"kill", "Level", "part"}, "expected a name after \"part\", found the end of the line"},
      {{"kill", "Level"}, "expected an enemy with hit points at Level, found an object without them"},
      {{"hold", "nokey", "1"}, "expected a key name such as w, shift or mouse0, found \"nokey\""},
      {{"hold", "w", "soon"}, "expected seconds from 0 to 86400, found \"soon\""},
      {{"hold", "w", "1e30"}, "expected seconds from 0 to 86400, found \"1e30\""},
      {{"look", "1"}, "expected look DX DY with two numbers, found \"1...\""},
      {{"player-hp", "lots"}, "expected player-hp N with one number, found \"lots\""},
      {{"player-ammo", "0"}, "expected player-ammo LOADED SPARE with two counts, found \"0\""},
      {{"player-ammo", "-1", "5"}, "expected player-ammo LOADED SPARE with two counts, found \"-1 5\""},
      {{"player-at", "1"}, "expected player-at X Z [YAW] with numbers, found \"1\""},
      {{"player-at", "6.5", "4.5"}, "expected an open cell, found a wall at 6.5 4.5"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(RunLine(world, c.words, &error)) << c.words.front();
    // Tells a refusal by the right check from any other failure, since an unknown command would
    // leave this empty.
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
