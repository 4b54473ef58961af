/*
 * Adds the widget component types to the registry it is given; a new widget type needs its header
 * and a Register line here before scene files can use it.
 */
#include "engine/ui/UiComponents.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/MenuGrid.h"
#include "engine/ui/PopUp.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toast.h"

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
