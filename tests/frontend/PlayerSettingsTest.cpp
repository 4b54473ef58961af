#include "frontend/PlayerSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Bindings.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiLayout.h"
#include "frontend/ControlsScreen.h"
#include "frontend/MenuTestScene.h"
#include "services/sound/SoundSystem.h"
#include "state/SettingKey.h"
#include "state/StaticKey.h"

namespace {

// Ends in a slash so that a row's name can be appended as it is, as in "MusicLevel/Value" or
// "MusicLevel/Slider".
const std::string kPanel = "Canvas/SettingScreen/PlayerSettings/Panel/";

class PlayerSettingsTest : public MenuTestScene {
 protected:
  void SetUp() override {
    MenuTestScene::SetUp();
    // Input state is shared by the whole program, so it is cleared both here and in TearDown; a
    // key or button left down by one test would otherwise reach the next.
    rl::Input::Reset();
    rl::EventSystem::Install(engine);  // the pointer and the keys, as the game routes them
  }
  void TearDown() override {
    rl::Input::Reset();
    MenuTestScene::TearDown();
  }
  PlayerSettings& settings() { return *At("Canvas/SettingScreen/PlayerSettings")->GetComponent<PlayerSettings>(); }
  rl::Slider& SliderAt(const std::string& row) { return *At(kPanel + row + "/Slider")->GetComponent<rl::Slider>(); }
  // One frame with `key` going down, then up again.
  void Press(rl::KeyCode key) {
    // Only the key going down gets a frame of the engine. The release is closed by EndFrame alone,
    // so two calls in a row count as two separate presses.
    rl::Input::SetKey(key, true);
    Frames(1);
    rl::Input::EndFrame();
    rl::Input::SetKey(key, false);
    rl::Input::EndFrame();
  }
};

TEST_F(PlayerSettingsTest, MusicLevelScalesUnderTheSwitchWhichStillDecidesOnAndOff) {
  WriteClip("audio/music_menu");
  EnterMenu();
  AudioClipFiles& audio = *AudioClipFiles::instance.Get();
  audio.PlayBackgroundMusic();
  Frames(90);  // past the fade-in
  const int track = audio.bankgroundMusicFileId;
  Click(kMenu + "SettingsButton");

  // 40.4 is rounded to 40 before it is stored and shown, and it scales the track as 0.4: 0.6 * 0.4
  // = 0.24 is what can be heard.
  settings().MusicLevelChanged(40.4f);
  Frames(1);
  EXPECT_FLOAT_EQ(store->GetFloat(SettingKey::MusicLevel), 40.0f);
  EXPECT_EQ(TextAt(kPanel + "MusicLevel/Value"), "40");
  EXPECT_NEAR(sound.AudibleLevel(track), 0.6f * 0.4f, 1e-4f);
  EXPECT_FLOAT_EQ(store->GetFloat(StaticKey::GlobalMusicVolume, 1.0f), 1.0f) << "the switch's value is untouched";

  Click("Canvas/SettingScreen/Panel/MusicRow/MusicOff");
  Frames(1);
  EXPECT_FLOAT_EQ(sound.AudibleLevel(track), 0.0f);
  EXPECT_FLOAT_EQ(store->GetFloat(StaticKey::GlobalMusicVolume, 1.0f), 0.0f);
  // Switching back on must return to 0.24, not to 0.6: the switch and the level are separate
  // factors, and neither may overwrite the other.
  Click("Canvas/SettingScreen/Panel/MusicRow/MusicOn");
  Frames(1);
  EXPECT_NEAR(sound.AudibleLevel(track), 0.6f * 0.4f, 1e-4f);

  // Pausing and resuming a level sets the category volume, not the player's level.
  audio.PauseAllMusic();
  audio.ResumeAllMusic();
  Frames(1);
  EXPECT_NEAR(sound.AudibleLevel(track), 0.6f * 0.4f, 1e-4f);
}

TEST_F(PlayerSettingsTest, LevelsFieldOfViewAndUiScaleAreKeptInRangeAndAppliedAtStart) {
  struct Case {
    const char* row;
    float given;
    const char* key;
    float stored;
    const char* shown;
  };
  const Case cases[] = {
      {"SoundLevel", -5.0f, "SoundLevel", 0.0f, "0"},
      {"SoundLevel", 130.0f, "SoundLevel", 100.0f, "100"},
      {"MusicLevel", 62.6f, "MusicLevel", 63.0f, "63"},
      {"FieldOfView", 40.0f, "FieldOfView", 60.0f, "60\u00B0"},
      {"FieldOfView", 101.0f, "FieldOfView", 100.0f, "100\u00B0"},
      {"UiScale", 50.0f, "UiScale", 80.0f, "80 %"},
      {"UiScale", 124.6f, "UiScale", 125.0f, "125 %"},
      {"UiScale", 400.0f, "UiScale", 150.0f, "150 %"},
  };
  EnterMenu();
  Click(kMenu + "SettingsButton");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.row) + " " + std::to_string(c.given));
    const std::string row = c.row;
    if (row == "SoundLevel") settings().SoundLevelChanged(c.given);
    if (row == "MusicLevel") settings().MusicLevelChanged(c.given);
    if (row == "FieldOfView") settings().FieldOfViewChanged(c.given);
    if (row == "UiScale") settings().UiScaleChanged(c.given);
    EXPECT_FLOAT_EQ(store->GetFloat(c.key), c.stored);
    EXPECT_EQ(TextAt(kPanel + row + "/Value"), c.shown);
    EXPECT_FLOAT_EQ(SliderAt(row).value(), c.stored);
  }
  // A damaged stored level reads as full; the facade applies the stored levels.
  store->SetFloat(SettingKey::SoundLevel, 250.0f);
  store->SetFloat(SettingKey::MusicLevel, 25.0f);
  AudioClipFiles::instance.Get()->SettingGlobalSoundAndMusicVolume();
  EXPECT_FLOAT_EQ(rl::SoundSystem::SoundsLevel(), 1.0f);
  EXPECT_FLOAT_EQ(rl::SoundSystem::MusicLevel(), 0.25f);
}

