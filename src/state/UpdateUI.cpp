/*
 * Looks after the menu refresher's shared instance and its authored fields. Reflect offers the
 * fields to a visitor by name, and Validate examines the objects those fields point to, so it is
 * of use only once they have been filled in. Validate adds a line to the caller's list for each
 * problem and changes nothing else. The path lists at the top serve its row template checks, which
 * go through CheckTemplate.
 */
#include "state/UpdateUI.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

// The screens' own parts are filled in by the folders that own them; the
// component's authored fields and checks live here, beside its declaration.

namespace {

// Child paths each row template must have, so that a broken template is
// reported when the scene loads instead of leaving rows half filled.
const char* const kStoryRowParts[] = {"StoryBtn"};
// Parents are listed beside their children, so a template without "Level" is reported six times,
// once for each path under it and once for itself.
const char* const kLevelRowParts[] = {
    "Level", "Level/LevelTitle", "Level/LevelDescription", "Level/LevelImage", "Level/LockIcon", "Level/Stars"};
const char* const kQuestRowParts[] = {"BG", "BG/ClaimBtn", "BG/ClaimBtn/ClaimBtnText", "BG/QuestDescription",
                                      "BG/MedalReward"};
// "Inventory/Title" has no entry of its own; if it is absent, the report names
// "Inventory/Title/Text".
const char* const kInventoryRowParts[] = {"Inventory",
                                          "Inventory/ItemIcon",
                                          "Inventory/Title/Text",
                                          "Inventory/BuyInfo",
                                          "Inventory/BuyInfo/AmountText",
                                          "Inventory/BuyInfo/CashImage",
                                          "Inventory/BuyInfo/MedalImage",
                                          "Inventory/SelectInfo",
                                          "Inventory/SelectInfo/InfoText"};

// N is deduced from the array, so a path added to one of the lists above is checked with no count
// to update.
template <std::size_t N>
void CheckTemplate(const rl::GameObject* rowTemplate, const char* field, const char* const (&parts)[N],
                   std::vector<std::string>& problems) {
  // An unset template is passed over without a message. The four fields checked this way are
  // declared with RequiredField in Reflect.
  if (rowTemplate == nullptr) return;
  for (const char* part : parts) {
    // The loop carries on after a miss, so one pass lists every absent path of the template.
    if (rowTemplate->FindChild(part) == nullptr) {
      problems.push_back(std::string(field) + ": the row template has no child \"" + part + "\"");
    }
  }
}

}  // namespace

// The first live component holds the shared instance. One that wakes while it is live leaves it in
// place, and once it is no longer live the next to wake takes over.
void UpdateUI::Awake() {
  if (!instance.IsLive()) instance = this;
}

