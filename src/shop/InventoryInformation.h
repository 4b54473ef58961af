#pragma once

#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Reflect.h"

namespace InventoryGame {

// The slot a weapon is equipped into.
enum class gunType : int { Primary = 0, Secondary = 1 };
// The currency of a weapon's price.
enum class buyingType : int { Cash = 0, Medal = 1 };

// One weapon of the shop as authored with the menu scene.
struct InventoryInformation {
  std::string inventoryNo;
  std::string inventoryTitle;
  std::string inventoryDescription;
  rl::Sprite inventorySprite;
  int inventoryPrice = 0;
  InventoryGame::gunType gunType = InventoryGame::gunType::Primary;
  InventoryGame::buyingType buyingType = InventoryGame::buyingType::Cash;
  // Position of this weapon in the first-person kit's weapon list.
  int VexoWeaponOrderIndex = 0;

  const std::string& getInventoryNo() const { return inventoryNo; }
  const std::string& getInventoryTitle() const { return inventoryTitle; }
  const std::string& getInventoryDescription() const { return inventoryDescription; }
  const rl::Sprite& getInventorySprite() const { return inventorySprite; }
  int getInventoryPrice() const { return inventoryPrice; }
  InventoryGame::gunType getGunType() const { return gunType; }

  void Reflect(rl::FieldVisitor& v) {
    rl::Field(v, "inventoryNo", inventoryNo);
    rl::Field(v, "inventoryTitle", inventoryTitle);
    rl::Field(v, "inventoryDescription", inventoryDescription);
    rl::Field(v, "inventorySprite", inventorySprite);
    rl::Field(v, "inventoryPrice", inventoryPrice);
    rl::Field(v, "gunType", gunType);
    rl::Field(v, "buyingType", buyingType);
    rl::Field(v, "VexoWeaponOrderIndex", VexoWeaponOrderIndex);
  }
};

// "Primary" or "Secondary", as the shop shows an equipped weapon's slot.
inline const char* SlotName(InventoryGame::gunType slot) {
  return slot == InventoryGame::gunType::Secondary ? "Secondary" : "Primary";
}

}  // namespace InventoryGame

template <>
struct rl::EnumNames<InventoryGame::gunType> {
  static constexpr const char* values[] = {"Primary", "Secondary"};
};
template <>
struct rl::EnumNames<InventoryGame::buyingType> {
  static constexpr const char* values[] = {"Cash", "Medal"};
};