TEST_F(PlayerSettingsTest, AQuickTapOnASliderTrackPutsTheHandleThere) {
  EnterMenu();
  Click(kMenu + "SettingsButton");
  Frames(1);
  const rl::Rect track = rl::UiLayout::WorldRect(*At(kPanel + "SoundLevel/Slider"));
  // A quarter of the way along a track that runs from 0 to 100 is 25; half the height keeps the
  // pointer inside the track.
  rl::Input::SetPointer({track.x + track.w * 0.25f, track.y + track.h * 0.5f});
  // Down and up before the frame: a tap on a touch screen or a fast click.
  rl::Input::SetMouseButton(0, true);
  rl::Input::SetMouseButton(0, false);
  Frames(1);
  EXPECT_FLOAT_EQ(store->GetFloat(SettingKey::SoundLevel), 25.0f);
  EXPECT_FLOAT_EQ(SliderAt("SoundLevel").value(), 25.0f);
}

TEST_F(PlayerSettingsTest, KeysMoveTheSelectionOverWhatIsShownAndEnterPressesIt) {
  EnterMenu();
  Click(kMenu + "SettingsButton");
  Frames(1);
  // Tab through the settings screen: only its own widgets, from the top left.
  std::vector<std::string> seen;
  for (int i = 0; i < 3; ++i) {
    Press(rl::KeyCode::Tab);
    seen.push_back(rl::EventSystem::currentSelectedGameObject()->name());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"BackButton", "ControlsButton", "SoundOn"}));
  Press(rl::KeyCode::Right);
  EXPECT_EQ(rl::EventSystem::currentSelectedGameObject()->name(), "SoundOff");
  Press(rl::KeyCode::Space);
  // The fallback is the opposite of the expected value, here and in the next check, so a key that
  // was never written fails instead of passing by default.
  EXPECT_EQ(store->GetInt(StaticKey::SoundOnOff, 1), 0);
  Press(rl::KeyCode::Left);
  Press(rl::KeyCode::Return);
  EXPECT_EQ(store->GetInt(StaticKey::SoundOnOff, 0), 1);
  Press(rl::KeyCode::Down);
  EXPECT_EQ(rl::EventSystem::currentSelectedGameObject()->name(), "MusicOn");
  // On a slider Left and Right move its value.
  rl::EventSystem::SetSelectedGameObject(At(kPanel + "MusicLevel/Slider"));
  Press(rl::KeyCode::Left);
  // Nothing earlier in this test touches the music level, so 95 is one Left step below its
  // starting value.
  EXPECT_FLOAT_EQ(store->GetFloat(SettingKey::MusicLevel), 95.0f);

  // With the Controls screen open, the settings behind it are out of reach.
  Click("Canvas/SettingScreen/PlayerSettings/ControlsButton");
  Frames(1);
  const rl::GameObject* controls = At("Controls/Screen");
  const std::vector<rl::Selectable*> reachable = rl::EventSystem::NavigableWidgets();
  EXPECT_EQ(reachable.size(), static_cast<std::size_t>(rl::kActionCount + 5))
      << "the keys, the controller's look slider and invert switch, reset and back";
  // The count above catches a missing widget; this walk catches one that belongs to another
  // screen.
  for (rl::Selectable* widget : reachable) {
    bool onControls = false;
    // Climbs from the widget to its root, so a widget at any depth below the Controls screen is
    // accepted.
    for (const rl::GameObject* o = widget->gameObject(); o != nullptr; o = o->parent()) {
      onControls = onControls || o == controls;
    }
    EXPECT_TRUE(onControls) << widget->gameObject()->name();
  }
  // Enter on an action waits for its key; that Enter does not bind it, the next key does.
  Press(rl::KeyCode::Tab);
  // The parent of the selected widget is the action's row, named by its index; "0" is the action
  // stored as BindMoveForward.
  const std::string first = rl::EventSystem::currentSelectedGameObject()->parent()->name();
  Press(rl::KeyCode::Return);
  ASSERT_TRUE(ControlsScreen::instance.Get()->waiting());
  // Tab normally moves the selection. While the screen waits for a key it must be taken as the new
  // binding instead.
  Press(rl::KeyCode::Tab);
  EXPECT_FALSE(ControlsScreen::instance.Get()->waiting());
  EXPECT_EQ(first, "0");
  EXPECT_EQ(store->GetInt("BindMoveForward"), static_cast<int>(rl::KeyCode::Tab));
  ControlsScreen::instance.Get()->ResetToDefaults();
}

