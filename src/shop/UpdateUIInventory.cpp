#include <string>

#include "frontend/UpdateUI.h"
#include "platform/engine/GameObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shop/GameInventory.h"
#include "state/StaticKey.h"

void UpdateUI::GameInventoryScreenUI() {
  const rl::PreferenceStore& store = rl::PreferenceStore::Active();
  SetText(invMedalText, std::to_string(store.GetInt(StaticKey::Medal, 0)));
  SetText(invCashText, std::to_string(store.GetInt(StaticKey::Cash, 0)));
  SetText(invGernadeText, std::to_string(store.GetInt(StaticKey::Grenade, 0)));
  SetText(invArmorText, std::to_string(store.GetInt(StaticKey::Armor, 0)));

  const GameInventory* shop = GameInventory::instance.Get();
  if (shop == nullptr || shop->allInventoryInformation.empty()) return;
  const int w = shop->PanelWeapon();
  const InventoryGame::InventoryInformation& entry = shop->allInventoryInformation[static_cast<std::size_t>(w)];
  if (mainGunImage != nullptr) {
    mainGunImage->SetSprite(entry.inventorySprite);
    mainGunImage->SetNativeSize();
  }
  SetText(gunHeading, entry.inventoryTitle);
  SetText(gunDescription, entry.inventoryDescription);
  SetText(gunTitle, entry.inventoryTitle);

  const bool inCash = entry.buyingType == InventoryGame::buyingType::Cash;
  const bool inMedals = entry.buyingType == InventoryGame::buyingType::Medal;
  if (inCash || inMedals) {
    SetActive(gunPriceCashIcon != nullptr ? gunPriceCashIcon->gameObject() : nullptr, inCash);
    SetActive(gunPriceMedalIcon != nullptr ? gunPriceMedalIcon->gameObject() : nullptr, inMedals);
  }
  SetText(gunPriceValue, std::to_string(entry.inventoryPrice));

  if (!shop->IsOwned(w)) {
    SetActive(gunBuyButton, true);
    SetActive(gunUseButton, false);
    SetActive(gunTypeInfo, false);
    return;
  }
  SetActive(gunBuyButton, false);
  const bool equipped = shop->IsEquipped(w);
  SetActive(gunUseButton, !equipped);
  SetActive(gunTypeInfo, equipped);
  if (equipped) SetText(gunTypeInfo, "Text", InventoryGame::SlotName(entry.gunType));
}
