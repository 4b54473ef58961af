/*
 * Builds the ad network's screen objects in code and hands back pointers to the ones that change
 * later. Small helpers create a child, place it and give it an image or text; AddFullScreen uses
 * them for the parts both full-screen ads share. Build assembles the tree detached, gives it to
 * the engine's kept scene and then delivers activation. The handle to the root tells whether the
 * tree still exists, so the plain pointers may be used only while IsBuilt holds. AdFrameDriver
 * sits on the root and passes frame time to whoever sets onFrame.
 */
#include "services/adnet/AdOverlay.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Texts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PopUp.h"
#include "engine/ui/Text.h"

namespace rl::ads {
namespace {

constexpr float kBannerHeight = 90.0f;
constexpr float kMargin = 16.0f;
constexpr float kRightTop = 52.0f;  // below the creatives' own corner badge
constexpr Color kBlockerColor{0.0f, 0.0f, 0.0f, 0.92f};
constexpr Color kLabelColor{0.96f, 0.77f, 0.18f, 1.0f};
constexpr Color kDarkText{0.08f, 0.09f, 0.12f, 1.0f};

// The parent takes ownership; the returned pointer only borrows the child and lasts as long as the
// parent keeps it.
GameObject* AddChild(GameObject& parent, const std::string& name, RectTransform rect) {
  auto child = std::make_unique<GameObject>(name);
  child->rect = rect;
  GameObject* raw = child.get();
  parent.AdoptDetachedChild(std::move(child));
  return raw;
}

RectTransform Stretched() {
  RectTransform r;
  r.stretch = true;
  return r;
}

RectTransform At(Vec2 anchor, Vec2 position, Vec2 size) {
  RectTransform r;
  r.anchor = anchor;
  r.position = position;
  r.size = size;
  return r;
}

Image* AddImage(GameObject& object, const char* sprite, Color color, bool catchesPointer) {
  auto* image = object.AddComponent<Image>();
  image->sprite = Sprite{sprite};
  image->color = color;
  image->raycastTarget = catchesPointer;
  return image;
}

Text* AddText(GameObject& object, std::string text, int fontSize, Color color, TextAnchor alignment) {
  auto* label = object.AddComponent<Text>();
  label->text = std::move(text);
  label->fontSize = fontSize;
  label->color = color;
  label->alignment = alignment;
  label->bold = true;
  // Light text gets a shadow, dark text none: red is 1 for white and 0.08 for kDarkText.
  label->shadow = color.r > 0.5f;
  return label;
}

// The small "Ad" tag every creative carries.
void AddAdTag(GameObject& parent, Vec2 anchor, Vec2 position) {
  GameObject* tag = AddChild(parent, "Label", At(anchor, position, {44.0f, 26.0f}));
  AddImage(*tag, "ui/white", kLabelColor, false);
  GameObject* text = AddChild(*tag, "Text", Stretched());
  AddText(*text, Texts::Get("ad.tag", "Ad"), 16, kDarkText, TextAnchor::MiddleCenter);
}

// Starts hidden, so the returned screen has to be turned on when its ad opens. The blocker takes
// the pointer over the whole screen; the picture and the tag let it through, so only the buttons
// Build adds afterwards respond.
GameObject* AddFullScreen(GameObject& root, const char* name, const char* creative, RectTransform pictureRect) {
  GameObject* screen = AddChild(root, name, Stretched());
  screen->SetActive(false);
  GameObject* blocker = AddChild(*screen, "Blocker", Stretched());
  AddImage(*blocker, "ui/white", kBlockerColor, true);
  GameObject* picture = AddChild(*screen, "Creative", pictureRect);
  AddImage(*picture, creative, Color::White(), false)->preserveAspect = true;
  AddAdTag(*screen, {0.0f, 0.0f}, {kMargin, kMargin});
  // Nothing beneath hears the back key while an ad is up.
  screen->AddComponent<PopUp>();
  return screen;
}

// The video's bar: an opaque strip along the bottom edge (over the
// creative's own painted bar) and its fill.
Image* AddProgressBar(GameObject& video) {
  GameObject* bar = AddChild(video, "Progress", At({0.5f, 1.0f}, {0.0f, 0.0f}, {Canvas::kReferenceWidth, 24.0f}));
  AddImage(*bar, "ui/white", {0.04f, 0.05f, 0.08f, 1.0f}, false);
  // The fill is inset by kMargin on both sides, hence twice the margin off the width; it starts
  // empty and grows with SetFillAmount.
  GameObject* fill =
      AddChild(*bar, "Fill", At({0.0f, 0.5f}, {kMargin, 0.0f}, {Canvas::kReferenceWidth - 2 * kMargin, 8.0f}));
  Image* image = AddImage(*fill, "ui/white", kLabelColor, false);
  image->type = ImageType::Filled;
  image->fillMethod = FillMethod::Horizontal;
  image->SetFillAmount(0.0f);
  return image;
}

}  // namespace

void AdFrameDriver::Update() {
  // Unscaled time, since the game's time scale is held at 0 while a full-screen ad is up and
  // scaled time would stop its countdown.
  if (onFrame) onFrame(Engine::Get().unscaledDeltaTime());
}

AdOverlay AdOverlay::Build(Engine& engine) {
  AdOverlay o;
  auto rootObject = std::make_unique<GameObject>(kRootName);
  GameObject& root = *rootObject;
  auto* canvas = root.AddComponent<Canvas>();
  canvas->sortOrder = kSortOrder;
  canvas->scaled = false;  // the network's creatives keep their size
  o.driver = root.AddComponent<AdFrameDriver>();

  o.banner = AddChild(root, "Banner", At({0.5f, 1.0f}, {0.0f, 0.0f}, {Canvas::kReferenceWidth, kBannerHeight}));
  o.banner->SetActive(false);
  AddImage(*o.banner, "ads/banner", Color::White(), false);
  AddAdTag(*o.banner, {0.0f, 0.0f}, {6.0f, 6.0f});

  o.interstitial = AddFullScreen(root, "Interstitial", "ads/interstitial", Stretched());
  o.interstitialPopUp = o.interstitial->GetComponent<PopUp>();
  o.closeWait = AddChild(*o.interstitial, "CloseWait", At({1.0f, 0.0f}, {-kMargin, kRightTop}, {220.0f, 40.0f}));
  o.closeWaitText = AddText(*o.closeWait, "", 20, Color::White(), TextAnchor::MiddleRight);
  // Shares its corner with CloseWait; the two take turns, so the button starts hidden.
  o.close = AddChild(*o.interstitial, "Close", At({1.0f, 0.0f}, {-kMargin, kRightTop}, {64.0f, 64.0f}));
  o.close->SetActive(false);
  AddImage(*o.close, "icons/close", Color::White(), true);
  o.closeButton = o.close->AddComponent<Button>();

  // A little larger than the screen, so it can drift without showing an edge.
  o.video = AddFullScreen(
      root, "RewardedVideo", "ads/video",
      At({0.5f, 0.5f}, {0.0f, 0.0f}, {Canvas::kReferenceWidth * 1.06f, Canvas::kReferenceHeight * 1.06f}));
  // Found by the name AddFullScreen gives it; the two must stay the same.
  o.videoPicture = o.video->FindChild("Creative");
  o.progressFill = AddProgressBar(*o.video);
  // The Ad tag spans 16 to 60 across, so starting at 76 leaves one more margin between them.
  GameObject* countdown = AddChild(*o.video, "Countdown", At({0.0f, 0.0f}, {76.0f, kMargin - 6.0f}, {400.0f, 40.0f}));
  o.countdown = AddText(*countdown, "", 22, Color::White(), TextAnchor::MiddleLeft);
  GameObject* skip = AddChild(*o.video, "Skip", At({1.0f, 0.0f}, {-kMargin, kRightTop}, {160.0f, 56.0f}));
  AddImage(*skip, "ui/button", Color::White(), true);
  o.skipButton = skip->AddComponent<Button>();
  GameObject* skipText = AddChild(*skip, "Text", Stretched());
  AddText(*skipText, Texts::Get("ad.skip", "Skip"), 22, kDarkText, TextAnchor::MiddleCenter);

  // Ownership moves here, but the object itself does not, so the pointers gathered above stay
  // valid.
  GameObject* added = engine.keptScene().AddRoot(std::move(rootObject));
  Engine::DeliverActivation(*added, true);
  o.root = added;
  return o;
}

}  // namespace rl::ads
