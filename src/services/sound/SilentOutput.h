#pragma once

#include "services/sound/AudioOutput.h"

namespace rl {

// Plays nothing: for headless runs, tests, and machines without an audio device.
class SilentOutput final : public AudioOutput {
 public:
  std::string_view Name() const override { return "silent"; }
  void Start(const Track&, float) override {}
  void SetLevel(int, float) override {}
  void Stop(int) override {}
  void StopAll() override {}
};

}  // namespace rl
