/*
 * Changes and checks the player's counters directly in the active preference store. The add and
 * subtract methods hand a signed amount to Change, which reads, sums in 64 bits, saturates and
 * writes back; the checks only compare through Has. Stars are the exception on the way up, since
 * AddStar applies its own cap before writing.
 */
#include "state/GameEconomy.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/LongLived.h"
#include "services/prefs/PreferenceStore.h"
#include "state/StaticKey.h"

namespace {

// Balances are 32-bit; a sum past the range stops at its edge instead of
// wrapping round to the opposite sign.
int Saturate(long long value) {
  constexpr long long lo = std::numeric_limits<int>::min();
  constexpr long long hi = std::numeric_limits<int>::max();
  return static_cast<int>(value < lo ? lo : (value > hi ? hi : value));
}

}  // namespace

void GameEconomy::Awake() {
  rl::KeepFirstInstance(instance, *this);
}

// There is no floor at zero: taking 80 from a balance of 50 stores -30, so a caller that must not
// overdraw checks the balance first.
void GameEconomy::Change(std::string_view key, long long amount) {
  rl::PreferenceStore& store = rl::PreferenceStore::Active();
  // The long long amount widens the sum before it is cut: 2147483600 + 100 becomes 2147483647
  // instead of overflowing.
  store.SetInt(key, Saturate(store.GetInt(key) + amount));
}

bool GameEconomy::Has(std::string_view key, int amount) {
  return rl::PreferenceStore::Active().GetInt(key) >= amount;
}

void GameEconomy::AddCash(int c) {
  Change(StaticKey::Cash, c);
}
void GameEconomy::SubtractCash(int c) {
  // Widened before the minus sign, because negating the lowest int does not fit in an int. The
  // other subtractions do the same.
  Change(StaticKey::Cash, -static_cast<long long>(c));
}
bool GameEconomy::CheckRequiredCash(int c) const {
  return Has(StaticKey::Cash, c);
}

void GameEconomy::AddMedal(int m) {
  Change(StaticKey::Medal, m);
}
void GameEconomy::SubtractMedal(int m) {
  Change(StaticKey::Medal, -static_cast<long long>(m));
}
bool GameEconomy::CheckRequiredMedal(int m) const {
  return Has(StaticKey::Medal, m);
}

void GameEconomy::AddStar(int s) {
  rl::PreferenceStore& store = rl::PreferenceStore::Active();
  // With 104 stars stored, adding 1 reaches the cap of 105 and is kept; adding 2 would make 106
  // and leaves 104.
  const long long sum = static_cast<long long>(store.GetInt(StaticKey::Star)) + s;
  // An addition that would pass the cap is dropped whole, not cut to fit.
  if (sum > kMaxStars) return;
  // The sum is at most 105 here, so only the lower edge of the range can still come into play,
  // through a negative s.
  store.SetInt(StaticKey::Star, Saturate(sum));
}
void GameEconomy::SubtractStar(int s) {
  Change(StaticKey::Star, -static_cast<long long>(s));
}
bool GameEconomy::CheckRequiredStar(int s) const {
  return Has(StaticKey::Star, s);
}

void GameEconomy::AddGrenade(int g) {
  Change(StaticKey::Grenade, g);
}
void GameEconomy::SubtractGrenade(int g) {
  Change(StaticKey::Grenade, -static_cast<long long>(g));
}
bool GameEconomy::CheckRequiredGrenade(int g) const {
  return Has(StaticKey::Grenade, g);
}

void GameEconomy::AddArmor(int a) {
  Change(StaticKey::Armor, a);
}
void GameEconomy::SubtractArmor(int a) {
  Change(StaticKey::Armor, -static_cast<long long>(a));
}
bool GameEconomy::CheckRequiredArmor(int a) const {
  return Has(StaticKey::Armor, a);
}
