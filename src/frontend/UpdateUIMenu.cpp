#include "state/UpdateUI.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "progress/GameQuests.h"
#include "services/prefs/PreferenceStore.h"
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
