/*
 * Fills the shop's detail panel from the preference store, the shop's catalog and the kit's weapon
 * list. GameInventoryScreenUI shows the currency totals, then the selected gun with its stat bars,
 * then the price and buttons that fit whether it is owned and equipped. It writes nothing to the
 * store, so it can run again after each change; GameInventory calls it once its own writes are
 * done.
 */
#include <cctype>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Texts.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "kits/fps/WeaponList.h"
#include "services/prefs/PreferenceStore.h"
#include "shop/GameInventory.h"
#include "shop/WeaponStats.h"
#include "state/StaticKey.h"
#include "state/UpdateUI.h"

namespace {

// Null when the panel has no kit object or that object carries no WeaponList, so callers must test
// the result.
rl::fps::WeaponList* KitWeapons(const UpdateUI& ui) {
  return ui.kitWeapons != nullptr ? ui.kitWeapons->GetComponent<rl::fps::WeaponList>() : nullptr;
}

// Bars against the best of what the shop sells; with no kit data they stay empty.
void ShowStatBars(const UpdateUI& ui, const GameInventory& shop, const rl::fps::Weapon* weapon) {
  std::vector<const rl::fps::Weapon*> sold;
  if (rl::fps::WeaponList* list = KitWeapons(ui)) {
    // Null entries may go into the list, since WeaponStats::Bars skips them.
    for (const auto& entry : shop.allInventoryInformation) sold.push_back(list->At(entry.VexoWeaponOrderIndex));
  }
  // The zero-filled array also clears bars left over from the gun shown before.
  const auto bars = weapon != nullptr ? WeaponStats::Bars(*weapon, sold) : std::array<float, WeaponStats::kCount>{};
  for (std::size_t i = 0; i < ui.gunStatBars.size() && i < bars.size(); ++i) {
    if (ui.gunStatBars[i] != nullptr) ui.gunStatBars[i]->SetFillAmount(bars[i]);
  }
}

}  // namespace

void UpdateUI::GameInventoryScreenUI() {
  const rl::PreferenceStore& store = rl::PreferenceStore::Active();
  // The totals come before the shop test, so they are shown even with no shop or an empty catalog.
  rl::Widgets::SetText(invMedalText, std::to_string(store.GetInt(StaticKey::Medal, 0)));
  rl::Widgets::SetText(invCashText, std::to_string(store.GetInt(StaticKey::Cash, 0)));
  rl::Widgets::SetText(invGernadeText, std::to_string(store.GetInt(StaticKey::Grenade, 0)));
  rl::Widgets::SetText(invArmorText, std::to_string(store.GetInt(StaticKey::Armor, 0)));

  const GameInventory* shop = GameInventory::instance.Get();
  if (shop == nullptr || shop->allInventoryInformation.empty()) return;
  // The catalog is not empty here, so the index PanelWeapon gives is valid for the lookup below.
  const int w = shop->PanelWeapon();
  const InventoryGame::InventoryInformation& entry = shop->allInventoryInformation[static_cast<std::size_t>(w)];
  if (mainGunImage != nullptr) {
    mainGunImage->SetSprite(entry.inventorySprite);
    mainGunImage->SetNativeSize();
  }
  rl::Widgets::SetText(gunHeading, entry.inventoryTitle);
  rl::Widgets::SetText(gunDescription, entry.inventoryDescription);
  // The name is the heading already; this line says what kind of gun it is and which slot it takes,
  // in words that do not read as the slot it is equipped in ("Primary" alone did).
  rl::fps::WeaponList* list = KitWeapons(*this);
  const rl::fps::Weapon* kit = list != nullptr ? list->At(entry.VexoWeaponOrderIndex) : nullptr;
  std::string slot = InventoryGame::SlotName(entry.gunType);
  // The cast to unsigned char is needed because std::tolower is undefined for negative values
  // other than EOF.
  for (char& c : slot) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  slot += " weapon";
  // With the fallback texts a primary rifle reads "Rifle  ·  primary weapon"; without kit data
  // only "primary weapon" is left.
  rl::Widgets::SetText(gunTitle, kit != nullptr ? WeaponStats::KindName(kit->family) + "  \u00B7  " + slot : slot);
  ShowStatBars(*this, *shop, kit);

  // An owned weapon has no price to show any more.
  const bool owned = shop->IsOwned(w);
  const bool inCash = entry.buyingType == InventoryGame::buyingType::Cash;
  const bool inMedals = entry.buyingType == InventoryGame::buyingType::Medal;
  // Both currency icons are hidden because the price field now holds a word instead of an amount.
  if (owned) {
    rl::Widgets::SetActive(gunPriceCashIcon != nullptr ? gunPriceCashIcon->gameObject() : nullptr, false);
    rl::Widgets::SetActive(gunPriceMedalIcon != nullptr ? gunPriceMedalIcon->gameObject() : nullptr, false);
    rl::Widgets::SetText(gunPriceValue, shop->IsEquipped(w) ? rl::Texts::Get("shop.equipped", "Equipped")
                                                            : rl::Texts::Get("shop.owned", "Owned"));
  } else {
    // Exactly one icon is on, as the two flags exclude each other. For any other currency value
    // the icons keep their state.
    if (inCash || inMedals) {
      rl::Widgets::SetActive(gunPriceCashIcon != nullptr ? gunPriceCashIcon->gameObject() : nullptr, inCash);
      rl::Widgets::SetActive(gunPriceMedalIcon != nullptr ? gunPriceMedalIcon->gameObject() : nullptr, inMedals);
    }
    rl::Widgets::SetText(gunPriceValue, std::to_string(entry.inventoryPrice));
  }

  // Three states share these controls: not owned shows the buy button, owned but not equipped the
  // use button, and equipped the slot label. Each branch sets all three, so nothing stays on from
  // the previous gun.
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
