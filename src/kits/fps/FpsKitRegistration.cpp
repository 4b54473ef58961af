/*
 * Tells the component registry which classes of the first-person kit exist and which of their
 * methods can be called as named actions, then installs the map sounds.
 */
#include "kits/fps/FpsKitRegistration.h"

#include "engine/core/ComponentRegistry.h"
#include "kits/fps/AmmoPickup.h"
#include "kits/fps/Billboard.h"
#include "kits/fps/CharacterDamage.h"
#include "kits/fps/ControlsHint.h"
#include "kits/fps/DamageArcs.h"
#include "kits/fps/FpsPlayer.h"
#include "kits/fps/GridMap.h"
#include "kits/fps/MiniMap.h"
#include "kits/fps/MouseLook.h"
#include "kits/fps/SoundOfMap.h"
#include "kits/fps/TouchControls.h"
#include "kits/fps/WeaponList.h"

void RegisterFpsKitComponents(rl::ComponentRegistry& registry) {
  using namespace rl::fps;
  registry.Register<GridMap>();
  // The quoted names are separate from the methods, so renaming a method must leave its string
  // alone, or whatever refers to it by text stops matching.
  registry.Register<WeaponList>()
      .Action("ThrowGrenade", &WeaponList::ThrowGrenade)
      .Action("TryReload", &WeaponList::TryReload)
      .Action("PressZoom", &WeaponList::PressZoom)
      .Action("RequestShot", &WeaponList::RequestShot);
  registry.Register<MouseLook>();
  registry.Register<TouchControls>();
  // Heal takes an amount, hence ValueAction rather than Action.
  registry.Register<FpsPlayer>().ValueAction("Heal", &FpsPlayer::Heal);
  registry.Register<CharacterDamage>();
  registry.Register<BodyPart>();
  registry.Register<Billboard>();
  registry.Register<ControlsHint>();
  registry.Register<AmmoPickup>();
  registry.Register<DamageArcs>();
  registry.Register<MiniMap>();
  InstallSoundOfMap();
}
