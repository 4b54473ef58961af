/*
 * Draws the shop's weapon pictures as PNG files with a transparent background. It opens the menu
 * scene to collect the sprite names and their weapon numbers, then a story scene whose weapon list
 * turns those numbers into models. Each model is stripped of its arms, placed to fill the picture,
 * drawn once on black and once on white, and the two results are merged into colour and coverage.
 * The catalog is copied into plain records first, because loading the second scene replaces the
 * first. The first failure ends the work, and pictures already written stay.
 */
#include "apps/ridgeline/WeaponPictures.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/WorldView.h"
#include "engine/input/Input.h"
#include "kits/fps/WeaponList.h"
#include "model/ModelLibrary.h"
#include "render/WorldFrame.h"
#include "render/WorldRenderer.h"
#include "sdl/SdlPlatform.h"
#include "shop/GameInventory.h"

namespace rl {
namespace {

// Each picture is drawn at 1280x640, and every 4x4 block becomes one pixel, which smooths the
// edges.
constexpr int kShrink = 4;
constexpr int kWidth = 320;  // the shop's picture size
constexpr int kHeight = 160;
constexpr float kFovY = 24.0f;  // a long lens: little perspective, the side reads flat
constexpr const char* kShopScene = "Menu";
constexpr const char* kWeaponsScene = "StoryHarbor";

struct Wanted {
  std::string sprite;
  int weapon = 0;  // position in the player's weapon list
};

// One picture per sprite name, of the first shop weapon that shows it.
bool ShopPictures(Engine& engine, std::vector<Wanted>& out, std::string& error) {
  // The catalog sits with the shop's screen, which may be closed (inactive) at the start.
  const GameInventory* shop = nullptr;
  for (Scene* scene : {&engine.activeScene(), &engine.keptScene()}) {
    for (const auto& root : scene->roots()) {
      std::vector<GameInventory*> found;
      root->GetComponentsInChildren(found, true);
      // The first catalog found wins, with the active scene searched before the kept one.
      if (shop == nullptr && !found.empty()) shop = found.front();
    }
  }
  if (shop == nullptr) {
    error = std::string(kShopScene) + " has no shop catalog (GameInventory)";
    return false;
  }
  for (const auto& item : shop->allInventoryInformation) {
    const std::string& name = item.inventorySprite.name;
    if (name.empty()) continue;
    // The name becomes part of the output path, so it must stay inside the weapons folder.
    if (name.rfind("weapons/", 0) != 0 || name.find("..") != std::string::npos) {
      error = "shop picture \"" + name + "\" is not under weapons/";
      return false;
    }
    const bool seen = std::any_of(out.begin(), out.end(), [&](const Wanted& w) { return w.sprite == name; });
    if (!seen) out.push_back({name, item.VexoWeaponOrderIndex});
  }
  return true;
}

// Steps the engine itself for at most 600 frames of 1/60 s, ten seconds of game time, until the
// scene is active and loaded.
bool Open(Engine& engine, const char* scene) {
  engine.LoadScene(scene);
  for (int i = 0; i < 600 && (engine.activeSceneName() != scene || engine.IsLoading()); ++i) {
    engine.Frame(1.0f / 60.0f);
    Input::EndFrame();
  }
  return engine.activeSceneName() == scene;
}

// The gun without the player's gloved hands and sleeves: the first-person models
// keep those as parts of their own, named so ("arms", "arms_support", their sleeves).
constexpr std::string_view kArmsPart = "arms";

std::shared_ptr<model::Model> GunAlone(const model::Model& held) {
  // Works on a copy: the model library hands out shared models, and erasing parts from one would
  // change it for its other holders.
  auto gun = std::make_shared<model::Model>(held);
  for (model::Mesh& mesh : gun->meshes) {
    std::erase_if(mesh.primitives, [&](const model::Primitive& p) { return p.part.starts_with(kArmsPart); });
  }
  return gun;
}

// The drawn triangles' box in the model's space, in its rest pose.
void Bounds(const model::Model& model, const model::Pose& pose, glm::vec3& lo, glm::vec3& hi) {
  // Starts with an inside-out box, so the first vertex sets both corners.
  lo = glm::vec3(std::numeric_limits<float>::max());
  hi = -lo;
  for (std::size_t n = 0; n < model.nodes.size(); ++n) {
    const int mesh = model.nodes[n].mesh;
    if (mesh < 0 || n >= pose.nodeWorld.size()) continue;
    for (const model::Primitive& p : model.meshes[static_cast<std::size_t>(mesh)].primitives) {
      // By the triangles: the parts of one mesh may share a list of vertices.
      for (const std::uint32_t i : p.indices) {
        if (i >= p.positions.size()) continue;
        const glm::vec3 at(pose.nodeWorld[n] * glm::vec4(p.positions[i], 1.0f));
        lo = glm::min(lo, at);
        hi = glm::max(hi, at);
      }
    }
  }
  // With no triangles the box is still inside out; it becomes a single point at the origin.
  if (lo.x > hi.x) lo = hi = glm::vec3(0.0f);
}

// Barrel to the right as in a catalog, turned a touch so the top shows;
// scaled so its length or its height fills the picture with a margin.
glm::mat4 StudioPlacement(const model::Model& model, const model::Pose& pose, float aspect) {
  glm::vec3 lo;
  glm::vec3 hi;
  Bounds(model, pose, lo, hi);
  // Keeps the divisions below away from zero for a flat or empty model.
  const glm::vec3 size = glm::max(hi - lo, glm::vec3(1e-3f));
  const float halfH = std::tan(glm::radians(kFovY) * 0.5f);
  const float halfW = halfH * aspect;
  // At distance 1 the view is about 0.850 wide and 0.425 high, of which 90% and 80% may be used. A
  // gun 0.8 long and 0.25 high gives 0.765 / 0.8 = 0.96 and 0.340 / 0.25 = 1.36; the smaller wins,
  // so the length sets the scale. Length is z here because the quarter turn below brings z across
  // the picture.
  const float scale = std::min(2.0f * halfW * 0.9f / size.z, 2.0f * halfH * 0.8f / size.y);
  // The steps apply to a point in reverse order: centre the box on the origin, scale, turn, tilt,
  // then move one unit away, the distance the scale was worked out for.
  glm::mat4 at = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.0f, 1.0f));
  at = glm::rotate(at, glm::radians(-8.0f), glm::vec3(1, 0, 0));
  at = glm::rotate(at, glm::radians(90.0f), glm::vec3(0, 1, 0));
  at = glm::scale(at, glm::vec3(scale));
  return glm::translate(at, -(lo + hi) * 0.5f);
}

