/*
 * Fills the shared component registry by calling each module's register function, and adds the
 * scenario commands of two of them. RunGame calls it before any scene is loaded, since scenes and
 * scripts refer to these types and commands by name.
 */
#include "apps/ridgeline/GameRegistration.h"

#include "ads/AdsComponents.h"
#include "frontend/FrontendComponents.h"
#include "frontend/MenuComponents.h"
#include "frontend/StartupComponents.h"
#include "level/LevelComponents.h"
#include "platform/ads/AdScenarioCommands.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/fpskit/FpsKitRegistration.h"
#include "platform/fpskit/KitScenarioCommands.h"
#include "platform/gfx/GfxRegistration.h"
#include "platform/model/ModelRegistration.h"
#include "platform/sound/SoundComponents.h"
#include "platform/squadkit/SquadKitRegistration.h"
#include "platform/ui/UiComponents.h"
#include "progress/ProgressComponents.h"
#include "shop/ShopComponents.h"
#include "state/StateComponents.h"

namespace rl {

void RegisterGame() {
  // A plain flag with no lock, so the first call belongs on one thread. It is set before the work
  // starts, so a nested call returns at once.
  static bool done = false;
  if (done) return;
  done = true;
  ComponentRegistry& registry = ComponentRegistry::Instance();
  RegisterUiComponents(registry);
  RegisterSoundComponents(registry);
  RegisterFpsKitComponents(registry);
  RegisterGfxComponents(registry);
  RegisterSquadKitComponents(registry);
  RegisterModelComponents(registry);
  // Commands are not components, so this call and the last one take no registry.
  RegisterKitScenarioCommands();
  RegisterStateComponents(registry);
  RegisterProgressComponents(registry);
  RegisterShopComponents(registry);
  RegisterStartupComponents(registry);
  RegisterFrontendComponents(registry);
  RegisterMenuComponents(registry);
  RegisterLevelComponents(registry);
  RegisterAdsComponents(registry);
  RegisterAdScenarioCommands();
}

}  // namespace rl
