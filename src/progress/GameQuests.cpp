#include "progress/GameQuests.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/ClickSound.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Rows.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "progress/GameData.h"
#include "services/prefs/PreferenceStore.h"
#include "state/StaticKey.h"
#include "state/UpdateUI.h"

namespace {

// Adds without passing the largest int, however much has been paid before.
void AddToStored(std::string_view key, int amount) {
  rl::PreferenceStore& store = rl::PreferenceStore::Active();
  // The sum is formed in long long because an int addition could overflow before the check. With
  // 2147483600 stored and 100 added, the sum 2147483700 is cut to 2147483647.
  const long long sum = static_cast<long long>(store.GetInt(key, 0)) + amount;
  store.SetInt(key, static_cast<int>(sum > INT_MAX ? INT_MAX : (sum < INT_MIN ? INT_MIN : sum)));
}

}  // namespace

void GameQuests::Awake() {
  // The first live instance keeps the slot and a later one leaves it alone, so UpdateUI goes on
  // reading the same quest list.
  if (!instance.IsLive()) instance = this;
}

void GameQuests::Start() {
  // The rows come first: the refresh looks for them under questContent and can fill only what is
  // already there.
  CreatGameQuests();
  if (UpdateUI* ui = UpdateUI::instance.Get()) ui->GameQuestScreenUI();
}

void GameQuests::Reflect(rl::FieldVisitor& v) {
  rl::Field(v, "allQuestsInformation", allQuestsInformation);
}

// Appends to problems and changes nothing else. A target of zero is reported because progress is
// divided by it.
void GameQuests::Validate(std::vector<std::string>& problems) const {
  for (std::size_t q = 0; q < allQuestsInformation.size(); ++q) {
    const std::string place = "allQuestsInformation/" + std::to_string(q);
    if (allQuestsInformation[q].target <= 0) problems.push_back(place + "/target: must be positive");
    if (allQuestsInformation[q].reward < 0) problems.push_back(place + "/reward: must not be negative");
  }
  // The catalog comes with the first scene; a quest list loaded without it has nothing to check against.
  const GameData* data = GameData::instance.Get();
  if (data == nullptr) return;
  const int reachable = data->ReachableLevelProgress();
  for (std::size_t q = 0; q < allQuestsInformation.size(); ++q) {
    const Quests::QuestsInformation& quest = allQuestsInformation[q];
    // Level quests add up the progress of all stories, so with 18 reachable a target of 20 is
    // reported while 18 passes.
    if (quest.questType == Quests::questType::Level && quest.target > reachable) {
      problems.push_back("allQuestsInformation/" + std::to_string(q) + "/target: " + std::to_string(quest.target) +
                         " can never be reached; the stories open at most " + std::to_string(reachable) +
                         " missions (a story's last mission opens none)");
    }
  }
}

const Quests::QuestsInformation& GameQuests::getSelectedLevelInformation(int _questsNo) const {
  // Static, so the returned reference outlives the call. Its target and reward are 0, so an
  // unknown index shows no progress and pays nothing.
  static const Quests::QuestsInformation kNone{};
  if (_questsNo < 0 || _questsNo >= static_cast<int>(allQuestsInformation.size())) {
    rl::Log::Write("GameQuests: no quest " + std::to_string(_questsNo) + " (" +
                   std::to_string(allQuestsInformation.size()) + " quests)");
    return kNone;
  }
  return allQuestsInformation[static_cast<std::size_t>(_questsNo)];
}

void GameQuests::CreatGameQuests() {
  UpdateUI* ui = UpdateUI::instance.Get();
  if (ui == nullptr || ui->questRef == nullptr || ui->questContent == nullptr) return;
  for (int q = 0; q < static_cast<int>(allQuestsInformation.size()); ++q) {
    rl::GameObject* row = rl::Rows::MakeRow(*ui->questRef, ui->questContent, q);
    if (row == nullptr) continue;
    if (rl::GameObject* claim = row->FindChild("BG/ClaimBtn")) {
      // The index becomes the button's name, which QuestCompleted parses and the refresh uses in
      // the paths BG/0, BG/1 and so on. From here on BG/ClaimBtn no longer finds this button.
      claim->SetName(std::to_string(q));
      if (auto* button = claim->GetComponent<rl::Button>()) button->onClick.AddListener([this] { QuestCompleted(); });
    }
    const Quests::QuestsInformation& quest = allQuestsInformation[static_cast<std::size_t>(q)];
    rl::Widgets::SetText(row, "BG/QuestDescription", quest.questsDescription);
    rl::Widgets::SetText(row, "BG/MedalReward", std::to_string(quest.reward));
  }
}

