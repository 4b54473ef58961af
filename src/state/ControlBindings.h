#pragma once

// The key bindings as the preference store keeps them: one int per action
// under "Bind" + its id, written when the player changes one. Reading puts
// them into rl::Bindings; a stored value that is no bindable key or button
// keeps the default and says so in the log, so a damaged store never leaves
// an action without a key.

namespace rl {
class PreferenceStore;
enum class Action : int;
}  // namespace rl

struct ControlBindings {
  ControlBindings() = delete;

  static void Load(const rl::PreferenceStore& store);
  // Writes every action's binding (a swap changes two).
  static void Save(rl::PreferenceStore& store);
  // Binds, swapping with the action that held the key, and stores the result.
  static void Bind(rl::PreferenceStore& store, rl::Action action, int binding);
  static void ResetToDefaults(rl::PreferenceStore& store);
};
