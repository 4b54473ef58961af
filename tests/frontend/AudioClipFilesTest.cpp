/*
 * Checks the component through which the game plays its menu music, story music and button click,
 * using the sound levels and tracks that result. A test makes the component with its clips and
 * runs one frame, which registers them and fills in the ids used afterwards. Play calls then start
 * fades that advance with simulated time, and the tests read levels at the middle and past the
 * end. Volumes come from a preference store that is replaced for each test. Other tests cover
 * scene changes, a second copy of the component and clips named in a scene file.
 */
#include "frontend/AudioClipFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/core/ComponentRegistry.h"
#include "engine/scenefile/SceneFileSource.h"
#include "frontend/FrontendComponents.h"
#include "frontend/Loading.h"
#include "services/prefs/PreferenceStore.h"
#include "services/sound/SoundSystem.h"
#include "services/sound/SoundTestRig.h"

namespace {

using rl::AudioCategory;

class AudioClipFilesTest : public ::testing::Test, protected rl::testing::SoundTestRig {
 protected:
  AudioClipFilesTest() {
    clipDir.Add("audio/click", 0.1f);
    clipDir.Add("audio/music_menu", 2.0f);
    clipDir.Add("audio/music_story0", 2.0f);
    clipDir.Add("audio/music_story1", 2.0f);
    // The store is a member with an initialiser, so it already exists when this body runs. It has
    // to be active before a test makes a component that reads volumes.
    rl::PreferenceStore::SetActive(store.get());
  }
  // Runs before the members are destroyed, so the shared pointer is cleared while the store still
  // exists.
  ~AudioClipFilesTest() override { rl::PreferenceStore::SetActive(nullptr); }

  // A facade with `stories` story clips, registered as before the first frame.
  AudioClipFiles* MakeFacade(int stories = 2) {
    auto* facade = engine.activeScene()
                       .AddRoot(std::make_unique<rl::GameObject>("AudioClipFiles"))
                       ->AddComponent<AudioClipFiles>();
    facade->uiButtonClickAudioClip = rl::AudioClipRef{"audio/click"};
    facade->backgroundMusicAudioClip = rl::AudioClipRef{"audio/music_menu"};
    for (int i = 0; i < stories; ++i) {
      facade->storyMusicAudioClip.push_back(rl::AudioClipRef{"audio/music_story" + std::to_string(i)});
    }
    // Clips are assigned before this frame because it registers them. Tests may read the file ids
    // only after it.
    engine.Frame(kFrame);
    return facade;
  }

  // Includes tracks that are fading out, so two can be listed during a change of music.
  std::vector<const rl::Track*> Music() const { return package.PlayingTracks(AudioCategory::Music); }
  // The one music track that is not fading out, or nullptr.
  const rl::Track* CurrentMusic() const {
    const rl::Track* current = nullptr;
    // Were several tracks not fading out, the last one listed would be returned.
    for (const rl::Track* track : Music()) {
      if (track->fadeState() != rl::FadeState::FadingOut) current = track;
    }
    return current;
  }
  float Level(int id) const { return package.AudibleLevel(id); }

