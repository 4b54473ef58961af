/*
 * Runs the weapon shop: it builds a row per catalog entry, moves the selection, sells and equips.
 * What the player selected, owns and has equipped lives in the PreferenceStore under StaticKey
 * names, not in this object; methods write there, then have the rows or the detail panel redrawn
 * from it. Awake claims the shared instance, through which the panel code reads the catalog, and
 * Start builds the rows. Buying checks the money first, then pays, marks the gun owned and equips
 * it in one batch.
 */
#include "shop/GameInventory.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Texts.h"
#include "engine/ui/Button.h"
#include "engine/ui/ClickSound.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rows.h"
#include "engine/ui/Widgets.h"
#include "kits/fps/WeaponPositions.h"
#include "services/prefs/PreferenceStore.h"
#include "state/GameEconomy.h"
#include "state/StaticKey.h"
#include "state/UpdateUI.h"

namespace {

using InventoryGame::buyingType;
using InventoryGame::gunType;

// The menu is found by its object's name at the moment of the call and asked
// by the name of its operation, so the shop needs no part of the menu.
void TellMenu(const char* operation) {
  // With no such object in the scene the request is dropped.
  if (const rl::GameObject* menu = rl::GameObject::Find("Menu")) menu->SendMessage(operation);
}

void ShowPurchaseFailed() {
  TellMenu("GoToPopUpFaildScreen");
}

}  // namespace

void GameInventory::Awake() {
  // The first live shop keeps the place; a later one does not take it over.
  if (!instance.IsLive()) instance = this;
}

void GameInventory::Start() {
  CreatGameInventory();
}

void GameInventory::Reflect(rl::FieldVisitor& v) {
  rl::Field(v, "allInventoryInformation", allInventoryInformation);
}

// Collects the problems of the whole catalog instead of stopping at the first. A price of -5 in
// entry 2 is reported as "allInventoryInformation/2/inventoryPrice: must not be negative".
void GameInventory::Validate(std::vector<std::string>& problems) const {
  for (std::size_t i = 0; i < allInventoryInformation.size(); ++i) {
    const InventoryGame::InventoryInformation& entry = allInventoryInformation[i];
    const std::string place = "allInventoryInformation/" + std::to_string(i);
    if (entry.inventoryPrice < 0) problems.push_back(place + "/inventoryPrice: must not be negative");
    // The grenade's position lies inside the range, so it needs its own test; equipping stores
    // this index as a gun slot.
    if (entry.VexoWeaponOrderIndex < 0 || entry.VexoWeaponOrderIndex >= rl::fps::kWeaponPositions ||
        entry.VexoWeaponOrderIndex == rl::fps::kGrenadePosition) {
      problems.push_back(place + "/VexoWeaponOrderIndex: " + std::to_string(entry.VexoWeaponOrderIndex) +
                         " is not a gun of the kit's weapon list (0-15, 10 is the grenade)");
    }
  }
}

const InventoryGame::InventoryInformation& GameInventory::getSelectedInventoryInformation(int _inventoryNo) const {
  // Static, so the returned reference stays valid after the call.
  static const InventoryGame::InventoryInformation kNone{};
  if (_inventoryNo < 0 || _inventoryNo >= count()) {
    rl::Log::Write("GameInventory: no weapon " + std::to_string(_inventoryNo) + " (" + std::to_string(count()) +
                   " weapons)");
    return kNone;
  }
  return allInventoryInformation[static_cast<std::size_t>(_inventoryNo)];
}

// The first primary in catalog order, which IsEquipped takes as the default while no choice is
// stored. With none it returns 0, which is no valid index in an empty catalog.
int GameInventory::PrimaryWeaponIndex() const {
  for (int i = 0; i < count(); ++i) {
    if (allInventoryInformation[static_cast<std::size_t>(i)].gunType == gunType::Primary) return i;
  }
  return 0;
}

int GameInventory::SecondaryWeaponIndex() const {
  for (int i = 0; i < count(); ++i) {
    if (allInventoryInformation[static_cast<std::size_t>(i)].gunType == gunType::Secondary) return i;
  }
  return 0;
}

// A bad stored index is replaced only in the result, not in the store. An empty catalog also gives
// 0, without a log line, so callers must check count() before indexing with it.
int GameInventory::PanelWeapon() const {
  const int w = rl::PreferenceStore::Active().GetInt(StaticKey::LastWeaponSelectInInventory, 0);
  if (w >= 0 && w < count()) return w;
  if (count() > 0)
    rl::Log::Write("stored shop weapon " + std::to_string(w) + " is not in the catalog; showing weapon 0");
  return 0;
}

