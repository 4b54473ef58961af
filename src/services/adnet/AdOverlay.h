#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Live.h"

namespace rl {
class Button;
class Engine;
class Image;
class PopUp;
class Text;
}  // namespace rl

namespace rl::ads {

// Drives the network from the frame loop, whatever the time scale.
class AdFrameDriver : public Behaviour<AdFrameDriver> {
 public:
  static constexpr const char* kTypeName = "AdFrameDriver";

  std::function<void(float unscaledSeconds)> onFrame;

  void Update() override;
};

// The network's own screen objects: one canvas above every game canvas, kept
// across scene loads. Made in code; the scene files know nothing of it.
//
//   AdNetwork                      (Canvas, sortOrder 1000)
//     Banner                       bottom strip, lets the pointer through
//     Interstitial/Blocker         catches the pointer while up
//     Interstitial/Close           shows after the close delay
//     RewardedVideo/Creative       drifts while the video plays
//     RewardedVideo/Countdown
//     RewardedVideo/Progress/Fill  advances with the countdown
//     RewardedVideo/Skip
// Both full-screen ads are pop-ups: the back key goes to them first.
struct AdOverlay {
  static constexpr int kSortOrder = 1000;
  static constexpr const char* kRootName = "AdNetwork";

  Live<GameObject> root;
  GameObject* banner = nullptr;
  GameObject* interstitial = nullptr;
  GameObject* closeWait = nullptr;
  Text* closeWaitText = nullptr;
  GameObject* close = nullptr;
  Button* closeButton = nullptr;
  PopUp* interstitialPopUp = nullptr;
  GameObject* video = nullptr;
  GameObject* videoPicture = nullptr;
  Image* progressFill = nullptr;
  Text* countdown = nullptr;
  Button* skipButton = nullptr;
  AdFrameDriver* driver = nullptr;

  bool IsBuilt() const { return root.IsLive(); }
  // Builds the objects into the engine's kept objects, everything hidden.
  static AdOverlay Build(Engine& engine);
};

}  // namespace rl::ads
