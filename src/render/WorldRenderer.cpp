#include "render/WorldRenderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "model/PlaceholderModel.h"
#include "render/GlState.h"
#include "render/GpuCounters.h"
#include "render/ShaderSource.h"
#include "render/WorldMaterial.h"

namespace rl::gfx {
namespace {

WorldRenderer*& ActiveRenderer() {
  static WorldRenderer* active = nullptr;
  return active;
}

constexpr float kNear = 0.03f;
constexpr float kFar = 160.0f;
constexpr int kShadowSize = 2048;

// The GL state of every pass, in drawing order.
constexpr PassState kShadowPass{.depthTest = true, .depthWrite = true, .polygonOffset = true};
constexpr PassState kLitPass{.depthTest = true, .depthWrite = true};
constexpr PassState kSkyPass{.depthTest = true, .depthWrite = false, .depthFunc = DepthFunc::LessEqual};
constexpr PassState kSoftParticles{.depthTest = true, .blend = Blend::Alpha};
constexpr PassState kGlowParticles{.depthTest = true, .blend = Blend::Additive};
constexpr PassState kWeaponPass{.depthTest = true, .depthWrite = true};
// The world's picture put on screen, then the scope and tint over it: QuadBatch's states.

float SpecularOf(const std::string& material) {
  if (material == "metal") return 0.55f;
  if (material == "wood") return 0.08f;
  return 0.12f;
}

}  // namespace

WorldRenderer* WorldRenderer::Active() {
  return ActiveRenderer();
}

bool WorldRenderer::BuildPrograms() {
  const std::string lights = "#define MAX_LIGHTS " + std::to_string(kMaxLights) + "\n";
  const ShaderTable& files = kRenderShadersTable;
  for (Lit* lit : {&lit_, &litShadowed_}) {
    const bool shadowed = lit == &litShadowed_;
    // High's build also reads the materials' normal maps, roughness in their alpha.
    lit->program = GlProgram::Build(files, "lit.vert", "lit.frag",
                                    lights + (shadowed ? "#define SUN_SHADOW 1\n#define MATERIAL_MAPS 1\n" : ""));
    LitUniforms& u = lit->u;
    lit->program.Find({{"uViewProj", &u.viewProj},
                       {"uModel", &u.model},
                       {"uTexture", &u.texture},
                       {"uSunDirection", &u.sunDirection},
                       {"uSunColor", &u.sunColor},
                       {"uSkyAmbient", &u.skyAmbient},
                       {"uGroundAmbient", &u.groundAmbient},
                       {"uEye", &u.eye},
                       {"uFogColor", &u.fogColor},
                       {"uFogDistance", &u.fogDistance},
                       {"uSpecular", &u.specular},
                       {"uLightCount", &u.lightCount},
                       {"uLightPositions", &u.lightPositions},
                       {"uLightColors", &u.lightColors}});
    // Only the shadowed build reads the sun's picture and the materials' maps.
    if (shadowed)
      lit->program.Find({{"uLightViewProj", &u.lightViewProj},
                         {"uShadow", &u.shadow},
                         {"uNormalMap", &u.normalMap},
                         {"uMaterial", &u.material},
                         {"uMaterialScale", &u.materialScale}});
  }
  depth_ = GlProgram::Build(files, "depth.vert", "depth.frag");
  depth_.Find({{"uLightViewProj", &depthU_.lightViewProj}, {"uModel", &depthU_.model}});
  sky_ = GlProgram::Build(files, "sky.vert", "sky.frag");
  sky_.Find({{"uInverseViewProj", &skyU_.inverseViewProj},
             {"uTop", &skyU_.top},
             {"uHorizon", &skyU_.horizon},
             {"uSunDirection", &skyU_.sunDirection},
             {"uSunColor", &skyU_.sunColor},
             {"uFogColor", &skyU_.fogColor}});
  particles_ = GlProgram::Build(files, "particle.vert", "particle.frag");
  particles_.Find({{"uViewProj", &particleU_.viewProj}});
  return lit_.program.ok() && litShadowed_.program.ok() && depth_.ok() && sky_.ok() && particles_.ok();
}

WorldRenderer::WorldRenderer() {
  // A fresh context: nothing of the GL state is known yet.
  GlState::Invalidate();
  if (!BuildPrograms()) lit_.program.Release();  // ok() is false: the caller says so
  white_ = GlTexture::White();
  glGenVertexArrays(1, &emptyVao_);
  ActiveRenderer() = this;
}

WorldRenderer::~WorldRenderer() {
  if (ActiveRenderer() == this) ActiveRenderer() = nullptr;
  attachments_.clear();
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
  if (name.empty()) return white_->id;
  const GLuint id = textures_.Get(name, true).id;
  return id != 0 ? id : white_->id;
}

GLuint WorldRenderer::TextureOf(const ModelBatch& batch) {
  if (batch.model == nullptr || batch.texture < 0) return white_->id;
  const GLuint id = models_.Get(batch.model).TextureId(batch.texture);
  return id != 0 ? id : white_->id;
}

void WorldRenderer::UploadModels(const WorldFrame& frame) {
  if (modelMeshes_.size() < frame.models.size()) modelMeshes_.resize(frame.models.size());
  modelMeshTextures_.assign(frame.models.size(), white_->id);
  for (std::size_t i = 0; i < frame.models.size(); ++i) {
    modelMeshes_[i].Upload(frame.models[i].mesh, true);
    modelMeshTextures_[i] = TextureOf(frame.models[i]);
  }
}

void WorldRenderer::WarmUp(const Rect& area, int outputWidth, int outputHeight, RenderQuality inUse) {
  if (!ok() || warm()) return;
  // The other quality first, so the one in use is drawn last and its picture stays for the first level.
  RenderQuality quality;
  quality.high = inUse.high ? warmLow_ : !warmHigh_;
  (quality.high ? warmHigh_ : warmLow_) = true;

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

  // A short corridor: a floor, two walls and a roof in the tiled picture.
  LevelMesh corridor;
  const auto quad = [](LevelMesh::Batch& b, glm::vec3 a, glm::vec3 c, glm::vec3 d, glm::vec3 e, glm::vec3 normal) {
    const glm::vec3 corners[4] = {a, c, d, e};
    b.texture = "\x01warm-up";
    b.mesh.AddQuad(corners, normal, {1.0f, 1.0f}, glm::vec4(1.0f));
  };
  quad(corridor.floor, {1, 0, 1}, {2, 0, 1}, {2, 0, 3}, {1, 0, 3}, {0, 1, 0});
  corridor.walls.emplace_back();
  quad(corridor.walls[0], {1, 0, 1}, {1, 1.5f, 1}, {1, 1.5f, 3}, {1, 0, 3}, {1, 0, 0});
  quad(corridor.walls[0], {2, 0, 1}, {2, 1.5f, 1}, {2, 1.5f, 3}, {2, 0, 3}, {-1, 0, 0});
  quad(corridor.ceiling, {1, 1.5f, 2}, {2, 1.5f, 2}, {2, 1.5f, 3}, {1, 1.5f, 3}, {0, -1, 0});
  corridor.boundsMin = glm::vec3(1, 0, 1);
  corridor.boundsMax = glm::vec3(2, 1.5f, 3);
  WorldFrame frame;
  frame.quality = quality;
  frame.level = Prepare(corridor);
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
  Draw(frame, quality == inUse ? area : corner, outputWidth, outputHeight);

  // Nothing of the made-up scene stays: the next level builds its own.
  models_.Forget(box.get());
  textures_.Forget(tiled);
  level_ = HeldLevel{};
  if (!inUse.Shadows() && shadowMap_ != 0) ReleaseShadowMap();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void WorldRenderer::DrawModels(bool textured) {
  for (std::size_t i = 0; i < modelMeshTextures_.size(); ++i) {
    if (textured) glBindTexture(GL_TEXTURE_2D, modelMeshTextures_[i]);
    modelMeshes_[i].Draw();
  }
}

LevelHandle WorldRenderer::Prepare(const LevelMesh& mesh) {
  level_ = HeldLevel{};
  level_.handle = ++lastHandle_;
  const auto add = [this](const LevelMesh::Batch& b) {
    if (b.mesh.indices.empty()) return;
    StaticBatch s;
    s.texture = b.texture;
    s.specular = SpecularOf(b.material);
    s.picture = b.texture;
    s.pictureSpecular = s.specular;
    const WorldMaterial worn = WorldMaterialOf(b.texture, b.material);
    if (!worn.name.empty()) {
      // Walls carry uv for their picture; floors and props are laid by world position.
      s.material = b.texture.empty() ? 2 : 1;
      s.texture = worn.color();
      s.normalMap = worn.normal();
      s.specular = worn.reflectance;
      TextureOf(s.normalMap);
    }
    s.mesh.Upload(b.mesh);
    TextureOf(s.texture);  // loaded with the level, not mid-frame
    TextureOf(s.picture);
    level_.batches.push_back(std::move(s));
  };
  add(mesh.floor);
  for (const LevelMesh::Batch& b : mesh.walls) add(b);
  for (const LevelMesh::Batch& b : mesh.scenery) add(b);
  add(mesh.ceiling);
  level_.boundsMin = mesh.boundsMin;
  level_.boundsMax = mesh.boundsMax;
  return level_.handle;
}

void WorldRenderer::EnsureShadowMap(int size) {
  if (shadowMap_ != 0 && shadowSize_ == size) return;
  ReleaseShadowMap();
  shadowSize_ = size;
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
  FramebufferComplete("sun's shadow map");
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  GpuCounters::Get().textureBytes += static_cast<std::int64_t>(shadowSize_) * shadowSize_ * 2;
}

void WorldRenderer::Draw(const WorldFrame& frame, const Rect& area, int outputWidth, int outputHeight) {
  QuadBatch& batch = batch_;
  if (!ok() || area.w < 1.0f || area.h < 1.0f) return;
  const RenderQuality quality = frame.quality;
  // The dynamic scale only ever lowers the high setting; the low one has its own, and
  // going back to high starts from the full picture.
  const bool dynamic = quality.high && !frame.studio;
  if (!quality.high) dynamic_.Reset();
  const float scale = quality.RenderScale() * (dynamic ? dynamic_.scale() : 1.0f);
  const int samples = dynamic && !dynamic_.multisample() ? 0 : quality.Samples();
  const int w = std::max(1, static_cast<int>(std::lround(area.w * scale)));
  const int h = std::max(1, static_cast<int>(std::lround(area.h * scale)));
  const Environment& env = frame.environment;
  const float yaw = env.sunYawDegrees * kDegToRad;
  const float elevation = env.sunElevationDegrees * kDegToRad;
  sunDirection_ = frame.studio ? glm::normalize(glm::vec3(-0.35f, 0.75f, -0.55f))
                               : glm::normalize(glm::vec3(std::sin(yaw) * std::cos(elevation), std::sin(elevation),
                                                          std::cos(yaw) * std::cos(elevation)));
  // The world is left-handed: looking along +z, +x is to the right.
  view_ = glm::lookAtLH(frame.eye, frame.eye + frame.forward, glm::vec3(0.0f, 1.0f, 0.0f));
  const float aspect = static_cast<float>(w) / static_cast<float>(h);
  viewProj_ = glm::perspectiveLH_NO(glm::radians(frame.fovYDegrees), aspect, kNear, kFar) * view_;
  actors_.Upload(frame.actors, true);
  UploadModels(frame);

  shadowsThisFrame_ = quality.Shadows() && drawsLevel(frame) && !frame.studio;
  if (shadowsThisFrame_) ShadowPass(dynamic ? dynamic_.shadowSize(kShadowSize) : kShadowSize);
  target_.Ensure(w, h, samples);
  target_.Bind();
  const glm::vec3 clear = frame.studio ? frame.backdrop : env.fog;
  glClearColor(clear.r, clear.g, clear.b, 1.0f);
  GlState::Apply(kLitPass);
  GlState::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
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

void WorldRenderer::ShadowPass(int size) {
  EnsureShadowMap(size);
  const glm::vec3 centre = (level_.boundsMin + level_.boundsMax) * 0.5f;
  const float radius = std::max(2.0f, glm::length(level_.boundsMax - level_.boundsMin) * 0.5f + 1.0f);
  const glm::vec3 up = std::fabs(sunDirection_.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  const glm::mat4 lightView = glm::lookAt(centre + sunDirection_ * radius * 2.0f, centre, up);
  lightViewProj_ = glm::ortho(-radius, radius, -radius, radius, radius * 0.5f, radius * 3.5f) * lightView;
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
  glViewport(0, 0, shadowSize_, shadowSize_);
  GlState::Apply(kShadowPass);
  GlState::Clear(GL_DEPTH_BUFFER_BIT);
  glUseProgram(depth_.id());
  const glm::mat4 identity(1.0f);
  glUniformMatrix4fv(depthU_.lightViewProj, 1, GL_FALSE, glm::value_ptr(lightViewProj_));
  glUniformMatrix4fv(depthU_.model, 1, GL_FALSE, glm::value_ptr(identity));
  // The floor takes shadows but casts none.
  for (std::size_t i = 1; i < level_.batches.size(); ++i) level_.batches[i].mesh.Draw();
  actors_.Draw();
  DrawModels(false);
}

void WorldRenderer::SkyPass(const WorldFrame& frame) {
  const Environment& env = frame.environment;
  GlState::Apply(kSkyPass);
  glUseProgram(sky_.id());
  const glm::mat4 inverse = glm::inverse(viewProj_);
  glUniformMatrix4fv(skyU_.inverseViewProj, 1, GL_FALSE, glm::value_ptr(inverse));
  glUniform3fv(skyU_.top, 1, glm::value_ptr(env.skyTop));
  glUniform3fv(skyU_.horizon, 1, glm::value_ptr(env.skyHorizon));
  glUniform3fv(skyU_.sunDirection, 1, glm::value_ptr(sunDirection_));
  glUniform3fv(skyU_.sunColor, 1, glm::value_ptr(env.sun));
  glUniform3fv(skyU_.fogColor, 1, glm::value_ptr(env.fog));
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  GpuCounters::Get().CountDraw(1);
  glBindVertexArray(0);
}

const WorldRenderer::Lit& WorldRenderer::SetLighting(const WorldFrame& frame, bool shadows) {
  const Environment& env = frame.environment;
  const glm::vec3 sun = env.sun * 0.75f;
  const float fogDistance = frame.studio ? 1.0e6f : std::max(1.0f, env.fogDistance * 1.25f);
  // The studio's light is brighter all round: the dark gun parts must read on the shop's dark rows.
  const glm::vec3 skyAmbient = frame.studio ? glm::vec3(0.85f) : glm::mix(env.skyHorizon, env.skyTop, 0.5f) * 0.62f;
  const glm::vec3 groundAmbient = frame.studio ? glm::vec3(0.55f) : env.ground * 0.45f + glm::vec3(0.05f);
  const Lit& lit = shadows && litShadowed_.program.ok() ? litShadowed_ : lit_;
  const LitUniforms& u = lit.u;
  glUseProgram(lit.program.id());
  if (u.lightViewProj >= 0) glUniformMatrix4fv(u.lightViewProj, 1, GL_FALSE, glm::value_ptr(lightViewProj_));
  glUniform3fv(u.sunDirection, 1, glm::value_ptr(sunDirection_));
  glUniform3fv(u.sunColor, 1, glm::value_ptr(sun));
  glUniform3fv(u.skyAmbient, 1, glm::value_ptr(skyAmbient));
  glUniform3fv(u.groundAmbient, 1, glm::value_ptr(groundAmbient));
  glUniform3fv(u.eye, 1, glm::value_ptr(frame.eye));
  glUniform3fv(u.fogColor, 1, glm::value_ptr(env.fog));
  glUniform1f(u.fogDistance, fogDistance);
  glUniform1i(u.texture, 0);
  glUniform1i(u.material, 0);
  // A material's picture spans two map cells.
  glUniform1f(u.materialScale, 0.5f);
  if (u.normalMap >= 0) glUniform1i(u.normalMap, 2);
  if (u.shadow >= 0) {
    glUniform1i(u.shadow, 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap_ != 0 ? shadowMap_ : white_->id);
    glActiveTexture(GL_TEXTURE0);
  }
  const int count = static_cast<int>(std::min<std::size_t>(frame.lights.size(), kMaxLights));
  glm::vec4 positions[kMaxLights];
  glm::vec3 colors[kMaxLights];
  for (int i = 0; i < count; ++i) {
    const PointLight& light = frame.lights[static_cast<std::size_t>(i)];
    positions[i] = glm::vec4(light.position, light.radius);
    colors[i] = light.color;
  }
  glUniform1i(u.lightCount, count);
  if (count > 0) {
    glUniform4fv(u.lightPositions, count, glm::value_ptr(positions[0]));
    glUniform3fv(u.lightColors, count, glm::value_ptr(colors[0]));
  }
  return lit;
}

void WorldRenderer::LitPass(const WorldFrame& frame) {
  GlState::Apply(kLitPass);
  const Lit& lit = SetLighting(frame, shadowsThisFrame_);
  const glm::mat4 identity(1.0f);
  glUniformMatrix4fv(lit.u.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj_));
  glUniformMatrix4fv(lit.u.model, 1, GL_FALSE, glm::value_ptr(identity));
  // Roughly near to far, so the depth test spares the pixels hidden behind:
  // the soldiers, the walls and scenery, then the floor (the first batch)
  // behind them, and last the sky where nothing was drawn.
  glBindTexture(GL_TEXTURE_2D, white_->id);
  glUniform1f(lit.u.specular, 0.2f);
  actors_.Draw();
  DrawModels(true);
  if (drawsLevel(frame) && !level_.batches.empty()) {
    const std::vector<StaticBatch>& batches = level_.batches;
    for (std::size_t i = 1; i <= batches.size(); ++i) {
      const StaticBatch& b = batches[i % batches.size()];
      // Low's program has no maps: its surfaces keep their own small pictures and plain colours, which
      // a CPU rasterizer samples for less than a material's.
      const bool mapped = lit.u.normalMap >= 0;
      glBindTexture(GL_TEXTURE_2D, TextureOf(mapped ? b.texture : b.picture));
      glUniform1f(lit.u.specular, mapped ? b.specular : b.pictureSpecular);
      glUniform1i(lit.u.material, mapped ? b.material : 0);
      if (b.material != 0 && mapped) {
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_2D, TextureOf(b.normalMap));
        glActiveTexture(GL_TEXTURE0);
      }
      b.mesh.Draw();
    }
    glUniform1i(lit.u.material, 0);
  }
  glBindTexture(GL_TEXTURE_2D, white_->id);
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
  glUseProgram(particles_.id());
  glUniformMatrix4fv(particleU_.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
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
    GlState::Apply(additive ? kGlowParticles : kSoftParticles);
    particleMesh_.Upload(mesh, true);
    particleMesh_.Draw();
  }
}

void WorldRenderer::WeaponPass(const WorldFrame& frame) {
  if (frame.weapon == nullptr) return;
  GlState::Apply(kWeaponPass);
  GlState::Clear(GL_DEPTH_BUFFER_BIT);  // in front of everything, whatever wall is near
  const Lit& lit = SetLighting(frame, false);
  const float aspect = static_cast<float>(target_.width()) / static_cast<float>(target_.height());
  const glm::mat4 projection = glm::perspectiveLH_NO(glm::radians(frame.weaponFovYDegrees), aspect, 0.01f, 10.0f);
  // Lit in the world (the sun, the flashes, the fog's distance), drawn with its own lens.
  const glm::mat4 eyeToWorld = glm::inverse(view_);
  glUniformMatrix4fv(lit.u.viewProj, 1, GL_FALSE, glm::value_ptr(projection * view_));
  glUniform1f(lit.u.specular, 0.35f);
  const GpuModel& gpu = models_.Get(frame.weapon);
  gpu.Draw(
      frame.weaponPose, eyeToWorld * frame.weaponPlacement, white_->id,
      [&](const glm::mat4& m) { glUniformMatrix4fv(lit.u.model, 1, GL_FALSE, glm::value_ptr(m)); }, frame.weaponParts);
  DrawSprites(frame.weaponParticles, projection, glm::vec3(0.0f), glm::vec3(0, 0, 1), glm::vec3(1, 0, 0),
              glm::vec3(0, 1, 0));
}

void WorldRenderer::Overlays(const WorldFrame& frame, const Rect& area, QuadBatch& batch) {
  if (frame.scope) {
    // The tube: dark everywhere outside a round lens as tall as the 16:9 middle of the view (the HUD's
    // safe area, where the HUD draws its own scope picture), whatever the screen's shape.
    const Vec2 c = area.Center();
    const float safeHeight = std::min(area.h, area.w * 9.0f / 16.0f);
    const float r = safeHeight * 0.5f;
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
      // Drawn for a 16:9 view: kept that shape round the lens on any screen, the tube's shade beyond it.
      const float w = safeHeight * 16.0f / 9.0f;
      const float x0 = c.x - w * 0.5f;
      const float y0 = c.y - r;
      const Vec2 lens[4] = {{x0, y0}, {x0 + w, y0}, {x0 + w, y0 + safeHeight}, {x0, y0 + safeHeight}};
      batch.Quad(picture, lens, {0, 0, 1, 1}, Color::White());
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