bool GameInventory::IsOwned(int weaponIndex) const {
  return StaticKey::GetFlag(StaticKey::Indexed(StaticKey::ItemBuyStatus, weaponIndex));
}

// A slot that was never stored falls back to the first gun of its type, so that gun reads as
// equipped before the player has chosen. Ownership is not looked at here; callers ask IsOwned
// themselves.
bool GameInventory::IsEquipped(int weaponIndex) const {
  const rl::PreferenceStore& store = rl::PreferenceStore::Active();
  return store.GetInt(StaticKey::PrimaryWeapon, PrimaryWeaponIndex()) == weaponIndex ||
         store.GetInt(StaticKey::SecondaryWeapon, SecondaryWeaponIndex()) == weaponIndex;
}

void GameInventory::CreatGameInventory() {
  UpdateUI* ui = UpdateUI::instance.Get();
  if (ui == nullptr || ui->inventoryRef == nullptr || ui->inventoryContent == nullptr) return;
  for (int i = 0; i < count(); ++i) {
    const InventoryGame::InventoryInformation& entry = allInventoryInformation[static_cast<std::size_t>(i)];
    rl::GameObject* row = rl::Rows::MakeRow(*ui->inventoryRef, ui->inventoryContent, i);
    rl::GameObject* item = row != nullptr ? row->FindChild("Inventory") : nullptr;
    if (item == nullptr) continue;
    // RefreshRows finds the item again by this name, the row's index; under another name the row
    // would no longer be updated.
    item->SetName(std::to_string(i));
    // The listener holds a bare `this`, so the shop must outlive the button's use of it. It
    // carries no index; the handler asks Rows which row was pressed.
    if (auto* button = item->GetComponent<rl::Button>())
      button->onClick.AddListener([this] { JustUpdateWeaponStatus(); });
    rl::GameObject* icon = item->FindChild("ItemIcon");
    if (auto* image = icon != nullptr ? icon->GetComponent<rl::Image>() : nullptr) {
      image->SetSprite(entry.inventorySprite);
      image->SetNativeSize();
    }
    rl::Widgets::SetText(item, "Title/Text", entry.inventoryTitle);
    rl::Widgets::SetText(item, "BuyInfo/AmountText", std::to_string(entry.inventoryPrice));
    rl::Widgets::SetChildActive(item, "BuyInfo/CashImage", entry.buyingType == buyingType::Cash);
    rl::Widgets::SetChildActive(item, "BuyInfo/MedalImage", entry.buyingType == buyingType::Medal);
  }
  // Opening the menu only shows the shop; it equips nothing.
  RefreshRows();
}

// Does not check ownership: ItemUseFromInventory tests it before calling, and ItemBuyFromInventory
// sets the owned flag first.
void GameInventory::UpdateSecondaryPrimaryUse() {
  if (count() == 0) return;
  const int w = PanelWeapon();
  const InventoryGame::InventoryInformation& entry = allInventoryInformation[static_cast<std::size_t>(w)];
  rl::PreferenceStore& store = rl::PreferenceStore::Active();
  // Both keys of a slot, or neither.
  const rl::PreferenceStore::Batch equip(store);
  // A slot is stored twice, as catalog index and as position in the kit's list. Equipping entry 3
  // with VexoWeaponOrderIndex 7 as primary writes 3 and 7; the shop compares only the first.
  if (entry.gunType == gunType::Primary) {
    store.SetInt(StaticKey::PrimaryWeapon, w);
    store.SetInt(StaticKey::VexoPrimaryWeapon, entry.VexoWeaponOrderIndex);
  } else if (entry.gunType == gunType::Secondary) {
    store.SetInt(StaticKey::SecondaryWeapon, w);
    store.SetInt(StaticKey::VexoSecondaryWeapon, entry.VexoWeaponOrderIndex);
  }
  RefreshRows();
}

