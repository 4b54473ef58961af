#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Live.h"
#include "progress/QuestsInformation.h"

// The quests of the menu: progress against the career totals, completion,
// claiming the medal reward, and the count of rewards waiting on the menu.
class GameQuests : public rl::Behaviour<GameQuests> {
 public:
  static constexpr const char* kTypeName = "GameQuests";

  static inline rl::Live<GameQuests> instance;

  std::vector<Quests::QuestsInformation> allQuestsInformation;

  void Awake() override;
  void Start() override;
  void Reflect(rl::FieldVisitor& v) override;
  void Validate(std::vector<std::string>& problems) const override;

  // The quest at that position; outside the list, an empty quest (logged).
  const Quests::QuestsInformation& getSelectedLevelInformation(int _questsNo) const;
  // The progress line ("35.00 %"); stores the completion once the target is reached.
  std::string UpdateQuestCompletedStatus(int questIndex, Quests::questType q);
  // A share in percent as the quest rows show it: "3.13 %".
  static std::string PercentText(float percent);
  void RewardUser(int questIndex);
  // Completed quests not yet claimed, in decimal; shows or hides the menu's badge.
  std::string CalculatePendingReward();

 private:
  void CreatGameQuests();
  void QuestCompleted();
  static float MeasuredValue(Quests::questType q);
};
