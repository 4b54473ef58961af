/*
 * Holds a number within a range and keeps the fill and handle in step with it. A pointer position
 * becomes a value in SetValueFromPointer, passes through SetValue and Constrain, and reaches the
 * listeners after LayOut has moved the parts. Update lays out again each frame, which picks up
 * changes to the width, the range or a value loaded through Reflect.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/ui/UiLayout.h"

namespace rl {

float Slider::Constrain(float v) const {
  // The ends may be given in reverse, and the clamp needs them in order.
  const float lo = std::fmin(minValue, maxValue);
  const float hi = std::fmax(minValue, maxValue);
  v = Clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
  const float constrained = Constrain(v);
  // An unchanged value stops here, so a listener that sets the same value again does not loop.
  if (constrained == value_) return;
  value_ = constrained;
  LayOut();
  onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
  value_ = Constrain(v);
  LayOut();
}

float Slider::NormalizedValue() const {
  const float span = maxValue - minValue;
  // A reversed range works as well: from 10 to 0, the value 7.5 gives -2.5 / -10 = 0.25.
  return span == 0.0f ? 0.0f : Clamp01((value_ - minValue) / span);
}

void Slider::SetValueFromPointer(Vec2 pointer) {
  const Rect r = UiLayout::WorldRect(*gameObject());
  if (r.w <= 0.0f) return;
  // With the slider at x 100 and 200 wide, a pointer at 150 gives 0.25, or 2.5 on a range of 0 to
  // 10.
  SetValue(minValue + Clamp01((pointer.x - r.x) / r.w) * (maxValue - minValue));
}

void Slider::LayOut() {
  if (gameObject() == nullptr) return;
  // The laid-out width, so stretched sliders place their fill and handle right;
  // both are direct children of the slider.
  const float width = UiLayout::WorldRect(*gameObject()).w;
  const float t = NormalizedValue();
  if (fillRect != nullptr) {
    fillRect->rect.stretch = false;
    fillRect->rect.anchor = {0.0f, 0.5f};
    fillRect->rect.position = {0.0f, 0.0f};
    fillRect->rect.size.x = width * t;
  }
  if (handleRect != nullptr) {
    handleRect->rect.stretch = false;
    handleRect->rect.anchor = {0.0f, 0.5f};
    // The position is that of the handle's left edge, so half its width comes off: width 200, t
    // 0.25 and a handle of 20 give 40.
    handleRect->rect.position = {width * t - handleRect->rect.size.x * 0.5f, 0.0f};
  }
}

void Slider::Update() {
  Selectable::Update();
  LayOut();
}

void Slider::Reflect(FieldVisitor& v) {
  ReflectSelectable(v);
  Field(v, "minValue", minValue);
  Field(v, "maxValue", maxValue);
  Field(v, "wholeNumbers", wholeNumbers);
  Field(v, "value", value_);
  Field(v, "onValueChanged", onValueChanged);
  Field(v, "fillRect", fillRect);
  Field(v, "handleRect", handleRect);
}

}  // namespace rl
