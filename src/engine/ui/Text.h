#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/LabelText.h"

namespace rl {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

template <>
struct EnumNames<TextAnchor> {
  static constexpr const char* values[] = {"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
                                           "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
};

// A text label drawn inside its rectangle, wrapped at word boundaries.
class Text : public Behaviour<Text, Graphic> {
 public:
  static constexpr const char* kTypeName = "Text";

  Text() { raycastTarget = false; }

  LabelText text;
  int fontSize = 24;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool bold = false;
  bool wrap = true;
  // A soft dark shadow behind the letters, for text over pictures.
  bool shadow = false;

  void Reflect(FieldVisitor& v) override {
    ReflectGraphic(v);
    std::string authored = text;
    Field(v, "text", authored);
    text = std::move(authored);
    Field(v, "fontSize", fontSize);
    Field(v, "alignment", alignment);
    Field(v, "bold", bold);
    Field(v, "wrap", wrap);
    Field(v, "shadow", shadow);
  }
};

}  // namespace rl
