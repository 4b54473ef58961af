#include <cctype>
#include <string>

#include "frontend/UpdateUI.h"
#include "platform/engine/GameObject.h"
#include "platform/fpskit/WeaponList.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shop/GameInventory.h"
#include "shop/WeaponStats.h"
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
  // The name is the heading already; this line says what kind of gun it is and which slot it takes,
  // in words that do not read as the slot it is equipped in ("Primary" alone did).
  const rl::fps::Weapon* kit = kitWeapons != nullptr ? kitWeapons->At(entry.VexoWeaponOrderIndex) : nullptr;
  std::string slot = InventoryGame::SlotName(entry.gunType);
  for (char& c : slot) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  slot += " weapon";
  SetText(gunTitle, kit != nullptr ? WeaponStats::KindName(kit->family) + "  \u00B7  " + slot : slot);
  ShowStatBars(*shop, kit);

  // An owned weapon has no price to show any more.
  const bool owned = shop->IsOwned(w);
  const bool inCash = entry.buyingType == InventoryGame::buyingType::Cash;
  const bool inMedals = entry.buyingType == InventoryGame::buyingType::Medal;
  if (owned) {
    SetActive(gunPriceCashIcon != nullptr ? gunPriceCashIcon->gameObject() : nullptr, false);
    SetActive(gunPriceMedalIcon != nullptr ? gunPriceMedalIcon->gameObject() : nullptr, false);
    SetText(gunPriceValue, shop->IsEquipped(w) ? "Equipped" : "Owned");
  } else {
    if (inCash || inMedals) {
      SetActive(gunPriceCashIcon != nullptr ? gunPriceCashIcon->gameObject() : nullptr, inCash);
      SetActive(gunPriceMedalIcon != nullptr ? gunPriceMedalIcon->gameObject() : nullptr, inMedals);
    }
    SetText(gunPriceValue, std::to_string(entry.inventoryPrice));
  }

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

// Bars against the best of what the shop sells; with no kit data they stay empty.
void UpdateUI::ShowStatBars(const GameInventory& shop, const rl::fps::Weapon* weapon) {
  std::vector<const rl::fps::Weapon*> sold;
  if (kitWeapons != nullptr) {
    for (const auto& entry : shop.allInventoryInformation) sold.push_back(kitWeapons->At(entry.VexoWeaponOrderIndex));
  }
  const auto bars = weapon != nullptr ? WeaponStats::Bars(*weapon, sold) : std::array<float, WeaponStats::kCount>{};
  for (std::size_t i = 0; i < gunStatBars.size() && i < bars.size(); ++i) {
    if (gunStatBars[i] != nullptr) gunStatBars[i]->SetFillAmount(bars[i]);
  }
}
