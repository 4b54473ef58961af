#include "frontend/UpdateUI.h"

#include <charconv>
#include <string>

#include "frontend/MenuGrid.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Reflect.h"
#include "platform/fpskit/WeaponList.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progress/GameQuests.h"
#include "state/StaticKey.h"

namespace {

constexpr float kPendingRewardRecountSeconds = 1.0f;

// Child paths each row template must have, so that a broken template is
// reported when the scene loads instead of leaving rows half filled.
const char* const kStoryRowParts[] = {"StoryBtn"};
const char* const kLevelRowParts[] = {
    "Level", "Level/LevelTitle", "Level/LevelDescription", "Level/LevelImage", "Level/LockIcon", "Level/Stars"};
const char* const kQuestRowParts[] = {"BG", "BG/ClaimBtn", "BG/ClaimBtn/ClaimBtnText", "BG/QuestDescription",
                                      "BG/MedalReward"};
const char* const kInventoryRowParts[] = {"Inventory",
                                          "Inventory/ItemIcon",
                                          "Inventory/Title/Text",
                                          "Inventory/BuyInfo",
                                          "Inventory/BuyInfo/AmountText",
                                          "Inventory/BuyInfo/CashImage",
                                          "Inventory/BuyInfo/MedalImage",
                                          "Inventory/SelectInfo",
                                          "Inventory/SelectInfo/InfoText"};

template <std::size_t N>
void CheckTemplate(const rl::GameObject* rowTemplate, const char* field, const char* const (&parts)[N],
                   std::vector<std::string>& problems) {
  if (rowTemplate == nullptr) return;
  for (const char* part : parts) {
    if (rowTemplate->FindChild(part) == nullptr) {
      problems.push_back(std::string(field) + ": the row template has no child \"" + part + "\"");
    }
  }
}

}  // namespace

void UpdateUI::Awake() {
  if (!instance.IsLive()) instance = this;
}

void UpdateUI::Reflect(rl::FieldVisitor& v) {
  rl::Field(v, "menuMedalText", menuMedalText);
  rl::Field(v, "menuCashText", menuCashText);
  rl::Field(v, "menuStarsText", menuStarsText);
  rl::Field(v, "menuClaimReward", menuClaimReward);
  rl::Field(v, "menuClaimRewardText", menuClaimRewardText);

  rl::Field(v, "scoreMedalText", scoreMedalText);
  rl::Field(v, "scoreCashText", scoreCashText);
  rl::Field(v, "scoreTotalKillsText", scoreTotalKillsText);
  rl::Field(v, "scoreTotalHeadShotsText", scoreTotalHeadShotsText);
  rl::Field(v, "scoreOverallAccuracyText", scoreOverallAccuracyText);
  rl::Field(v, "scoreLongestShotDistanceText", scoreLongestShotDistanceText);
  rl::Field(v, "scoreTotalTimePlayedText", scoreTotalTimePlayedText);
  rl::Field(v, "scoreTotalMedalsText", scoreTotalMedalsText);

  rl::Field(v, "questContent", questContent);
  rl::Field(v, "questRef", questRef);
  rl::Field(v, "questMedalText", questMedalText);
  rl::Field(v, "questCashText", questCashText);

  rl::Field(v, "inventoryContent", inventoryContent);
  rl::Field(v, "inventoryRef", inventoryRef);
  rl::Field(v, "invMedalText", invMedalText);
  rl::Field(v, "invCashText", invCashText);
  rl::Field(v, "invGernadeText", invGernadeText);
  rl::Field(v, "invArmorText", invArmorText);
  rl::Field(v, "mainGunImage", mainGunImage);
  rl::Field(v, "gunHeading", gunHeading);
  rl::Field(v, "gunTitle", gunTitle);
  rl::Field(v, "gunDescription", gunDescription);
  rl::Field(v, "gunPriceCashIcon", gunPriceCashIcon);
  rl::Field(v, "gunPriceMedalIcon", gunPriceMedalIcon);
  rl::Field(v, "gunPriceValue", gunPriceValue);
  rl::Field(v, "gunBuyButton", gunBuyButton);
  rl::Field(v, "gunUseButton", gunUseButton);
  rl::Field(v, "gunTypeInfo", gunTypeInfo);
  rl::Field(v, "kitWeapons", kitWeapons);
  rl::Field(v, "gunStatBars", gunStatBars);

  rl::Field(v, "storyContent", storyContent);
  rl::Field(v, "storyRef", storyRef);
  rl::Field(v, "buttonActiveColor", buttonActiveColor);
  rl::Field(v, "buttonDeactiveColor", buttonDeactiveColor);
  rl::Field(v, "levelContent", levelContent);
  rl::Field(v, "levelRef", levelRef);
  rl::Field(v, "starColor", starColor);
  rl::Field(v, "levelName", levelName);
  rl::Field(v, "levelDescription", levelDescription);
  rl::Field(v, "levelImage", levelImage);
  rl::Field(v, "levelPlayButton", levelPlayButton);
  rl::Field(v, "missionScreen", missionScreen);
  rl::Field(v, "levelsScreen", levelsScreen);

  rl::Field(v, "soundOn", soundOn);
  rl::Field(v, "soundOff", soundOff);
  rl::Field(v, "musicOn", musicOn);
  rl::Field(v, "musicOff", musicOff);
  rl::Field(v, "graphicHigh", graphicHigh);
  rl::Field(v, "graphicLow", graphicLow);
  rl::Field(v, "autoFireOn", autoFireOn);
  rl::Field(v, "autoFireOff", autoFireOff);
  rl::Field(v, "aimSensitivity", aimSensitivity);
}

