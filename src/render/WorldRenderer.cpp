#include "render/WorldRenderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "kits/fps/GridMap.h"
#include "model/PlaceholderModel.h"
#include "render/GlProgram.h"
#include "render/GpuCounters.h"
#include "render/RenderQuality.h"
#include "render/WorldShaders.h"

namespace rl::gfx {
namespace {

WorldRenderer*& ActiveRenderer() {
  static WorldRenderer* active = nullptr;
  return active;
}

constexpr float kNear = 0.03f;
constexpr float kFar = 160.0f;
constexpr int kShadowSize = 2048;

glm::vec3 Rgb(Color32 c) {
  return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f};
}

float SpecularOf(const std::string& material) {
  if (material == "metal") return 0.55f;
  if (material == "wood") return 0.08f;
  return 0.12f;
}

}  // namespace

WorldRenderer* WorldRenderer::Active() {
  return ActiveRenderer();
}

void WorldRenderer::Build(Program& p, const char* name, const char* vs, const char* fs) {
  p.program = BuildProgram(name, vs, fs);
  if (p.program == 0) return;
  const auto at = [&](const char* uniform) { return glGetUniformLocation(p.program, uniform); };
  p.viewProj = at("uViewProj");
  p.model = at("uModel");
  p.lightViewProj = at("uLightViewProj");
  p.texture = at("uTexture");
  p.shadow = at("uShadow");
  p.sunDirection = at("uSunDirection");
  p.sunColor = at("uSunColor");
  p.skyAmbient = at("uSkyAmbient");
  p.groundAmbient = at("uGroundAmbient");
  p.eye = at("uEye");
  p.fogColor = at("uFogColor");
  p.fogDistance = at("uFogDistance");
  p.specular = at("uSpecular");
  p.lightCount = at("uLightCount");
  p.lightPositions = at("uLightPositions");
  p.lightColors = at("uLightColors");
  p.inverseViewProj = at("uInverseViewProj");
  p.top = at("uTop");
  p.horizon = at("uHorizon");
}

WorldRenderer::WorldRenderer() {
  const std::string plain = std::string("#version 300 es\n") + shaders::kLitFragment;
  const std::string shadowed = std::string("#version 300 es\n#define SUN_SHADOW 1\n") + shaders::kLitFragment;
  Build(lit_, "world", shaders::kLitVertex, plain.c_str());
  Build(litShadowed_, "world with shadows", shaders::kLitVertex, shadowed.c_str());
  Build(depth_, "shadow", shaders::kDepthVertex, shaders::kDepthFragment);
  Build(sky_, "sky", shaders::kSkyVertex, shaders::kSkyFragment);
  Build(particles_, "particles", shaders::kParticleVertex, shaders::kParticleFragment);
  const unsigned char white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glGenVertexArrays(1, &emptyVao_);
  // Drivers that build their mipmap code on first use (Mesa's) do it now, at
  // start-up, rather than inside the first level's load.
  const unsigned char tile[4 * 4 * 4] = {};
  GlTexture warm = GlTexture::FromRgba(tile, 4, 4, true, true);
  warm.Release();
  ActiveRenderer() = this;
}

WorldRenderer::~WorldRenderer() {
  if (ActiveRenderer() == this) ActiveRenderer() = nullptr;
  for (Program* p : {&lit_, &litShadowed_, &depth_, &sky_, &particles_}) {
    if (p->program != 0) glDeleteProgram(p->program);
  }
  glDeleteTextures(1, &white_);
  glDeleteVertexArrays(1, &emptyVao_);
  ReleaseShadowMap();
}

void WorldRenderer::ReleaseShadowMap() {
  if (shadowFramebuffer_ != 0) glDeleteFramebuffers(1, &shadowFramebuffer_);
  if (shadowMap_ != 0) {
    glDeleteTextures(1, &shadowMap_);
    GpuCounters::Get().textureBytes -= static_cast<std::int64_t>(shadowSize_) * shadowSize_ * 2;
  }
  shadowFramebuffer_ = 0;
  shadowMap_ = 0;
}

GLuint WorldRenderer::TextureOf(const std::string& name) {
  if (name.empty()) return white_;
  const GLuint id = textures_.Get(name, true).id;
  return id != 0 ? id : white_;
}

GLuint WorldRenderer::TextureOf(const ModelBatch& batch) {
  if (batch.model == nullptr || batch.texture < 0) return white_;
  const GLuint id = models_.Get(batch.model).TextureId(batch.texture);
  return id != 0 ? id : white_;
}

