#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace rl {

// A horizontal slider; a changed value runs `onValueChanged` with the new value.
class Slider : public Behaviour<Slider, Selectable> {
 public:
  static constexpr const char* kTypeName = "Slider";

  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  ValueEvent onValueChanged;
  Ref<GameObject> fillRect;    // stretched from the left edge to the value
  Ref<GameObject> handleRect;  // centred on the value

  float value() const { return value_; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float NormalizedValue() const;
  // Sets the value from a pointer position in canvas pixels.
  void SetValueFromPointer(Vec2 pointer);

  void Update() override;
  void Reflect(FieldVisitor& v) override;

 private:
  float Constrain(float v) const;
  void LayOut();
  float value_ = 0.0f;
};

}  // namespace rl
