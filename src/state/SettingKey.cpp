/*
 * Composes binding keys and reads the numeric settings so that callers get a finite value within
 * limits. Each reader gives its default both to the store, for a missing key, and to InRange, for
 * a damaged value. Nothing is written back, so the store keeps what it held.
 */
#include "state/SettingKey.h"

#include <cmath>

#include "services/prefs/PreferenceStore.h"

namespace {

float InRange(float value, float lo, float hi, float fallback) {
  // Checked first because a NaN fails both comparisons below and would come out unchanged. An
  // infinity also takes the fallback, not the nearer limit.
  if (!std::isfinite(value)) return fallback;
  return value < lo ? lo : value > hi ? hi : value;
}

}  // namespace

std::string SettingKey::Binding(std::string_view actionId) {
  std::string key(BindPrefix);
  key += actionId;
  return key;
}

float SettingKey::Level(const rl::PreferenceStore& store, std::string_view key) {
  return InRange(store.GetFloat(key, kDefaultLevel), 0.0f, 100.0f, kDefaultLevel);
}

float SettingKey::StoredFieldOfView(const rl::PreferenceStore& store) {
  return InRange(store.GetFloat(FieldOfView, kDefaultFieldOfView), kMinFieldOfView, kMaxFieldOfView,
                 kDefaultFieldOfView);
}

float SettingKey::StoredPadSensitivity(const rl::PreferenceStore& store) {
  return InRange(store.GetFloat(PadLookSensitivity, kDefaultPadSensitivity), 0.1f, 0.9f, kDefaultPadSensitivity);
}

float SettingKey::StoredUiScale(const rl::PreferenceStore& store) {
  return InRange(store.GetFloat(UiScale, kDefaultUiScale), kMinUiScale, kMaxUiScale, kDefaultUiScale);
}