float GameQuests::MeasuredValue(Quests::questType q) {
  const rl::PreferenceStore& store = rl::PreferenceStore::Active();
  switch (q) {
    case Quests::questType::Kill:
      return static_cast<float>(store.GetInt(StaticKey::TotalEnemyKillShot, 0));
    case Quests::questType::HeadShot:
      return static_cast<float>(store.GetInt(StaticKey::TotalEnemyKillHeadShot, 0));
    case Quests::questType::Level: {
      // Adds the stored progress of each story in the catalog: 3 in one and 5 in another give 8.
      // Without a live GameData the sum stays 0.
      float levels = 0.0f;
      if (const GameData* data = GameData::instance.Get()) {
        for (int s = 0; s < static_cast<int>(data->allStoryInformation.size()); ++s) {
          levels += static_cast<float>(store.GetInt(StaticKey::ForStory(s, StaticKey::StoryLevelCompleted), 0));
        }
      }
      return levels;
    }
    // Play time in seconds, so that a time quest can be finished like any other.
    case Quests::questType::Time:
      return static_cast<float>(store.GetInt(StaticKey::GamePlayTime, 0));
  }
  return 0.0f;
}

std::string GameQuests::UpdateQuestCompletedStatus(int questIndex, Quests::questType q) {
  float percent = 0.0f;
  if (q >= Quests::questType::Kill && q <= Quests::questType::Time) {
    const int target = getSelectedLevelInformation(questIndex).target;
    // A quest with no target cannot be measured; it stays open.
    if (target > 0) percent = MeasuredValue(q) / static_cast<float>(target) * 100.0f;
    if (percent >= 100.0f) StaticKey::SetFlag(StaticKey::Indexed(StaticKey::QuestCompleted, questIndex), true);
  } else {
    rl::Log::Write("Sometinge went wrong . . !");
  }
  return PercentText(percent);
}

// Two decimals with midpoints away from zero (3.125 gives "3.13"); printf would
// round them to even. A float times 100 is exact as a double, so the rounding
// sees the true value.
std::string GameQuests::PercentText(float percent) {
  const long long hundredths = std::llround(static_cast<double>(percent) * 100.0);
  const unsigned long long magnitude =
      hundredths < 0 ? 0ULL - static_cast<unsigned long long>(hundredths) : static_cast<unsigned long long>(hundredths);
  char text[48];
  std::snprintf(text, sizeof text, "%s%llu.%02llu %%", hundredths < 0 ? "-" : "", magnitude / 100, magnitude % 100);
  return text;
}

// The claim button's listener: the pressed button carries its quest index as its name.
void GameQuests::QuestCompleted() {
  rl::GameObject* pressed = rl::EventSystem::currentSelectedGameObject();
  int pressedIndex = 0;
  if (pressed == nullptr || !rl::Rows::ParseRowIndex(pressed->name(), pressedIndex)) return;
  rl::ClickSound::Play();
  // The pressed button itself: a scene-wide lookup by this name would find the row first.
  pressed->SetActive(false);

  UpdateUI* ui = UpdateUI::instance.Get();
  int questIndex = -1;
  const int rows = ui != nullptr && ui->questContent != nullptr ? ui->questContent->childCount() : 0;
  const int quests = static_cast<int>(allQuestsInformation.size());
  for (int q = 0; q < quests && q < rows; ++q) {
    if (ui->questContent->GetChild(q)->name() == pressed->name()) {
      questIndex = q;
      break;
    }
  }
  if (questIndex < 0) return;
  const std::string claimedKey = StaticKey::Indexed(StaticKey::RewardClaimed, pressedIndex);
  if (StaticKey::GetFlag(claimedKey)) return;  // paid once only, however often the button fires
  {
    // The medals and the claimed flag are saved together: a kill in between
    // must neither lose the reward nor leave it to be claimed twice.
    const rl::PreferenceStore::Batch claim(rl::PreferenceStore::Active());
    RewardUser(questIndex);
    StaticKey::SetFlag(claimedKey, true);
  }
  if (ui != nullptr) ui->GameQuestScreenUI();
}

void GameQuests::RewardUser(int questIndex) {
  const int reward = getSelectedLevelInformation(questIndex).reward;
  {
    const rl::PreferenceStore::Batch pay(rl::PreferenceStore::Active());
    AddToStored(StaticKey::TotalMedals, reward);
    AddToStored(StaticKey::Medal, reward);
  }
  if (UpdateUI* ui = UpdateUI::instance.Get()) ui->GameQuestScreenUI();
}

// Reads the stored flags without measuring, so a quest that has just reached its target counts
// only once UpdateQuestCompletedStatus has run for it.
std::string GameQuests::CalculatePendingReward() {
  int pending = 0;
  for (int q = 0; q < static_cast<int>(allQuestsInformation.size()); ++q) {
    if (StaticKey::GetFlag(StaticKey::Indexed(StaticKey::QuestCompleted, q)) &&
        !StaticKey::GetFlag(StaticKey::Indexed(StaticKey::RewardClaimed, q))) {
      ++pending;
    }
  }
  if (UpdateUI* ui = UpdateUI::instance.Get()) rl::Widgets::SetActive(ui->menuClaimReward, pending != 0);
  return std::to_string(pending);
}
