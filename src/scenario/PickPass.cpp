/*
 * Finds which enemy, and which of its body parts, shows at the exact centre of the view, by
 * drawing ids instead of casting a ray. PickCentre numbers the nodes of each enabled model and
 * gathers id-tagged triangles; IdAtCentre draws the level and then those triangles into a small
 * off-screen target and reads the middle pixel. The id that comes back is looked up in the table
 * built for the same call, so ids mean nothing from one pick to the next. The shader program and
 * the level mesh are kept between picks.
 */
#include "scenario/PickPass.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/GameObject.h"
#include "kits/fps/Billboard.h"
#include "kits/fps/Damage.h"
#include "kits/fps/GridMap.h"
#include "model/ModelRenderer.h"
#include "render/GlState.h"
#include "view/LevelMeshBuilder.h"
#include "view/LevelView.h"
#include "view/ModelFigures.h"
#include "view/SoldierDress.h"

namespace rl::gfx {
extern const ShaderTable kScenarioShadersTable;
}

namespace rl::view {
namespace {

// Odd, so the middle pixel's centre is the view's centre exactly.
constexpr int kWidth = 33;
constexpr int kHeight = 19;
constexpr gfx::PassState kPickPass{.depthTest = true, .depthWrite = true};

const model::ModelRenderer* ModelOf(const fps::Billboard& b) {
  const auto* r = b.gameObject()->GetComponent<model::ModelRenderer>();
  return r != nullptr && r->enabled() ? r : nullptr;
}

// The body part whose bones list names `node`; null when none does.
GameObject* PartOfNode(const GameObject& enemy, const std::string& node) {
  // Searches direct children only; if two parts list the same bone, the earlier child wins.
  for (const auto& child : enemy.children()) {
    const auto* part = child->GetComponent<fps::BodyPart>();
    if (part == nullptr) continue;
    for (const fps::BoneCapsule& c : part->bones) {
      if (c.bone == node) return child.get();
    }
  }
  return nullptr;
}

}  // namespace

bool PickPass::Ready() {
  if (program_.ok()) return true;
  // A failed build is remembered, so later picks give up here instead of compiling again each
  // time.
  if (failed_) return false;
  program_ = gfx::GlProgram::Build(gfx::kScenarioShadersTable, "pick.vert", "pick.frag");
  failed_ = !program_.ok();
  if (failed_) return false;
  program_.Find({{"uViewProj", &viewProj_}, {"uWalls", &walls_}});
  return true;
}

void PickPass::EnsureLevel(const fps::GridMap& map) {
  // Comparing the rows as well as the address catches a map edited in place, or a different one at
  // the same address.
  if (levelMap_ == &map && levelRows_ == map.rows) return;
  levelMap_ = &map;
  levelRows_ = map.rows;
  const gfx::LevelMesh mesh = BuildLevelMesh(map);
  gfx::MeshData all;
  const auto add = [&all](const gfx::MeshData& part) {
    // Taken before the insert: a part's indices count from its own first vertex, so after a floor
    // of 4 vertices a wall's index 0 must become 4.
    const auto first = static_cast<std::uint32_t>(all.vertices.size());
    all.vertices.insert(all.vertices.end(), part.vertices.begin(), part.vertices.end());
    for (const std::uint32_t i : part.indices) all.indices.push_back(first + i);
  };
  add(mesh.floor.mesh);
  for (const gfx::LevelMesh::Batch& b : mesh.walls) add(b.mesh);
  add(mesh.ceiling.mesh);
  level_.Upload(all);
}

std::uint32_t PickPass::IdAtCentre(const gfx::WorldFrame& frame, const fps::GridMap* map, const gfx::MeshData& ids) {
  if (!Ready()) return 0;
  GLint previousFramebuffer = 0;
  GLint previousViewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer);
  glGetIntegerv(GL_VIEWPORT, previousViewport);

  // The world pass's camera: left-handed, +x to the right when looking along +z.
  const glm::mat4 view = glm::lookAtLH(frame.eye, frame.eye + frame.forward, glm::vec3(0.0f, 1.0f, 0.0f));
  // This is 33/19, not the window's shape, which is harmless because the centre ray is the same at
  // any aspect.
  const float aspect = static_cast<float>(kWidth) / static_cast<float>(kHeight);
  const glm::mat4 viewProj = glm::perspectiveLH_NO(glm::radians(frame.fovYDegrees), aspect, 0.03f, 160.0f) * view;
  target_.Ensure(kWidth, kHeight, 0);
  target_.Bind();
  gfx::GlState::Apply(kPickPass);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  gfx::GlState::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glUseProgram(program_.id());
  glUniformMatrix4fv(viewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
  // The level shares the depth buffer with the figures, so a nearer wall hides an enemy behind it;
  // with no map nothing does.
  if (map != nullptr) {
    EnsureLevel(*map);
    glUniform1f(walls_, 1.0f);
    level_.Draw();
  }
  ids_.Upload(ids, true);
  glUniform1f(walls_, 0.0f);
  ids_.Draw();
  unsigned char pixel[4] = {0, 0, 0, 0};
  // Integer division picks pixel (16, 9), and the read must come before the previous framebuffer
  // is bound again.
  glReadPixels(kWidth / 2, kHeight / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);

  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer));
  glViewport(previousViewport[0], previousViewport[1], previousViewport[2], previousViewport[3]);
  return IdOfPixel(pixel);
}

Picked PickCentre(const LevelView& view) {
  gfx::WorldRenderer* renderer = gfx::WorldRenderer::Active();
  if (renderer == nullptr) return {};
  gfx::WorldFrame frame;
  view.BuildFrame(frame);
  std::vector<Picked> byId(1);  // id 0: nothing
  gfx::MeshData ids;
  for (const fps::Billboard* bb : fps::Billboard::All()) {
    const model::ModelRenderer* r = ModelOf(*bb);
    if (r == nullptr) continue;
    GameObject* enemy = bb->gameObject();
    const model::Model& m = r->data();
    // One id per node, so each triangle tells its part.
    const auto first = static_cast<std::uint32_t>(byId.size());
    // Pushed in node order, so id = first + node index: a first model with 20 nodes takes ids 1 to
    // 20, its spare entry 21, and the next model starts at 22. A node no part claims still names
    // the enemy, with a null part.
    for (const model::Node& node : m.nodes) byId.push_back({enemy, PartOfNode(*enemy, node.name)});
    byId.push_back({enemy, nullptr});  // a vertex that follows no known node
    AddModelIds(
        *r,
        [&](int node) {
          const bool known = node >= 0 && static_cast<std::size_t>(node) < m.nodes.size();
          return first + static_cast<std::uint32_t>(known ? node : static_cast<int>(m.nodes.size()));
        },
        ids, DressLooks(enemy->GetComponent<SoldierDress>()));
  }
  const std::uint32_t id = renderer->Attached<PickPass>().IdAtCentre(frame, fps::GridMap::Active(), ids);
  return id < byId.size() ? byId[id] : Picked{};
}

}  // namespace rl::view
