/*
 * Draws a WorldFrame into an off-screen target, then lays that picture on the screen with the
 * scope and tint over it. Prepare uploads a level's static batches once and keeps them until the
 * next Prepare; Draw uploads the moving meshes and runs the shadow, lit, decal, sky, particle and
 * weapon passes in that order. The passes share the sun direction, the view matrices and the
 * shadow values that Draw and ShadowPass leave in members, so they have meaning only inside a
 * Draw. WarmUp sends a made-up scene through the same path and drops the held level afterwards, so
 * it belongs before a real level is prepared.
 */
#include "render/WorldRenderer.h"

#include <algorithm>
#include <array>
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

// Returned by reference so that the constructor and destructor can write the pointer as well as
// read it. With several renderers alive, it names the one constructed last.
WorldRenderer*& ActiveRenderer() {
  static WorldRenderer* active = nullptr;
  return active;
}

// World units from the eye, for the world's lens only. The weapon has its own range of 0.01 to 10
// in WeaponPass.
constexpr float kNear = 0.03f;
constexpr float kFar = 160.0f;
constexpr int kShadowSize = 2048;

// The GL state of every pass, in drawing order.
constexpr PassState kShadowPass{.depthTest = true, .depthWrite = true, .polygonOffset = true};
constexpr PassState kLitPass{.depthTest = true, .depthWrite = true};
// Marks on the walls and floor: over the lit surfaces, never hiding what comes after.
constexpr PassState kDecalPass{
    .depthTest = true, .depthWrite = false, .depthFunc = DepthFunc::LessEqual, .blend = Blend::Alpha};
// LessEqual lets a fragment lying exactly at the cleared depth of 1 pass, where a strict
// comparison would reject it. Anything the lit pass drew is nearer and hides the sky.
constexpr PassState kSkyPass{.depthTest = true, .depthWrite = false, .depthFunc = DepthFunc::LessEqual};
constexpr PassState kSoftParticles{.depthTest = true, .blend = Blend::Alpha};
constexpr PassState kGlowParticles{.depthTest = true, .blend = Blend::Additive};
constexpr PassState kWeaponPass{.depthTest = true, .depthWrite = true};
// The world's picture put on screen, then the scope and tint over it: QuadBatch's states.

float SpecularOf(const std::string& material) {
  // These are the highlights of surfaces that keep their own picture. Any other word, the empty
  // one included, gets 0.12; a surface with a painted material takes its reflectance from
  // WorldMaterialOf instead.
  if (material == "metal") return 0.55f;
  if (material == "wood") return 0.08f;
  return 0.12f;
}

}  // namespace

WorldRenderer* WorldRenderer::Active() {
  return ActiveRenderer();
}

// Compiles each shader variant and looks up its uniform locations. The result leaves out the three
// skinned builds: LitPass and ShadowPass test those before use and leave the figures out when one
// failed, so the rest of the world can still be drawn.
bool WorldRenderer::BuildPrograms() {
  // The array sizes are written into the shader source from the same constants that clamp the
  // uploads below, so the two sides cannot drift apart when a limit is changed.
  const std::string lights = "#define MAX_LIGHTS " + std::to_string(kMaxLights) + "\n";
  const ShaderTable& files = kRenderShadersTable;
  const std::string skinning = "#define SKINNED 1\n#define MAX_JOINTS " + std::to_string(kMaxFigureJoints) +
                               "\n#define MAX_PARTS " + std::to_string(kMaxFigureParts) + "\n";
  const auto findGrade = [](const GlProgram& program, GradeUniforms& g) {
    program.Find({{"uExposure", &g.exposure}, {"uGrade", &g.matrix}, {"uGradeOffset", &g.offset}});
  };
  // The five builds differ only in their defines. lit_ has none beyond the light count, litGraded_
  // adds GRADE, litSkinned_ adds the skinning ones, litShadowed_ adds SUN_SHADOW, MATERIAL_MAPS
  // and GRADE, and litShadowedSkinned_ has all of these together.
  for (Lit* lit : {&lit_, &litShadowed_, &litGraded_, &litSkinned_, &litShadowedSkinned_}) {
    const bool shadowed = lit == &litShadowed_ || lit == &litShadowedSkinned_;
    const bool skinned = lit == &litSkinned_ || lit == &litShadowedSkinned_;
    // High's builds are graded: the shadowed world and its figures, and the weapon in hand.
    const bool graded = shadowed || lit == &litGraded_;
    // High's world build also reads the materials' normal maps, roughness in their alpha.
    lit->program = GlProgram::Build(files, "lit.vert", "lit.frag",
                                    lights + (shadowed ? "#define SUN_SHADOW 1\n#define MATERIAL_MAPS 1\n" : "") +
                                        (graded ? "#define GRADE 1\n" : "") + (skinned ? skinning : ""));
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
                       {"uLightColors", &u.lightColors},
                       {"uOcclusion", &u.occlusion},
                       {"uOcclusionRect", &u.occlusionRect},
                       {"uOcclusionStrength", &u.occlusionStrength},
                       {"uFloorY", &u.floorY}});
    // A skinned build takes its colours per part, so it has no uTint to look up. SetLighting and
    // DrawFigures tell such differences by whether a location is negative.
    if (skinned) {
      lit->program.Find({{"uJoints", &u.joints}, {"uPartColors", &u.partColors}, {"uFlash", &u.flash}});
    } else {
      lit->program.Find({{"uTint", &u.tint}});
    }
    // Only the shadowed build reads the sun's picture and the materials' maps.
    if (shadowed)
      lit->program.Find({{"uLightViewProj", &u.lightViewProj},
                         {"uShadow", &u.shadow},
                         {"uShadowTexel", &u.shadowTexel},
                         {"uShadowDepthPerUnit", &u.shadowDepth},
                         {"uNormalMap", &u.normalMap},
                         {"uMaterial", &u.material},
                         {"uMaterialScale", &u.materialScale}});
    if (graded) findGrade(lit->program, lit->grade);
  }
  depth_ = GlProgram::Build(files, "depth.vert", "depth.frag");
  depth_.Find({{"uLightViewProj", &depthU_.lightViewProj}, {"uModel", &depthU_.model}});
  depthSkinned_ = GlProgram::Build(files, "depth.vert", "depth.frag", skinning);
  depthSkinned_.Find({{"uLightViewProj", &depthSkinnedU_.lightViewProj},
                      {"uModel", &depthSkinnedU_.model},
                      {"uJoints", &depthSkinnedU_.joints},
                      {"uPartColors", &depthSkinnedU_.partColors}});
  for (Sky* sky : {&sky_, &skyGraded_}) {
    const bool graded = sky == &skyGraded_;
    sky->program = GlProgram::Build(files, "sky.vert", "sky.frag", graded ? "#define GRADE 1\n" : "");
    SkyUniforms& u = sky->u;
    sky->program.Find({{"uInverseViewProj", &u.inverseViewProj},
                       {"uTop", &u.top},
                       {"uHorizon", &u.horizon},
                       {"uSunDirection", &u.sunDirection},
                       {"uSunColor", &u.sunColor},
                       {"uFogColor", &u.fogColor}});
    if (graded) {
      sky->program.Find({{"uClouds", &u.clouds}, {"uCloudCover", &u.cloudCover}, {"uClock", &u.clock}});
      findGrade(sky->program, u.grade);
    }
  }
  decals_ = GlProgram::Build(files, "decal.vert", "decal.frag");
  decals_.Find({{"uViewProj", &decalU_.viewProj},
                {"uEye", &decalU_.eye},
                {"uFogDistance", &decalU_.fogDistance},
                {"uShade", &decalU_.shade}});
  particles_ = GlProgram::Build(files, "particle.vert", "particle.frag");
  particles_.Find({{"uViewProj", &particleU_.viewProj}});
  return lit_.program.ok() && litShadowed_.program.ok() && litGraded_.program.ok() && depth_.ok() &&
         sky_.program.ok() && skyGraded_.program.ok() && decals_.ok() && particles_.ok();
}

