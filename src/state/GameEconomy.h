#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Live.h"

// The one way the shop, level results and rewarded videos change the player's
// counters. Keeps nothing in memory: every call reads and writes the store.
class GameEconomy : public rl::Behaviour<GameEconomy> {
 public:
  static constexpr const char* kTypeName = "GameEconomy";
  static constexpr int kMaxStars = 105;

  static inline rl::Live<GameEconomy> instance;

  void Awake() override;

  void AddCash(int c);
  void SubtractCash(int c);
  bool CheckRequiredCash(int c) const;

  void AddMedal(int m);
  void SubtractMedal(int m);
  bool CheckRequiredMedal(int m) const;

  void AddStar(int s);
  void SubtractStar(int s);
  bool CheckRequiredStar(int s) const;

  void AddGrenade(int g);
  void SubtractGrenade(int g);
  bool CheckRequiredGrenade(int g) const;

  void AddArmor(int a);
  void SubtractArmor(int a);
  bool CheckRequiredArmor(int a) const;

 private:
  static void Change(std::string_view key, long long amount);
  static bool Has(std::string_view key, int amount);
};
