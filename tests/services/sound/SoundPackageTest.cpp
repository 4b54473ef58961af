/*
 * Pins down how the sound package sets levels, fades and ends tracks, reacts to scene loads and
 * reports clips it cannot play. Tests start tracks, advance the engine by frames, and compare two
 * views: the package's own state through AudibleLevel and FindTrack, and the levels and stops
 * recorded by the rig's output. The package's state may change at once, while fades and the
 * natural end of a clip need frames to pass. The last argument of PlayMusic is the time over which
 * music already playing fades out.
 */
#include "services/sound/SoundPackage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "SoundTestRig.h"
#include "engine/core/Log.h"
#include "services/sound/SilentOutput.h"

namespace rl {
namespace {

using testing::SoundTestRig;

const AudioClipRef kMusicA{"audio/music_a"};
const AudioClipRef kMusicB{"audio/music_b"};
const AudioClipRef kShot{"audio/shot"};
const AudioClipRef kClick{"audio/click"};

// Looped tracks do not run out, so when one is gone in a test, something stopped it.
TrackOptions Looping(float fadeIn = 0.0f, float fadeOut = 0.0f, bool persist = false) {
  return TrackOptions{
      .volume = 1.0f, .loop = true, .persist = persist, .fadeInSeconds = fadeIn, .fadeOutSeconds = fadeOut};
}

// Counts lines, not occurrences: a line holding the text twice adds one.
int LogLinesWith(std::string_view text) {
  int count = 0;
  for (const std::string& line : Log::Lines()) count += line.find(text) != std::string::npos ? 1 : 0;
  return count;
}

class SoundPackageTest : public ::testing::Test, protected SoundTestRig {
 protected:
  SoundPackageTest() {
    clipDir.Add("audio/music_a", 2.0f);
    clipDir.Add("audio/music_b", 2.0f);
    clipDir.Add("audio/shot", 0.25f);
    clipDir.Add("audio/click", 0.1f);
  }
};

TEST_F(SoundPackageTest, AudibleLevelIsVolumeTimesCategoryVolumeTimesMaster) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    AudioCategory category;
    float volume, categoryVolume, master, expected;
  };
  // Volumes outside 0 to 1 are clamped and NaN counts as silence: 2.0 is heard as 1.0, -1.0 as
  // 0.0. An ordinary product is 0.5 * 1.0 * 0.5 = 0.25.
  const Case cases[] = {
      {AudioCategory::Music, 0.6f, 1.0f, 1.0f, 0.6f},  {AudioCategory::Music, 0.6f, 0.5f, 1.0f, 0.3f},
      {AudioCategory::Sound, 1.0f, 0.0f, 1.0f, 0.0f},  {AudioCategory::UISound, 0.5f, 1.0f, 0.5f, 0.25f},
      {AudioCategory::Sound, 2.0f, 1.0f, 1.0f, 1.0f},  {AudioCategory::Sound, -1.0f, 1.0f, 1.0f, 0.0f},
      {AudioCategory::UISound, nan, 1.0f, 1.0f, 0.0f}, {AudioCategory::Music, 1.0f, nan, 1.0f, 0.0f},
  };
  for (const Case& c : cases) {
    // All volumes go back to 1 first, since the case before left its own behind.
    SCOPED_TRACE(std::string(CategoryName(c.category)) + " volume " + std::to_string(c.volume));
    package.SetCategoryVolume(AudioCategory::Music, 1.0f);
    package.SetCategoryVolume(AudioCategory::Sound, 1.0f);
    package.SetCategoryVolume(AudioCategory::UISound, 1.0f);
    package.SetMasterVolume(1.0f);
    int id = kInvalidTrackId;
    const TrackOptions options{.volume = c.volume, .loop = true};
    if (c.category == AudioCategory::Music) id = package.PlayMusic(kMusicA, options, 0.0f);
    if (c.category == AudioCategory::Sound) id = package.PlaySound(kShot, options);
    // This call takes a volume and no options, so the click does not loop; its 0.1 s has to
    // outlast the one frame run below.
    if (c.category == AudioCategory::UISound) id = package.PlayUISound(kClick, c.volume);
    ASSERT_NE(id, kInvalidTrackId);

    // A write to the global volumes is heard from the next frame on.
    package.SetCategoryVolume(c.category, c.categoryVolume);
    package.SetMasterVolume(c.master);
    // The package computes the new level on request; the output gets it only with the next frame.
    EXPECT_NEAR(package.AudibleLevel(id), c.expected, 1e-6f);
    engine.Frame(kFrame);
    EXPECT_NEAR(output->levels.at(id), c.expected, 1e-6f);
    package.Stop(id);
  }
}