void WorldRenderer::MakeCloudTexture() {
  // Value noise of four octaves that tiles, made once: the sky's clouds need no asset.
  constexpr int kSize = 128;
  // A hash standing in for a table of random values from 0 to 1. Coordinates wrap at the period,
  // so with a period of 4 the column x = 4 gives the same value as x = 0 and the picture's edges
  // meet. The period is hashed too, which keeps the octaves from repeating one another. The
  // arithmetic is unsigned, so its overflow simply wraps.
  const auto lattice = [](int x, int y, int period) {
    unsigned h = static_cast<unsigned>((x % period + period) % period) * 73856093u ^
                 static_cast<unsigned>((y % period + period) % period) * 19349663u ^
                 static_cast<unsigned>(period) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xffffu) / 65535.0f;
  };
  std::vector<unsigned char> rgba(static_cast<std::size_t>(kSize) * kSize * 4);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      float value = 0.0f;
      float weight = 0.5f;
      // Each octave doubles the number of cells and halves the weight. For x = 100 and a period of
      // 4, fx is 3.125: the pixel lies an eighth of the way from column 3 to column 4, which wraps
      // to column 0.
      for (int period = 4; period <= 32; period *= 2) {
        const float fx = static_cast<float>(x) * static_cast<float>(period) / kSize;
        const float fy = static_cast<float>(y) * static_cast<float>(period) / kSize;
        const int ix = static_cast<int>(fx);
        const int iy = static_cast<int>(fy);
        // Flattens the blend at both ends of a cell, so neighbouring cells join without a visible
        // crease. A fraction of 0.125 becomes about 0.043.
        const auto ease = [](float t) { return t * t * (3.0f - 2.0f * t); };
        const float tx = ease(fx - static_cast<float>(ix));
        const float ty = ease(fy - static_cast<float>(iy));
        const auto row = [&](int at) {
          return lattice(ix, at, period) + (lattice(ix + 1, at, period) - lattice(ix, at, period)) * tx;
        };
        const float top = row(iy);
        const float bottom = row(iy + 1);
        value += (top + (bottom - top) * ty) * weight;
        weight *= 0.5f;
      }
      // The four weights, 0.5, 0.25, 0.125 and 0.0625, add up to 0.9375. Dividing by that sum
      // stretches the noise to the full 0 to 1 range before it becomes a byte.
      const auto v = static_cast<unsigned char>(std::clamp(value / 0.9375f, 0.0f, 1.0f) * 255.0f);
      unsigned char* px = &rgba[(static_cast<std::size_t>(y) * kSize + static_cast<std::size_t>(x)) * 4];
      px[0] = px[1] = px[2] = v;
      px[3] = 255;
    }
  }
  clouds_ = GlTexture::FromRgba(rgba.data(), kSize, kSize, true, true);
}

WorldRenderer::WorldRenderer() {
  // A fresh context: nothing of the GL state is known yet.
  GlState::Invalidate();
  if (!BuildPrograms()) lit_.program.Release();  // ok() is false: the caller says so
  // White stands in wherever a surface has no picture or its picture could not be had, so the
  // vertex colour alone shows and the passes need no second path for untextured things.
  white_ = GlTexture::White();
  // A core profile refuses to draw without a vertex array bound, even when no attribute is read.
  // The sky's triangle uses this one.
  glGenVertexArrays(1, &emptyVao_);
  ActiveRenderer() = this;
}

WorldRenderer::~WorldRenderer() {
  // Cleared only if it still names this renderer; a newer one may have taken its place.
  if (ActiveRenderer() == this) ActiveRenderer() = nullptr;
  attachments_.clear();
  glDeleteVertexArrays(1, &emptyVao_);
  ReleaseShadowMap();
}

// Can be called with nothing allocated, since each handle is tested and then zeroed. The byte
// count uses shadowSize_, which must therefore still be the size the map was made with: 2048 by
// 2048 at 2 bytes a texel takes 8,388,608 off the counter.
void WorldRenderer::ReleaseShadowMap() {
  if (shadowFramebuffer_ != 0) glDeleteFramebuffers(1, &shadowFramebuffer_);
  if (shadowMap_ != 0) {
    glDeleteTextures(1, &shadowMap_);
    GpuCounters::Get().textureBytes -= static_cast<std::int64_t>(shadowSize_) * shadowSize_ * 2;
  }
  shadowFramebuffer_ = 0;
  shadowMap_ = 0;
}

