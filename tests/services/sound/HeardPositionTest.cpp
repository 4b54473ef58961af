#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <thread>

#include "SoundTestRig.h"
#include "services/sound/MixerOutput.h"

// What the mixer really writes, captured with SDL's disk audio driver: a
// burst of noise (a shot) placed around the listener, and the two channels
// of the file it ends up in.
namespace rl {
namespace {

using testing::ClipDir;
using testing::FakeWorld;
using testing::PutLe;

// 0.3 s of white noise at full band, so that dullness can be measured.
std::string NoiseBurst() {
  constexpr int kRate = 22050;
  constexpr std::uint32_t kFrames = kRate * 3 / 10;
  std::string out = "RIFF";
  PutLe(out, 36 + kFrames * 2, 4);
  out += "WAVEfmt ";
  PutLe(out, 16, 4);
  PutLe(out, 1, 2);
  PutLe(out, 1, 2);
  PutLe(out, kRate, 4);
  PutLe(out, kRate * 2, 4);
  PutLe(out, 2, 2);
  PutLe(out, 16, 2);
  out += "data";
  PutLe(out, kFrames * 2, 4);
  std::uint32_t seed = 12345;
  for (std::uint32_t i = 0; i < kFrames; ++i) {
    seed = seed * 1664525u + 1013904223u;
    const auto sample = static_cast<std::int16_t>(static_cast<std::int32_t>(seed >> 16) - 32768);
    PutLe(out, static_cast<std::uint16_t>(sample / 3), 2);
  }
  return out;
}

// High-pass at 4 kHz (two cookbook sections), for the energy a wall takes away.
class HighPass4k {
 public:
  explicit HighPass4k(float rate) {
    const float w = 6.2831853f * 4000.0f / rate;
    const float alpha = std::sin(w) / (2.0f * 0.7071f);
    const float a0 = 1.0f + alpha;
    b0_ = (1.0f + std::cos(w)) / 2.0f / a0;
    b1_ = -(1.0f + std::cos(w)) / a0;
    b2_ = b0_;
    a1_ = -2.0f * std::cos(w) / a0;
    a2_ = (1.0f - alpha) / a0;
  }
  float Process(float x) {
    for (auto& s : sections_) {
      const float y = b0_ * x + b1_ * s[0] + b2_ * s[1] - a1_ * s[2] - a2_ * s[3];
      s[1] = s[0];
      s[0] = x;
      s[3] = s[2];
      s[2] = y;
      x = y;
    }
    return x;
  }

