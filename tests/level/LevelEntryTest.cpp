/*
 * Starts a level the way a player does, from the menu's play button, and checks what the level has
 * set up once it runs: banner, music, volumes, field of view, look direction, key hints and
 * mini-map. The tests share one order: enter the menu, write any settings to the preference store,
 * then call PlayFromMenu, which waits for the scene change and hands back the level's controller.
 * Sound, ads, input and preferences are shared services, so loops that play several levels go back
 * through EnterMenu for each round.
 */
#include <gtest/gtest.h>

#include <string>

#include "ads/AdsManager.h"
#include "engine/core/Engine.h"
#include "engine/input/Bindings.h"
#include "engine/input/Input.h"
#include "frontend/AudioClipFiles.h"
#include "frontend/MenuTestScene.h"
#include "kits/fps/MiniMap.h"
#include "kits/fps/MouseLook.h"
#include "level/GameController.h"
#include "progress/GameData.h"
#include "services/adnet/SimulatedNetwork.h"
#include "services/sound/SoundSystem.h"
#include "services/sound/Track.h"
#include "state/ControlBindings.h"
#include "state/SettingKey.h"
#include "state/StaticKey.h"
#include "view/LevelView.h"

namespace {

// The real game from the menu into a level scene: what the level sets up around
// the shooting (banner, music, volumes, the flag the menu reads on return).
class LevelEntryTest : public MenuTestScene {
 protected:
  void SetUp() override {
    MenuTestScene::SetUp();
    for (const char* clip :
         {"audio/click", "audio/music_menu", "audio/music_story0", "audio/music_story1", "audio/music_story2"}) {
      WriteClip(clip);
    }
  }
  // Plays the stored choice from the menu's play button, up to the level's first frame.
  GameController& PlayFromMenu(int story) {
    store->SetInt(StaticKey::LastStoryIndex, story);
    Network().ForceReady(false);  // no interstitial holding game time
    menu().GamePlayButtonClicked();
    // The scene change takes a varying number of frames; the cap of 600 makes a level that never
    // loads end in the name check below instead of looping forever.
    for (int i = 0; i < 600 && engine.activeSceneName() == "Menu"; ++i) Frames(1);
    EXPECT_EQ(engine.activeSceneName(), GameData::instance->allStoryInformation[story].storySceneName);
    Frames(1);
    return *rl::GameObject::Find("GameController")->GetComponent<GameController>();
  }
  static rl::ads::SimulatedNetwork& Network() {
    // Casting to a reference throws std::bad_cast if another network is installed, so a wrong
    // setup stops the test instead of yielding null.
    return dynamic_cast<rl::ads::SimulatedNetwork&>(rl::ads::AdsPackage::Instance());
  }
  // Looks the track up by the file id that AudioClipFiles holds for the story, so the result tells
  // which clip sits under that id. The fallback text equals none of the expected clip names and
  // makes a missing track readable in the failure message.
  std::string MusicOfStory(int story) {
    const AudioClipFiles& audio = *AudioClipFiles::instance.Get();
    const rl::Track* track = sound.FindTrack(audio.storyMusicFileId[static_cast<std::size_t>(story)]);
    return track != nullptr ? track->clipName() : "<no track>";
  }
};

TEST_F(LevelEntryTest, LevelStartHidesTheBannerPlaysItsStorysMusicAndAppliesTheStoredVolumes) {
  struct Case {
    int story;
    float sounds, music;
  };
  // Sounds and music are opposite in the first two rounds, so mixing the two up fails; story 0
  // comes last with both silent.
  for (const Case& k : {Case{1, 0.0f, 1.0f}, Case{2, 1.0f, 0.0f}, Case{0, 0.0f, 0.0f}}) {
    SCOPED_TRACE("story " + std::to_string(k.story));
    EnterMenu();
    ASSERT_TRUE(Network().IsBannerShown()) << "the menu shows the banner";
    // Stored after the menu applied its volumes: only the level can apply these.
    store->SetFloat(StaticKey::GlobalSoundsVolume, k.sounds);
    store->SetFloat(StaticKey::GlobalUISoundsVolume, k.sounds);
    store->SetFloat(StaticKey::GlobalMusicVolume, k.music);
    // Cleared by hand because the level of the previous round left it true; the check at the end
    // needs this level to set it again.
    AudioClipFiles::instance->commingFromGame = false;

    PlayFromMenu(k.story);
    EXPECT_FALSE(Network().IsBannerShown());
    EXPECT_TRUE(AdsManager::instance->dontShowBannerInGamePlay);
    EXPECT_EQ(MusicOfStory(k.story), "audio/music_story" + std::to_string(k.story));
    EXPECT_FLOAT_EQ(rl::SoundSystem::GlobalSoundsVolume(), k.sounds);
    EXPECT_FLOAT_EQ(rl::SoundSystem::GlobalUISoundsVolume(), k.sounds);
    EXPECT_FLOAT_EQ(rl::SoundSystem::GlobalMusicVolume(), k.music);
    EXPECT_TRUE(AudioClipFiles::instance->commingFromGame);
  }
}

// Pause and both end screens silence the music category; only resuming gives it back.
TEST_F(LevelEntryTest, PauseAndTheEndScreensPauseTheMusicAndResumeResumesIt) {
  struct Case {
    const char* what;
    void (*end)(GameController&);
    bool resumable;
  };
  const Case cases[] = {
      {"pause", [](GameController& c) { c.PauseGame(); }, true},
      {"complete",
       [](GameController& c) {
         // TotalEnemy is read once into k, so the number of kills stays fixed even if NPCDie
         // changes the field on the way.
         for (int k = c.TotalEnemy; k > 0; --k) c.NPCDie("Body", 10.0f, "Player");
       },
       false},
      {"fail", [](GameController& c) { c.LevelFaild(); }, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    EnterMenu();
    GameController& level = PlayFromMenu(0);
    // The music must be audible first, or the zero below would prove nothing. In the round after
    // "complete", which is not resumed, this also shows that a new level brings the volume back.
    ASSERT_FLOAT_EQ(rl::SoundSystem::GlobalMusicVolume(), 1.0f);
    k.end(level);
    Frames(130);  // the end screens come 2 s after the end
    EXPECT_FLOAT_EQ(rl::SoundSystem::GlobalMusicVolume(), 0.0f);
    EXPECT_EQ(MusicOfStory(0), "audio/music_story0") << "the track runs on, silenced";
    if (k.resumable) {
      level.ResumeGame();
      EXPECT_FLOAT_EQ(rl::SoundSystem::GlobalMusicVolume(), 1.0f);
    }
  }
}

}  // namespace

namespace {

class LevelSettingsTest : public LevelEntryTest {};

TEST_F(LevelSettingsTest, TheLevelLooksWithTheStoredFieldOfViewAndInvertedLook) {
  struct Case {
    float storedFov;
    int invert;
    float fov;
  };
  // A stored 90 is used as it is, while a stored 20 has to come out as 60 instead of reaching the
  // view.
  for (const Case& k : {Case{90.0f, 1, 90.0f}, Case{20.0f, 0, 60.0f}}) {
    SCOPED_TRACE("stored field of view " + std::to_string(k.storedFov));
    EnterMenu();
    store->SetFloat(SettingKey::FieldOfView, k.storedFov);
    store->SetInt(SettingKey::InvertY, k.invert);
    PlayFromMenu(0);
    auto* view = rl::GameObject::Find("View")->GetComponent<rl::view::LevelView>();
    auto* look = rl::GameObject::Find("Player")->FindChild("FPS Camera")->GetComponent<rl::fps::MouseLook>();
    EXPECT_FLOAT_EQ(view->fieldOfView, k.fov);
    EXPECT_EQ(look->invertY, k.invert != 0);
    // Moving the mouse up (negative y) looks up, or down when inverted.
    const float before = look->pitch();
    rl::Input::AddMouseDelta({0.0f, -40.0f});
    Frames(1);
    rl::Input::EndFrame();
    // Compares two booleans: without inversion the pitch must grow, and with inversion it must
    // not.
    EXPECT_EQ(look->pitch() > before, k.invert == 0);
  }
}

TEST_F(LevelSettingsTest, TheHudHintNamesTheBoundKeys) {
  EnterMenu();
  ControlBindings::Bind(*store, rl::Action::Reload, rl::KeyBinding(rl::KeyCode::E));
  // Only the forward key of the four move keys is rebound, so the hint mixes Left Shift with the
  // untouched A, S and D.
  ControlBindings::Bind(*store, rl::Action::MoveForward, rl::KeyBinding(rl::KeyCode::LeftShift));
  PlayFromMenu(0);
  EXPECT_EQ(TextAt("HUD/ControlsHint"),
            "Left Shift/A/S/D move  |  Left click fire  |  Right click aim  |  E reload  |  Esc or P pause");
  ControlBindings::ResetToDefaults(*store);
}

// The stored mini-map size, which the level start sets to 1, is the map's size; a change shows next frame.
TEST_F(LevelSettingsTest, TheMiniMapTakesTheStoredSize) {
  EnterMenu();
  // A value other than 1 is stored first, so that reading 1 below shows the level start really
  // overwrote it.
  store->SetInt("MiniMapSize", 3);
  PlayFromMenu(0);
  Frames(1);
  auto* map = rl::GameObject::Find("HUD")->FindChild("MiniMap")->GetComponent<rl::fps::MiniMap>();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(store->GetInt("MiniMapSize"), 1);
  EXPECT_FLOAT_EQ(map->size, 1.0f);
  EXPECT_GT(map->wallsShown(), 0) << "the level's walls";
  store->SetInt("MiniMapSize", 2);
  Frames(2);
  EXPECT_FLOAT_EQ(map->size, 2.0f);
  // The width is the size times the map's pixels value, so size 2 must be twice as wide as size 1.
  EXPECT_FLOAT_EQ(map->gameObject()->rect.size.x, 2.0f * map->pixels);
}

TEST_F(LevelSettingsTest, ControlsFromThePauseScreenTakeTheBackKeyUntilClosed) {
  EnterMenu();
  GameController& c = PlayFromMenu(0);
  c.PauseGame();
  Frames(1);
  Click("Screens/PauseScreen/Panel/ControlsButton");
  Frames(1);
  ASSERT_TRUE(Active("Controls/Screen"));
  // Holds a key down for one frame, then lets it go. No frame runs between the release and the
  // next call, but the key is up again by then, so the same key can be pressed twice in a row.
  auto press = [this](rl::KeyCode key) {
    rl::Input::SetKey(key, true);
    Frames(1);
    rl::Input::EndFrame();
    rl::Input::SetKey(key, false);
    rl::Input::EndFrame();
  };
  press(rl::KeyCode::Escape);
  EXPECT_FALSE(Active("Controls/Screen"));
  EXPECT_TRUE(c.gamePauseScreen->activeSelf()) << "the Escape that closed the Controls screen did not resume";
  EXPECT_EQ(rl::Time::timeScale(), 0.0f);
  // With the Controls screen gone, the same key now reaches the pause screen, which closes and
  // lets the time scale go from 0 back to 1.
  press(rl::KeyCode::Escape);
  EXPECT_FALSE(c.gamePauseScreen->activeSelf());
  EXPECT_EQ(rl::Time::timeScale(), 1.0f);
}

}  // namespace
