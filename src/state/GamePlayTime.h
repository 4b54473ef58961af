#pragma once

#include "engine/core/Component.h"
#include "engine/core/Live.h"

// Counts play time in the store, a minute at a time, from its first frame
// until the app ends. Long-lived: one for the whole run.
class GamePlayTime : public rl::Behaviour<GamePlayTime> {
 public:
  static constexpr const char* kTypeName = "GamePlayTime";
  static constexpr float kMinute = 60.0f;

  static inline rl::Live<GamePlayTime> instance;

  void Awake() override;
  void Start() override;

 private:
  void UpdateGamePlayTime();
};