void GameInventory::RefreshRows() {
  UpdateUI* ui = UpdateUI::instance.Get();
  if (ui == nullptr) return;
  rl::GameObject* content = ui->inventoryContent;
  // Bounded by both counts, since the content may hold fewer rows than the catalog has entries.
  for (int i = 0; content != nullptr && i < count() && i < content->childCount(); ++i) {
    rl::GameObject* item = content->GetChild(i)->FindChild(std::to_string(i));
    if (item == nullptr) continue;
    const bool owned = IsOwned(i);
    rl::Widgets::SetChildActive(item, "BuyInfo", !owned);
    rl::Widgets::SetChildActive(item, "SelectInfo", owned);
    if (owned) {
      const gunType slot = allInventoryInformation[static_cast<std::size_t>(i)].gunType;
      rl::Widgets::SetText(
          item, "SelectInfo/InfoText",
          IsEquipped(i) ? std::string(InventoryGame::SlotName(slot)) : rl::Texts::Get("shop.owned", "Owned"));
    }
  }
  // Reached even without row content, so the panel and the currency totals are still redrawn.
  ui->GameInventoryScreenUI();
}

void GameInventory::JustUpdateWeaponStatus() {
  rl::ClickSound::Play();
  int weapon = 0;
  // When no pressed row is found the selection stays as it was, though the click has already
  // sounded.
  if (!rl::Rows::PressedRowIndex(weapon)) return;
  rl::PreferenceStore::Active().SetInt(StaticKey::LastWeaponSelectInInventory, weapon);
  if (UpdateUI* ui = UpdateUI::instance.Get()) ui->GameInventoryScreenUI();
}

void GameInventory::NextInventoryWeapon() {
  if (count() == 0) return;
  const int next = PanelWeapon() + 1;
  // Wraps at the end: with 5 weapons, 4 + 1 = 5 is past the last index 4 and becomes 0.
  rl::PreferenceStore::Active().SetInt(StaticKey::LastWeaponSelectInInventory, next > count() - 1 ? 0 : next);
  if (UpdateUI* ui = UpdateUI::instance.Get()) ui->GameInventoryScreenUI();
}

void GameInventory::PreviousInventoryWeapon() {
  if (count() == 0) return;
  const int previous = PanelWeapon() - 1;
  // Wraps at the start: with 5 weapons, 0 - 1 = -1 becomes 4.
  rl::PreferenceStore::Active().SetInt(StaticKey::LastWeaponSelectInInventory, previous < 0 ? count() - 1 : previous);
  if (UpdateUI* ui = UpdateUI::instance.Get()) ui->GameInventoryScreenUI();
}

void GameInventory::ItemBuyFromInventory() {
  if (count() == 0) return;
  GameEconomy* economy = GameEconomy::instance.Get();
  if (economy == nullptr) {
    rl::Log::Write("GameInventory: no economy to pay with");
    return;
  }
  const int w = PanelWeapon();
  const InventoryGame::InventoryInformation& entry = allInventoryInformation[static_cast<std::size_t>(w)];
  const int price = entry.inventoryPrice;
  // Affordability is settled before the batch opens, so a refusal returns before any payment or
  // owned flag.
  if (entry.buyingType == buyingType::Cash) {
    if (!economy->CheckRequiredCash(price)) {
      rl::Log::Write("Cash Is Low");
      ShowPurchaseFailed();
      return;
    }
  } else if (entry.buyingType == buyingType::Medal) {
    if (!economy->CheckRequiredMedal(price)) {
      rl::Log::Write("Medal Is Low");
      ShowPurchaseFailed();
      return;
    }
  } else {
    // Any other currency value sells nothing, which is why the plain else in the batch below can
    // only mean medals.
    return;
  }
  {
    // The price, the owned flag and the equipped slot are saved together: a
    // kill in between must not take the money without the gun.
    const rl::PreferenceStore::Batch purchase(rl::PreferenceStore::Active());
    if (entry.buyingType == buyingType::Cash) {
      economy->SubtractCash(price);
    } else {
      economy->SubtractMedal(price);
    }
    // The flag must come before the equip step, which redraws the rows through IsOwned; the other
    // way round, the new gun's row would still show its price.
    StaticKey::SetFlag(StaticKey::Indexed(StaticKey::ItemBuyStatus, w), true);
    UpdateSecondaryPrimaryUse();
  }
  // Sent after the block, once the batch has ended.
  TellMenu("GoToPopUpSuccessfulScreen");
}

// The count is tested first because PanelWeapon answers 0 for an empty catalog too.
void GameInventory::ItemUseFromInventory() {
  // Only an owned weapon can be equipped, whatever called this.
  if (count() == 0 || !IsOwned(PanelWeapon())) return;
  UpdateSecondaryPrimaryUse();
}