TEST_F(SoundPackageTest, FadeInGoesOnInRealTimeWhileTheGameIsPaused) {
  // Stops game time entirely, so any progress of the fade must come from real time.
  engine.SetTimeScale(0.0f);
  const int id = package.PlayMusic(kMusicA, Looping(1.0f), 0.0f);
  EXPECT_FLOAT_EQ(package.AudibleLevel(id), 0.0f);
  // The starting level reaches the output before the first frame, so no full-volume moment
  // precedes the fade-in.
  EXPECT_FLOAT_EQ(output->levels.at(id), 0.0f);

  RunFor(0.5f);
  EXPECT_NEAR(package.AudibleLevel(id), 0.5f, 0.02f);
  // 1.1 s in all, past the 1 s fade-in.
  RunFor(0.6f);
  EXPECT_FLOAT_EQ(package.AudibleLevel(id), 1.0f);
  EXPECT_EQ(package.FindTrack(id)->fadeState(), FadeState::Full);

  RunFor(3.0f);  // longer than the clip: a looping track goes on
  EXPECT_FLOAT_EQ(output->levels.at(id), 1.0f);
}

TEST_F(SoundPackageTest, NewMusicFadesOutEveryOtherMusicTrackOverTheGivenTime) {
  const int a = package.PlayMusic(kMusicA, Looping(0.0f, 5.0f), 0.0f);
  const int shot = package.PlaySound(kShot, Looping());
  const int b = package.PlayMusic(kMusicB, Looping(), 2.0f);

  RunFor(1.0f);
  // The 2 s given with the new music overrides the track's own 5 s fade-out: after 1 s the level
  // is 0.5, where 5 s would leave 0.8.
  EXPECT_NEAR(package.AudibleLevel(a), 0.5f, 0.02f);
  EXPECT_FLOAT_EQ(package.AudibleLevel(b), 1.0f);
  // 2.1 s in all. A track that has faded out is removed, not kept at zero.
  RunFor(1.1f);
  EXPECT_EQ(package.FindTrack(a), nullptr);
  EXPECT_TRUE(output->stopped.count(a));
  EXPECT_EQ(package.PlayingTracks(AudioCategory::Music).size(), 1u);
  EXPECT_NE(package.FindTrack(shot), nullptr) << "sounds are not music";
}

TEST_F(SoundPackageTest, StopAllMusicFadesEachTrackOverItsOwnTime) {
  const int slow = package.PlayMusic(kMusicA, Looping(0.0f, 2.0f), 0.0f);
  const int quick = package.PlayMusic(kMusicB, Looping(0.0f, 0.5f), 10.0f);  // slow now fades over 10 s

  package.StopAllMusic();  // the slow track's own 2 s is sooner than the 10 s under way
  RunFor(0.6f);
  EXPECT_EQ(package.FindTrack(quick), nullptr);
  ASSERT_NE(package.FindTrack(slow), nullptr);
  // 0.6 s into a 2 s fade leaves 1 - 0.6 / 2 = 0.7; the 10 s fade would still stand at 0.94.
  EXPECT_NEAR(package.AudibleLevel(slow), 0.7f, 0.02f);

  package.StopAllMusic();  // asked again: the fade under way is not started over
  RunFor(0.5f);
  // 1.1 s into the same 2 s fade leaves 0.45. A new 2 s fade down from 0.7 would stand near 0.53.
  EXPECT_NEAR(package.AudibleLevel(slow), 0.45f, 0.02f);
  RunFor(1.0f);
  EXPECT_TRUE(package.PlayingTracks(AudioCategory::Music).empty());
}

TEST_F(SoundPackageTest, MusicWithoutFadeOutStopsAtOnce) {
  const int id = package.PlayMusic(kMusicA, Looping(), 0.0f);
  package.StopAllMusic();
  // With a fade-out time of zero the track is gone before any frame runs.
  EXPECT_EQ(package.FindTrack(id), nullptr);
  EXPECT_TRUE(output->stopped.count(id));
}

TEST_F(SoundPackageTest, SceneLoadDropsEveryTrackThatDoesNotPersist) {
  const int sceneMusic = package.PlayMusic(kMusicA, Looping(), 0.0f);
  // The 30 s fade keeps the scene's music alive across the frame below, so its later absence is
  // due to the scene load and not to the fade.
  const int keptMusic = package.PlayMusic(kMusicB, Looping(0.0f, 0.0f, true), 30.0f);
  const int keptSound = package.PlaySound(kShot, Looping(0.0f, 0.0f, true));
  const int sceneSound = package.PlaySound(kShot, Looping());
  engine.Frame(kFrame);
  ASSERT_NE(package.FindTrack(sceneMusic), nullptr) << "still fading out";

  engine.LoadScene("Next");
  engine.Frame(kFrame);
  EXPECT_EQ(package.FindTrack(sceneMusic), nullptr);
  EXPECT_EQ(package.FindTrack(sceneSound), nullptr);
  EXPECT_NE(package.FindTrack(keptMusic), nullptr);
  EXPECT_NE(package.FindTrack(keptSound), nullptr);
  // Only the two persisting tracks are left in the output as well, so the dropped ones were
  // removed there too.
  EXPECT_EQ(output->levels.size(), 2u);
}

