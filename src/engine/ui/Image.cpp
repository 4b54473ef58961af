/*
 * Sizes an image's rectangle to its sprite and exposes its fields to a visitor; a sprite without a
 * size leaves the rectangle alone.
 */
#include "engine/ui/Image.h"

namespace rl {

void Image::SetNativeSize() {
  if (sprite.width <= 0 || sprite.height <= 0 || gameObject() == nullptr) return;
  gameObject()->rect.size = {static_cast<float>(sprite.width), static_cast<float>(sprite.height)};
}

void Image::Reflect(FieldVisitor& v) {
  ReflectGraphic(v);
  Field(v, "sprite", sprite);
  Field(v, "imageType", type);  // "type" names the component in scene files
  Field(v, "fillMethod", fillMethod);
  Field(v, "fillClockwise", fillClockwise);
  Field(v, "preserveAspect", preserveAspect);
  Field(v, "fillAmount", fillAmount_);
  // A visitor can write the member directly, bypassing SetFillAmount, so the range is restored
  // here.
  fillAmount_ = Clamp01(fillAmount_);
}

}  // namespace rl
