/*
 * Gathers the registration calls of the engine's UI, the sound service, the kits and the game's
 * own modules behind one function. RunGame calls it before the Game object exists, so the types
 * and commands are known by the time the first scene loads.
 */
#include "apps/ridgeline/GameRegistration.h"

#include "ads/AdsComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UiComponents.h"
#include "frontend/FrontendComponents.h"
#include "frontend/MenuComponents.h"
#include "frontend/StartupComponents.h"
#include "kits/fps/FpsKitRegistration.h"
#include "kits/squad/SquadKitRegistration.h"
#include "level/LevelComponents.h"
#include "model/ModelRegistration.h"
#include "progress/ProgressComponents.h"
#include "scenario/AdScenarioCommands.h"
#include "scenario/KitScenarioCommands.h"
#include "services/sound/SoundComponents.h"
#include "shop/ShopComponents.h"
#include "state/StateComponents.h"
#include "view/ViewRegistration.h"

namespace rl {

void RegisterGame() {
  // Kept for the life of the process, and set before the calls below, so a repeated or nested call
  // returns at once.
  static bool done = false;
  if (done) return;
  done = true;
  // The component groups share this one instance; the two scenario command calls take no registry.
  ComponentRegistry& registry = ComponentRegistry::Instance();
  RegisterUiComponents(registry);
  RegisterSoundComponents(registry);
  RegisterFpsKitComponents(registry);
  RegisterViewComponents(registry);
  RegisterSquadKitComponents(registry);
  RegisterModelComponents(registry);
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