// The strings are the names a visitor sees and are separate from the members. Renaming a member
// alone leaves its authored name as it was, while changing a string changes the name authored data
// is matched by. "invGernadeText" is spelt the same way in both places.
void UpdateUI::Reflect(rl::FieldVisitor& v) {
  rl::RequiredField(v, "menuMedalText", menuMedalText);
  rl::RequiredField(v, "menuCashText", menuCashText);
  rl::RequiredField(v, "menuStarsText", menuStarsText);
  rl::RequiredField(v, "menuClaimReward", menuClaimReward);
  rl::RequiredField(v, "menuClaimRewardText", menuClaimRewardText);

  rl::RequiredField(v, "scoreMedalText", scoreMedalText);
  rl::RequiredField(v, "scoreCashText", scoreCashText);
  rl::RequiredField(v, "scoreTotalKillsText", scoreTotalKillsText);
  rl::RequiredField(v, "scoreTotalHeadShotsText", scoreTotalHeadShotsText);
  rl::RequiredField(v, "scoreOverallAccuracyText", scoreOverallAccuracyText);
  rl::RequiredField(v, "scoreLongestShotDistanceText", scoreLongestShotDistanceText);
  rl::RequiredField(v, "scoreTotalTimePlayedText", scoreTotalTimePlayedText);
  rl::RequiredField(v, "scoreTotalMedalsText", scoreTotalMedalsText);

  rl::RequiredField(v, "questContent", questContent);
  rl::RequiredField(v, "questRef", questRef);
  rl::RequiredField(v, "questMedalText", questMedalText);
  rl::RequiredField(v, "questCashText", questCashText);

  rl::RequiredField(v, "inventoryContent", inventoryContent);
  rl::RequiredField(v, "inventoryRef", inventoryRef);
  rl::RequiredField(v, "invMedalText", invMedalText);
  rl::RequiredField(v, "invCashText", invCashText);
  rl::RequiredField(v, "invGernadeText", invGernadeText);
  rl::RequiredField(v, "invArmorText", invArmorText);
  rl::RequiredField(v, "mainGunImage", mainGunImage);
  rl::RequiredField(v, "gunHeading", gunHeading);
  rl::RequiredField(v, "gunTitle", gunTitle);
  rl::RequiredField(v, "gunDescription", gunDescription);
  rl::RequiredField(v, "gunPriceCashIcon", gunPriceCashIcon);
  rl::RequiredField(v, "gunPriceMedalIcon", gunPriceMedalIcon);
  rl::RequiredField(v, "gunPriceValue", gunPriceValue);
  rl::RequiredField(v, "gunBuyButton", gunBuyButton);
  rl::RequiredField(v, "gunUseButton", gunUseButton);
  rl::RequiredField(v, "gunTypeInfo", gunTypeInfo);
  // These two are declared with plain Field, and Validate accordingly accepts an empty list of
  // bars.
  rl::Field(v, "kitWeapons", kitWeapons);
  rl::Field(v, "gunStatBars", gunStatBars);

  rl::RequiredField(v, "storyContent", storyContent);
  rl::RequiredField(v, "storyRef", storyRef);
  // The colours start from the values given in the class, so they have something to show even when
  // nothing is authored for them.
  rl::Field(v, "buttonActiveColor", buttonActiveColor);
  rl::Field(v, "buttonDeactiveColor", buttonDeactiveColor);
  rl::RequiredField(v, "levelContent", levelContent);
  rl::RequiredField(v, "levelRef", levelRef);
  rl::Field(v, "starColor", starColor);
  rl::RequiredField(v, "levelName", levelName);
  rl::RequiredField(v, "levelDescription", levelDescription);
  rl::RequiredField(v, "levelImage", levelImage);
  rl::RequiredField(v, "levelPlayButton", levelPlayButton);
  rl::RequiredField(v, "missionScreen", missionScreen);
  rl::RequiredField(v, "levelsScreen", levelsScreen);

  rl::RequiredField(v, "soundOn", soundOn);
  rl::RequiredField(v, "soundOff", soundOff);
  rl::RequiredField(v, "musicOn", musicOn);
  rl::RequiredField(v, "musicOff", musicOff);
  rl::RequiredField(v, "graphicHigh", graphicHigh);
  rl::RequiredField(v, "graphicLow", graphicLow);
  rl::Field(v, "graphicKeepUpNote", graphicKeepUpNote);
  rl::RequiredField(v, "autoFireOn", autoFireOn);
  rl::RequiredField(v, "autoFireOff", autoFireOff);
  rl::RequiredField(v, "aimSensitivity", aimSensitivity);
}

// Checks what the fields lead to rather than the fields themselves. Each test guards against null
// on its own, because an unset field does not end the run and the later tests still take place.
void UpdateUI::Validate(std::vector<std::string>& problems) const {
  CheckTemplate(storyRef, "storyRef", kStoryRowParts, problems);
  CheckTemplate(levelRef, "levelRef", kLevelRowParts, problems);
  CheckTemplate(questRef, "questRef", kQuestRowParts, problems);
  CheckTemplate(inventoryRef, "inventoryRef", kInventoryRowParts, problems);
  // A missing "Level/Stars" has already been reported by CheckTemplate, so only its child count is
  // looked at here: two images are reported, three or more pass.
  if (const rl::GameObject* stars = levelRef != nullptr ? levelRef->FindChild("Level/Stars") : nullptr) {
    if (stars->childCount() < 3) problems.push_back("levelRef: \"Level/Stars\" needs at least three star images");
  }
  if (gunTypeInfo != nullptr && gunTypeInfo->FindChild("Text") == nullptr) {
    problems.push_back("gunTypeInfo: has no child \"Text\" for the slot name");
  }
  // Either no bars or exactly five: four or six are reported, with the number found. The 5 is
  // written out here and has to agree with WeaponStats::kCount, and the order named in the message
  // with WeaponStats::kNames, so a change to the bars must be made in both places.
  if (!gunStatBars.empty() && gunStatBars.size() != 5) {
    problems.push_back("gunStatBars: needs five bars (damage, fire rate, magazine, range, zoom), found " +
                       std::to_string(gunStatBars.size()));
  }
}