// Gives a usable texture for any name: the empty one and one whose picture has no GL id both end
// up white.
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

// The mesh buffers only grow, so they can be filled again frame after frame, while the texture
// list is cut to exactly this frame's batches. After a frame with five batches, one with three
// leaves five buffers but three textures, and DrawModels counts the textures, so the two stale
// meshes are not drawn.
void WorldRenderer::UploadModels(const WorldFrame& frame) {
  if (modelMeshes_.size() < frame.models.size()) modelMeshes_.resize(frame.models.size());
  modelMeshTextures_.assign(frame.models.size(), white_->id);
  for (std::size_t i = 0; i < frame.models.size(); ++i) {
    modelMeshes_[i].Upload(frame.models[i].mesh, true);
    modelMeshTextures_[i] = TextureOf(frame.models[i]);
  }
}

// Draws a made-up scene that touches each pass once, so the driver's first-use work is done before
// play. A call handles one of the two qualities, so the caller must come back until warm() holds.
// Prepare is used for the scene's level, which means a level already held is replaced and then
// dropped.
void WorldRenderer::WarmUp(const Rect& area, int outputWidth, int outputHeight, RenderQuality inUse) {
  if (!ok() || warm()) return;
  // The other quality first, so the one in use is drawn last and its picture stays for the first level.
  RenderQuality quality;
  // With high in use, the first call finds warmLow_ false and draws low, and the second draws
  // high. With low in use, the first call finds warmHigh_ false and draws high, and the second
  // draws low.
  quality.high = inUse.high ? warmLow_ : !warmHigh_;
  (quality.high ? warmHigh_ : warmLow_) = true;

  // Pictures made the ways the world's are (tiled with mipmaps, a model's without), since
  // the driver's code depends on how a picture is sampled.
  const std::string tiled = "\x01warm-up";
  unsigned char pixels[4 * 4 * 4];
  for (std::size_t i = 0; i < sizeof pixels; ++i) pixels[i] = static_cast<unsigned char>(i * 37);
  // Put in the cache under its name, so that TextureOf finds it by the same lookup as a level's
  // pictures and no asset is needed.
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
    // The same key as `tiled`, written out because this lambda captures nothing. The two must stay
    // equal, or the corridor would ask for a picture that was not put in the cache.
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
  // Goes through the real Prepare, so the static vertex buffers are made the way a level's are.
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
  // A figure posed by the skinning programs, so a level's soldiers find their code built too.
  auto posed = std::make_shared<model::Model>(*box);
  // One joint with an identity bind, and each vertex given to it with full weight, leaves the
  // shape unchanged while still taking the skinned path. The model is a copy, so `box` stays
  // unskinned for the weapon and the plain batch.
  posed->skins.push_back({{0}, {glm::mat4(1.0f)}});
  posed->nodes[0].skin = 0;
  for (model::Primitive& p : posed->meshes[0].primitives) {
    p.joints.assign(p.positions.size(), glm::u16vec4(0));
    p.weights.assign(p.positions.size(), glm::vec4(1.0f, 0.0f, 0.0f, 0.0f));
  }
  SkinnedFigure soldier;
  soldier.model = posed;
  soldier.placement = glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(1.5f, 0.0f, 1.6f)), glm::vec3(0.3f));
  soldier.joints = {glm::mat4(1.0f)};
  soldier.partColours = {glm::vec4(1.0f)};
  frame.figures.push_back(std::move(soldier));
  frame.weapon = box;
  frame.weaponPose = model::Evaluate(*box, -1, 0.0f, false);
  frame.weaponPlacement = glm::translate(glm::mat4(1.0f), glm::vec3(0.2f, -0.3f, 0.6f));
  frame.lights.push_back({glm::vec3(1.5f, 0.5f, 1.8f), 2.0f, glm::vec3(1.0f)});
  // DrawSprites makes a draw only for a blend that has sprites, so one of each is needed to use
  // both states. These are plain puffs; the loop after this adds the other shapes.
  for (const bool additive : {false, true}) {
    frame.particles.push_back({glm::vec3(1.5f, 0.5f, 1.8f), 0.2f, glm::vec4(0.5f), additive});
    frame.weaponParticles.push_back({glm::vec3(0.2f, -0.2f, 1.0f), 0.1f, glm::vec4(1.0f), additive});
  }
  for (const SpriteShape shape : {SpriteShape::Smoke, SpriteShape::Fire, SpriteShape::Chunk})
    frame.particles.push_back({glm::vec3(1.5f, 0.6f, 1.8f), 0.2f, glm::vec4(0.5f), shape == SpriteShape::Fire, shape});
  frame.decals.push_back(
      {glm::vec3(1.5f, 0.0f, 2.0f), glm::vec3(0, 1, 0), glm::vec3(0, 0, 1), 0.3f, 1.0f, DecalKind::Scorch});
  frame.screenTint = glm::vec4(1.0f, 0.0f, 0.0f, 0.2f);
  // The quality in use at the screen's size, so a level finds its off-screen picture made and
  // touched; the other in a corner, as its picture would not stay. The caller clears the screen after.
  const Rect corner{area.x, area.y, std::min(area.w, 64.0f), std::min(area.h, 36.0f)};
  // The size matters because the target is made to fit the area it is given. In the small corner,
  // at most 64 by 36, the other quality runs its programs without filling a whole screen.
  Draw(frame, quality == inUse ? area : corner, outputWidth, outputHeight);

  // Nothing of the made-up scene stays: the next level builds its own.
  models_.Forget(box.get());
  models_.Forget(posed.get());
  textures_.Forget(tiled);
  level_ = HeldLevel{};
  // If the quality in use has no shadows, the map made while warming the other one would only hold
  // memory.
  if (!inUse.Shadows() && shadowMap_ != 0) ReleaseShadowMap();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Works for both the depth and the lit programs, which is why the locations are handed in. The
