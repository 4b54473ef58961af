#pragma once

// Plays clips on the ModelRenderer beside it, cross-fading from one to the
// next. An upper-body clip can play over the base clip from a named bone down
// (aiming while walking). A clip that does not loop holds its last frame.
//
//   { "type": "ModelAnimator", "clip": "idle" }
//   animator->Play("death", false);

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "model/Animation.h"

namespace rl::model {

class ModelRenderer;

class ModelAnimator : public Behaviour<ModelAnimator> {
 public:
  static constexpr const char* kTypeName = "ModelAnimator";
  static constexpr float kFadeSeconds = 0.15f;

  std::string clip = "idle";  // played from the start
  bool loop = true;
  float speed = 1.0f;
  std::string upperBone = "spine";  // where an upper-body clip takes over

  void Reflect(FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void Update() override;

  // Switches to `name`; the same clip already playing goes on unless `restart`.
  void Play(std::string_view name, bool looping, float fadeSeconds = kFadeSeconds, bool restart = false);
  // Plays `name` over the base clip on `upperBone` and everything under it; an empty name fades it out.
  void PlayUpper(std::string_view name, bool looping = true, bool restart = false);
  void SetSpeed(float s) { speed = s; }

  const std::string& current() const { return current_.name; }
  const std::string& currentUpper() const { return upper_.name; }
  float time() const { return current_.time; }
  // True once a clip that does not loop has reached its end.
  bool Finished() const;
  // Moves every clip by `seconds` and poses the model (Update does this with the frame time).
  void Advance(float seconds);

 private:
  struct Track {
    std::string name;
    int index = -1;
    float time = 0.0f;
    bool loop = true;
  };
  void Refresh();
  void Sample(const Track& t, LocalPose& out) const;
  void MarkUpper(std::string_view bone);

  ModelRenderer* renderer_ = nullptr;
  Track current_;
  Track previous_;
  Track upper_;
  float fade_ = 0.0f;  // seconds of cross-fade left
  float fadeTotal_ = 0.0f;
  float upperWeight_ = 0.0f;
  std::string maskedBone_;
  std::vector<bool> upperMask_;
  LocalPose a_, b_;
};

}  // namespace rl::model
