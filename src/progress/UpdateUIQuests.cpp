/*
 * Refreshes the quest screen: the medal and cash totals, then for each quest row either a claimed
 * mark or a claim button with its progress. Rows match quests by position, and stored flags per
 * quest decide which of the two is shown.
 */
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widgets.h"
#include "progress/GameQuests.h"
#include "services/prefs/PreferenceStore.h"
#include "state/StaticKey.h"
#include "state/UpdateUI.h"

void UpdateUI::GameQuestScreenUI() {
  const rl::PreferenceStore& store = rl::PreferenceStore::Active();
  rl::Widgets::SetText(questMedalText, std::to_string(store.GetInt(StaticKey::Medal, 0)));
  rl::Widgets::SetText(questCashText, std::to_string(store.GetInt(StaticKey::Cash, 0)));

  GameQuests* quests = GameQuests::instance.Get();
  if (quests == nullptr || questContent == nullptr) return;
  const int count = static_cast<int>(quests->allQuestsInformation.size());
  for (int q = 0; q < count && q < questContent->childCount(); ++q) {
    rl::GameObject* row = questContent->GetChild(q);
    const std::string name = std::to_string(q);
    rl::GameObject* claim = row->FindChild("BG/" + name);
    if (claim == nullptr) continue;
    const bool claimed = StaticKey::GetFlag(StaticKey::Indexed(StaticKey::RewardClaimed, q));
    rl::Widgets::SetChildActive(row, "BG/ClaimedInfo", claimed);
    if (claimed) {
      claim->SetActive(false);
      continue;
    }
    const Quests::questType kind = quests->allQuestsInformation[static_cast<std::size_t>(q)].questType;
    // Has to run before the QuestCompleted flag is read below: it stores the completion once the
    // target is reached, so a quest finished since the last refresh becomes claimable in this same
    // pass.
    rl::Widgets::SetText(claim, "ClaimBtnText", quests->UpdateQuestCompletedStatus(q, kind));
    const bool completed = StaticKey::GetFlag(StaticKey::Indexed(StaticKey::QuestCompleted, q));
    if (auto* button = claim->GetComponent<rl::Button>()) button->SetInteractable(completed);
    if (completed) rl::Widgets::SetText(claim, "ClaimBtnText", "Claim");
  }
}
