#pragma once

// Shows a model at its object's place; the renderer draws every enabled one.
// Without an animator beside it the model holds its rest pose.
//
//   { "type": "ModelRenderer", "model": "models/crate", "tint": [1, 1, 1, 1] }

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "model/Model.h"

namespace rl::model {

class ModelRenderer : public Behaviour<ModelRenderer> {
 public:
  static constexpr const char* kTypeName = "ModelRenderer";

  std::string model;
  Color tint;              // multiplies every material's base colour
  bool needsSkin = false;  // set by an animator: an unskinned file then counts as broken

  void Reflect(FieldVisitor& v) override;
  void Validate(std::vector<std::string>& problems) const override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  static const std::vector<ModelRenderer*>& All();

  // The loaded model (a placeholder when the file is broken); loads on first use.
  const Model& data() const;
  // The same, shared (the renderer uploads it and frees its pictures' pixels).
  std::shared_ptr<Model> shared() const;
  const Pose& pose() const;
  Pose& MutablePose();
  // Object placement in the world: position, then yaw/pitch/roll, then scale.
  glm::mat4 ModelMatrix() const;
  // A node's matrix in world space; the object's own matrix when there is no such node.
  glm::mat4 NodeWorld(int node) const;
  glm::mat4 NodeWorld(std::string_view name) const;
  // The same as it was last drawn: at the end of the previous frame. A shot
  // fired this frame is aimed at that picture, whatever moved since.
  glm::mat4 ShownNodeWorld(int node) const;
  glm::vec4 TintColor() const { return {tint.r, tint.g, tint.b, tint.a}; }

  // A shot's flash at the "muzzle" node, for the renderer's light and sprite.
  void FlashMuzzle(float seconds);
  float muzzleFlash() const { return muzzleFlashLeft_; }  // seconds left

 private:
  void EnsureLoaded() const;

  mutable std::shared_ptr<Model> loaded_;
  mutable std::string loadedName_;
  mutable Pose pose_;
  float muzzleFlashLeft_ = 0.0f;
  long long shownFrame_ = -1;  // the frame whose start the copy below holds
  glm::mat4 shownPlacement_{1.0f};
  std::vector<glm::mat4> shownNodes_;
};

}  // namespace rl::model
