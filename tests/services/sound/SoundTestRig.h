#pragma once

#include <map>
#include <memory>
#include <set>

#include "WavFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "services/sound/AudioOutput.h"
#include "services/sound/SoundPackage.h"
#include "services/sound/SoundWorld.h"

namespace rl::testing {

// An output that hears nothing but remembers what it was told.
class RecordingOutput final : public AudioOutput {
 public:
  std::string_view Name() const override { return "recording"; }
  void Start(const Track& track, float level) override { levels[track.id()] = level; }
  void SetLevel(int trackId, float level) override { levels[trackId] = level; }
  void SetSpatial(int trackId, const SpatialMix& mix) override { spatial[trackId] = mix; }
  void Stop(int trackId) override {
    levels.erase(trackId);
    stopped.insert(trackId);
  }
  void StopAll() override { levels.clear(); }

  std::map<int, float> levels;        // tracks it plays, at the level last applied
  std::map<int, SpatialMix> spatial;  // placed tracks, at the mix last applied
  std::set<int> stopped;
};

// A world of open air with ears the test moves and walls it puts up.
class FakeWorld final : public SoundWorld {
 public:
  std::optional<Listener> ListenerNow() const override { return listener; }
  Acoustics AcousticsOf(Vec3, Vec3) const override { return acoustics; }

  std::optional<Listener> listener = Listener{};
  Acoustics acoustics;
};

// Scenes with nothing in them, so that loads can be made in tests.
class EmptyScenes final : public SceneSource {
 public:
  bool HasScene(const std::string&) const override { return true; }
  std::unique_ptr<SceneBuild> BeginBuild(const std::string&, std::string&) override {
    return std::make_unique<Build>();
  }

 private:
  struct Build final : SceneBuild {
    bool Step(int) override { return true; }
    float Progress() const override { return 1.0f; }
    bool Failed() const override { return false; }
    const std::string& Error() const override { return error; }
    std::vector<std::unique_ptr<GameObject>> TakeRoots() override { return {}; }
    std::string error;
  };
};

// An engine with a sound package on a recording output, fed from a folder of clips.
struct SoundTestRig {
  static constexpr float kFrame = 1.0f / 60.0f;

  SoundTestRig() {
    Log::SetEcho(nullptr);
    Log::Clear();
    package.clips().SetAssetDir(clipDir.Path());
    package.Install(engine);
    engine.SetSceneSource(&scenes);
  }

  // Whole frames covering `seconds`.
  void RunFor(float seconds) {
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) engine.Frame(kFrame);
  }

  ClipDir clipDir;
  EmptyScenes scenes;
  Engine engine;
  RecordingOutput* output = new RecordingOutput();
  SoundPackage package{std::unique_ptr<AudioOutput>(output)};
};

}  // namespace rl::testing
