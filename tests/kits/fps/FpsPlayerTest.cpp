/*
 * Plays short scenes in kittest::World to check the first-person player's health, movement and hit
 * feedback, and the loudness of enemy sounds. A test builds a world, sets what must be in place
 * before the player starts, calls Begin, then feeds input or damage and steps frames at 60 a
 * second. Input and key bindings are reached through static calls, so their state outlives a world
 * unless it is reset.
 */
#include <gtest/gtest.h>

#include "engine/input/Bindings.h"
#include "engine/input/Gamepad.h"
#include "engine/ui/Image.h"
#include "kits/fps/KitSound.h"
#include "kits/fps/KitTestWorld.h"

namespace {

TEST(FpsPlayerTest, HealIsClampedToTheMaximum) {
  kittest::World world;
  world.Begin();
  struct Case {
    float before, heal, after;
  };
  // 80 + 40 would be 120 and is cut to 100, while a heal of -10 leaves 30 as it was, so Heal
  // cannot be used to hurt.
  for (const Case c : {Case{50, 40, 90}, Case{80, 40, 100}, Case{100, 40, 100}, Case{30, -10, 30}}) {
    world.player->hitPoints = c.before;
    world.player->Heal(c.heal);
    EXPECT_FLOAT_EQ(world.player->hitPoints, c.after) << c.before << " + " << c.heal;
  }
}

TEST(FpsPlayerTest, StartRestoresTimeScale) {
  kittest::World world;
  // Zero is set before Begin because the player starts in Begin's first frame; set afterwards, it
  // would not test the start.
  world.engine.SetTimeScale(0.0f);
  world.Begin();
  EXPECT_FLOAT_EQ(world.engine.timeScale(), 1.0f);
}

TEST(FpsPlayerTest, DeathCallsLevelFaildOnceAndStopsMovement) {
  kittest::World world;
  world.Begin();
  world.player->TakeDamage(60.0f, {});
  EXPECT_EQ(world.controller->failed, 0);
  EXPECT_TRUE(world.player->painFade->activeSelf()) << "hurt shows the pain fade";
  world.player->TakeDamage(60.0f, {});
  EXPECT_EQ(world.controller->failed, 1);
  // The player is already dead here, so neither more damage nor a negative health value may report
  // the failure again.
  world.player->TakeDamage(60.0f, {});
  world.player->SetHitPoints(-5.0f);
  EXPECT_EQ(world.controller->failed, 1);

  const rl::Vec3 before = world.player->Position();
  rl::Input::SetKey(rl::KeyCode::W, true);
  world.Step(30);
  EXPECT_EQ(world.player->Position(), before);
}

TEST(FpsPlayerTest, WalkingAndRunningStopAtWalls) {
  kittest::World world;
  world.Begin();
  world.look->SetYawPitch(0.0f, 0.0f);  // facing +z
  rl::Input::SetKey(rl::KeyCode::W, true);
  world.Seconds(0.5f);
  const float walked = world.player->Position().z - 2.5f;
  EXPECT_NEAR(walked, 0.5f * world.player->walkSpeed, 0.1f);
  rl::Input::SetKey(rl::KeyCode::LeftShift, true);
  // The player walks down x = 2.5, clear of the inner wall, until the outer wall's face at z = 11
  // stops his edge, which leaves his centre one radius short of it.
  world.Seconds(5.0f);
  EXPECT_NEAR(world.player->Position().z, 11.0f - world.player->radius, 0.05f) << "stopped by the south wall";
}

TEST(FpsPlayerTest, TheControllerStickMovesAsFarAsItIsPushedAndReboundKeysMove) {
  kittest::World world;
  world.Begin();
  world.look->SetYawPitch(0.0f, 0.0f);  // facing +z
  // Half way forward: past the dead zone, (0.5 - 0.15) / 0.85 of walking pace.
  rl::Gamepad::SetAxis(rl::PadAxis::LeftY, -0.5f);
  world.Seconds(0.5f);
  // With a dead zone of 0.15 this is 0.35 / 0.85, about 0.41 of walking speed; negative LeftY is
  // forward.
  const float pace = (0.5f - rl::Gamepad::kDeadZone) / (1.0f - rl::Gamepad::kDeadZone);
  EXPECT_NEAR(world.player->Position().z - 2.5f, 0.5f * world.player->walkSpeed * pace, 0.05f);
  // The stick is centred first, or it would go on moving the player while the keys are tested.
  rl::Gamepad::SetAxis(rl::PadAxis::LeftY, 0.0f);

  rl::Bindings::Bind(rl::Action::MoveForward, rl::KeyBinding(rl::KeyCode::I));
  const float before = world.player->Position().z;
  rl::Input::SetKey(rl::KeyCode::W, true);
  world.Seconds(0.25f);
  EXPECT_FLOAT_EQ(world.player->Position().z, before) << "W no longer moves forward";
  rl::Input::SetKey(rl::KeyCode::I, true);
  world.Seconds(0.25f);
  EXPECT_GT(world.player->Position().z, before + 0.2f);
  // The World constructor makes no call to Bindings, so the default keys are put back here for the
  // tests that follow.
  rl::Bindings::ResetToDefaults();
}

TEST(FpsPlayerTest, HitMarkerIsLargerAndRedForAHeadAndPainFadesOut) {
  kittest::World world;
  // The size of 64 and alpha of 0.8 are set before Begin, and the checks below treat them as the
  // resting values that the marker and the pain fade return to.
  world.player->hitMarker->rect.size = {64.0f, 64.0f};
  world.player->hitMarker->AddComponent<rl::Image>();
  world.player->painFade->AddComponent<rl::Image>()->color.a = 0.8f;
  world.Begin();
  rl::GameObject* marker = world.player->hitMarker;
  const auto* markerImage = marker->GetComponent<rl::Image>();

  world.player->ShowHitMarker(true);
  EXPECT_TRUE(marker->activeSelf());
  EXPECT_FLOAT_EQ(marker->rect.size.x, 64.0f * rl::fps::FpsPlayer::kHeadMarkerScale);
  EXPECT_LT(markerImage->color.g, 0.5f) << "red";
  world.player->ShowHitMarker(false);
  EXPECT_FLOAT_EQ(marker->rect.size.x, 64.0f * rl::fps::FpsPlayer::kHeadMarkerScale)
      << "a body hit keeps the head marker";
  // Once the head marker has timed out, the next body hit must get the plain size and colour back.
  world.Seconds(0.5f);
  EXPECT_FALSE(marker->activeSelf());
  world.player->ShowHitMarker(false);
  EXPECT_FLOAT_EQ(marker->rect.size.x, 64.0f);
  EXPECT_FLOAT_EQ(markerImage->color.g, 1.0f);

  const auto* pain = world.player->painFade->GetComponent<rl::Image>();
  world.player->TakeDamage(5.0f, {});
  EXPECT_FLOAT_EQ(pain->color.a, 0.8f);
  EXPECT_GT(world.player->hurtKick(), 0.0f) << "the view jolts";
  world.Seconds(0.25f);
  EXPECT_GT(pain->color.a, 0.0f);
  EXPECT_LT(pain->color.a, 0.5f) << "it fades rather than blinking off";
  EXPECT_FLOAT_EQ(world.player->hurtKick(), 0.0f);
}

TEST(FpsPlayerTest, EnemySoundsGetQuieterWithDistance) {
  kittest::World world;
  world.Begin();
  const rl::Vec3 at = world.player->Position();
  float last = 1.0f;
  for (float d : {6.0f, 12.0f, 30.0f}) {
    // HeardVolume is given only the source's position, so the offsets are taken from where the
    // player stands. With last starting at 1, the sound at 6 units must already be below full
    // volume.
    const float v = rl::fps::HeardVolume(at + rl::Vec3{d, 0.0f, 0.0f});
    EXPECT_LT(v, last) << d;
    EXPECT_GT(v, 0.0f) << d;
    last = v;
  }
  EXPECT_FLOAT_EQ(rl::fps::HeardVolume(at + rl::Vec3{1.0f, 0.0f, 0.0f}), 1.0f) << "full close by";
}

}  // namespace
