#include <string>

#include "platform/engine/GameObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"
#include "shop/GameInventory.h"
#include "state/StaticKey.h"
#include "state/UpdateUI.h"

void UpdateUI::GameInventoryScreenUI() {
  const rl::PreferenceStore& store = rl::PreferenceStore::Active();
  rl::Widgets::SetText(invMedalText, std::to_string(store.GetInt(StaticKey::Medal, 0)));
  rl::Widgets::SetText(invCashText, std::to_string(store.GetInt(StaticKey::Cash, 0)));
  rl::Widgets::SetText(invGernadeText, std::to_string(store.GetInt(StaticKey::Grenade, 0)));
  rl::Widgets::SetText(invArmorText, std::to_string(store.GetInt(StaticKey::Armor, 0)));

  const GameInventory* shop = GameInventory::instance.Get();
  if (shop == nullptr || shop->allInventoryInformation.empty()) return;
  const int w = shop->PanelWeapon();
  const InventoryGame::InventoryInformation& entry = shop->allInventoryInformation[static_cast<std::size_t>(w)];
  if (mainGunImage != nullptr) {
    mainGunImage->SetSprite(entry.inventorySprite);
    mainGunImage->SetNativeSize();
  }
  rl::Widgets::SetText(gunHeading, entry.inventoryTitle);
  rl::Widgets::SetText(gunDescription, entry.inventoryDescription);
  rl::Widgets::SetText(gunTitle, entry.inventoryTitle);

  const bool inCash = entry.buyingType == InventoryGame::buyingType::Cash;
  const bool inMedals = entry.buyingType == InventoryGame::buyingType::Medal;
  if (inCash || inMedals) {
    rl::Widgets::SetActive(gunPriceCashIcon != nullptr ? gunPriceCashIcon->gameObject() : nullptr, inCash);
    rl::Widgets::SetActive(gunPriceMedalIcon != nullptr ? gunPriceMedalIcon->gameObject() : nullptr, inMedals);
  }
  rl::Widgets::SetText(gunPriceValue, std::to_string(entry.inventoryPrice));

  if (!shop->IsOwned(w)) {
    rl::Widgets::SetActive(gunBuyButton, true);
    rl::Widgets::SetActive(gunUseButton, false);
    rl::Widgets::SetActive(gunTypeInfo, false);
    return;
  }
  rl::Widgets::SetActive(gunBuyButton, false);
  const bool equipped = shop->IsEquipped(w);
  rl::Widgets::SetActive(gunUseButton, !equipped);
  rl::Widgets::SetActive(gunTypeInfo, equipped);
  if (equipped) rl::Widgets::SetText(gunTypeInfo, "Text", InventoryGame::SlotName(entry.gunType));
}
