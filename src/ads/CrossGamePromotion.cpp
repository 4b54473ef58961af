/*
 * Shows a panel for a randomly picked game on every other request and opens that game's address
 * when the panel is clicked. ShowCrossPromoAd sets picture and address together, and FGAdClick
 * later uses the stored address. The game list also serves the icon ads, which read it through the
 * shared instance.
 */
#include "ads/CrossGamePromotion.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/LongLived.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Widgets.h"
#include "state/LinkAddress.h"

void CrossGamePromotion::Awake() {
  if (!rl::KeepFirstInstance(instance, *this)) return;
  // Stands in as the address until a game has been picked.
  _default_url = LinkAddress(Link::DeveloperPage);
}

void CrossGamePromotion::Start() {
  if (instance.Get() != this) return;
  rl::Widgets::SetActive(_fg_ad, false);
}

void CrossGamePromotion::Reflect(rl::FieldVisitor& v) {
  rl::Field(v, "_game_info", _game_info);
  rl::Field(v, "_fg_ad", _fg_ad);
  rl::Field(v, "_fg_image", _fg_image);
}

void CrossGamePromotion::Validate(std::vector<std::string>& problems) const {
  if (_fg_ad == nullptr) problems.push_back("_fg_ad: must name the promotion panel");
  if (_fg_image == nullptr) problems.push_back("_fg_image: must name the panel's picture");
  for (std::size_t i = 0; i < _game_info.size(); ++i) {
    const CrossGames::Games_Information& game = _game_info[i];
    const std::string place = "_game_info/" + std::to_string(i);
    if (!rl::Application::IsOpenableUrl(game.gameLink)) {
      problems.push_back(place + "/gameLink: expected an http or https address, found \"" + game.gameLink + "\"");
    }
    if (!game.gameSprite.IsSet()) problems.push_back(place + "/gameSprite: must name a picture");
    if (!game.gameIconSprite.IsSet()) problems.push_back(place + "/gameIconSprite: must name a picture");
  }
}

void CrossGamePromotion::ShowCrossPromoAd() {
  // showAd starts true, so the first request shows the panel, the second only sets the flag again
  // and the third shows it. An empty list returns before the flag is cleared, so that turn is not
  // used up.
  if (!showAd) {
    showAd = true;
    return;
  }
  if (_game_info.empty()) return;
  const auto& game = _game_info[static_cast<std::size_t>(rl::Random::Range(0, static_cast<int>(_game_info.size())))];
  if (_fg_image != nullptr) _fg_image->SetSprite(game.gameSprite);
  _default_url = game.gameLink;
  rl::Widgets::SetActive(_fg_ad, true);
  showAd = false;
}

void CrossGamePromotion::FGAdClick() {
  rl::Application::OpenURL(_default_url);
  rl::Widgets::SetActive(_fg_ad, false);
}

void CrossGamePromotion::CloseFGAd() {
  rl::Widgets::SetActive(_fg_ad, false);
}
