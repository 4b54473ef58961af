/*
 * Registering a component type here is what lets scene files create it. The chained calls also
 * publish chosen WeaponList and FpsPlayer methods under string names, so each string must keep
 * matching the text used by its callers even if the method is renamed.
 */
#include "platform/fpskit/FpsKitRegistration.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/fpskit/AmmoPickup.h"
#include "platform/fpskit/Billboard.h"
#include "platform/fpskit/CharacterDamage.h"
#include "platform/fpskit/ControlsHint.h"
#include "platform/fpskit/FpsPlayer.h"
#include "platform/fpskit/GridMap.h"
#include "platform/fpskit/MouseLook.h"
#include "platform/fpskit/TouchControls.h"
#include "platform/fpskit/WeaponList.h"

void RegisterFpsKitComponents(rl::ComponentRegistry& registry) {
  using namespace rl::fps;
  registry.Register<GridMap>();
  registry.Register<WeaponList>()
      .Action("ThrowGrenade", &WeaponList::ThrowGrenade)
      .Action("TryReload", &WeaponList::TryReload)
      .Action("PressZoom", &WeaponList::PressZoom)
      .Action("RequestShot", &WeaponList::RequestShot);
  registry.Register<MouseLook>();
  registry.Register<TouchControls>();
  // ValueAction rather than Action, because Heal needs a float amount from its caller.
  registry.Register<FpsPlayer>().ValueAction("Heal", &FpsPlayer::Heal);
  registry.Register<CharacterDamage>();
  registry.Register<BodyPart>();
  registry.Register<Billboard>();
  registry.Register<ControlsHint>();
  registry.Register<AmmoPickup>();
}
