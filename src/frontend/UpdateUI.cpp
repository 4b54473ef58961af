#include "state/UpdateUI.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Reflect.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"
#include "progress/GameQuests.h"
#include "state/StaticKey.h"

namespace {

constexpr float kPendingRewardRecountSeconds = 1.0f;

}  // namespace

void UpdateUI::GameMenuScreenUI() {
  const rl::PreferenceStore& store = rl::PreferenceStore::Active();
  rl::Widgets::SetText(menuMedalText, std::to_string(store.GetInt(StaticKey::Medal, 0)));
  rl::Widgets::SetText(menuCashText, std::to_string(store.GetInt(StaticKey::Cash, 0)));
  // 105 belongs to the label: the most stars the catalog can give.
  rl::Widgets::SetText(menuStarsText, std::to_string(store.GetInt(StaticKey::Star, 0)) + "/105 ");
  rl::Widgets::SetText(menuClaimRewardText, PendingRewardText());
  StartCoroutine(UpdatingPendingReward());
}

// Counts again a moment later, so that a quest completed by the refreshes of
// this very frame shows on the badge.
rl::Routine UpdateUI::UpdatingPendingReward() {
  co_await rl::WaitForSeconds{kPendingRewardRecountSeconds};
  rl::Widgets::SetText(menuClaimRewardText, PendingRewardText());
}

std::string UpdateUI::PendingRewardText() const {
  if (GameQuests* quests = GameQuests::instance.Get()) return quests->CalculatePendingReward();
  rl::Widgets::SetActive(menuClaimReward, false);
  return "0";
}