// caller must already have bound the program and set its view matrix. A negative `flash` leaves
// the flash out, and `textured` is false where only depth is written.
void WorldRenderer::DrawFigures(const WorldFrame& frame, GLint model, GLint joints, GLint partColors, GLint flash,
                                bool textured) {
  for (const SkinnedFigure& f : frame.figures) {
    // Without joints there is no first matrix to point at, so the figure is left out. So is one
    // whose model has no skinned mesh.
    if (f.model == nullptr || f.joints.empty()) continue;
    const GpuModel& gpu = models_.Get(f.model);
    if (gpu.skinned().empty()) continue;
    glUniformMatrix4fv(model, 1, GL_FALSE, glm::value_ptr(f.placement));
    glUniformMatrix4fv(joints, static_cast<GLsizei>(std::min(f.joints.size(), kMaxFigureJoints)), GL_FALSE,
                       glm::value_ptr(f.joints.front()));
    // All the slots are sent each time, because uniforms keep their values between draws and the
    // previous figure's colours would otherwise linger. Missing parts are white: with three
    // colours given, slots 3 to 7 are filled with 1. Colours past the eighth are dropped.
    std::array<glm::vec4, kMaxFigureParts> colours;
    colours.fill(glm::vec4(1.0f));
    std::copy_n(f.partColours.begin(), std::min(f.partColours.size(), colours.size()), colours.begin());
    glUniform4fv(partColors, static_cast<GLsizei>(colours.size()), glm::value_ptr(colours.front()));
    if (flash >= 0) glUniform4fv(flash, 1, glm::value_ptr(f.flash));
    if (textured) glBindTexture(GL_TEXTURE_2D, gpu.skinnedTexture() != 0 ? gpu.skinnedTexture() : white_->id);
    gpu.skinned().Draw();
  }
}

void WorldRenderer::DrawModels(bool textured) {
  for (std::size_t i = 0; i < modelMeshTextures_.size(); ++i) {
    if (textured) glBindTexture(GL_TEXTURE_2D, modelMeshTextures_[i]);
    modelMeshes_[i].Draw();
  }
}

LevelHandle WorldRenderer::Prepare(const LevelMesh& mesh) {
  // Assigning a fresh level drops the old one's batches before the new ones are uploaded, so the
  // two do not sit in memory together. The handle is raised before use, which makes the first one
  // 1 and keeps 0 free for "none".
  level_ = HeldLevel{};
  level_.handle = ++lastHandle_;
  const auto add = [this](const LevelMesh::Batch& b) {
    if (b.mesh.indices.empty()) return;
    StaticBatch s;
    // Two looks are kept for each surface, because the quality can change while the level stays.
    // LitPass takes texture and specular when its program reads material maps, and picture and
    // pictureSpecular when it does not.
    s.texture = b.texture;
    s.specular = SpecularOf(b.material);
    s.picture = b.texture;
    s.pictureSpecular = s.specular;
    const WorldMaterial worn = WorldMaterialOf(b.texture, b.material);
    // A wall with the picture "textures/wall_brick" gets material 1, "materials/brick_color",
    // "materials/brick_normal" and a specular of 0.04. Its own picture and the specular from
    // SpecularOf stay beside them for the low setting.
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
  // The floor must be added first: ShadowPass starts from batch 1, and LitPass draws batch 0 after
  // the others.
  add(mesh.floor);
  for (const LevelMesh::Batch& b : mesh.walls) add(b);
  for (const LevelMesh::Batch& b : mesh.scenery) add(b);
  add(mesh.ceiling);
  level_.boundsMin = mesh.boundsMin;
  level_.boundsMax = mesh.boundsMax;
  const LevelMesh::Occlusion& o = mesh.occlusion;
  // The count must match the dimensions exactly, since the upload reads width times height pixels.
  // When the test fails, the level has no occlusion picture and SetLighting uses white at strength
  // 0.
  if (o.width > 0 && o.height > 0 && o.texelsPerUnit > 0.0f &&
      o.values.size() == static_cast<std::size_t>(o.width) * static_cast<std::size_t>(o.height)) {
    std::vector<unsigned char> rgba(o.values.size() * 4);
    for (std::size_t i = 0; i < o.values.size(); ++i) {
      rgba[i * 4] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = o.values[i];
      rgba[i * 4 + 3] = 255;
    }
    level_.occlusion = GlTexture::FromRgba(rgba.data(), o.width, o.height, false, false);
    // The size in world units, stored inverted so that (position - origin) times it runs from 0 to
    // 1 across the picture. A picture 64 texels wide at 4 per unit covers 16 units, giving 0.0625.
    const glm::vec2 size = glm::vec2(static_cast<float>(o.width), static_cast<float>(o.height)) / o.texelsPerUnit;
    level_.occlusionRect = glm::vec4(o.origin, 1.0f / size.x, 1.0f / size.y);
  }
  return level_.handle;
}

// Does nothing while the size stays the same, so it can be called each frame. The old map is
// released before shadowSize_ changes, because ReleaseShadowMap takes its bytes off the counter by
// the old size.
void WorldRenderer::EnsureShadowMap(int size) {
  if (shadowMap_ != 0 && shadowSize_ == size) return;
  ReleaseShadowMap();
  shadowSize_ = size;
  glGenTextures(1, &shadowMap_);
  glBindTexture(GL_TEXTURE_2D, shadowMap_);
  // 16 bits are plenty for one level seen from the sun, at half the memory.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, shadowSize_, shadowSize_, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_SHORT, nullptr);
  // The default minifying filter expects mipmaps, and with this single level the texture would
  // count as incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Sampling gives the result of a depth comparison instead of the depth itself, so the linear
  // filter softens the shadow's edge rather than blending depths.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadowFramebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
  // There is no colour attachment, so drawing and reading colour are both turned off; otherwise
  // some drivers report the framebuffer as incomplete.
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  FramebufferComplete("sun's shadow map");
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  GpuCounters::Get().textureBytes += static_cast<std::int64_t>(shadowSize_) * shadowSize_ * 2;
}

// Draws the frame into `area` of an output of the given size. Members the passes read are set
// first, then the shadow map is drawn, then the target, then the screen. The frame's forward must
// not point straight up or down, because the view is built against a fixed up of +y.
void WorldRenderer::Draw(const WorldFrame& frame, const Rect& area, int outputWidth, int outputHeight) {
  QuadBatch& batch = batch_;
  if (!ok() || area.w < 1.0f || area.h < 1.0f) return;
  const RenderQuality quality = frame.quality;
  // The dynamic scale only ever lowers the high setting; the low one has its own, and
  // going back to high starts from the full picture.
  const bool dynamic = quality.high && !frame.studio;
  if (!quality.high) dynamic_.Reset();
  const float scale = quality.RenderScale() * (dynamic ? dynamic_.scale() : 1.0f);
  // Rounded, and at least 1, so that a small scale cannot ask for an empty target. An area of 1920
  // by 1080 at a combined scale of 0.75 gives 1440 by 810.
  const int w = std::max(1, static_cast<int>(std::lround(area.w * scale)));
  const int h = std::max(1, static_cast<int>(std::lround(area.h * scale)));
  const int samples = dynamic && !dynamic_.multisample() ? 0 : quality.Samples(w, h);
  const Environment& env = frame.environment;
  const float yaw = env.sunYawDegrees * kDegToRad;
  const float elevation = env.sunElevationDegrees * kDegToRad;
  // Points from the world toward the sun. The default yaw and elevation, 0.6 and 0.9 radians, give
  // about (0.35, 0.78, 0.51). The studio's direction is fixed, so its pictures do not depend on
  // the environment's sun.
  sunDirection_ = frame.studio ? glm::normalize(glm::vec3(-0.35f, 0.75f, -0.55f))
                               : glm::normalize(glm::vec3(std::sin(yaw) * std::cos(elevation), std::sin(elevation),
                                                          std::cos(yaw) * std::cos(elevation)));
  // The world is left-handed: looking along +z, +x is to the right.
  view_ = glm::lookAtLH(frame.eye, frame.eye + frame.forward, glm::vec3(0.0f, 1.0f, 0.0f));
  const float aspect = static_cast<float>(w) / static_cast<float>(h);
  viewProj_ = glm::perspectiveLH_NO(glm::radians(frame.fovYDegrees), aspect, kNear, kFar) * view_;
  // Uploaded before any pass, because the shadow and lit passes draw these same buffers.
  actors_.Upload(frame.actors, true);
  UploadModels(frame);

  shadowsThisFrame_ = quality.Shadows() && drawsLevel(frame) && !frame.studio;
  // Binds its own framebuffer and viewport, so it has to finish before the target is bound.
  if (shadowsThisFrame_) ShadowPass(frame, dynamic ? dynamic_.shadowSize(kShadowSize) : kShadowSize);
  target_.Ensure(w, h, samples);
  target_.Bind();
  const glm::vec3 clear = frame.studio ? frame.backdrop : env.fog;
  glClearColor(clear.r, clear.g, clear.b, 1.0f);
  // Clearing obeys the depth mask, so a state with depth writes on is applied first. After a pass
  // that leaves them off, the old depth would otherwise remain.
  GlState::Apply(kLitPass);
  GlState::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!frame.studio) {
    LitPass(frame);
    DecalPass(frame);
    SkyPass(frame);
    ParticlePass(frame);
  }
  WeaponPass(frame);
  // Taken after the last draw into the target and before the screen is bound, since it yields the
  // finished picture the quad below samples.
  const GLuint picture = target_.Resolve();

  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  batch.Begin(outputWidth, outputHeight);
  const Vec2 corners[4] = {
      {area.x, area.y}, {area.x + area.w, area.y}, {area.x + area.w, area.y + area.h}, {area.x, area.y + area.h}};
  // GL pictures run bottom-up. The picture is opaque and covers its area.
  batch.SetBlend(false);
  // The picture rectangle starts at v = 1 with a height of -1, so the top corners read v = 1 and
  // the bottom ones v = 0, which turns the picture upright.
  batch.Quad(picture, corners, {0.0f, 1.0f, 1.0f, -1.0f}, Color::White());
  batch.SetBlend(true);
  Overlays(frame, area, batch);
  batch.End();
}

