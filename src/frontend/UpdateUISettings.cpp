#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/WorldView.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Widgets.h"
#include "frontend/AimSensitivity.h"
#include "services/prefs/PreferenceStore.h"
#include "state/StaticKey.h"
#include "state/UpdateUI.h"

namespace {

// Shows which of the two buttons of a switch is the stored choice.
void ShowSwitch(std::string_view key, rl::Button* whenOn, rl::Button* whenOff) {
  rl::Widgets::ShowSwitch(StaticKey::GetFlag(key, true), whenOn, whenOff);
}

}  // namespace

void UpdateUI::GameSettingScreenUI() {
  ShowSwitch(StaticKey::SoundOnOff, soundOn, soundOff);
  ShowSwitch(StaticKey::MusicOnOff, musicOn, musicOff);
  ShowSwitch(StaticKey::GraphicHighLow, graphicHigh, graphicLow);
  // The stored choice stays High; the note says what it did on this machine.
  rl::Widgets::SetActive(graphicKeepUpNote.Get(),
                         StaticKey::GetFlag(StaticKey::GraphicHighLow, true) && rl::WorldView::loweredToKeepUp());
  ShowSwitch(StaticKey::AutoFireOnOff, autoFireOn, autoFireOff);
  if (aimSensitivity != nullptr) {
    // Without notifying: the slider's own handler is what called this refresh.
    aimSensitivity->SetValueWithoutNotify(AimSensitivity::Clamped(
        rl::PreferenceStore::Active().GetFloat(StaticKey::AIMSensitivity, AimSensitivity::kDefault)));
  }
}
