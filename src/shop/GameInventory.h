#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Live.h"
#include "shop/InventoryInformation.h"

// The weapon shop: the catalog, buying with cash or medals, and equipping a
// weapon as primary or secondary for the level scenes.
class GameInventory : public rl::Behaviour<GameInventory> {
 public:
  static constexpr const char* kTypeName = "GameInventory";

  static inline rl::Live<GameInventory> instance;

  std::vector<InventoryGame::InventoryInformation> allInventoryInformation;

  void Awake() override;
  void Start() override;
  void Reflect(rl::FieldVisitor& v) override;
  void Validate(std::vector<std::string>& problems) const override;

  // The entry at that index; outside the catalog, an empty entry (logged).
  const InventoryGame::InventoryInformation& getSelectedInventoryInformation(int _inventoryNo) const;
  int PrimaryWeaponIndex() const;
  int SecondaryWeaponIndex() const;

  // The weapon on the detail panel; a stored index outside the catalog reads as 0 (logged).
  int PanelWeapon() const;
  bool IsOwned(int weaponIndex) const;
  bool IsEquipped(int weaponIndex) const;

  void ItemBuyFromInventory();
  void ItemUseFromInventory();
  // Equips the panel's weapon into its slot, then refreshes the rows and the panel.
  void UpdateSecondaryPrimaryUse();
  void NextInventoryWeapon();
  void PreviousInventoryWeapon();
  // Rows and panel from the store, without equipping anything.
  void RefreshRows();

 private:
  void JustUpdateWeaponStatus();
  void CreatGameInventory();
  int count() const { return static_cast<int>(allInventoryInformation.size()); }
};
