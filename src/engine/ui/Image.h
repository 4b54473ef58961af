#pragma once

#include "engine/core/Assets.h"
#include "engine/ui/Graphic.h"

namespace rl {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

template <>
struct EnumNames<ImageType> {
  static constexpr const char* values[] = {"Simple", "Filled"};
};
template <>
struct EnumNames<FillMethod> {
  static constexpr const char* values[] = {"Horizontal", "Vertical", "Radial360"};
};

// A picture (or a plain coloured rectangle when it has no sprite). A filled
// image shows only `fillAmount` of itself: from the left (or bottom), or as an
// arc from the top going clockwise.
class Image : public Behaviour<Image, Graphic> {
 public:
  static constexpr const char* kTypeName = "Image";

  Sprite sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  bool fillClockwise = true;
  bool preserveAspect = false;

  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount) { fillAmount_ = Clamp01(amount); }
  void SetSprite(const Sprite& s) { sprite = s; }
  // Sizes the rectangle to the sprite's own pixel size.
  void SetNativeSize();

  void Reflect(FieldVisitor& v) override;

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace rl
