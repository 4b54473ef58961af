/*
 * Drives the player's weapons through keys, mouse, wheel and controller, and checks which weapon
 * is in hand, what its magazine holds, whether the scope is up and what shots and grenades hit. A
 * test builds its own kittest::World, sets weapon fields, calls Begin, which draws the first
 * weapon, and then lets frames pass so that the draw is over before it acts. Weapons are named by
 * their position in the list: 7 is the automatic rifle, 9 the scoped gun and 10 the grenade.
 * Input, the controller, the time scale and ShowSliderFlag belong to no world, so whatever a test
 * presses or changes there must be put back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/input/Gamepad.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toast.h"
#include "engine/ui/UiLayout.h"
#include "kits/fps/KitTestWorld.h"

namespace {

using rl::Gamepad;
using rl::Input;
using rl::KeyCode;
using rl::PadAxis;
using rl::PadButton;
using rl::fps::ShowSliderFlag;

// One frame with the key down and one with it up, so that a second call counts as a new press and
// no key stays held for the next test.
void Press(kittest::World& world, KeyCode key) {
  Input::SetKey(key, true);
  world.Step();
  Input::SetKey(key, false);
  world.Step();
}

void PressMouse(kittest::World& world, int button) {
  Input::SetMouseButton(button, true);
  world.Step();
  Input::SetMouseButton(button, false);
  world.Step();
}

// A wheel turn is an amount added to the input and not a held state, so one frame is enough and
// nothing has to be released.
void Wheel(kittest::World& world, float steps) {
  Input::AddMouseWheel(steps);
  world.Step();
}

// A toast on screen, as the HUD has one, to read what the kit said.
rl::Text* AddToast(kittest::World& world) {
  // The text sits on a child object and the Toast on its parent. The label pointer is taken before
  // the objects are moved into the world and stays good, because only their ownership changes
  // hands.
  auto holder = std::make_unique<rl::GameObject>("Toast");
  auto line = std::make_unique<rl::GameObject>("Text");
  rl::Text* label = line->AddComponent<rl::Text>();
  holder->AddComponent<rl::Toast>()->label = label;
  holder->AdoptDetachedChild(std::move(line));
  world.Add(std::move(holder));
  return label;
}

// 1 and 2 go by the loadout's slots, 3 to the grenade; the wheel only ever
// goes between the two guns (from the grenade back to the primary).
TEST(WeaponListTest, NumberKeysGoBySlotAndTheWheelSwitchesBetweenTheGuns) {
  struct Step {
    KeyCode key;  // None: a wheel step down
    int expected;
  };
  // The steps form one sequence, each starting from the weapon the last one left. From 7 the keys
  // lead to 0, 7 and 10, then three wheel steps give 7, 0 and 7, passing over the carried 9. Keys
  // 5 and 4 have no weapon to go to and leave 7 in hand.
  const std::vector<Step> steps = {{KeyCode::Alpha2, 0}, {KeyCode::Alpha1, 7}, {KeyCode::Alpha3, 10},
                                   {KeyCode::None, 7},   {KeyCode::None, 0},   {KeyCode::None, 7},
                                   {KeyCode::Alpha5, 7}, {KeyCode::Alpha4, 7}};
  kittest::World world;
  world.Arm({0, 7, 9, 10});  // the sniper is carried but in no slot
  world.weapons->primarySlot = 7;
  world.weapons->secondarySlot = 0;
  world.Begin();
  EXPECT_EQ(world.weapons->currentWeapon, 7) << "the first-drawn weapon";
  for (const Step& s : steps) {
    if (s.key == KeyCode::None) {
      Wheel(world, -1.0f);
    } else {
      Press(world, s.key);
    }
    EXPECT_EQ(world.weapons->currentWeapon, s.expected) << static_cast<int>(s.key);
  }
  // Position 3 was never armed, so Select refuses it and the weapon in hand stays.
  EXPECT_FALSE(world.weapons->Select(3));
  EXPECT_EQ(world.weapons->currentWeapon, 7);
}

TEST(WeaponListTest, WithoutALoadoutTheSlotsAreTheCarriedGunsInOrder) {
  kittest::World world;
  world.Arm({0, 7, 9});
  world.Begin();
  // With no slots set, the first two carried guns fill them: 0 and 7. The third, 9, has no slot
  // and is reached below by Cycle, which steps back from 0 to the end of the list.
  EXPECT_EQ(world.weapons->SlotPosition(0), 0);
  EXPECT_EQ(world.weapons->SlotPosition(1), 7);
  Press(world, KeyCode::Alpha1);
  EXPECT_EQ(world.weapons->currentWeapon, 0);
  world.weapons->Cycle(-1);
  EXPECT_EQ(world.weapons->currentWeapon, 9) << "Cycle still runs through every carried weapon";
  world.weapons->Cycle(1);
  EXPECT_EQ(world.weapons->currentWeapon, 0) << "wraps around";
}

TEST(WeaponListTest, KeysThatCanDoNothingClickDryAndSayWhy) {
  struct Case {
    const char* what;
    KeyCode key;
    const char* line;
  };
  const Case cases[] = {
      {"G without grenades", KeyCode::G, "No grenades"},
      {"3 without grenades", KeyCode::Alpha3, "No grenades"},
  };
  for (const Case& c : cases) {
    kittest::World world;
    world.Arm({7});
    // The toast is added before Begin, so it is already part of the world when the kit starts.
    rl::Text* toast = AddToast(world);
    world.Begin();
    world.Seconds(0.5f);
    Press(world, c.key);
    EXPECT_EQ(toast->text, c.line) << c.what;
    // The state is read from the text's own object, which is what goes on and off here, and not
    // from the Toast's parent object.
    EXPECT_TRUE(toast->gameObject()->activeSelf()) << c.what;
    EXPECT_EQ(world.weapons->currentWeapon, 7) << c.what;
    EXPECT_FALSE(ShowSliderFlag) << c.what;
    world.Seconds(2.0f);
    EXPECT_FALSE(toast->gameObject()->activeSelf()) << c.what << ": the line goes after a moment";
  }
}

TEST(WeaponListTest, WhileScopedTheWheelZoomsWithinItsBoundsAndKeepsTheGun) {
  kittest::World world;
  world.Arm({9, 0});
  // The first weapon has to be chosen before Begin, which draws it.
  world.weapons->firstWeapon = 9;
  world.Begin();
  world.Seconds(0.5f);
  PressMouse(world, 1);
  ASSERT_TRUE(world.weapons->zoomed());
  Wheel(world, 1.0f);
  EXPECT_FLOAT_EQ(world.weapons->weapons[9].zoomFov, 20.0f) << "up is closer";
  // Three more steps up take the view only from 20 to 15, and ten steps down take it to 55 and no
  // further: these are the two ends of the zoom. The value is kept in the weapon's own entry.
  Wheel(world, 3.0f);
  EXPECT_FLOAT_EQ(world.weapons->weapons[9].zoomFov, 15.0f);
  Wheel(world, -10.0f);
  EXPECT_FLOAT_EQ(world.weapons->weapons[9].zoomFov, 55.0f);
  EXPECT_EQ(world.weapons->currentWeapon, 9);
  // This press lowers the scope, which gives the wheel back its other job of changing guns.
  PressMouse(world, 1);
  Wheel(world, -1.0f);
  EXPECT_EQ(world.weapons->currentWeapon, 0) << "unscoped, the wheel changes guns again";
}

TEST(WeaponListTest, UnarmedRigDrawsItsFirstWeaponAndShortListsArePadded) {
  kittest::World world;
  // Nothing is armed and the list is four short. Begin has to fill it up to 16, log the shortfall,
  // and still draw position 7 with some spare ammunition.
  world.weapons->weapons.resize(12);
  world.Begin();
  EXPECT_EQ(world.weapons->weapons.size(), 16u);
  EXPECT_TRUE(rl::Log::Contains("12 weapon positions, expected at least 16"));
  EXPECT_EQ(world.weapons->currentWeapon, 7);
  EXPECT_GT(world.weapons->Current()->spareAmmo, 0);
}

TEST(WeaponListTest, OutOfRangeFirstWeaponIsReportedNotFatal) {
  kittest::World world;
  world.Arm({0});
  // 42 lies beyond the list, so Begin logs it and falls back to the one carried weapon, 0.
  world.weapons->firstWeapon = 42;
  world.Begin();
  EXPECT_TRUE(rl::Log::Contains("first weapon position 42 is out of range"));
  EXPECT_EQ(world.weapons->currentWeapon, 0);
}

TEST(WeaponListTest, ZoomPressesToggleTheScopeFlagOnlyForZoomWeapons) {
  kittest::World world;
  world.Arm({7, 9});
  world.Begin();
  world.Seconds(0.5f);  // drawn
  PressMouse(world, 1);
  EXPECT_FALSE(ShowSliderFlag) << "the rifle has no zoom";

  // The press before this left the rifle aimed down its open sights. Changing guns lowers them, so
  // the next press raises the scope and does not count as the second half of a toggle.
  world.weapons->Select(9);
  world.Seconds(0.5f);
  PressMouse(world, 1);
  EXPECT_TRUE(ShowSliderFlag);
  EXPECT_TRUE(world.weapons->zoomed());
  EXPECT_FALSE(world.player->crosshair->activeSelf()) << "the scope has its own reticle";
  PressMouse(world, 1);
  EXPECT_FALSE(ShowSliderFlag);
  EXPECT_TRUE(world.player->crosshair->activeSelf());
}

TEST(WeaponListTest, ControllerTriggersFireAndZoomAndButtonsSwitchAndReload) {
  kittest::World world;
  world.Arm({7, 9});
  world.Begin();
  world.Seconds(2.5f);  // drawn, and past the start when no reload is allowed
  // A trigger is an axis, so a pull is one frame at full travel and one at rest. Without the
  // return to 0, the next pull would not be a new one.
  auto pull = [&world](PadAxis trigger) {
    Gamepad::SetAxis(trigger, 1.0f);
    world.Step();
    Gamepad::SetAxis(trigger, 0.0f);
    world.Step();
  };
  auto press = [&world](PadButton button) {
    Gamepad::SetButton(button, true);
    world.Step();
    Gamepad::SetButton(button, false);
    world.Step();
  };
  const int loaded = world.weapons->Current()->loadedBullets;
  pull(PadAxis::RightTrigger);
  EXPECT_EQ(world.weapons->Current()->loadedBullets, loaded - 1);
  // The shot just fired left the magazine one round short, so there is something to reload.
  press(PadButton::X);
  EXPECT_TRUE(world.weapons->reloading());
  // Long enough for the reload to end before the next button changes guns.
  world.Seconds(3.0f);
  press(PadButton::Y);
  EXPECT_EQ(world.weapons->currentWeapon, 9) << "Y switches to the next carried weapon";
  world.Seconds(0.5f);
  // The pull includes the release, and the scope is still up after it: the left trigger toggles
  // and need not be held.
  pull(PadAxis::LeftTrigger);
  EXPECT_TRUE(ShowSliderFlag);
  pull(PadAxis::LeftTrigger);
  EXPECT_FALSE(ShowSliderFlag);
}

TEST(WeaponListTest, ReloadAttemptsClearTheScopeEvenWhenNoReloadFollows) {
  struct Case {
    const char* what;
    int spare;
    float waitBefore;
    bool reloads;
  };
  // Each case starts with 2 rounds loaded. The first waits 0.5 seconds and is checked again 1
  // second after the key, at about 1.5 seconds, still inside the time when reloading is refused.
  // Only the last case fills the magazine, from 2 to 5.
  const Case cases[] = {
      {"within the first 2 seconds", 20, 0.5f, false},
      {"no spare ammunition", 0, 2.5f, false},
      {"a real reload", 20, 2.5f, true},
  };
  for (const Case& c : cases) {
    kittest::World world;
    world.Arm({9}, c.spare);
    world.weapons->firstWeapon = 9;
    world.weapons->weapons[9].loadedBullets = 2;
    world.Begin();
    world.Seconds(c.waitBefore);
    world.weapons->PressZoom();
    // The scope must really be up here, or the checks after the reload key would pass without
    // showing anything.
    ASSERT_TRUE(ShowSliderFlag) << c.what;
    Press(world, KeyCode::R);
    EXPECT_FALSE(ShowSliderFlag) << c.what;
    EXPECT_FALSE(world.weapons->zoomed()) << c.what;
    EXPECT_EQ(world.weapons->reloading(), c.reloads) << c.what;
    world.Seconds(1.0f);
    EXPECT_EQ(world.weapons->weapons[9].loadedBullets, c.reloads ? 5 : 2) << c.what;
  }
}

TEST(WeaponListTest, ZoomPressIsIgnoredWhileReloading) {
  kittest::World world;
  world.Arm({9});
  world.weapons->firstWeapon = 9;
  world.weapons->weapons[9].loadedBullets = 1;
  world.Begin();
  // Reloads are refused for the first 2 seconds, so the test waits past them.
  world.Seconds(2.5f);
  world.weapons->TryReload();
  ASSERT_TRUE(world.weapons->reloading());
  world.weapons->PressZoom();
  EXPECT_FALSE(ShowSliderFlag);
}

TEST(WeaponListTest, HeldTriggerFiresAutomaticWeaponsOnlyWithAutoFireOn) {
  for (const bool autoFire : {true, false}) {
    kittest::World world;
    world.Arm({7});
    world.weapons->autoFire = autoFire;
    world.Begin();
    world.Seconds(0.5f);
    Input::SetMouseButton(0, true);
    world.Seconds(1.0f);
    Input::SetMouseButton(0, false);
    // The magazine starts with 30 rounds. A second of fire at 8 a second uses about 8, so it never
    // runs dry and no reload can upset this count.
    const int fired = 30 - world.weapons->weapons[7].loadedBullets;
    if (autoFire) {
      EXPECT_GE(fired, 7) << "8 shots a second";
    } else {
      EXPECT_EQ(fired, 1) << "one shot per press";
    }
  }
}

TEST(WeaponListTest, EmptyMagazineReloadsOnItsOwn) {
  kittest::World world;
  world.Arm({0}, 12);
  world.weapons->firstWeapon = 0;
  // One round is loaded and 12 are spare. The single shot empties the magazine, the reload starts
  // within the same frame, and all 12 spare rounds move over, leaving 0.
  world.weapons->weapons[0].loadedBullets = 1;
  world.Begin();
  world.Seconds(2.5f);
  // The request is only noted here; the shot itself is fired in the next frame.
  world.weapons->RequestShot();
  world.Step();
  EXPECT_EQ(world.weapons->weapons[0].loadedBullets, 0);
  EXPECT_TRUE(world.weapons->reloading());
  world.Seconds(0.6f);
  EXPECT_EQ(world.weapons->weapons[0].loadedBullets, 12);
  EXPECT_EQ(world.weapons->weapons[0].spareAmmo, 0);
}

TEST(WeaponListTest, ShotsStrikeThePartUnderTheCrosshairAndNotThroughWalls) {
  kittest::World world;
  world.Arm({7});
  world.Begin();
  world.Seconds(0.5f);
  rl::GameObject* seen = world.AddCharacter("Seen", 2.5f, 7.5f, 10.0f);
  rl::GameObject* hidden = world.AddCharacter("Hidden", 9.5f, 5.0f, 10.0f);
  world.Step();

  float yaw = 0, pitch = 0;
  // The target height is 0.9 * 0.89, about 0.80, which falls on the head. AimAt writes the angles
  // into yaw and pitch, and they take effect only through SetYawPitch.
  rl::fps::AimAt(world.look->EyePosition(), seen->WorldPosition(), 0.9f * (1.0f - 0.11f), yaw, pitch);
  world.look->SetYawPitch(yaw, pitch);
  world.weapons->RequestShot();
  world.Step();
  ASSERT_EQ(world.controller->reports.size(), 1u);
  EXPECT_EQ(world.controller->reports[0].hitBody, "NeckHead");
  // The player stands at z 2.5 and the target at z 7.5, hence 5.
  EXPECT_NEAR(world.controller->reports[0].distance, 5.0f, 0.01f);
  EXPECT_TRUE(world.player->hitMarker->activeSelf());

  world.Seconds(0.5f);
  // The player now shares z 5.0 with the hidden character, so the shot runs straight along +x into
  // the wall. A second report would mean that it went through.
  world.player->Rig()->transform.SetLocalPosition({3.5f, 0.0f, 5.0f});
  rl::fps::AimAt(world.look->EyePosition(), hidden->WorldPosition(), 0.5f, yaw, pitch);
  world.look->SetYawPitch(yaw, pitch);
  world.weapons->RequestShot();
  world.Step();
  EXPECT_EQ(world.controller->reports.size(), 1u) << "the inner wall stops the shot";
}

TEST(WeaponListTest, GrenadeBlastKillsNearbyEnemiesThroughTheExplosionPath) {
  kittest::World world;
  world.Arm({7});
  // A second Arm call adds to what is carried, which gives the grenades their own spare count of
  // 2.
  world.Arm({10}, 2);
  world.Begin();
  world.Seconds(0.5f);
  world.AddSoldier("Near", 2.5f, 6.0f, false);
  world.AddSoldier("Far", 2.5f, 10.5f, false);
  // Yaw 0 looks along +z. From z 2.5 the near soldier is 3.5 away and the far one 8, so one report
  // means that the blast reached only the first.
  world.look->SetYawPitch(0.0f, 0.0f);
  Press(world, KeyCode::G);
  EXPECT_EQ(world.weapons->weapons[10].spareAmmo, 1);
  world.Seconds(2.0f);
  ASSERT_EQ(world.controller->reports.size(), 1u);
  EXPECT_EQ(world.controller->reports[0].killBy, "Explosion");
  // A blast strikes no single body part, so the name stays empty.
  EXPECT_EQ(world.controller->reports[0].hitBody, "");
}

TEST(WeaponListTest, GrenadeFliesInAnArcBouncesAndBlastsFade) {
  kittest::World world;
  world.Arm({7, 10}, 2);
  world.Begin();
  world.Seconds(0.5f);
  // Thrown at the inner wall three cells ahead along +x.
  world.look->SetYawPitch(90.0f, 0.0f);
  world.weapons->ThrowGrenade();
  ASSERT_EQ(world.weapons->effects().size(), 1u);
  const float start = world.weapons->effects()[0].position.y;
  float highest = start;
  float lowest = start;
  float furthestX = 0.0f;
  // The list is checked for being empty before its first entry is read, and the entry is fetched
  // anew on each pass because a step can change the list. The loop ends when the grenade has
  // become a blast.
  while (!world.weapons->effects().empty() && world.weapons->effects()[0].kind == rl::fps::Effect::Kind::Grenade) {
    const rl::fps::Effect& e = world.weapons->effects()[0];
    highest = std::max(highest, e.position.y);
    lowest = std::min(lowest, e.position.y);
    furthestX = std::max(furthestX, e.position.x);
    ASSERT_LE(e.position.y, 1.0f);
    world.Step();
  }
  EXPECT_GT(highest, start + 0.1f) << "lobbed upward";
  EXPECT_LT(lowest, 0.15f) << "and down to the floor";
  EXPECT_LT(furthestX, 6.0f) << "the wall sends it back";
  ASSERT_EQ(world.weapons->effects().size(), 1u);
  EXPECT_EQ(world.weapons->effects()[0].kind, rl::fps::Effect::Kind::Blast);
  EXPECT_LT(world.weapons->effects()[0].position.x, 6.0f);
  // The extra 0.05 seconds covers the rounding of the blast's life to whole frames.
  world.Seconds(rl::fps::kBlastSeconds + 0.05f);
  EXPECT_TRUE(world.weapons->effects().empty());
}

// A HUD pause button in the top corner, as the level has one.
rl::GameObject* AddPauseButton(kittest::World& world) {
  auto canvas = std::make_unique<rl::GameObject>("HUD");
  canvas->AddComponent<rl::Canvas>();
  auto pause = std::make_unique<rl::GameObject>("PauseButton");
  pause->rect.anchor = {1.0f, 1.0f};
  pause->rect.size = {80, 80};
  pause->AddComponent<rl::Image>();
  pause->AddComponent<rl::Button>()->onClick.AddListener([] { rl::Time::SetTimeScale(0.0f); });
  // Taken before the button is handed to the canvas, and the canvas to the world, which then owns
  // both.
  rl::GameObject* button = pause.get();
  canvas->AdoptDetachedChild(std::move(pause));
  world.Add(std::move(canvas));
  return button;
}

// A click on a HUD button is for the button: with a free cursor the pause
// button pauses and the gun stays quiet, also an automatic one held down; a
// captured mouse has no cursor, so the same click fires (pause is Escape or P).
TEST(WeaponListTest, AClickOnAHudButtonNeverFiresTheGun) {
  struct Case {
    const char* what;
    bool overButton;
    bool captured;
    bool pauses;
  };
  const Case cases[] = {
      {"free cursor on the pause button", true, false, true},
      {"free cursor over the view", false, false, false},
      {"captured mouse", true, true, false},
  };
  for (const Case& c : cases) {
    kittest::World world;
    // The event system is shared between worlds, so each case clears it and installs it on its own
    // engine, then clears it again before that engine goes away.
    rl::EventSystem::Reset();
    rl::EventSystem::Install(world.engine);
    const rl::GameObject* button = AddPauseButton(world);
    world.Arm({7});
    world.Begin();
    world.Seconds(0.5f);
    // The button's place is measured after some frames have run, and the other point, 400 by 300,
    // lies away from the corner.
    const rl::Vec2 at = c.overButton ? rl::UiLayout::WorldRect(*button).Center() : rl::Vec2{400.0f, 300.0f};
    Input::SetPointer(at, !c.captured);
    Input::SetMouseButton(0, true);
    world.Seconds(0.5f);
    Input::SetMouseButton(0, false);
    // The frames after the release let the button finish its click, which sets the time scale to
    // 0.
    world.Step(2);
    const int fired = 30 - world.weapons->weapons[7].loadedBullets;
    EXPECT_EQ(rl::Time::timeScale() == 0.0f, c.pauses) << c.what;
    if (c.pauses) {
      EXPECT_EQ(fired, 0) << c.what;
    } else {
      EXPECT_GE(fired, 3) << c.what;
    }
    // A paused case would otherwise freeze every world after it. The checks above are EXPECT and
    // not ASSERT, so a failed one still gets here.
    rl::Time::SetTimeScale(1.0f);
    rl::EventSystem::Reset();
  }
}

}  // namespace
