#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Routine.h"

namespace rl {
class AsyncOperation;
class Image;
class Text;
}  // namespace rl

// The loading overlay of the menu and of the levels: while a scene builds in
// the background the bar fills from empty to full and the label counts from
// 0 to 99 % (never 100: the new scene replaces the overlay first).
class LoadingBar {
 public:
  static float Fill(float progress);
  static std::string Label(float progress);

  // Shows `load` on `bar` and `label` every frame until it is done; calls
  // `onFailed` when the scene could not be built (the engine has said why).
  // Either widget may be missing.
  static rl::Routine Follow(std::shared_ptr<rl::AsyncOperation> load, rl::Image* bar, rl::Text* label,
                            std::function<void()> onFailed);
};
