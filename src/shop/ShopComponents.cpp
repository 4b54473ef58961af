/*
 * Registers the weapon shop with the component registry and ties four action names to its buy,
 * use, next and previous methods.
 */
#include "shop/ShopComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "shop/GameInventory.h"

void RegisterShopComponents(rl::ComponentRegistry& registry) {
  registry.Register<GameInventory>()
      .Action("ItemBuyFromInventory", &GameInventory::ItemBuyFromInventory)
      .Action("ItemUseFromInventory", &GameInventory::ItemUseFromInventory)
      .Action("NextInventoryWeapon", &GameInventory::NextInventoryWeapon)
      .Action("PreviousInventoryWeapon", &GameInventory::PreviousInventoryWeapon);
}