  // Held in memory and made afresh for each test, so nothing is stored at the start and no test
  // sees another's settings.
  std::unique_ptr<rl::PreferenceStore> store = rl::PreferenceStore::OpenInMemory();
};

TEST_F(AudioClipFilesTest, RegistrationMakesEveryClipKnownAndNothingAudible) {
  // The second round has no story clips, so both story lists must come out empty and the menu
  // music is the last music registered.
  for (int stories : {2, 0}) {
    SCOPED_TRACE(std::to_string(stories) + " stories");
    AudioClipFiles* facade = MakeFacade(stories);
    EXPECT_TRUE(facade->uiButtonSoundFileAudio.IsValid());
    EXPECT_TRUE(facade->bankgroundMusicFileAudio.IsValid());
    ASSERT_EQ(facade->storyMusicFileId.size(), static_cast<size_t>(stories));
    ASSERT_EQ(facade->storyMusicFileAudio.size(), static_cast<size_t>(stories));
    // The two story lists run in parallel: entry i of each stands for the same track.
    for (int i = 0; i < stories; ++i) EXPECT_EQ(facade->storyMusicFileAudio[i].id(), facade->storyMusicFileId[i]);

    // Registering leaves the last registered music as the current track, at level zero. With two
    // stories that is story 1; with none it is the menu music.
    const int last = stories > 0 ? facade->storyMusicFileId.back() : facade->bankgroundMusicFileId;
    ASSERT_NE(CurrentMusic(), nullptr);
    EXPECT_EQ(CurrentMusic()->id(), last);
    // Two seconds are longer than the one-second fade, so music that was merely fading in would be
    // heard by now.
    RunFor(2.0f);
    for (const rl::Track* track : Music()) EXPECT_FLOAT_EQ(package.AudibleLevel(*track), 0.0f);
    EXPECT_FLOAT_EQ(Level(facade->uiButtonSoundFileId), 0.0f);

    // The old component must be gone before the next round makes its own, since a second one is
    // destroyed while the first lives. The frame lets the removal take effect.
    rl::GameObject::Destroy(facade->gameObject());
    rl::SoundSystem::StopAllMusic();
    engine.Frame(kFrame);
  }
}

TEST_F(AudioClipFilesTest, WithNothingStoredTheMenuMusicPlaysAtSixTenthsOfFull) {
  AudioClipFiles* facade = MakeFacade();
  facade->PlayBackgroundMusic();
  // Slightly more than the one-second fade, so the level has settled.
  RunFor(1.1f);
  EXPECT_FLOAT_EQ(rl::SoundSystem::GlobalMusicVolume(), 1.0f);
  EXPECT_FLOAT_EQ(rl::SoundSystem::GlobalSoundsVolume(), 1.0f);
  EXPECT_FLOAT_EQ(rl::SoundSystem::GlobalUISoundsVolume(), 1.0f);
  ASSERT_EQ(Music().size(), 1u);
  EXPECT_EQ(Music()[0]->id(), facade->bankgroundMusicFileId);
  EXPECT_EQ(Music()[0]->clipName(), "audio/music_menu");
  // The global volumes are all 1, so the 0.6 is the menu music's own level.
  EXPECT_FLOAT_EQ(Level(facade->bankgroundMusicFileId), 0.6f);
}

// The loading scene starts the menu music, and it comes in over one second.
TEST_F(AudioClipFilesTest, TheLoadingSceneStartsTheMenuMusicFadingInOverOneSecond) {
  AudioClipFiles* facade = MakeFacade();
  // Set so that the check below can show the loading scene clearing it.
  facade->commingFromGame = true;
  auto* loading = engine.activeScene().AddRoot(std::make_unique<rl::GameObject>("Loading"))->AddComponent<Loading>();
  // Longer than the 1.1 seconds this test goes on to run.
  loading->waitForSecond = 5.0f;
  engine.Frame(kFrame);
  const rl::Track* music = CurrentMusic();
  ASSERT_NE(music, nullptr) << "no music after the loading scene started";
  EXPECT_EQ(music->clipName(), "audio/music_menu");
  EXPECT_EQ(music->id(), facade->bankgroundMusicFileId);
  EXPECT_EQ(music->fadeState(), rl::FadeState::FadingIn);
  EXPECT_FALSE(facade->commingFromGame);
  RunFor(0.5f);
  // Halfway through the fade the level is half of 0.6. The tolerance allows for the fade moving in
  // whole frames.
  EXPECT_NEAR(Level(facade->bankgroundMusicFileId), 0.3f, 0.02f);
  RunFor(0.6f);
  EXPECT_FLOAT_EQ(Level(facade->bankgroundMusicFileId), 0.6f);
}

TEST_F(AudioClipFilesTest, ALevelFadesTheMenuMusicOutOverOneSecondAndLeavingItDropsTheStoryMusic) {
  AudioClipFiles* facade = MakeFacade();
  facade->PlayBackgroundMusic();
  RunFor(1.1f);
  // The id is kept here to look the old track up after it has ended; when the menu music is played
  // again, its id is read anew from the component.
  const int menu = facade->bankgroundMusicFileId;

  facade->PlayStoryMusic(1);
  const int story = facade->storyMusicFileId[1];
  EXPECT_EQ(package.FindTrack(story)->clipName(), "audio/music_story1");
  RunFor(0.5f);
  // Both fades run at once: the menu falls from 0.6 to 0.3 while the story rises from 0 to half of
  // its full level of 1.
  EXPECT_NEAR(Level(menu), 0.3f, 0.02f);
  EXPECT_NEAR(Level(story), 0.5f, 0.02f);
  RunFor(0.6f);
  // Once faded out the track is removed, not just silent.
  EXPECT_EQ(package.FindTrack(menu), nullptr);
  EXPECT_FLOAT_EQ(Level(story), 1.0f);

  // The component outlives this scene change, so the same pointer is used again below, while the
  // story music is dropped.
  engine.LoadScene("Menu");
  engine.Frame(kFrame);
  EXPECT_EQ(package.FindTrack(story), nullptr);
  facade->PlayBackgroundMusic();
  RunFor(1.1f);
  EXPECT_FLOAT_EQ(Level(facade->bankgroundMusicFileId), 0.6f);
}

TEST_F(AudioClipFilesTest, ASecondClickStopsTheFirst) {
  AudioClipFiles* facade = MakeFacade();
  facade->PlayUIButtonSound();
  // Copied because the next play stores a new id in the same field.
  const int first = facade->uiButtonSoundFileId;
  engine.Frame(kFrame);
  facade->PlayUIButtonSound();
  // No frame runs between the second click and this check, so the first has to stop at once rather
  // than fade.
  EXPECT_EQ(package.FindTrack(first), nullptr);
  const auto clicks = package.PlayingTracks(AudioCategory::UISound);
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0]->id(), facade->uiButtonSoundFileId);
  EXPECT_FLOAT_EQ(Level(facade->uiButtonSoundFileId), 1.0f);
}

