/*
 * Composes numbered store keys and keeps flags as ints. The flag methods without a store argument
 * fetch the active store on each call and pass it to the overloads that take one, so both forms
 * share one encoding.
 */
#include "state/StaticKey.h"

#include <string>

#include "services/prefs/PreferenceStore.h"

// No separator is added, so a key should not end in a digit: "A1" with 2 and "A" with 12 would
// both give "A12".
std::string StaticKey::Indexed(std::string_view key, int index) {
  std::string composed(key);
  composed += std::to_string(index);
  return composed;
}

std::string StaticKey::ForStory(int storyIndex, std::string_view key) {
  std::string composed = std::to_string(storyIndex);
  composed += key;
  return composed;
}

std::string StaticKey::ForStoryLevel(int storyIndex, std::string_view key, int levelIndex) {
  return Indexed(ForStory(storyIndex, key), levelIndex);
}

bool StaticKey::GetFlag(const rl::PreferenceStore& store, std::string_view key, bool defaultValue) {
  return store.GetInt(key, defaultValue ? 1 : 0) != 0;
}

void StaticKey::SetFlag(rl::PreferenceStore& store, std::string_view key, bool value) {
  store.SetInt(key, value ? 1 : 0);
}

bool StaticKey::GetFlag(std::string_view key, bool defaultValue) {
  return GetFlag(rl::PreferenceStore::Active(), key, defaultValue);
}

void StaticKey::SetFlag(std::string_view key, bool value) {
  SetFlag(rl::PreferenceStore::Active(), key, value);
}
