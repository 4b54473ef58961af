#include "state/GamePlayTime.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/LongLived.h"
#include "services/prefs/PreferenceStore.h"
#include "state/StaticKey.h"

void GamePlayTime::Awake() {
  rl::KeepFirstInstance(instance, *this);
}

void GamePlayTime::Start() {
  if (instance.Get() != this) return;  // a copy on its way out must not count too
  // A minute counts as it begins: the first one lands on the first frame.
  InvokeRepeating([this] { UpdateGamePlayTime(); }, 0.0f, kMinute);
}

void GamePlayTime::UpdateGamePlayTime() {
  rl::PreferenceStore& store = rl::PreferenceStore::Active();
  const int seconds = store.GetInt(StaticKey::GamePlayTime, 0);
  constexpr int kStep = static_cast<int>(kMinute);
  // Stays at the top of the range rather than wrapping to a negative time.
  if (seconds > std::numeric_limits<int>::max() - kStep) return;
  store.SetInt(StaticKey::GamePlayTime, seconds + kStep);
}
