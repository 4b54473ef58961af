#include "state/CreatePlayerPrefab.h"

#include "services/prefs/PreferenceStore.h"
#include "state/StaticKey.h"

void CreatePlayerPrefab::Start() {
  if (StaticKey::GetFlag(StaticKey::GameFirstRun)) return;
  SeedStore();
}

void CreatePlayerPrefab::SeedStore() {
  rl::PreferenceStore& store = rl::PreferenceStore::Active();
  // One transaction: a kill part-way leaves the store unseeded, never half seeded.
  const rl::PreferenceStore::Batch seeding(store);
  store.SetInt(StaticKey::Cash, 50);
  store.SetInt(StaticKey::Medal, 5);
  store.SetInt(StaticKey::Star, 0);
  store.SetInt(StaticKey::Grenade, 5);
  store.SetInt(StaticKey::Armor, 2);
  store.SetInt(StaticKey::TotalEnemyKillShot, 0);
  store.SetInt(StaticKey::TotalEnemyKillHeadShot, 0);
  store.SetFloat(StaticKey::ShotAccuracy, 0.0f);
  store.SetFloat(StaticKey::LongestShot, 0.0f);
  store.SetInt(StaticKey::GamePlayTime, 0);
  // Weapon 0 of the shop catalog is owned from the start.
  StaticKey::SetFlag(store, StaticKey::Indexed(StaticKey::ItemBuyStatus, 0), true);
  store.SetInt(StaticKey::VexoPrimaryWeapon, 7);
  store.SetInt(StaticKey::VexoSecondaryWeapon, -1);
  // A used store seeded again (its flag set aside as damaged, say) gets the
  // shop's slots back too, so shop and level agree on the starting weapon. A
  // new store has neither key, and gets neither.
  if (store.HasKey(StaticKey::PrimaryWeapon)) store.SetInt(StaticKey::PrimaryWeapon, 0);
  store.DeleteKey(StaticKey::SecondaryWeapon);
  // Marked seeded only once every value is in: a run killed half-way through
  // seeds again next time instead of leaving a player with no cash or weapon.
  StaticKey::SetFlag(store, StaticKey::GameFirstRun, true);
}
