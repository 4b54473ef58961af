/*
 * Keeps the list of enabled renderers and holds each one's model, pose and placement. The model is
 * loaded lazily: data, shared, pose and MutablePose all pass through EnsureLoaded, which also
 * resets the pose to rest. Update copies the placement and node matrices before they change, so
 * ShownNodeWorld can answer for the last picture while NodeWorld gives the present state.
 */
#include "model/ModelRenderer.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "model/ModelLibrary.h"

namespace rl::model {
namespace {

std::vector<ModelRenderer*>& Enabled() {
  static std::vector<ModelRenderer*> all;
  return all;
}

glm::vec3 ToGlm(Vec3 v) {
  return {v.x, v.y, v.z};
}

}  // namespace

void ModelRenderer::Reflect(FieldVisitor& v) {
  Field(v, "model", model);
  Field(v, "tint", tint);
}

void ModelRenderer::Validate(std::vector<std::string>& problems) const {
  if (!AssetCatalog::IsPlainName(model)) problems.push_back("model: \"" + model + "\" is not an asset name");
}

void ModelRenderer::OnEnable() {
  auto& all = Enabled();
  // The search keeps a renderer from being listed twice if it is enabled again.
  if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void ModelRenderer::OnDisable() {
  auto& all = Enabled();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

// Runs before the animator and the brain beside it (component order), so it
// keeps the state of the frame just drawn.
void ModelRenderer::Update() {
  shownFrame_ = Time::frameCount();
  shownPlacement_ = ModelMatrix();
  // A copy, because an animator overwrites pose_ in place later in the frame.
  shownNodes_ = pose().nodeWorld;
  if (muzzleFlashLeft_ > 0.0f) muzzleFlashLeft_ = std::max(0.0f, muzzleFlashLeft_ - Time::deltaTime());
}

const std::vector<ModelRenderer*>& ModelRenderer::All() {
  return Enabled();
}

void ModelRenderer::EnsureLoaded() const {
  // Changing `model` at run time loads the new one at the next access. A later change of needsSkin
  // alone does not reload.
  if (loaded_ != nullptr && loadedName_ == model) return;
  loaded_ = ModelLibrary::Get(model, needsSkin);
  loadedName_ = model;
  // Clip -1 gives the rest pose, so the matrices fit the new model's nodes before any animator has
  // run.
  Evaluate(*loaded_, -1, 0.0f, false, pose_);
}

const Model& ModelRenderer::data() const {
  EnsureLoaded();
  return *loaded_;
}

std::shared_ptr<Model> ModelRenderer::shared() const {
  EnsureLoaded();
  return loaded_;
}

const Pose& ModelRenderer::pose() const {
  EnsureLoaded();
  return pose_;
}

Pose& ModelRenderer::MutablePose() {
  EnsureLoaded();
  return pose_;
}

glm::mat4 ModelRenderer::ModelMatrix() const {
  const GameObject* o = gameObject();
  if (o == nullptr) return glm::mat4(1.0f);
  // The object's angles are in degrees; glm::rotate takes radians.
  const glm::vec3 euler = ToGlm(o->WorldEulerAngles()) * glm::radians(1.0f);
  glm::mat4 m = glm::translate(glm::mat4(1.0f), ToGlm(o->WorldPosition()));
  // Each call multiplies on the right, so a vertex is scaled first, then turned about Z, X and Y,
  // and moved last. Another order would tilt the model about the wrong axes.
  m = glm::rotate(m, euler.y, {0, 1, 0});
  m = glm::rotate(m, euler.x, {1, 0, 0});
  m = glm::rotate(m, euler.z, {0, 0, 1});
  return glm::scale(m, ToGlm(o->transform.localScale()));
}

glm::mat4 ModelRenderer::NodeWorld(int node) const {
  const Pose& p = pose();
  // FindNode's -1 for an unknown name ends here as well.
  if (node < 0 || static_cast<std::size_t>(node) >= p.nodeWorld.size()) return ModelMatrix();
  return ModelMatrix() * p.nodeWorld[static_cast<std::size_t>(node)];
}

glm::mat4 ModelRenderer::ShownNodeWorld(int node) const {
  // Not yet updated this frame: nothing has moved since the picture.
  if (shownFrame_ != Time::frameCount()) return NodeWorld(node);
  // The frame's saved placement is used here, not ModelMatrix(), which may have moved on since
  // Update.
  if (node < 0 || static_cast<std::size_t>(node) >= shownNodes_.size()) return shownPlacement_;
  return shownPlacement_ * shownNodes_[static_cast<std::size_t>(node)];
}

glm::mat4 ModelRenderer::NodeWorld(std::string_view name) const {
  return NodeWorld(data().FindNode(name));
}

void ModelRenderer::FlashMuzzle(float seconds) {
  // A shorter flash never cuts a longer one: with 0.05 s left, a call with 0.03 keeps 0.05.
  muzzleFlashLeft_ = std::max(muzzleFlashLeft_, seconds);
}

}  // namespace rl::model
