/*
 * Registers GameData, so that scene files can hold the catalog.
 */
#include "progress/CatalogComponents.h"

#include "platform/engine/ComponentRegistry.h"
#include "progress/GameData.h"

void RegisterCatalogComponents(rl::ComponentRegistry& registry) {
  registry.Register<GameData>();
}