 private:
  float b0_, b1_, b2_, a1_, a2_;
  float sections_[2][4] = {};
};

struct Capture {
  double left = 0.0;  // energy of each channel
  double right = 0.0;
  double high = 0.0;  // energy above 4 kHz, both channels
  double tail = 0.0;  // energy from 0.45 s to 1 s after the onset, when the dry burst is over
  double Total() const { return left + right; }
};

double Db(double ratio) {
  return 10.0 * std::log10(ratio);
}

// Plays the burst once through the real mixer into a raw file and measures it.
// nullopt when this machine's SDL has no disk driver.
std::optional<Capture> Hear(const std::optional<SoundPlace>& place, const Listener& ears, const Acoustics& acoustics) {
  ClipDir clips;
  clips.Write("audio/shot", NoiseBurst());
  const std::string file = clips.Path() + "/capture.raw";
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  ::setenv("SDL_DISKAUDIODELAY", "1", 1);  // about 20 times faster than real time
  std::string error;
  std::unique_ptr<MixerOutput> mixer = MixerOutput::Open(error);
  if (mixer == nullptr) return std::nullopt;
  int rate = 0;
  Uint16 format = 0;
  int channels = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  EXPECT_TRUE(mixer->spatialOutput()) << "16-bit stereo expected from the disk driver";
  {
    FakeWorld world;
    world.listener = ears;
    world.acoustics = acoustics;
    MixerOutput* output = mixer.get();
    SoundPackage package(std::move(mixer));
    package.clips().SetAssetDir(clips.Path());
    package.SetWorld(&world);
    const int id = package.PlaySound(AudioClipRef{"audio/shot"}, TrackOptions{.place = place});
    const int channel = output->ChannelOf(id);
    EXPECT_GE(channel, 0);
    // Not a timing check: only how long to let the driver write before giving up.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (channel >= 0 && Mix_Playing(channel) != 0 && std::chrono::steady_clock::now() < until) SDL_Delay(2);
    SDL_Delay(80);  // the echo's tail, well over a second of sound at this pace
  }
  std::ifstream in(file, std::ios::binary);
  std::vector<std::int16_t> pcm;
  std::int16_t frame[2];
  while (in.read(reinterpret_cast<char*>(frame), sizeof frame)) pcm.insert(pcm.end(), frame, frame + 2);
  std::size_t onset = 0;
  while (onset < pcm.size() && std::abs(pcm[onset]) < 64) ++onset;
  onset -= onset % 2;
  Capture c;
  HighPass4k highLeft(static_cast<float>(rate));
  HighPass4k highRight(static_cast<float>(rate));
  const std::size_t tailFrom = onset + static_cast<std::size_t>(0.45 * rate) * 2;
  const std::size_t tailTo = onset + static_cast<std::size_t>(1.0 * rate) * 2;
  for (std::size_t i = onset; i + 1 < pcm.size(); i += 2) {
    const double l = pcm[i];
    const double r = pcm[i + 1];
    c.left += l * l;
    c.right += r * r;
    const double hl = highLeft.Process(static_cast<float>(l));
    const double hr = highRight.Process(static_cast<float>(r));
    c.high += hl * hl + hr * hr;
    if (i >= tailFrom && i < tailTo) c.tail += l * l + r * r;
  }
  EXPECT_GT(c.Total(), 0.0) << "the capture holds sound";
  return c;
}

constexpr float kRange = 80.0f;

SoundPlace At(float x, float z) {
  return SoundPlace{{x, 0.0f, z}, 2.0f, kRange};
}

#define HEAR_OR_SKIP(var, ...)                          \
  const std::optional<Capture> var = Hear(__VA_ARGS__); \
  if (!var) GTEST_SKIP() << "SDL's disk audio driver does not open here";

TEST(HeardPositionTest, AShotOnTheLeftIsLouderLeftAndTurningRoundSwapsTheEars) {
  HEAR_OR_SKIP(facing, At(-10.0f, 0.0f), Listener{{0, 0, 0}, 0.0f}, Acoustics{});
  HEAR_OR_SKIP(turned, At(-10.0f, 0.0f), Listener{{0, 0, 0}, 180.0f}, Acoustics{});
  EXPECT_GE(Db(facing->left / facing->right), 6.0) << "90 degrees to the left";
  EXPECT_GE(Db(turned->right / turned->left), 6.0) << "the same shot with the player turned round";
  EXPECT_NEAR(Db(facing->left / turned->right), 0.0, 0.5) << "the ears swap, nothing else changes";
  EXPECT_NEAR(Db(facing->right / turned->left), 0.0, 0.5);
}

TEST(HeardPositionTest, AShotFortyMetresAwayIsFarQuieterThanAtFive) {
  HEAR_OR_SKIP(near, At(0.0f, 5.0f), Listener{}, Acoustics{});
  HEAR_OR_SKIP(far, At(0.0f, 40.0f), Listener{}, Acoustics{});
  EXPECT_GE(Db(near->Total() / far->Total()), 12.0);
  EXPECT_NEAR(Db(near->left / near->right), 0.0, 0.5) << "straight ahead is in both ears alike";
}

TEST(HeardPositionTest, AShotBehindAWallIsQuieterAndDuller) {
  HEAR_OR_SKIP(open, At(3.0f, 10.0f), Listener{}, Acoustics{});
  HEAR_OR_SKIP(walled, At(3.0f, 10.0f), Listener{}, Acoustics{.occlusion = 1.0f});
  EXPECT_GE(Db(open->Total() / walled->Total()), 3.0) << "a few dB down";
  EXPECT_GE(Db((open->high / open->Total()) / (walled->high / walled->Total())), 10.0)
      << "a far smaller share of its energy above 4 kHz";
}

TEST(HeardPositionTest, ARoomRingsOnWhereTheOpenFallsSilent) {
  HEAR_OR_SKIP(open, At(0.0f, 6.0f), Listener{}, Acoustics{});
  HEAR_OR_SKIP(room, At(0.0f, 6.0f), Listener{}, Acoustics{.space = 1.0f});
  EXPECT_EQ(open->tail, 0.0) << "nothing after the burst in the open";
  EXPECT_GT(Db(room->tail / room->Total()), -40.0) << "an echo after the burst indoors";
}

TEST(HeardPositionTest, AnUnplacedSoundIsTheSameInBothEars) {
  HEAR_OR_SKIP(own, std::nullopt, Listener{{0, 0, 0}, 90.0f}, Acoustics{.occlusion = 1.0f, .space = 1.0f});
  EXPECT_EQ(own->left, own->right) << "music, the interface and the player's own sounds are plain stereo";
  EXPECT_EQ(own->tail, 0.0);
}

}  // namespace
}  // namespace rl
