/*
 * Moves key bindings between the preference store and the live table in rl::Bindings, one action
 * at a time. Load starts from the defaults and lays the usable stored values over them. Bind and
 * ResetToDefaults work the other way: they change the live table first and then call Save, which
 * copies the table to the store.
 */
#include "state/ControlBindings.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/input/Bindings.h"
#include "services/prefs/PreferenceStore.h"
#include "state/SettingKey.h"

namespace {

constexpr int kMissing = -1;

rl::Action ActionAt(int i) {
  return static_cast<rl::Action>(i);
}

}  // namespace

void ControlBindings::Load(const rl::PreferenceStore& store) {
  rl::Bindings::ResetToDefaults();
  for (int i = 0; i < rl::kActionCount; ++i) {
    const rl::Action action = ActionAt(i);
    const std::string key = SettingKey::Binding(rl::Bindings::Id(action));
    const int stored = store.GetInt(key, kMissing);
    // A stored -1 reads the same as an absent key, so HasKey tells them apart: absent is skipped
    // quietly, a stored -1 goes on to the check below.
    if (stored == kMissing && !store.HasKey(key)) continue;
    if (!rl::IsBindable(stored)) {
      rl::Log::Write("stored binding " + key + " = " + std::to_string(stored) + " is no key or button; " +
                     rl::Bindings::Label(action) + " stays on " + rl::BindingLabel(rl::Bindings::Default(action)));
      continue;
    }
    // Binding in order keeps every key on one action even if two stored values agree.
    rl::Bindings::Bind(action, stored);
  }
}

void ControlBindings::Save(rl::PreferenceStore& store) {
  for (int i = 0; i < rl::kActionCount; ++i) {
    const rl::Action action = ActionAt(i);
    const std::string key = SettingKey::Binding(rl::Bindings::Id(action));
    // Writes only what differs. An absent key reads as -1, so the first save also stores actions
    // still on their defaults.
    if (store.GetInt(key, kMissing) != rl::Bindings::Get(action)) store.SetInt(key, rl::Bindings::Get(action));
  }
}

void ControlBindings::Bind(rl::PreferenceStore& store, rl::Action action, int binding) {
  rl::Bindings::Bind(action, binding);
  Save(store);
}

void ControlBindings::ResetToDefaults(rl::PreferenceStore& store) {
  rl::Bindings::ResetToDefaults();
  Save(store);
}