// A key another action held swaps over, and the line above the rows says which.
TEST_F(PlayerSettingsTest, ARebindThatSwapsSaysWhatMoved) {
  EnterMenu();
  Click(kMenu + "SettingsButton");
  Click("Canvas/SettingScreen/PlayerSettings/ControlsButton");
  Frames(1);
  ControlsScreen& controls = *ControlsScreen::instance.Get();
  const auto prompt = [this] { return TextAt("Controls/Screen/Panel/Prompt"); };
  rl::Text& line = *At("Controls/Screen/Panel/Prompt")->GetComponent<rl::Text>();
  const rl::Color plain = line.color;
  struct Step {
    rl::Action action;
    rl::KeyCode key;
    const char* shown;
  };
  const Step steps[] = {
      {rl::Action::Grenade, rl::KeyCode::W, "Move forward is now G"},
      {rl::Action::Grenade, rl::KeyCode::F, "Click an action, then press the key or mouse button for it."},
      {rl::Action::Reload, rl::KeyCode::F, "Grenade is now R"},
  };
  for (const Step& step : steps) {
    controls.Choose(static_cast<int>(step.action));
    Frames(1);
    Press(step.key);
    EXPECT_FALSE(controls.waiting());
    EXPECT_EQ(prompt(), step.shown) << rl::Bindings::Label(step.action);
    EXPECT_EQ(line.color == plain, std::string(step.shown).rfind("Click", 0) == 0) << "a note stands out";
  }
  controls.Choose(static_cast<int>(rl::Action::Fire));
  EXPECT_EQ(prompt().rfind("Press a key or mouse button for Fire", 0), 0u) << "the next choice replaces the note";
  controls.ResetToDefaults();
}

// The panel picture is a rounded frame stretched over the panel: its body ends
// 12 of 256 texels above the bottom, its inner line 6 further in, and its
// corners curve over 30 texels. The bottom buttons sit above that line, clear
// of the corners and of the controller's row.
TEST_F(PlayerSettingsTest, TheControlsButtonsSitInsideThePanelsFrame) {
  EnterMenu();
  Click(kMenu + "SettingsButton");
  Click("Canvas/SettingScreen/PlayerSettings/ControlsButton");
  Frames(1);
  const std::string panelPath = "Controls/Screen/Panel/";
  const rl::Rect panel = rl::UiLayout::WorldRect(*At("Controls/Screen/Panel"));
  const rl::Rect controller = rl::UiLayout::WorldRect(*At(panelPath + "Controller"));
  const float sx = panel.w / 256.0f;
  const float sy = panel.h / 256.0f;
  for (const char* name : {"ResetButton", "BackButton"}) {
    const rl::Rect r = rl::UiLayout::WorldRect(*At(panelPath + name));
    EXPECT_LE(r.y + r.h, panel.y + panel.h - 18.0f * sy) << name;
    EXPECT_GE(r.y, controller.y + controller.h) << name;
    EXPECT_GE(r.x, panel.x + 38.0f * sx) << name;
    EXPECT_LE(r.x + r.w, panel.x + panel.w - 38.0f * sx) << name;
  }
  ControlsScreen::instance.Get()->Close();
}

}  // namespace