// Fits a parallel light round the whole level and draws its depth. It leaves lightViewProj_,
// shadowTexel_ and shadowDepth_ for SetLighting, so it must run before the lit pass of the same
// frame.
void WorldRenderer::ShadowPass(const WorldFrame& frame, int size) {
  EnsureShadowMap(size);
  const glm::vec3 centre = (level_.boundsMin + level_.boundsMax) * 0.5f;
  // Half the level's diagonal plus a margin. Bounds of 12 by 4 by 6 have a diagonal of 14, giving
  // a radius of 8: the light stands 16 away, the level lies between 8 and 24 from it, and the
  // planes at 4 and 28 leave room on both sides. One texel of a 2048 map is then 16 / 2048, about
  // 0.0078 units.
  const float radius = std::max(2.0f, glm::length(level_.boundsMax - level_.boundsMin) * 0.5f + 1.0f);
  // With the sun almost overhead, +y would be nearly parallel to the view direction and the
  // light's matrix would break down, so +z takes its place.
  const glm::vec3 up = std::fabs(sunDirection_.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  const glm::mat4 lightView = glm::lookAt(centre + sunDirection_ * radius * 2.0f, centre, up);
  lightViewProj_ = glm::ortho(-radius, radius, -radius, radius, radius * 0.5f, radius * 3.5f) * lightView;
  shadowTexel_ = 2.0f * radius / static_cast<float>(std::max(1, size));
  shadowDepth_ = 1.0f / (radius * 3.0f);  // the ortho's near and far planes are 3 radii apart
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
  // Figures are bent by their joints in the vertex shader, so they need the skinned depth program.
  // Without it they cast no shadow, but the pass still holds for everything else.
  if (!frame.figures.empty() && depthSkinned_.ok()) {
    glUseProgram(depthSkinned_.id());
    glUniformMatrix4fv(depthSkinnedU_.lightViewProj, 1, GL_FALSE, glm::value_ptr(lightViewProj_));
    DrawFigures(frame, depthSkinnedU_.model, depthSkinnedU_.joints, depthSkinnedU_.partColors, -1, false);
  }
}

void WorldRenderer::SkyPass(const WorldFrame& frame) {
  const Environment& env = frame.environment;
  GlState::Apply(kSkyPass);
  // The graded sky belongs to the high setting; the plain one has no cloud or grade uniforms,
  // which the tests below notice by their negative locations.
  const Sky& sky = frame.quality.high && skyGraded_.program.ok() ? skyGraded_ : sky_;
  const SkyUniforms& u = sky.u;
  glUseProgram(sky.program.id());
  // Inverting the very matrix the world was drawn with keeps the sky in line with the geometry as
  // the camera turns.
  const glm::mat4 inverse = glm::inverse(viewProj_);
  glUniformMatrix4fv(u.inverseViewProj, 1, GL_FALSE, glm::value_ptr(inverse));
  glUniform3fv(u.top, 1, glm::value_ptr(env.skyTop));
  glUniform3fv(u.horizon, 1, glm::value_ptr(env.skyHorizon));
  glUniform3fv(u.sunDirection, 1, glm::value_ptr(sunDirection_));
  glUniform3fv(u.sunColor, 1, glm::value_ptr(env.sun));
  glUniform3fv(u.fogColor, 1, glm::value_ptr(env.fog));
  if (u.clouds >= 0) {
    // Made at the first graded sky (the warm-up's, after the first picture): its mipmaps would
    // otherwise have the driver build its mipmap code before the splash shows.
    if (clouds_.id == 0) MakeCloudTexture();
    glUniform1i(u.clouds, 0);
    glBindTexture(GL_TEXTURE_2D, clouds_.id != 0 ? clouds_.id : white_->id);
    glUniform1f(u.cloudCover, std::clamp(env.cloudCover, 0.0f, 1.0f));
    // Wrapped every hour, because a float loses fine steps as it grows and the movement would turn
    // jerky. A clock of 3725 is sent as 125.
    glUniform1f(u.clock, std::fmod(frame.clock, 3600.0f));
  }
  SetGrade(u.grade, env);
  glBindVertexArray(emptyVao_);
  // Three vertices with no buffer behind them: one triangle for the whole screen. Afterwards white
  // is bound again, so the clouds do not stay on unit 0.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  GpuCounters::Get().CountDraw(1);
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, white_->id);
}

