/*
 * Each path helper looks its child up and hands the result, null when something is missing, to the
 * plain helper that ignores null.
 */
#include "engine/ui/Widgets.h"

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace rl {

void Widgets::SetText(Text* label, const std::string& text) {
  if (label != nullptr) label->text = text;
}

void Widgets::SetText(GameObject* object, const char* childPath, const std::string& text) {
  GameObject* child = object != nullptr ? object->FindChild(childPath) : nullptr;
  // A child without a Text ends as a null label, so the call has no effect.
  SetText(child != nullptr ? child->GetComponent<Text>() : nullptr, text);
}

void Widgets::SetActive(GameObject* object, bool active) {
  if (object != nullptr) object->SetActive(active);
}

void Widgets::SetChildActive(GameObject* object, const char* childPath, bool active) {
  SetActive(object != nullptr ? object->FindChild(childPath) : nullptr, active);
}

void Widgets::ShowSwitch(bool on, Button* whenOn, Button* whenOff) {
  // The picture's colour is overwritten with white at alpha 255 or 100, so a tint set on it
  // elsewhere is lost.
  const auto show = [](Button* button, bool chosen) {
    Image* image =
        button != nullptr && button->gameObject() != nullptr ? button->gameObject()->GetComponent<Image>() : nullptr;
    if (image != nullptr)
      image->color = Color32{255, 255, 255, static_cast<std::uint8_t>(chosen ? 255 : 100)}.ToColor();
  };
  // Opposite flags keep the two apart: with `on` true, `whenOn` gets 255 and `whenOff` 100.
  show(whenOn, on);
  show(whenOff, !on);
}

}  // namespace rl
