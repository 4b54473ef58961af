#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Widgets.h"
#include "state/StaticKey.h"
#include "state/UpdateUI.h"

namespace {

constexpr float kDefaultAimSensitivity = 0.5f;

// Shows which of the two buttons of a switch is the stored choice.
void ShowSwitch(std::string_view key, rl::Button* whenOn, rl::Button* whenOff) {
  rl::Widgets::ShowSwitch(StaticKey::GetFlag(key, true), whenOn, whenOff);
}

}  // namespace

void UpdateUI::GameSettingScreenUI() {
  ShowSwitch(StaticKey::SoundOnOff, soundOn, soundOff);
  ShowSwitch(StaticKey::MusicOnOff, musicOn, musicOff);
  ShowSwitch(StaticKey::GraphicHighLow, graphicHigh, graphicLow);
  ShowSwitch(StaticKey::AutoFireOnOff, autoFireOn, autoFireOff);
  if (aimSensitivity != nullptr) {
    // Without notifying: the slider's own handler is what called this refresh.
    aimSensitivity->SetValueWithoutNotify(
        rl::PreferenceStore::Active().GetFloat(StaticKey::AIMSensitivity, kDefaultAimSensitivity));
  }
}