void WorldRenderer::UploadModels(const WorldFrame& frame) {
  if (modelMeshes_.size() < frame.models.size()) modelMeshes_.resize(frame.models.size());
  modelMeshTextures_.assign(frame.models.size(), white_);
  for (std::size_t i = 0; i < frame.models.size(); ++i) {
    modelMeshes_[i].Upload(frame.models[i].mesh, true);
    modelMeshTextures_[i] = TextureOf(frame.models[i]);
  }
}

void WorldRenderer::WarmUp(const Rect& area, int outputWidth, int outputHeight) {
  if (!ok() || warm()) return;
  const bool wasHigh = RenderQuality::high;
  // The quality in use last, so that its picture stays for the first level.
  const bool high = wasHigh ? warmLow_ : !warmHigh_;
  RenderQuality::high = high;
  (high ? warmHigh_ : warmLow_) = true;

  // Pictures made the ways the world's are (tiled with mipmaps, a model's without), since
  // the driver's code depends on how a picture is sampled.
  const std::string tiled = "\x01warm-up";
  unsigned char pixels[4 * 4 * 4];
  for (std::size_t i = 0; i < sizeof pixels; ++i) pixels[i] = static_cast<unsigned char>(i * 37);
  textures_.Put(tiled, GlTexture::FromRgba(pixels, 4, 4, true, true));
  auto box = std::make_shared<model::Model>(model::MakePlaceholderModel("warm-up"));
  box->placeholder = false;
  box->textures.push_back({4, 4, std::vector<std::uint8_t>(std::begin(pixels), std::end(pixels))});
  box->materials[0].texture = 0;
  for (model::Primitive& p : box->meshes[0].primitives) p.uvs.assign(p.positions.size(), glm::vec2(0.5f));

  fps::GridMap map;
  map.rows = {"###", "#.#", "#.#"};
  map.legend = {fps::CellLegend("#", tiled, 1.5f)};
  map.floorTexture = tiled;
  map.ceilingTexture = tiled;
  map.roofs = {"...", "...", ".x."};
  WorldFrame frame;
  frame.map = &map;
  frame.eye = glm::vec3(1.5f, 0.5f, 2.5f);
  frame.forward = glm::vec3(0.0f, 0.0f, -1.0f);
  const glm::vec3 corners[4] = {{1.2f, 0.8f, 1.5f}, {1.8f, 0.8f, 1.5f}, {1.8f, 0.2f, 1.5f}, {1.2f, 0.2f, 1.5f}};
  frame.actors.AddQuad(corners, glm::vec3(0, 0, 1), {1.0f, 1.0f}, glm::vec4(1.0f));
  ModelBatch figure;
  figure.model = box;
  figure.texture = 0;
  figure.mesh.AddQuad(corners, glm::vec3(0, 0, 1), {1.0f, 1.0f}, glm::vec4(1.0f));
  frame.models.push_back(std::move(figure));
  frame.weapon = box;
  frame.weaponPose = model::Evaluate(*box, -1, 0.0f, false);
  frame.weaponPlacement = glm::translate(glm::mat4(1.0f), glm::vec3(0.2f, -0.3f, 0.6f));
  frame.lights.push_back({glm::vec3(1.5f, 0.5f, 1.8f), 2.0f, glm::vec3(1.0f)});
  for (const bool additive : {false, true}) {
    frame.particles.push_back({glm::vec3(1.5f, 0.5f, 1.8f), 0.2f, glm::vec4(0.5f), additive});
    frame.weaponParticles.push_back({glm::vec3(0.2f, -0.2f, 1.0f), 0.1f, glm::vec4(1.0f), additive});
  }
  frame.screenTint = glm::vec4(1.0f, 0.0f, 0.0f, 0.2f);
  // The quality in use at the screen's size, so a level finds its off-screen picture made and
  // touched; the other in a corner, as its picture would not stay. The caller clears the screen after.
  const Rect corner{area.x, area.y, std::min(area.w, 64.0f), std::min(area.h, 36.0f)};
  Draw(frame, high == wasHigh ? area : corner, outputWidth, outputHeight);

  // Nothing of the made-up scene stays: the next level builds its own.
  models_.Forget(box.get());
  textures_.Forget(tiled);
  levelMap_ = nullptr;
  levelRows_.clear();
  level_.clear();
  if (!wasHigh && shadowMap_ != 0) ReleaseShadowMap();
  RenderQuality::high = wasHigh;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void WorldRenderer::DrawModels(bool textured) {
  for (std::size_t i = 0; i < modelMeshTextures_.size(); ++i) {
    if (textured) glBindTexture(GL_TEXTURE_2D, modelMeshTextures_[i]);
    modelMeshes_[i].Draw();
  }
}

void WorldRenderer::Prepare(const fps::GridMap& map) {
  EnsureLevel(map);
}

void WorldRenderer::EnsureLevel(const fps::GridMap& map) {
  if (levelMap_ == &map && levelRows_ == map.rows) return;
  levelMap_ = &map;
  levelRows_ = map.rows;
  level_.clear();
  const LevelMesh mesh = LevelMesh::Build(map);
  const auto add = [this](const LevelMesh::Batch& b) {
    if (b.mesh.indices.empty()) return;
    StaticBatch s;
    s.texture = b.texture;
    s.specular = SpecularOf(b.material);
    s.mesh.Upload(b.mesh);
    TextureOf(b.texture);  // loaded with the level, not mid-frame
    level_.push_back(std::move(s));
  };
  add(mesh.floor);
  for (const LevelMesh::Batch& b : mesh.walls) add(b);
  for (const LevelMesh::Batch& b : mesh.scenery) add(b);
  add(mesh.ceiling);
  boundsMin_ = mesh.boundsMin;
  boundsMax_ = mesh.boundsMax;
}

void WorldRenderer::EnsureShadowMap() {
  if (shadowMap_ != 0) return;
  shadowSize_ = kShadowSize;
  glGenTextures(1, &shadowMap_);
  glBindTexture(GL_TEXTURE_2D, shadowMap_);
  // 16 bits are plenty for one level seen from the sun, at half the memory.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, shadowSize_, shadowSize_, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_SHORT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadowFramebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  GpuCounters::Get().textureBytes += static_cast<std::int64_t>(shadowSize_) * shadowSize_ * 2;
}

void WorldRenderer::Draw(const WorldFrame& frame, const Rect& area, int outputWidth, int outputHeight) {
  QuadBatch& batch = batch_;
  if (!ok() || area.w < 1.0f || area.h < 1.0f) return;
  const float scale = RenderQuality::RenderScale();
  const int w = std::max(1, static_cast<int>(std::lround(area.w * scale)));
  const int h = std::max(1, static_cast<int>(std::lround(area.h * scale)));
  if (frame.map != nullptr) EnsureLevel(*frame.map);
  const fps::GridMap* map = frame.map;
  const float yaw = map != nullptr ? map->sunYaw * kDegToRad : 0.6f;
  const float elevation = map != nullptr ? map->sunElevation * kDegToRad : 0.9f;
  sunDirection_ = frame.studio ? glm::normalize(glm::vec3(-0.35f, 0.75f, -0.55f))
                               : glm::normalize(glm::vec3(std::sin(yaw) * std::cos(elevation), std::sin(elevation),
                                                          std::cos(yaw) * std::cos(elevation)));
  // The world is left-handed: looking along +z, +x is to the right.
  view_ = glm::lookAtLH(frame.eye, frame.eye + frame.forward, glm::vec3(0.0f, 1.0f, 0.0f));
  const float aspect = static_cast<float>(w) / static_cast<float>(h);
  viewProj_ = glm::perspectiveLH_NO(glm::radians(frame.fovYDegrees), aspect, kNear, kFar) * view_;
  actors_.Upload(frame.actors, true);
  UploadModels(frame);

  shadowsThisFrame_ = RenderQuality::Shadows() && map != nullptr && !frame.studio;
  if (shadowsThisFrame_) ShadowPass(frame);
  target_.Ensure(w, h, RenderQuality::Samples());
  target_.Bind();
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  const glm::vec3 fog = map != nullptr ? Rgb(map->fogColor) : glm::vec3(0.43f, 0.45f, 0.5f);
  const glm::vec3 clear = frame.studio ? frame.backdrop : fog;
  glClearColor(clear.r, clear.g, clear.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!frame.studio) {
    LitPass(frame);
    SkyPass(frame);
    ParticlePass(frame);
  }
  WeaponPass(frame);
  const GLuint picture = target_.Resolve();

  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  batch.Begin(outputWidth, outputHeight);
  const Vec2 corners[4] = {
      {area.x, area.y}, {area.x + area.w, area.y}, {area.x + area.w, area.y + area.h}, {area.x, area.y + area.h}};
  // GL pictures run bottom-up. The picture is opaque and covers its area.
  batch.SetBlend(false);
  batch.Quad(picture, corners, {0.0f, 1.0f, 1.0f, -1.0f}, Color::White());
  batch.SetBlend(true);
  Overlays(frame, area, batch);
  batch.End();
}

void WorldRenderer::ShadowPass(const WorldFrame& frame) {
  EnsureShadowMap();
  const glm::vec3 centre = (boundsMin_ + boundsMax_) * 0.5f;
  const float radius = std::max(2.0f, glm::length(boundsMax_ - boundsMin_) * 0.5f + 1.0f);
  const glm::vec3 up = std::fabs(sunDirection_.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  const glm::mat4 lightView = glm::lookAt(centre + sunDirection_ * radius * 2.0f, centre, up);
  lightViewProj_ = glm::ortho(-radius, radius, -radius, radius, radius * 0.5f, radius * 3.5f) * lightView;
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
  glViewport(0, 0, shadowSize_, shadowSize_);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.0f);
  glUseProgram(depth_.program);
  const glm::mat4 identity(1.0f);
  glUniformMatrix4fv(depth_.lightViewProj, 1, GL_FALSE, glm::value_ptr(lightViewProj_));
  glUniformMatrix4fv(depth_.model, 1, GL_FALSE, glm::value_ptr(identity));
  // The floor takes shadows but casts none.
  for (std::size_t i = 1; i < level_.size(); ++i) level_[i].mesh.Draw();
  actors_.Draw();
  DrawModels(false);
  (void)frame;
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void WorldRenderer::SkyPass(const WorldFrame& frame) {
  const fps::GridMap* map = frame.map;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glUseProgram(sky_.program);
  const glm::mat4 inverse = glm::inverse(viewProj_);
  glUniformMatrix4fv(sky_.inverseViewProj, 1, GL_FALSE, glm::value_ptr(inverse));
  const glm::vec3 top = map != nullptr ? Rgb(map->skyTopColor) : glm::vec3(0.3f, 0.45f, 0.65f);
  const glm::vec3 horizon = map != nullptr ? Rgb(map->skyHorizonColor) : glm::vec3(0.7f, 0.75f, 0.8f);
  const glm::vec3 fog = map != nullptr ? Rgb(map->fogColor) : horizon;
  const glm::vec3 sun = map != nullptr ? Rgb(map->sunColor) : glm::vec3(1.0f);
  glUniform3fv(sky_.top, 1, glm::value_ptr(top));
  glUniform3fv(sky_.horizon, 1, glm::value_ptr(horizon));
  glUniform3fv(sky_.sunDirection, 1, glm::value_ptr(sunDirection_));
  glUniform3fv(sky_.sunColor, 1, glm::value_ptr(sun));
  glUniform3fv(sky_.fogColor, 1, glm::value_ptr(fog));
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  GpuCounters::Get().CountDraw(1);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

const WorldRenderer::Program& WorldRenderer::SetLighting(const WorldFrame& frame, bool shadows) {
  const fps::GridMap* map = frame.map;
  const glm::vec3 top = map != nullptr ? Rgb(map->skyTopColor) : glm::vec3(0.3f, 0.45f, 0.65f);
  const glm::vec3 horizon = map != nullptr ? Rgb(map->skyHorizonColor) : glm::vec3(0.7f, 0.75f, 0.8f);
  const glm::vec3 ground = map != nullptr ? Rgb(map->floorColor) : glm::vec3(0.3f, 0.28f, 0.24f);
  const glm::vec3 sun = (map != nullptr ? Rgb(map->sunColor) : glm::vec3(1.0f)) * 0.75f;
  const glm::vec3 fog = map != nullptr ? Rgb(map->fogColor) : horizon;
  const float fogDistance = frame.studio ? 1.0e6f : map != nullptr ? std::max(1.0f, map->fogDistance * 1.25f) : 20.0f;
  // The studio's light is brighter all round: the dark gun parts must read on the shop's dark rows.
  const glm::vec3 skyAmbient = frame.studio ? glm::vec3(0.85f) : glm::mix(horizon, top, 0.5f) * 0.62f;
  const glm::vec3 groundAmbient = frame.studio ? glm::vec3(0.55f) : ground * 0.45f + glm::vec3(0.05f);
  const Program& lit = shadows && litShadowed_.program != 0 ? litShadowed_ : lit_;
  glUseProgram(lit.program);
  glUniformMatrix4fv(lit.lightViewProj, 1, GL_FALSE, glm::value_ptr(lightViewProj_));
  glUniform3fv(lit.sunDirection, 1, glm::value_ptr(sunDirection_));
  glUniform3fv(lit.sunColor, 1, glm::value_ptr(sun));
  glUniform3fv(lit.skyAmbient, 1, glm::value_ptr(skyAmbient));
  glUniform3fv(lit.groundAmbient, 1, glm::value_ptr(groundAmbient));
  glUniform3fv(lit.eye, 1, glm::value_ptr(frame.eye));
  glUniform3fv(lit.fogColor, 1, glm::value_ptr(fog));
  glUniform1f(lit.fogDistance, fogDistance);
  glUniform1i(lit.texture, 0);
  glUniform1i(lit.shadow, 1);
  glActiveTexture(GL_TEXTURE1);
  // A sampler must name a texture of its kind even when unused.
  glBindTexture(GL_TEXTURE_2D, shadowMap_ != 0 ? shadowMap_ : white_);
  glActiveTexture(GL_TEXTURE0);
  const int count = static_cast<int>(std::min<std::size_t>(frame.lights.size(), 8));
  glm::vec4 positions[8];
  glm::vec3 colors[8];
  for (int i = 0; i < count; ++i) {
    positions[i] =
        glm::vec4(frame.lights[static_cast<std::size_t>(i)].position, frame.lights[static_cast<std::size_t>(i)].radius);
    colors[i] = frame.lights[static_cast<std::size_t>(i)].color;
  }
  glUniform1i(lit.lightCount, count);
  if (count > 0) {
    glUniform4fv(lit.lightPositions, count, glm::value_ptr(positions[0]));
    glUniform3fv(lit.lightColors, count, glm::value_ptr(colors[0]));
  }
  return lit;
}

void WorldRenderer::LitPass(const WorldFrame& frame) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  const Program& lit = SetLighting(frame, shadowsThisFrame_);
  const glm::mat4 identity(1.0f);
  glUniformMatrix4fv(lit.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj_));
  glUniformMatrix4fv(lit.model, 1, GL_FALSE, glm::value_ptr(identity));
  // Roughly near to far, so the depth test spares the pixels hidden behind:
  // the soldiers, the walls and scenery, then the floor (the first batch)
  // behind them, and last the sky where nothing was drawn.
  glBindTexture(GL_TEXTURE_2D, white_);
  glUniform1f(lit.specular, 0.2f);
  actors_.Draw();
  DrawModels(true);
  if (frame.map != nullptr && !level_.empty()) {
    for (std::size_t i = 1; i <= level_.size(); ++i) {
      const StaticBatch& b = level_[i % level_.size()];
      glBindTexture(GL_TEXTURE_2D, TextureOf(b.texture));
      glUniform1f(lit.specular, b.specular);
      b.mesh.Draw();
    }
  }
  glBindTexture(GL_TEXTURE_2D, white_);
}

void WorldRenderer::ParticlePass(const WorldFrame& frame) {
  const glm::mat4 inverseView = glm::inverse(view_);
  DrawSprites(frame.particles, viewProj_, frame.eye, frame.forward, glm::vec3(inverseView[0]),
              glm::vec3(inverseView[1]));
}

void WorldRenderer::DrawSprites(const std::vector<SpriteParticle>& sprites, const glm::mat4& viewProj, glm::vec3 eye,
                                glm::vec3 forward, glm::vec3 right, glm::vec3 up) {
  if (sprites.empty()) return;
  // Back to front, so the nearer puffs cover the farther ones.
  std::vector<const SpriteParticle*> order;
  order.reserve(sprites.size());
  for (const SpriteParticle& p : sprites) order.push_back(&p);
  std::sort(order.begin(), order.end(), [&](const SpriteParticle* a, const SpriteParticle* b) {
    return glm::dot(a->position - eye, forward) > glm::dot(b->position - eye, forward);
  });
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  glUseProgram(particles_.program);
  glUniformMatrix4fv(particles_.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
  for (const bool additive : {false, true}) {
    MeshData mesh;
    for (const SpriteParticle* p : order) {
      if (p->additive != additive) continue;
      const glm::vec3 r = right * (p->size * 0.5f);
      const glm::vec3 u = up * (p->size * 0.5f);
      const glm::vec3 corners[4] = {p->position - r + u, p->position + r + u, p->position + r - u, p->position - r - u};
      mesh.AddQuad(corners, glm::vec3(0.0f), {1.0f, 1.0f}, p->color);
    }
    if (mesh.indices.empty()) continue;
    if (additive) {
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    } else {
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    particleMesh_.Upload(mesh, true);
    particleMesh_.Draw();
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void WorldRenderer::WeaponPass(const WorldFrame& frame) {
  if (frame.weapon == nullptr) return;
  glClear(GL_DEPTH_BUFFER_BIT);  // in front of everything, whatever wall is near
  glEnable(GL_DEPTH_TEST);
  const Program& lit = SetLighting(frame, false);
  const float aspect = static_cast<float>(target_.width()) / static_cast<float>(target_.height());
  const glm::mat4 projection = glm::perspectiveLH_NO(glm::radians(frame.weaponFovYDegrees), aspect, 0.01f, 10.0f);
  // Lit in the world (the sun, the flashes, the fog's distance), drawn with its own lens.
  const glm::mat4 eyeToWorld = glm::inverse(view_);
  glUniformMatrix4fv(lit.viewProj, 1, GL_FALSE, glm::value_ptr(projection * view_));
  glUniform1f(lit.specular, 0.35f);
  const GpuModel& gpu = models_.Get(frame.weapon);
  gpu.Draw(frame.weaponPose, eyeToWorld * frame.weaponPlacement, white_,
           [&](const glm::mat4& m) { glUniformMatrix4fv(lit.model, 1, GL_FALSE, glm::value_ptr(m)); });
  DrawSprites(frame.weaponParticles, projection, glm::vec3(0.0f), glm::vec3(0, 0, 1), glm::vec3(1, 0, 0),
              glm::vec3(0, 1, 0));
}

void WorldRenderer::Overlays(const WorldFrame& frame, const Rect& area, QuadBatch& batch) {
  if (frame.scope) {
    // The tube: dark everywhere outside a round lens as tall as the view.
    const Vec2 c = area.Center();
    const float r = area.h * 0.5f;
    const float far = std::sqrt(area.w * area.w + area.h * area.h);
    const int steps = 96;
    std::vector<Vertex2D> ring;
    const float shade[4] = {0.043f, 0.063f, 0.094f, 1.0f};
    const auto v = [&](float a, float radius) {
      return Vertex2D{c.x + std::cos(a) * radius, c.y + std::sin(a) * radius, 0, 0, shade[0], shade[1], shade[2], 1};
    };
    for (int i = 0; i < steps; ++i) {
      const float a0 = 6.2831853f * static_cast<float>(i) / steps;
      const float a1 = 6.2831853f * static_cast<float>(i + 1) / steps;
      ring.insert(ring.end(), {v(a0, r), v(a0, far), v(a1, far), v(a0, r), v(a1, far), v(a1, r)});
    }
    batch.SetClip(&area);
    batch.Triangles(0, ring);
    // Cross hairs through the lens.
    const Color line{0.06f, 0.06f, 0.06f, 1.0f};
    const Vec2 horizontal[4] = {
        {c.x - r, c.y - 0.75f}, {c.x + r, c.y - 0.75f}, {c.x + r, c.y + 0.75f}, {c.x - r, c.y + 0.75f}};
    const Vec2 vertical[4] = {
        {c.x - 0.75f, c.y - r}, {c.x + 0.75f, c.y - r}, {c.x + 0.75f, c.y + r}, {c.x - 0.75f, c.y + r}};
    batch.Quad(0, horizontal, {0, 0, 1, 1}, line);
    batch.Quad(0, vertical, {0, 0, 1, 1}, line);
    const GLuint picture = textures_.Get("fps/scope").id;
    if (picture != 0) {
      const Vec2 all[4] = {
          {area.x, area.y}, {area.x + area.w, area.y}, {area.x + area.w, area.y + area.h}, {area.x, area.y + area.h}};
      batch.Quad(picture, all, {0, 0, 1, 1}, Color::White());
    }
  }
  if (frame.screenTint.a > 0.0f) {
    const Vec2 all[4] = {
        {area.x, area.y}, {area.x + area.w, area.y}, {area.x + area.w, area.y + area.h}, {area.x, area.y + area.h}};
    batch.Quad(0, all, {0, 0, 1, 1}, {frame.screenTint.r, frame.screenTint.g, frame.screenTint.b, frame.screenTint.a});
  }
  batch.SetClip(nullptr);
}

}  // namespace rl::gfx