void UpdateUI::Validate(std::vector<std::string>& problems) const {
  const std::pair<const char*, const void*> required[] = {
      {"menuMedalText", menuMedalText},
      {"menuCashText", menuCashText},
      {"menuStarsText", menuStarsText},
      {"menuClaimReward", menuClaimReward},
      {"menuClaimRewardText", menuClaimRewardText},
      {"scoreMedalText", scoreMedalText},
      {"scoreCashText", scoreCashText},
      {"scoreTotalKillsText", scoreTotalKillsText},
      {"scoreTotalHeadShotsText", scoreTotalHeadShotsText},
      {"scoreOverallAccuracyText", scoreOverallAccuracyText},
      {"scoreLongestShotDistanceText", scoreLongestShotDistanceText},
      {"scoreTotalTimePlayedText", scoreTotalTimePlayedText},
      {"scoreTotalMedalsText", scoreTotalMedalsText},
      {"questContent", questContent},
      {"questRef", questRef},
      {"questMedalText", questMedalText},
      {"questCashText", questCashText},
      {"inventoryContent", inventoryContent},
      {"inventoryRef", inventoryRef},
      {"invMedalText", invMedalText},
      {"invCashText", invCashText},
      {"invGernadeText", invGernadeText},
      {"invArmorText", invArmorText},
      {"mainGunImage", mainGunImage},
      {"gunHeading", gunHeading},
      {"gunTitle", gunTitle},
      {"gunDescription", gunDescription},
      {"gunPriceCashIcon", gunPriceCashIcon},
      {"gunPriceMedalIcon", gunPriceMedalIcon},
      {"gunPriceValue", gunPriceValue},
      {"gunBuyButton", gunBuyButton},
      {"gunUseButton", gunUseButton},
      {"gunTypeInfo", gunTypeInfo},
      {"storyContent", storyContent},
      {"storyRef", storyRef},
      {"levelContent", levelContent},
      {"levelRef", levelRef},
      {"levelName", levelName},
      {"levelDescription", levelDescription},
      {"levelImage", levelImage},
      {"levelPlayButton", levelPlayButton},
      {"missionScreen", missionScreen},
      {"levelsScreen", levelsScreen},
      {"soundOn", soundOn},
      {"soundOff", soundOff},
      {"musicOn", musicOn},
      {"musicOff", musicOff},
      {"graphicHigh", graphicHigh},
      {"graphicLow", graphicLow},
      {"autoFireOn", autoFireOn},
      {"autoFireOff", autoFireOff},
      {"aimSensitivity", aimSensitivity},
  };
  for (const auto& [name, widget] : required) {
    if (widget == nullptr) problems.push_back(std::string(name) + ": missing; the menu needs this widget");
  }
  CheckTemplate(storyRef, "storyRef", kStoryRowParts, problems);
  CheckTemplate(levelRef, "levelRef", kLevelRowParts, problems);
  CheckTemplate(questRef, "questRef", kQuestRowParts, problems);
  CheckTemplate(inventoryRef, "inventoryRef", kInventoryRowParts, problems);
  if (const rl::GameObject* stars = levelRef != nullptr ? levelRef->FindChild("Level/Stars") : nullptr) {
    if (stars->childCount() < 3) problems.push_back("levelRef: \"Level/Stars\" needs at least three star images");
  }
  if (gunTypeInfo != nullptr && gunTypeInfo->FindChild("Text") == nullptr) {
    problems.push_back("gunTypeInfo: has no child \"Text\" for the slot name");
  }
  if (!gunStatBars.empty() && gunStatBars.size() != 5) {
    problems.push_back("gunStatBars: needs five bars (damage, fire rate, magazine, range, zoom), found " +
                       std::to_string(gunStatBars.size()));
  }
}