// Sends the exposure and the colour matrix to the bound program. A program built without GRADE has
// a negative location and is left alone, so callers need not know which build they hold.
void WorldRenderer::SetGrade(const GradeUniforms& g, const Environment& env) {
  if (g.exposure < 0) return;
  // Tinted, then saturated about its grey, then contrast about the scenes' middle grey: all
  // linear, so one matrix and offset for the shaders.
  const glm::vec3 tint = glm::clamp(env.tint, glm::vec3(0.0f), glm::vec3(2.0f));
  const float saturation = std::clamp(env.saturation, 0.0f, 2.0f);
  const float contrast = std::clamp(env.contrast, 0.5f, 2.0f);
  constexpr float kPivot = 0.3f;
  const glm::vec3 luma(0.3f, 0.59f, 0.11f);
  glm::mat3 grey(0.0f);  // each output channel = luma of the input
  // glm matrices are stored by column, so filling column 0 with 0.3 makes each output row take 0.3
  // of the red. The three weights add up to 1, so a grey keeps its brightness.
  for (int column = 0; column < 3; ++column) grey[column] = glm::vec3(luma[column]);
  // A saturation of 1 leaves the identity, 0 leaves pure grey, and 2 doubles each channel's
  // distance from the grey. In the product below, the rightmost factor acts first: tint, then
  // saturation, then contrast.
  const glm::mat3 saturate = glm::mat3(saturation) + grey * (1.0f - saturation);
  const glm::mat3 matrix = glm::mat3(contrast) * saturate *
                           glm::mat3(glm::vec3(tint.x, 0, 0), glm::vec3(0, tint.y, 0), glm::vec3(0, 0, tint.z));
  // Keeps the pivot where it is. With a contrast of 1.5 the offset is -0.15, so 0.3 becomes 0.45 -
  // 0.15 = 0.3, while 0.5 moves up to 0.6.
  const glm::vec3 offset(kPivot * (1.0f - contrast));
  glUniform1f(g.exposure, std::clamp(env.exposure, 0.1f, 4.0f));
  glUniformMatrix3fv(g.matrix, 1, GL_FALSE, glm::value_ptr(matrix));
  glUniform3fv(g.offset, 1, glm::value_ptr(offset));
}

// Gathers all marks into one mesh and draws them at once. It needs the lit pass's depth, since the
// marks are tested against the surfaces they lie on.
void WorldRenderer::DecalPass(const WorldFrame& frame) {
  if (frame.decals.empty()) return;
  MeshData mesh;
  mesh.vertices.reserve(frame.decals.size() * 4);
  mesh.indices.reserve(frame.decals.size() * 6);
  for (const Decal& d : frame.decals) {
    // Normalizing a zero vector gives NaN, which would spoil the mark's corners, so a missing
    // normal becomes straight up.
    const glm::vec3 n = glm::length(d.normal) > 1e-4f ? glm::normalize(d.normal) : glm::vec3(0, 1, 0);
    // The part of `along` that lies in the surface. If nothing is left, because `along` is zero or
    // parallel to the normal, an axis well away from the normal is taken and flattened in the same
    // way.
    glm::vec3 up = d.along - n * glm::dot(d.along, n);
    if (glm::length(up) < 1e-4f) up = std::fabs(n.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
    up = glm::normalize(up - n * glm::dot(up, n)) * (d.size * 0.5f);
    // The normal has length 1 and stands square to `up`, so the side comes out as long as `up`.
    // For a floor mark of size 0.3 along +z, up is (0, 0, 0.15) and side is (0.15, 0, 0).
    const glm::vec3 side = glm::cross(n, up);
    // Lifted off the surface by a hair, so it wins the depth test without a bias of its own.
    const glm::vec3 at = d.position + n * 0.006f;
    const glm::vec3 corners[4] = {at - side + up, at + side + up, at + side - up, at - side - up};
    // Each mark its own ragged edge, from where it lies.
    const float seed = glm::fract(glm::dot(d.position, glm::vec3(12.9898f, 78.233f, 37.719f)) * 0.1591549f);
    // The vertex fields are borrowed for other data: the normal's x carries the kind, and the
    // colour's red carries the seed. The seed depends on the position alone, so a mark that stays
    // put keeps its edge from frame to frame.
    mesh.AddQuad(corners, glm::vec3(static_cast<float>(d.kind), 0.0f, 0.0f), {1.0f, 1.0f},
                 glm::vec4(seed, 1.0f, 1.0f, std::clamp(d.alpha, 0.0f, 1.0f)));
  }
  const Environment& env = frame.environment;
  GlState::Apply(kDecalPass);
  glUseProgram(decals_.id());
  glUniformMatrix4fv(decalU_.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj_));
  glUniform3fv(decalU_.eye, 1, glm::value_ptr(frame.eye));
  // The haze is whole a quarter beyond fogDistance, so the default 16 gives 20. SetLighting uses
  // the same figure, and the two must agree or marks would fade differently from their walls.
  glUniform1f(decalU_.fogDistance, std::max(1.0f, env.fogDistance * 1.25f));
  // A single brightness for all marks, without regard to the way they face. The default
  // environment gives about (0.81, 0.87, 0.95).
  const glm::vec3 shade =
      glm::min(glm::vec3(1.0f), glm::mix(env.skyHorizon, env.skyTop, 0.5f) * 0.62f + env.sun * 0.5f);
  glUniform3fv(decalU_.shade, 1, glm::value_ptr(shade));
  decalMesh_.Upload(mesh, true);
  decalMesh_.Draw();
}

