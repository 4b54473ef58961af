/*
 * Drives an AudioSource on a game object in the rig's active scene and judges it by the tracks the
 * sound package is playing. The fixture builds one object with a 0.2 s clip; the tests then change
 * fields or the enabled state, call Play or Stop, and let time pass with RunFor. One test loads
 * the component from a scene file instead.
 */
#include "services/sound/AudioSource.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "SoundTestRig.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/scenefile/SceneFileSource.h"
#include "services/sound/SoundComponents.h"

namespace rl {
namespace {

using testing::SoundTestRig;

class AudioSourceTest : public ::testing::Test, protected SoundTestRig {
 protected:
  AudioSourceTest() {
    clipDir.Add("audio/shot_rifle", 0.2f);
    gun = engine.activeScene().AddRoot(std::make_unique<GameObject>("Gun"));
    source = gun->AddComponent<AudioSource>();
    source->clip = AudioClipRef{"audio/shot_rifle"};
    source->volume = 0.8f;
  }

  std::vector<const Track*> Sounds() const { return package.PlayingTracks(AudioCategory::Sound); }

  GameObject* gun = nullptr;
  AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlaysItsClipAsASoundOnlyWhileEnabled) {
  source->SetEnabled(false);
  source->Play();
  EXPECT_TRUE(Sounds().empty());

  source->SetEnabled(true);
  source->Play();
  ASSERT_EQ(Sounds().size(), 1u);
  EXPECT_EQ(Sounds()[0]->clipName(), "audio/shot_rifle");
  EXPECT_FLOAT_EQ(package.AudibleLevel(*Sounds()[0]), 0.8f);

  source->Play();  // a new shot cuts the last one off
  EXPECT_EQ(Sounds().size(), 1u);
  // Runs past the end of the 0.2 s clip, so the shot is over without a Stop.
  RunFor(0.3f);
  EXPECT_FALSE(source->isPlaying());

  // An inactive object blocks Play just as a disabled component does.
  gun->SetActive(false);
  source->Play();
  EXPECT_TRUE(Sounds().empty());
}

TEST_F(AudioSourceTest, DisablingSilencesALoopingSourceAndPlayOnAwakeStartsItAgain) {
  source->loop = true;
  source->playOnAwake = true;
  source->Play();
  // Five clip lengths, so only looping can keep it playing.
  RunFor(1.0f);
  EXPECT_TRUE(source->isPlaying());

  source->SetEnabled(false);
  EXPECT_TRUE(Sounds().empty());
  source->SetEnabled(true);
  // Nothing called Play again; enabling the component started it because playOnAwake is set.
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, ACopyPlaysItsOwnTrack) {
  source->loop = true;
  source->Play();
  GameObject* copy = GameObject::Instantiate(*gun, nullptr);
  auto* copied = copy->GetComponent<AudioSource>();
  // Copying a source that is playing does not start the copy.
  EXPECT_FALSE(copied->isPlaying());
  copied->Play();
  copied->Stop();
  // Would fail if the copy had taken over the original's track, since its Stop would then end that
  // one.
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, SceneFilesAuthorItsFields) {
  // Comes before the load because the file names the component type only as text.
  RegisterSoundComponents(ComponentRegistry::Instance());
  const std::filesystem::path content = std::filesystem::path(clipDir.Path()) / "content";
  std::filesystem::create_directories(content / "scenes");
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the loader reads the file.
  std::ofstream(content / "scenes" / "Range.json") << R"({ "objects": [ { "name": "Rifle", "components": [
      { "type": "AudioSource", "clip": "audio/shot_rifle", "volume": 0.5, "playOnAwake": true, "loop": true } ] } ] })";
  std::vector<std::string> errors;
  auto roots = LoadSceneFile(content.string(), "Range", errors);
  // The message is evaluated only on failure, when errors holds at least one entry for front().
  ASSERT_TRUE(errors.empty()) << errors.front();
  ASSERT_EQ(roots.size(), 1u);
  const auto* loaded = roots[0]->GetComponent<AudioSource>();
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->clip.name, "audio/shot_rifle");
  EXPECT_FLOAT_EQ(loaded->volume, 0.5f);
  EXPECT_TRUE(loaded->playOnAwake);
  EXPECT_TRUE(loaded->loop);
}

}  // namespace
}  // namespace rl
