/*
 * Checks what the player sees and controls while a level runs: counters, ammunition, health,
 * clock, scope, pausing and leaving for the menu. The fixture starts level 2 and runs two frames,
 * and a test then changes the kit's or the controller's state and runs a frame, because the
 * controller copies that state to the widgets frame by frame. Pausing works through the global
 * time scale, so game time stands still while frames go on. The scope flag, the keys and the
 * foreground state are global as well.
 */
#include "LevelFixture.h"
#include "engine/core/Application.h"
#include "engine/input/Input.h"

namespace leveltest {
namespace {

class HudTest : public LevelFixture {
 protected:
  // Level number 2 goes with level index 1; the two are stored separately and have to agree.
  void SetUp() override {
    LevelFixture::SetUp();
    store().SetInt("LevelToPlay", 2);  // 10 enemies
    store().SetInt("0LastLevelIndex", 1);
    StartLevel();
    Frames(2);
  }
};

TEST_F(HudTest, ObjectiveAndCounterShowTheEnemiesLeft) {
  // Kills by an explosion lower the target as well: 10 - 7 leaves 3. Four more take it to -1,
  // which the counter shows without stopping at zero.
  for (int i = 0; i < 7; ++i) w.controller->NPCDie("", 0.0f, "Explosion");
  Frames(1);
  for (rl::Text* line : w.objective) EXPECT_EQ(line->text, "Harbor : Kill 3 More Enemey To Complete Level.");
  EXPECT_EQ(w.counter->text, "3 / 10");
  for (int i = 0; i < 4; ++i) w.controller->NPCDie("", 0.0f, "Explosion");
  Frames(1);
  EXPECT_EQ(w.counter->text, "-1 / 10");
}

// The text reads spare / loaded. Slot 10 holds the grenades, which have a counter of their own, so
// with them in hand the ammunition line keeps showing slot 7 while the grenade count still follows
// its slot.
TEST_F(HudTest, AmmunitionOfTheGunInHandStaysWhileTheGrenadeIsHeld) {
  w.weapons->currentWeapon = 7;
  w.weapons->weapons[7].spareAmmo = 30;
  w.weapons->weapons[7].loadedBullets = 7;
  w.weapons->weapons[10].spareAmmo = 3;
  Frames(1);
  EXPECT_EQ(w.ammo->text, "30 / 7");
  EXPECT_EQ(w.grenades->text, "3");
  w.weapons->currentWeapon = 10;
  w.weapons->weapons[10].spareAmmo = 2;
  Frames(1);
  EXPECT_EQ(w.ammo->text, "30 / 7");
  EXPECT_EQ(w.grenades->text, "2");
}

TEST_F(HudTest, HealthBarFollowsTheHitPoints) {
  w.player->hitPoints = 25.0f;
  Frames(1);
  // 25 hit points out of 100 fill a quarter of the bar.
  EXPECT_FLOAT_EQ(w.healthBar->fillAmount(), 0.25f);
}

TEST_F(HudTest, ClockCountsDownPastZeroAndThenReadsZero) {
  // Level index 1 of Harbor allows 130 s.
  EXPECT_EQ(w.clock->text, "02:10");
  Seconds(10.0f);
  EXPECT_EQ(w.clock->text, "02:00");
  w.controller->levelTime = 1.0f;
  Seconds(4.0f);
  // About 1 - 4 = -3 s, with some room for frame steps. The time itself goes on below zero, and
  // only its display stops there; running out of time neither completes nor fails the level.
  EXPECT_LT(w.controller->levelTime, -2.5f);
  EXPECT_EQ(w.clock->text, "00:00");
  EXPECT_FALSE(w.complete->activeSelf());
  EXPECT_FALSE(w.fail->activeSelf());
  w.controller->UpdateLevelTimer(50.0f);
  EXPECT_EQ(w.clock->text, "00:00");
}

TEST_F(HudTest, ScopeFlagSwapsTheGunsForTheScopeAndZoomsTheWeaponInHand) {
  w.weapons->currentWeapon = 12;
  GameController::ShowSlider = true;
  Frames(1);
  EXPECT_TRUE(w.slider->gameObject()->activeSelf());
  EXPECT_TRUE(w.scope->activeSelf());
  for (rl::GameObject* gun : w.guns) EXPECT_FALSE(gun->activeSelf());
  EXPECT_FLOAT_EQ(w.weapons->weapons[12].zoomFov, 20.0f);
  // Set without a notification, so the new zoom can reach the weapon only because the controller
  // reads the slider each frame.
  w.slider->SetValueWithoutNotify(35.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(w.weapons->weapons[12].zoomFov, 35.0f);

  GameController::ShowSlider = false;
  Frames(1);
  EXPECT_FALSE(w.slider->gameObject()->activeSelf());
  EXPECT_FALSE(w.scope->activeSelf());
  for (rl::GameObject* gun : w.guns) EXPECT_TRUE(gun->activeSelf());
}

// Slider and weapon follow each other. A zoom changed on the weapon, here to 30, moves the slider
// instead of being overwritten by its old value. A zoom of 70 stops at the slider's upper end of
// 40, and that 40 is written back to the weapon.
TEST_F(HudTest, ZoomSliderFollowsTheWheelWhileScoped) {
  w.weapons->currentWeapon = 12;
  GameController::ShowSlider = true;
  Frames(1);
  ASSERT_FLOAT_EQ(w.weapons->weapons[12].zoomFov, 20.0f);
  w.weapons->weapons[12].zoomFov = 30.0f;  // a wheel step through the kit
  Frames(1);
  EXPECT_FLOAT_EQ(w.slider->value(), 30.0f);
  EXPECT_FLOAT_EQ(w.weapons->weapons[12].zoomFov, 30.0f);
  w.weapons->weapons[12].zoomFov = 70.0f;  // beyond the slider's range
  Frames(1);
  EXPECT_FLOAT_EQ(w.slider->value(), 40.0f);
  EXPECT_FLOAT_EQ(w.weapons->weapons[12].zoomFov, 40.0f);
}

TEST_F(HudTest, PauseFreezesTheLevelAndResumeRestoresIt) {
  // Switched on first, so that finding it off shows that pausing hides it.
  w.player->painFade->SetActive(true);
  w.controller->PauseGame();
  EXPECT_TRUE(w.controller->dontRunAd);
  EXPECT_FLOAT_EQ(rl::Time::timeScale(), 0.0f);
  EXPECT_FALSE(w.ui->activeSelf());
  EXPECT_TRUE(w.pause->activeSelf());
  EXPECT_FALSE(w.player->painFade->activeSelf());
  EXPECT_FALSE(w.player->crosshair->activeSelf());
  EXPECT_FALSE(w.player->hitMarker->activeSelf());
  const float before = w.controller->levelTime;
  // Frames keep running here, but at time scale 0 they must take nothing off the level time.
  Seconds(3.0f);
  EXPECT_FLOAT_EQ(w.controller->levelTime, before);

  w.controller->ResumeGame();
  EXPECT_FALSE(w.controller->dontRunAd);
  EXPECT_FLOAT_EQ(rl::Time::timeScale(), 1.0f);
  EXPECT_TRUE(w.ui->activeSelf());
  EXPECT_FALSE(w.pause->activeSelf());
  EXPECT_TRUE(w.player->crosshair->activeSelf());
  EXPECT_FALSE(w.player->painFade->activeSelf()) << "the kit shows the pain fade itself";
  EXPECT_FALSE(w.player->hitMarker->activeSelf()) << "a hit marker after resuming would claim a hit";
  Frames(6);
  EXPECT_LT(w.controller->levelTime, before);
}

// Resuming while scoped keeps the scope's reticle alone; lowering the scope
// brings the crosshair back.
TEST_F(HudTest, ResumingWhileScopedDrawsNoCrosshairOverTheScope) {
  w.weapons->weapons[12].owned = true;
  ASSERT_TRUE(w.weapons->Select(12));
  // Time for the newly selected weapon to come up before the zoom is pressed.
  Seconds(2.0f);  // raised
  w.weapons->PressZoom();
  Frames(1);
  ASSERT_TRUE(GameController::ShowSlider);
  ASSERT_FALSE(w.player->crosshair->activeSelf());
  w.controller->PauseGame();
  w.controller->ResumeGame();
  Frames(1);
  EXPECT_TRUE(w.scope->activeSelf());
  EXPECT_FALSE(w.player->crosshair->activeSelf());
  w.weapons->PressZoom();
  Frames(1);
  EXPECT_FALSE(w.scope->activeSelf());
  EXPECT_TRUE(w.player->crosshair->activeSelf());
}

// With the mouse captured for looking, the back key is how a player pauses.
TEST_F(HudTest, BackKeyPausesAndResumesButNotAfterTheLevelEnded) {
  // One full key press: a frame with the key down and a frame with it up, each closed by EndFrame,
  // so that the next call counts as a new press.
  const auto press = [this](rl::KeyCode key) {
    rl::Input::SetKey(key, true);
    Frames(1);
    rl::Input::EndFrame();
    rl::Input::SetKey(key, false);
    Frames(1);
    rl::Input::EndFrame();
  };
  press(rl::KeyCode::Escape);
  EXPECT_TRUE(w.pause->activeSelf());
  EXPECT_FLOAT_EQ(rl::Time::timeScale(), 0.0f);
  press(rl::KeyCode::Escape);
  EXPECT_FALSE(w.pause->activeSelf());
  EXPECT_FLOAT_EQ(rl::Time::timeScale(), 1.0f);
  press(rl::KeyCode::P);
  EXPECT_TRUE(w.pause->activeSelf());
  // Resumes, so that the failure below happens in a running level and not in a paused one.
  press(rl::KeyCode::P);

  w.controller->LevelFaild();
  Seconds(2.5f);
  press(rl::KeyCode::Escape);
  EXPECT_FALSE(w.pause->activeSelf()) << "the end screen stays";
}

TEST_F(HudTest, LosingTheFocusPausesAndComingBackLeavesTheChoiceToThePlayer) {
  rl::Application::SetForeground(false);
  EXPECT_TRUE(w.pause->activeSelf());
  EXPECT_FALSE(w.ui->activeSelf());
  EXPECT_FLOAT_EQ(rl::Time::timeScale(), 0.0f);
  EXPECT_TRUE(w.controller->dontRunAd);
  const float before = w.controller->levelTime;
  Seconds(2.0f);
  // Two seconds pass in the background and two more in front, and the level time must not have
  // moved in either.
  rl::Application::SetForeground(true);
  Seconds(2.0f);
  EXPECT_TRUE(w.pause->activeSelf()) << "resuming is the player's choice";
  EXPECT_FLOAT_EQ(w.controller->levelTime, before);

  // Starts the level again so that it can end. With the end screen up, losing the focus must not
  // put the pause screen over it.
  w.controller->ResumeGame();
  w.controller->LevelFaild();
  Seconds(2.5f);
  rl::Application::SetForeground(false);
  EXPECT_FALSE(w.pause->activeSelf()) << "the end screen stays";
  // The foreground state belongs to the whole application, so it is put back for the tests that
  // follow.
  rl::Application::SetForeground(true);
}

TEST_F(HudTest, GoingToTheMenuFromThePauseScreenLoadsTheMenuAtNormalSpeed) {
  w.controller->PauseGame();
  w.controller->GoToMenu();
  EXPECT_TRUE(w.controller->dontRunAd) << "the pause already offered its interstitial";
  // The time scale is back to 1 as soon as the call returns, before the menu has loaded, so the
  // menu does not start frozen.
  EXPECT_FLOAT_EQ(rl::Time::timeScale(), 1.0f);
  EXPECT_TRUE(w.loading->activeSelf());
  Frames(3);
  EXPECT_EQ(engine.activeSceneName(), "Menu");
}

}  // namespace
}  // namespace leveltest
