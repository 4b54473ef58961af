#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rl {
class Button;
class Image;
}  // namespace rl

// A small advertisement for one of the studio's games, picked afresh each
// time its screen opens; pressing it opens that game's store page.
class IconAd : public rl::Behaviour<IconAd> {
 public:
  static constexpr const char* kTypeName = "IconAd";

  rl::Ref<rl::Image> _iconImage;
  std::string _iconUrl;
  rl::Ref<rl::Button> _iconButton;

  void OnEnable() override;
  void OnDisable() override;
  void Reflect(rl::FieldVisitor& v) override;
  void Validate(std::vector<std::string>& problems) const override;

 private:
  void GoToIconAd();
};
