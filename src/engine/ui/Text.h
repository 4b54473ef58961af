#pragma once

#include <string>
#include <vector>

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
  // Sizes a screen can show; past them the label draws nothing and the font takes the blame.
  static constexpr int kMinFontSize = 4;
  static constexpr int kMaxFontSize = 256;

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
  void Validate(std::vector<std::string>& problems) const override {
    if (fontSize < kMinFontSize || fontSize > kMaxFontSize) {
      problems.push_back("fontSize: " + std::to_string(fontSize) + ", expected " + std::to_string(kMinFontSize) +
                         " to " + std::to_string(kMaxFontSize));
    }
  }
};

}  // namespace rl