bool DrawOn(SdlPlatform& platform, gfx::WorldRenderer& renderer, gfx::WorldFrame& frame, glm::vec3 backdrop,
            PixelBuffer& out) {
  frame.backdrop = backdrop;
  const Rect area{0.0f, 0.0f, static_cast<float>(kWidth * kShrink), static_cast<float>(kHeight * kShrink)};
  renderer.Draw(frame, area, platform.letterbox().outputWidth, platform.letterbox().outputHeight);
  // The frame read back may be larger than the drawn area but not smaller, since CutOut reads the
  // full 1280x640.
  return platform.ReadFrame(out) && out.width >= kWidth * kShrink && out.height >= kHeight * kShrink;
}

// The weapon drawn once on black and once on white: where the two differ the
// backdrop showed through, which gives each pixel its coverage exactly.
PixelBuffer CutOut(const PixelBuffer& onBlack, const PixelBuffer& onWhite) {
  PixelBuffer out;
  out.Resize(kWidth, kHeight);
  // Colour channels 0, 1 and 2 sit at bits 16, 8 and 0, with alpha above them at 24.
  const auto channel = [](std::uint32_t p, int c) { return static_cast<int>((p >> (16 - 8 * c)) & 0xFFu); };
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      int coverage = 0;
      int colour[3] = {0, 0, 0};  // premultiplied
      for (int dy = 0; dy < kShrink; ++dy) {
        for (int dx = 0; dx < kShrink; ++dx) {
          // Rows are stepped by the width read back, which may exceed 1280. The same index is used
          // for both pictures, so they must be equally wide.
          const std::size_t i = static_cast<std::size_t>(y * kShrink + dy) * static_cast<std::size_t>(onBlack.width) +
                                static_cast<std::size_t>(x * kShrink + dx);
          int seen = 0;
          for (int c = 0; c < 3; ++c) {
            seen += channel(onWhite.pixels[i], c) - channel(onBlack.pixels[i], c);
            colour[c] += channel(onBlack.pixels[i], c);
          }
          // Bare backdrop differs by 255 in each channel, so `seen` is 765 and the coverage 0. A
          // solid pixel is the same in both pictures and gives 255.
          coverage += std::clamp(255 - seen / 3, 0, 255);
        }
      }
      constexpr int kCount = kShrink * kShrink;
      const int alpha = (coverage + kCount / 2) / kCount;
      std::uint32_t pixel = 0;
      // A block whose coverage rounds to zero stays fully transparent, which also avoids dividing
      // by zero below.
      if (alpha > 0) {
        pixel = static_cast<std::uint32_t>(alpha) << 24;
        for (int c = 0; c < 3; ++c) {
          // Divides the coverage back out of the colour. If 8 of 16 samples are solid with a
          // channel of 200, the colour sum is 1600 and the coverage 2040, giving a value of 200
          // with alpha 128. The cap catches rounding above 255.
          const int value = std::min(255, (colour[c] * 255 + coverage / 2) / coverage);
          pixel |= static_cast<std::uint32_t>(value) << (16 - 8 * c);
        }
      }
      out.pixels[static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)] = pixel;
    }
  }
  return out;
}

}  // namespace

