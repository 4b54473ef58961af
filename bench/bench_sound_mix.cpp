// The cost of positional sound with 32 voices playing, per 1/60 s frame:
// - the audio thread's share (ear gains, wall low-pass and echo send of every
//   voice, the shared echo, and the mixer's own summing of the voices, which
//   plain stereo pays as well);
// - the game thread's share (for each placed track, where the ears are, the
//   sight line through the map and the space around both ends).
//
//   build/bench/bench_sound_mix --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "kits/fps/SoundOfMap.h"
#include "services/sound/ReverbBus.h"
#include "services/sound/SilentOutput.h"
#include "services/sound/SoundPackage.h"
#include "services/sound/VoiceFilter.h"
#include "tests/kits/fps/KitTestWorld.h"

namespace {

constexpr int kVoices = 32;
constexpr int kRate = 44100;
constexpr int kFramesPerGameFrame = kRate / 60;  // 735

std::vector<std::int16_t> Noise(int frames, std::uint32_t seed) {
  std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * 2);
  for (auto& s : out) {
    seed = seed * 1664525u + 1013904223u;
    s = static_cast<std::int16_t>(static_cast<std::int32_t>(seed >> 16) - 32768) / 4;
  }
  return out;
}

// What the mixer does for each voice: copy its samples, run its effect, add it into the stream.
// `walled` voices of every three go through the wall low-pass, `echoing` of every two send to the echo.
void MixVoices(benchmark::State& state, bool filtered, int walled, int echoing) {
  rl::ReverbBus bus(kRate);
  std::vector<std::unique_ptr<rl::VoiceFilter>> filters;
  std::vector<std::vector<std::int16_t>> sources;
  for (int v = 0; v < kVoices; ++v) {
    filters.push_back(std::make_unique<rl::VoiceFilter>(kRate));
    rl::SpatialMix mix{true, 0.8f, 0.3f, v % 3 < walled ? 1.0f : 0.0f, v % 2 < echoing ? 0.3f : 0.0f};
    filters.back()->Set(mix, 0.9f);
    sources.push_back(Noise(kFramesPerGameFrame, static_cast<std::uint32_t>(v + 1)));
  }
  std::vector<std::int16_t> work(static_cast<std::size_t>(kFramesPerGameFrame) * 2);
  std::vector<std::int16_t> stream(work.size());
  const int bytes = static_cast<int>(work.size() * sizeof(std::int16_t));
  for (auto _ : state) {
    std::fill(stream.begin(), stream.end(), std::int16_t{0});
    for (int v = 0; v < kVoices; ++v) {
      std::copy(sources[v].begin(), sources[v].end(), work.begin());
      if (filtered) filters[v]->Process(work.data(), kFramesPerGameFrame, &bus);
      SDL_MixAudioFormat(reinterpret_cast<Uint8*>(stream.data()), reinterpret_cast<const Uint8*>(work.data()),
                         AUDIO_S16SYS, static_cast<Uint32>(bytes), SDL_MIX_MAXVOLUME);
    }
    if (filtered) bus.Render(stream.data(), kFramesPerGameFrame);
    benchmark::DoNotOptimize(stream.data());
  }
}

// A firefight: a third of the voices behind walls, half of them in a room or a street.
void BM_AudioThread_32PlacedVoices(benchmark::State& state) {
  MixVoices(state, true, 1, 1);
}
BENCHMARK(BM_AudioThread_32PlacedVoices)->Unit(benchmark::kMicrosecond);

// Everything behind walls and echoing: the most the filters can cost.
void BM_AudioThread_32PlacedVoicesAllWalledAndEchoing(benchmark::State& state) {
  MixVoices(state, true, 3, 2);
}
BENCHMARK(BM_AudioThread_32PlacedVoicesAllWalledAndEchoing)->Unit(benchmark::kMicrosecond);

// What the mixer costs without positions, for comparison: the summing alone.
void BM_AudioThread_32PlainVoices(benchmark::State& state) {
  MixVoices(state, false, 0, 0);
}
BENCHMARK(BM_AudioThread_32PlainVoices)->Unit(benchmark::kMicrosecond);

// A walled arena with cover and a roofed corner; 32 sounds all around the player.
void BM_GameThread_32PlacedTracks(benchmark::State& state) {
  std::vector<std::string> rows(24, std::string(32, '.'));
  rows.front() = rows.back() = std::string(32, '#');
  for (auto& row : rows) row.front() = row.back() = '#';
  for (int r = 4; r < 20; r += 5) {
    for (int c = 6; c < 26; c += 7) rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = 'C';
  }
  kittest::World world(rows);
  world.map->roofs = std::vector<std::string>(24, std::string(32, ' '));
  for (int r = 1; r < 6; ++r) world.map->roofs[static_cast<std::size_t>(r)].replace(1, 6, "xxxxxx");
  world.Begin();
  world.Seconds(0.1f);
  rl::fps::SoundOfMap acoustics;
  rl::SoundPackage package(std::make_unique<rl::SilentOutput>());
  package.SetWorld(&acoustics);
  // Track starts need a playable clip; the model is what is measured, the silent output plays nothing.
  const std::string dir = std::string(RIDGELINE_ASSET_DIR);
  package.clips().SetAssetDir(dir);
  for (int v = 0; v < kVoices; ++v) {
    const float x = 1.5f + static_cast<float>(v % 8) * 3.7f;
    const int row = v / 8;
    const float z = 1.5f + static_cast<float>(row) * 5.3f;
    package.PlaySound(rl::AudioClipRef{"audio/explosion"},
                      rl::TrackOptions{.loop = true, .place = rl::SoundPlace{{x, 0.0f, z}, 2.0f, 90.0f}});
  }
  if (package.PlayingTracks(rl::AudioCategory::Sound).size() != kVoices) {
    state.SkipWithError("the generated sounds are missing; build the assets first");
    return;
  }
  for (auto _ : state) package.Advance(1.0f / 60.0f);
}
BENCHMARK(BM_GameThread_32PlacedTracks)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