TEST_F(AudioClipFilesTest, ResumingAfterAPauseGivesBackTheStoredMusicVolume) {
  struct Case {
    const char* what;
    bool stored;
    float musicVolume;
  };
  // The unstored case must stay first: the rows share one store, and a value written by one
  // remains for those after it.
  const Case cases[] = {{"nothing stored", false, 1.0f}, {"music off", true, 0.0f}, {"music on", true, 1.0f}};
  AudioClipFiles* facade = MakeFacade();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.stored) store->SetFloat("GlobalMusicVolume", c.musicVolume);
    // Carries the stored values over to the sound system; writing to the store is not enough by
    // itself.
    facade->SettingGlobalSoundAndMusicVolume();
    facade->PlayStoryMusic(0);
    RunFor(1.1f);
    const int story = facade->storyMusicFileId[0];
    EXPECT_FLOAT_EQ(Level(story), c.musicVolume);

    facade->PauseAllMusic();
    engine.Frame(kFrame);
    // A pause brings the level to zero but keeps the track, which is why resuming needs no new
    // play call.
    EXPECT_FLOAT_EQ(Level(story), 0.0f);
    EXPECT_NE(package.FindTrack(story), nullptr) << "paused music keeps running";
    facade->ResumeAllMusic();
    engine.Frame(kFrame);
    // The row with music off matters most here: resuming must return to the stored 0, not to full
    // volume.
    EXPECT_FLOAT_EQ(Level(story), c.musicVolume);
  }
}

