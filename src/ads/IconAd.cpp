/*
 * Gives an icon button a randomly picked game from the cross-promotion list each time it is
 * enabled. The picture and the address come from the same entry, and a click opens that address.
 * OnEnable and OnDisable work as a pair around the click listener.
 */
#include "ads/IconAd.h"

#include "ads/CrossGamePromotion.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

void IconAd::OnEnable() {
  const CrossGamePromotion* promotion = CrossGamePromotion::instance.Get();
  // Leaving here also skips the listener, so this component adds no click action to the button
  // until an enable finds a game to show.
  if (promotion == nullptr || promotion->_game_info.empty()) return;  // keeps its authored picture
  const auto& games = promotion->_game_info;
  const auto& game = games[static_cast<std::size_t>(rl::Random::Range(0, static_cast<int>(games.size())))];
  if (_iconImage != nullptr) _iconImage->SetSprite(game.gameIconSprite);
  _iconUrl = game.gameLink;
  // The listener captures this object directly, so it must not outlast it; OnDisable takes it off
  // again.
  if (_iconButton != nullptr) _iconButton->onClick.AddListener([this] { GoToIconAd(); });
}

// Listeners authored with the scene stay; only ours go, so the next enable leaves one.
void IconAd::OnDisable() {
  if (_iconButton != nullptr) _iconButton->onClick.RemoveAllListeners();
}

void IconAd::Reflect(rl::FieldVisitor& v) {
  rl::Field(v, "_iconImage", _iconImage);
  rl::Field(v, "_iconUrl", _iconUrl);
  rl::Field(v, "_iconButton", _iconButton);
}

void IconAd::Validate(std::vector<std::string>& problems) const {
  if (_iconImage == nullptr) problems.push_back("_iconImage: must name the icon's image");
  if (_iconButton == nullptr) problems.push_back("_iconButton: must name the icon's button");
}

void IconAd::GoToIconAd() {
  rl::Application::OpenURL(_iconUrl);
}