// Chooses a lit program, binds it and sets the uniforms shared by its draws. The caller still has
// to set the view matrix, the model matrix and the specular on the returned program. Uniforms
// belong to a program, so each switch to another one needs its own call.
const WorldRenderer::Lit& WorldRenderer::SetLighting(const WorldFrame& frame, bool shadows, bool occluded,
                                                     bool skinned) {
  const Environment& env = frame.environment;
  const glm::vec3 sun = env.sun * 0.75f;
  const float fogDistance = frame.studio ? 1.0e6f : std::max(1.0f, env.fogDistance * 1.25f);
  // The studio's light is brighter all round: the dark gun parts must read on the shop's dark rows.
  const glm::vec3 skyAmbient = frame.studio ? glm::vec3(0.85f) : glm::mix(env.skyHorizon, env.skyTop, 0.5f) * 0.62f;
  const glm::vec3 groundAmbient = frame.studio ? glm::vec3(0.55f) : env.ground * 0.45f + glm::vec3(0.05f);
  const bool graded = frame.quality.high && !frame.studio;
  // High with shadows takes litShadowed_, high without them takes litGraded_, as the weapon does,
  // and low or the studio takes lit_. Figures have two builds only, so without shadows they use
  // litSkinned_ at either setting.
  const Lit& plain = shadows && litShadowed_.program.ok() ? litShadowed_ : graded ? litGraded_ : lit_;
  const Lit& posed = shadows && litShadowedSkinned_.program.ok() ? litShadowedSkinned_ : litSkinned_;
  const Lit& lit = skinned ? posed : plain;
  const LitUniforms& u = lit.u;
  glUseProgram(lit.program.id());
  if (u.tint >= 0) glUniform4f(u.tint, 1.0f, 1.0f, 1.0f, 1.0f);
  SetGrade(lit.grade, env);
  const bool darkened = occluded && drawsLevel(frame) && level_.occlusion.id != 0;
  // The picture goes on unit 3, and unit 0 is made active again at once, because the drawing code
  // binds surface pictures to whichever unit is active.
  glUniform1i(u.occlusion, 3);
  glActiveTexture(GL_TEXTURE3);
  glBindTexture(GL_TEXTURE_2D, darkened ? level_.occlusion.id : white_->id);
  glActiveTexture(GL_TEXTURE0);
  glUniform4fv(u.occlusionRect, 1, glm::value_ptr(level_.occlusionRect));
  glUniform1f(u.occlusionStrength, darkened ? 1.0f : 0.0f);
  glUniform1f(u.floorY, level_.boundsMin.y);
  if (u.shadowTexel >= 0) glUniform1f(u.shadowTexel, shadowTexel_);
  if (u.shadowDepth >= 0) glUniform1f(u.shadowDepth, shadowDepth_);
  if (u.lightViewProj >= 0) glUniformMatrix4fv(u.lightViewProj, 1, GL_FALSE, glm::value_ptr(lightViewProj_));
  glUniform3fv(u.sunDirection, 1, glm::value_ptr(sunDirection_));
  glUniform3fv(u.sunColor, 1, glm::value_ptr(sun));
  glUniform3fv(u.skyAmbient, 1, glm::value_ptr(skyAmbient));
  glUniform3fv(u.groundAmbient, 1, glm::value_ptr(groundAmbient));
  glUniform3fv(u.eye, 1, glm::value_ptr(frame.eye));
  glUniform3fv(u.fogColor, 1, glm::value_ptr(env.fog));
  glUniform1f(u.fogDistance, fogDistance);
  glUniform1i(u.texture, 0);
  // These two have no test because OpenGL ignores a location of -1, which is what a build without
  // material maps has. Material 0 is the starting value; LitPass changes it for each level batch.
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
  // Lights past the first eight are dropped in list order, whatever their distance. The radius
  // travels as the fourth component of the position, and only the filled entries of the arrays are
  // sent.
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
  // The figures first, the nearest things as a rule.
  if (!frame.figures.empty()) {
    const Lit& posed = SetLighting(frame, shadowsThisFrame_, true, true);
    if (posed.program.ok()) {
      glUniformMatrix4fv(posed.u.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj_));
      glUniform1f(posed.u.specular, 0.2f);
      DrawFigures(frame, posed.u.model, posed.u.joints, posed.u.partColors, posed.u.flash, true);
    }
  }
  // Called again after the figures because this is a different program with uniforms of its own,
  // and it has to be the bound one for the draws that follow.
  const Lit& lit = SetLighting(frame, shadowsThisFrame_, true);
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
    // Starts at 1 and wraps, so four batches are drawn as 1, 2, 3, 0, and a single batch as 0.
    for (std::size_t i = 1; i <= batches.size(); ++i) {
      const StaticBatch& b = batches[i % batches.size()];
      // Low's program has no maps: its surfaces keep their own small pictures and plain colours, which
      // a CPU rasterizer samples for less than a material's.
      const bool mapped = lit.u.normalMap >= 0;
      glBindTexture(GL_TEXTURE_2D, TextureOf(mapped ? b.texture : b.picture));
      glUniform1f(lit.u.specular, mapped ? b.specular : b.pictureSpecular);
      glUniform1i(lit.u.material, mapped ? b.material : 0);
      // The normal map has its own unit, 2. With material 0 the unit keeps whatever was bound
      // before, as such a batch has no map to bind.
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
  // The first two columns of the inverted view are the camera's right and up in world space, which
  // turn each square to face the viewer.
  const glm::mat4 inverseView = glm::inverse(view_);
  DrawSprites(frame.particles, viewProj_, frame.eye, frame.forward, glm::vec3(inverseView[0]),
              glm::vec3(inverseView[1]));
}