TEST_F(AudioClipFilesTest, StoredSoundOffSilencesLaterClicks) {
  AudioClipFiles* facade = MakeFacade();
  store->SetFloat("GlobalSoundsVolume", 0.0f);
  store->SetFloat("GlobalUISoundsVolume", 0.0f);
  facade->SettingGlobalSoundAndMusicVolume();
  facade->PlayUIButtonSound();
  // The click still starts a track; the stored volume makes it silent instead of stopping it from
  // playing.
  EXPECT_NE(package.FindTrack(facade->uiButtonSoundFileId), nullptr);
  EXPECT_FLOAT_EQ(Level(facade->uiButtonSoundFileId), 0.0f);
  EXPECT_FLOAT_EQ(rl::SoundSystem::GlobalSoundsVolume(), 0.0f);
  EXPECT_FLOAT_EQ(rl::SoundSystem::GlobalMusicVolume(), 1.0f);
}

TEST_F(AudioClipFilesTest, AStoryWithoutMusicIsReportedAndChangesNothing) {
  AudioClipFiles* facade = MakeFacade();
  facade->PlayBackgroundMusic();
  const int menu = facade->bankgroundMusicFileId;
  // Two stories have indexes 0 and 1, so 2 is just past the end and -1 just before the start. The
  // message carries the index, so each refusal is looked for separately.
  for (int storyIndex : {2, -1}) {
    facade->PlayStoryMusic(storyIndex);
    EXPECT_TRUE(rl::Log::Contains("AudioClipFiles: no music for story " + std::to_string(storyIndex)));
  }
  // A refused story must not start fading the menu music out: it has to remain the track that
  // CurrentMusic finds.
  ASSERT_NE(CurrentMusic(), nullptr);
  EXPECT_EQ(CurrentMusic()->id(), menu);
}

TEST_F(AudioClipFilesTest, OneFacadeLivesForTheWholeRun) {
  AudioClipFiles* first = MakeFacade();
  engine.LoadScene("Menu");
  engine.Frame(kFrame);
  // Its return value is not kept, because the object is destroyed and the pointer would dangle.
  MakeFacade();  // a second one, destroyed with its object
  engine.Frame(kFrame);
  EXPECT_EQ(AudioClipFiles::instance.Get(), first);
  EXPECT_TRUE(first->gameObject()->IsKeptAcrossLoads());
  // Finding by name confirms that the object left is the first, since both were given the same
  // name.
  EXPECT_EQ(rl::GameObject::Find("AudioClipFiles"), first->gameObject());
}

TEST_F(AudioClipFilesTest, SceneFilesAuthorTheClips) {
  // The scene file names the component by type, so the registry must know it before the load.
  RegisterFrontendComponents(rl::ComponentRegistry::Instance());
  const std::filesystem::path content = std::filesystem::path(clipDir.Path()) / "content";
  std::filesystem::create_directories(content / "scenes");
  // The stream is a temporary and closes at the end of the statement, before the file is read
  // back.
  std::ofstream(content / "scenes" / "Start.json") << R"({ "objects": [ { "name": "Audio", "components": [
      { "type": "AudioClipFiles", "uiButtonClickAudioClip": "audio/click",
        "backgroundMusicAudioClip": "audio/music_menu",
        "storyMusicAudioClip": ["audio/music_story0", "audio/music_story1"] } ] } ] })";
  std::vector<std::string> errors;
  auto roots = rl::LoadSceneFile(content.string(), "Start", errors);
  ASSERT_TRUE(errors.empty()) << errors.front();
  // No frame is run on these roots, so the checks cover the clip names taken from the file, not
  // registration or playing.
  const auto* facade = roots.at(0)->GetComponent<AudioClipFiles>();
  ASSERT_NE(facade, nullptr);
  EXPECT_EQ(facade->uiButtonClickAudioClip.name, "audio/click");
  EXPECT_EQ(facade->backgroundMusicAudioClip.name, "audio/music_menu");
  ASSERT_EQ(facade->storyMusicAudioClip.size(), 2u);
  EXPECT_EQ(facade->storyMusicAudioClip[1].name, "audio/music_story1");
}

}  // namespace
