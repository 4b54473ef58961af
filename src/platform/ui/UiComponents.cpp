/*
 * Registers the concrete widget types with the component registry; a new widget for scene files
 * needs its own line here, while Selectable, a base of Slider, has none.
 */
#include "platform/ui/UiComponents.h"

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/MenuGrid.h"
#include "platform/ui/PopUp.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toast.h"

namespace rl {

void RegisterUiComponents(ComponentRegistry& registry) {
  registry.Register<Canvas>();
  registry.Register<Image>();
  registry.Register<Text>();
  registry.Register<Button>();
  registry.Register<Slider>();
  registry.Register<MenuGrid>();
  registry.Register<Toast>();
  registry.Register<PopUp>();
}

}  // namespace rl