// Draws the sprites in whatever space `viewProj` starts from; the eye and the three axes must be
// given in that same space. ParticlePass uses world space and WeaponPass eye space.
void WorldRenderer::DrawSprites(const std::vector<SpriteParticle>& sprites, const glm::mat4& viewProj, glm::vec3 eye,
                                glm::vec3 forward, glm::vec3 right, glm::vec3 up) {
  if (sprites.empty()) return;
  // Back to front, so the nearer puffs cover the farther ones.
  std::vector<const SpriteParticle*> order;
  order.reserve(sprites.size());
  for (const SpriteParticle& p : sprites) order.push_back(&p);
  // Sorted by depth along the view, not by straight distance, and through pointers, so the frame's
  // own list keeps its order.
  std::sort(order.begin(), order.end(), [&](const SpriteParticle* a, const SpriteParticle* b) {
    return glm::dot(a->position - eye, forward) > glm::dot(b->position - eye, forward);
  });
  glUseProgram(particles_.id());
  glUniformMatrix4fv(particleU_.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
  // The covering sprites go first and the glowing ones on top, or smoke would dim a flash. Both
  // use the same mesh object, so each group is drawn before the next upload replaces it.
  for (const bool additive : {false, true}) {
    MeshData mesh;
    for (const SpriteParticle* p : order) {
      if (p->additive != additive) continue;
      const glm::vec3 r = right * (p->size * 0.5f);
      const glm::vec3 u = up * (p->size * 0.5f);
      const glm::vec3 corners[4] = {p->position - r + u, p->position + r + u, p->position + r - u, p->position - r - u};
      // The shape rides in the normal, which a sprite has no use for.
      mesh.AddQuad(corners, glm::vec3(static_cast<float>(p->shape), 0.0f, 0.0f), {1.0f, 1.0f}, p->color);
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
  // This throws away the world's depth, so no pass that tests against the world can follow.
  GlState::Clear(GL_DEPTH_BUFFER_BIT);  // in front of everything, whatever wall is near
  const Lit& lit = SetLighting(frame, false, false);
  const float aspect = static_cast<float>(target_.width()) / static_cast<float>(target_.height());
  const glm::mat4 projection = glm::perspectiveLH_NO(glm::radians(frame.weaponFovYDegrees), aspect, 0.01f, 10.0f);
  // Lit in the world (the sun, the flashes, the fog's distance), drawn with its own lens.
  const glm::mat4 eyeToWorld = glm::inverse(view_);
  // The model matrix below carries the weapon from eye space into the world, and view_ takes it
  // back, so on screen it stays fixed to the eye. The shader meanwhile gets world positions, which
  // the lights and the sun need.
  glUniformMatrix4fv(lit.u.viewProj, 1, GL_FALSE, glm::value_ptr(projection * view_));
  glUniform1f(lit.u.specular, 0.35f);
  const GpuModel& gpu = models_.Get(frame.weapon);
  gpu.Draw(
      frame.weaponPose, eyeToWorld * frame.weaponPlacement, white_->id,
      [&](const glm::mat4& m) { glUniformMatrix4fv(lit.u.model, 1, GL_FALSE, glm::value_ptr(m)); }, frame.weaponParts,
      [&](const glm::vec4& tint) { glUniform4fv(lit.u.tint, 1, glm::value_ptr(tint)); });
  glUniform4f(lit.u.tint, 1.0f, 1.0f, 1.0f, 1.0f);
  // These sprites are already in eye space, so the projection is used without the view, with the
  // eye at the origin and plain axes.
  DrawSprites(frame.weaponParticles, projection, glm::vec3(0.0f), glm::vec3(0, 0, 1), glm::vec3(1, 0, 0),
              glm::vec3(0, 1, 0));
}

void WorldRenderer::Overlays(const WorldFrame& frame, const Rect& area, QuadBatch& batch) {
  if (frame.scope) {
    // The tube: dark everywhere outside a round lens as tall as the 16:9 middle of the view (the HUD's
    // safe area, where the HUD draws its own scope picture), whatever the screen's shape.
    const Vec2 c = area.Center();
    // An area of 1920 by 1200 gives 1080 and a lens radius of 540, while 2560 by 1080 is limited
    // by its height and gives 1080 as well.
    const float safeHeight = std::min(area.h, area.w * 9.0f / 16.0f);
    const float r = safeHeight * 0.5f;
    // The whole diagonal, twice the distance from the centre to a corner, so the flat outer sides
    // of the 96 segments still lie beyond the corners.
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
    // The ring reaches far outside the area, so it is clipped to keep it off the rest of the
    // screen.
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
    // Without this picture the scope still works, with the dark ring and the hairs already drawn.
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
  // Drawn after the scope, so the tint colours the tube as well. An alpha of 0 skips the quad.
  if (frame.screenTint.a > 0.0f) {
    const Vec2 all[4] = {
        {area.x, area.y}, {area.x + area.w, area.y}, {area.x + area.w, area.y + area.h}, {area.x, area.y + area.h}};
    batch.Quad(0, all, {0, 0, 1, 1}, {frame.screenTint.r, frame.screenTint.g, frame.screenTint.b, frame.screenTint.a});
  }
  // Lifts the clip set for the scope, so that it does not cut whatever the batch draws next.
  batch.SetClip(nullptr);
}

}  // namespace rl::gfx