TEST_F(SoundPackageTest, UnplayableClipPlaysNothingSaysSoOnceAndLeavesTheMusicAlone) {
  clipDir.Write("audio/garbage", "this is no sound file");
  clipDir.Add("audio/empty", 0.0f);
  struct Case {
    const char* name;
    int logLines;
  };
  // A missing file, undecodable data, a clip of no length, an empty name and a path that climbs
  // out of the folder. All fail to play, but the empty name logs nothing.
  const Case cases[] = {{"audio/missing", 1}, {"audio/garbage", 1}, {"audio/empty", 1}, {"", 0}, {"../audio/click", 1}};
  const int music = package.PlayMusic(kMusicA, Looping(0.0f, 1.0f), 0.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AudioClipRef clip{c.name};
    // Three attempts on the same clip must together log a single line.
    EXPECT_EQ(package.PlayMusic(clip, Looping(), 1.0f), kInvalidTrackId);
    EXPECT_EQ(package.PlaySound(clip, Looping()), kInvalidTrackId);
    EXPECT_EQ(package.PlayUISound(clip), kInvalidTrackId);
    if (c.logLines > 0) {
      // The trailing space makes the match end where the clip name ends.
      EXPECT_EQ(LogLinesWith(std::string(c.name) + " "), c.logLines);
    }
  }
  // One line for each of the four named clips and none for the empty name: 1 + 1 + 1 + 0 + 1.
  EXPECT_EQ(Log::Lines().size(), 4u);
  // The failed PlayMusic calls asked for a 1 s fade of the other music, which must not begin when
  // nothing replaces it.
  EXPECT_EQ(package.FindTrack(music)->fadeState(), FadeState::Full);
  EXPECT_TRUE(Log::Contains("audio/missing") && Log::Contains("no such file"));
}

TEST_F(SoundPackageTest, OneShotsEndByThemselvesAndUISoundsStopTogether) {
  const int music = package.PlayMusic(kMusicA, Looping(), 0.0f);
  const int first = package.PlayUISound(kClick);
  const int second = package.PlayUISound(kClick, 0.5f);
  const int shot = package.PlaySound(kShot, TrackOptions{});
  EXPECT_EQ(package.PlayingTracks(AudioCategory::UISound).size(), 2u);

  package.StopAllUISounds();
  EXPECT_EQ(package.FindTrack(first), nullptr);
  EXPECT_EQ(package.FindTrack(second), nullptr);
  // Stopping interface sounds leaves the other categories playing.
  EXPECT_NE(package.FindTrack(shot), nullptr);

  RunFor(0.3f);
  EXPECT_EQ(package.FindTrack(shot), nullptr) << "a 0.25 s shot is over";
  EXPECT_TRUE(output->stopped.count(shot));
  EXPECT_NE(package.FindTrack(music), nullptr);
}

TEST_F(SoundPackageTest, HandlesNameTheirTrackWithoutEverDangling) {
  const int id = package.PlayUISound(kClick);
  const AudioHandle handle = package.GetAudio(id);
  EXPECT_TRUE(handle.IsValid());
  EXPECT_TRUE(handle.IsPlaying());
  EXPECT_EQ(handle.id(), id);
  EXPECT_FLOAT_EQ(handle.AudibleLevel(), 1.0f);
  // No track has been given this id yet, so a handle to it is invalid.
  EXPECT_FALSE(package.GetAudio(id + 1).IsValid());
  EXPECT_FALSE(package.GetAudio(kInvalidTrackId).IsValid());

  package.StopAllUISounds();
  // A handle stays valid after its track ends; only IsPlaying and the level show that the track is
  // gone.
  EXPECT_TRUE(handle.IsValid());
  EXPECT_FALSE(handle.IsPlaying());
  EXPECT_FLOAT_EQ(handle.AudibleLevel(), 0.0f);

  // Declared outside the block so that it outlives the package it refers to.
  AudioHandle outlived;
  {
    SoundPackage other(std::make_unique<SilentOutput>());
    other.clips().SetAssetDir(clipDir.Path());
    // Installed in the same engine as the rig's package, so that engine goes on running after this
    // package is destroyed.
    other.Install(engine);
    outlived = other.GetAudio(other.PlayMusic(kMusicA, Looping(), 0.0f));
    EXPECT_TRUE(outlived.IsPlaying());
  }
  // Once the package is gone the handle itself turns invalid, unlike the handle above whose track
  // had merely stopped.
  EXPECT_FALSE(outlived.IsValid());
  EXPECT_EQ(outlived.track(), nullptr);
  // The gone package's frame and scene hooks must do nothing.
  engine.LoadScene("Next");
  engine.Frame(kFrame);
}

}  // namespace
}  // namespace rl