void UpdateUI::GameMenuScreenUI() {
  const rl::PreferenceStore& store = rl::PreferenceStore::Active();
  SetText(menuMedalText, std::to_string(store.GetInt(StaticKey::Medal, 0)));
  SetText(menuCashText, std::to_string(store.GetInt(StaticKey::Cash, 0)));
  // 105 belongs to the label: the most stars the catalog can give.
  SetText(menuStarsText, std::to_string(store.GetInt(StaticKey::Star, 0)) + "/105 ");
  SetText(menuClaimRewardText, PendingRewardText());
  StartCoroutine(UpdatingPendingReward());
}

// Counts again a moment later, so that a quest completed by the refreshes of
// this very frame shows on the badge.
rl::Routine UpdateUI::UpdatingPendingReward() {
  co_await rl::WaitForSeconds{kPendingRewardRecountSeconds};
  SetText(menuClaimRewardText, PendingRewardText());
}

std::string UpdateUI::PendingRewardText() const {
  if (GameQuests* quests = GameQuests::instance.Get()) return quests->CalculatePendingReward();
  SetActive(menuClaimReward, false);
  return "0";
}

void UpdateUI::SetText(rl::Text* label, const std::string& text) {
  if (label != nullptr) label->text = text;
}

void UpdateUI::SetText(rl::GameObject* object, const char* childPath, const std::string& text) {
  rl::GameObject* child = object != nullptr ? object->FindChild(childPath) : nullptr;
  SetText(child != nullptr ? child->GetComponent<rl::Text>() : nullptr, text);
}

void UpdateUI::SetActive(rl::GameObject* object, bool active) {
  if (object != nullptr) object->SetActive(active);
}

void UpdateUI::SetChildActive(rl::GameObject* object, const char* childPath, bool active) {
  SetActive(object != nullptr ? object->FindChild(childPath) : nullptr, active);
}

rl::GameObject* UpdateUI::MakeRow(const rl::GameObject& rowTemplate, rl::GameObject* content, int index) {
  rl::GameObject* row = rl::GameObject::Instantiate(rowTemplate, content);
  if (row == nullptr) return nullptr;
  row->SetName(std::to_string(index));
  if (const MenuGrid* grid = content != nullptr ? content->GetComponent<MenuGrid>() : nullptr) {
    grid->Place(*row, index);
  }
  row->SetActive(true);  // templates are kept inactive
  return row;
}

bool UpdateUI::ParseRowIndex(const std::string& name, int& index) {
  if (name.empty() || name.front() < '0' || name.front() > '9') return false;
  const char* end = name.data() + name.size();
  const auto [last, error] = std::from_chars(name.data(), end, index);
  return error == std::errc() && last == end;
}

bool UpdateUI::PressedRowIndex(int& index) {
  const rl::GameObject* pressed = rl::EventSystem::currentSelectedGameObject();
  return pressed != nullptr && ParseRowIndex(pressed->name(), index);
}
