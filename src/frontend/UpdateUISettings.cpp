#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "state/StaticKey.h"
#include "state/UpdateUI.h"

namespace {

constexpr rl::Color32 kChosen{255, 255, 255, 255};
constexpr rl::Color32 kNotChosen{255, 255, 255, 100};
constexpr float kDefaultAimSensitivity = 0.5f;

void Tint(rl::Button* button, rl::Color32 color) {
  if (button == nullptr || button->gameObject() == nullptr) return;
  if (rl::Image* image = button->gameObject()->GetComponent<rl::Image>()) image->color = color.ToColor();
}

// Shows which of the two buttons of a switch is the stored choice.
void ShowSwitch(std::string_view key, rl::Button* whenOn, rl::Button* whenOff) {
  const bool on = StaticKey::GetFlag(key, true);
  Tint(whenOn, on ? kChosen : kNotChosen);
  Tint(whenOff, on ? kNotChosen : kChosen);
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
