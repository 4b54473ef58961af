#pragma once

#include <string>
#include <vector>

#include "ads/GamesInformation.h"
#include "engine/core/Component.h"
#include "engine/core/Live.h"
#include "engine/core/Ref.h"

namespace rl {
class Image;
}

// Promotes the studio's other games: a full-screen panel on every second
// return to the main menu, and the list that icon ads draw from.
// Long-lived: one for the whole run.
class CrossGamePromotion : public rl::Behaviour<CrossGamePromotion> {
 public:
  static constexpr const char* kTypeName = "CrossGamePromotion";

  static inline rl::Live<CrossGamePromotion> instance;

  std::vector<CrossGames::Games_Information> _game_info;
  rl::Ref<rl::GameObject> _fg_ad;
  rl::Ref<rl::Image> _fg_image;

  void Awake() override;
  void Start() override;
  void Reflect(rl::FieldVisitor& v) override;
  void Validate(std::vector<std::string>& problems) const override;

  void ShowCrossPromoAd();
  void FGAdClick();
  void CloseFGAd();

  // The address the panel opens; whether the next request shows it.
  const std::string& defaultUrl() const { return _default_url; }
  bool showsNext() const { return showAd; }

 private:
  // Named as the game's design names them.
  std::string _default_url;  // NOLINT(readability-identifier-naming)
  bool showAd = true;        // NOLINT(readability-identifier-naming)
};
