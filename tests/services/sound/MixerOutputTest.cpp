/*
 * Runs the SDL mixer output beneath a sound package and compares mixer channels with the package's
 * tracks, then checks what is created when no audio device opens. Each test picks its SDL driver
 * through the environment before it opens anything. In the first, tracks are started on the
 * package, frames pass their volumes on, and SDL_mixer is queried directly.
 */
#include "services/sound/MixerOutput.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>

#include "SoundTestRig.h"

namespace rl {
namespace {

using testing::ClipDir;

// SDL's dummy driver mixes into nothing, so the mixer runs without a sound card.
TEST(MixerOutputTest, FollowsTheModelChannelByChannel) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string error;
  std::unique_ptr<MixerOutput> opened = MixerOutput::Open(error);
  if (opened == nullptr) GTEST_SKIP() << "the mixer does not open here: " << error;
  // Taken before ownership moves into the package; moving the unique_ptr leaves the mixer at the
  // same address.
  MixerOutput& mixer = *opened;
  ClipDir clips;
  clips.Add("audio/music", 1.0f);
  clips.Add("audio/shot", 0.1f);
  Engine engine;
  SoundPackage package(std::move(opened));
  package.clips().SetAssetDir(clips.Path());
  package.Install(engine);
  const auto run = [&engine](int frames) {
    for (int i = 0; i < frames; ++i) engine.Frame(1.0f / 60.0f);
  };

  const int music = package.PlayMusic(AudioClipRef{"audio/music"},
                                      TrackOptions{.volume = 0.6f, .loop = true, .fadeInSeconds = 1.0f}, 0.0f);
  const int channel = mixer.ChannelOf(music);
  ASSERT_GE(channel, 0);
  // A volume of -1 only queries the channel. The fade-in starts from silence.
  EXPECT_EQ(Mix_Volume(channel, -1), 0);
  // 70 frames are about 1.17 s, past the 1 s fade-in.
  run(70);
  // 0.6 of the mixer's 128 steps is 76.8, which rounds to 77.
  EXPECT_EQ(Mix_Volume(channel, -1), static_cast<int>(std::lround(0.6 * MIX_MAX_VOLUME)));
  package.SetCategoryVolume(AudioCategory::Music, 0.0f);
  run(1);
  EXPECT_EQ(Mix_Volume(channel, -1), 0);
  EXPECT_EQ(Mix_Playing(channel), 1) << "silenced, not stopped";

  // More tracks than the mixer starts with: it grows.
  std::set<int> channels{channel};
  for (int i = 0; i < MixerOutput::kInitialChannels + 8; ++i) {
    channels.insert(mixer.ChannelOf(package.PlaySound(AudioClipRef{"audio/shot"}, TrackOptions{})));
  }
  // The music plus kInitialChannels + 8 shots, each on its own channel. A failed lookup would add
  // -1 as one more member, hence the separate check for it.
  EXPECT_EQ(channels.size(), static_cast<size_t>(MixerOutput::kInitialChannels + 9));
  EXPECT_EQ(channels.count(-1), 0u);

  package.StopAllMusic();
  EXPECT_EQ(mixer.ChannelOf(music), -1);
  // Ten frames are about 0.17 s, longer than the 0.1 s shots.
  run(10);
  EXPECT_EQ(mixer.busyChannels(), 0) << "ended one-shots give their channels back";
}

TEST(MixerOutputTest, WithoutAnAudioDeviceSoundGoesSilentAndSaysSo) {
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  // Starts from an empty log, so the single line counted below comes from this test.
  Log::SetEcho(nullptr);
  Log::Clear();
  const std::unique_ptr<AudioOutput> output = CreateMixerOutputOrSilent();
  EXPECT_EQ(output->Name(), "silent");
  ASSERT_EQ(Log::Lines().size(), 1u);
  EXPECT_NE(Log::Lines()[0].find("no audio device"), std::string::npos);
}

}  // namespace
}  // namespace rl