bool WriteWeaponPictures(Engine& engine, SdlPlatform& platform, const std::string& folder, std::string& error) {
  std::vector<Wanted> wanted;
  if (!Open(engine, kShopScene)) {
    error = std::string("cannot open ") + kShopScene + " for the shop's catalog";
    return false;
  }
  if (!ShopPictures(engine, wanted, error)) return false;
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(folder) / "weapons", ec);
  if (ec) {
    error = "cannot make " + folder + "/weapons: " + ec.message();
    return false;
  }
  if (!Open(engine, kWeaponsScene) || fps::WeaponList::Active() == nullptr) {
    error = std::string("cannot start ") + kWeaponsScene + " for the player's weapons";
    return false;
  }
  gfx::WorldRenderer* renderer = gfx::WorldRenderer::Active();
  // The output must hold the whole enlarged drawing, or part of it could not be read back.
  if (renderer == nullptr || platform.letterbox().outputWidth < kWidth * kShrink ||
      platform.letterbox().outputHeight < kHeight * kShrink) {
    error = "no off-screen picture of " + std::to_string(kWidth * kShrink) + "x" + std::to_string(kHeight * kShrink);
    return false;
  }
  // The list belongs to the running scene. No scene is loaded and no frame is run from here on, so
  // the pointer is not outlived.
  const fps::WeaponList* list = fps::WeaponList::Active();
  for (const Wanted& w : wanted) {
    if (w.weapon < 0 || w.weapon >= static_cast<int>(list->weapons.size())) {
      error = w.sprite + ": the shop's weapon " + std::to_string(w.weapon) + " is not in the player's weapon list";
      return false;
    }
    const fps::Weapon& weapon = list->weapons[static_cast<std::size_t>(w.weapon)];
    // The same model the player holds in a level.
    const std::string name =
        !weapon.model.empty() ? weapon.model : std::string("models/fps_") + fps::FamilyName(weapon.family);
    const std::shared_ptr<model::Model> model = model::ModelLibrary::Get(name);
    if (model->placeholder) {
      error = w.sprite + ": cannot read the model " + name;
      return false;
    }
    gfx::WorldFrame frame;
    frame.studio = true;
    frame.weapon = GunAlone(*model);
    // Must come before StudioPlacement, which measures the gun through the node transforms in this
    // pose.
    model::Evaluate(*frame.weapon, -1, 0.0f, false, frame.weaponPose);
    frame.weaponFovYDegrees = kFovY;
    frame.fovYDegrees = kFovY;
    frame.weaponPlacement = StudioPlacement(*frame.weapon, frame.weaponPose, static_cast<float>(kWidth) / kHeight);
    PixelBuffer onBlack;
    PixelBuffer onWhite;
    // Only the backdrop may change between the two drawings, because CutOut takes every difference
    // as backdrop showing through.
    if (!DrawOn(platform, *renderer, frame, glm::vec3(0.0f), onBlack) ||
        !DrawOn(platform, *renderer, frame, glm::vec3(1.0f), onWhite)) {
      error = "cannot read back the picture of " + w.sprite;
      return false;
    }
    // The sprite name already begins with weapons/, the folder made above.
    const std::string path = folder + "/" + w.sprite + ".png";
    if (!SdlPlatform::SavePicture(CutOut(onBlack, onWhite), path)) {
      error = "cannot write " + path;
      return false;
    }
  }
  return true;
}

}  // namespace rl
