/*
 * Finds the pickable thing under the view's centre by drawing it instead of casting a ray.
 * IdAtCentre draws the level in black, then the pickable triangles in their id colours, into a
 * small depth-tested target and reads one pixel back. The program is built on first use and the
 * level's mesh is kept between calls, while the id mesh is uploaded each time.
 */
#include "render/PickPass.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "kits/fps/GridMap.h"
#include "render/GlProgram.h"
#include "render/LevelMesh.h"

namespace rl::gfx {
namespace {

// Odd, so the middle pixel's centre is the view's centre exactly.
constexpr int kWidth = 33;
constexpr int kHeight = 19;

constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
flat out vec4 vId;
void main() {
  vId = aColor;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

constexpr const char* kFragment = R"(#version 300 es
precision highp float;
flat in vec4 vId;
uniform float uWalls;
out vec4 outColor;
void main() {
  outColor = uWalls > 0.5 ? vec4(0.0, 0.0, 0.0, 1.0) : vId;
}
)";

}  // namespace

PickPass::~PickPass() {
  if (program_ != 0) glDeleteProgram(program_);
}

// A failed build is remembered, so it is tried once and later picks return 0 at once.
bool PickPass::Ready() {
  if (program_ != 0) return true;
  if (failed_) return false;
  program_ = BuildProgram("pick", kVertex, kFragment);
  failed_ = program_ == 0;
  if (failed_) return false;
  viewProj_ = glGetUniformLocation(program_, "uViewProj");
  walls_ = glGetUniformLocation(program_, "uWalls");
  return true;
}

void PickPass::EnsureLevel(const fps::GridMap& map) {
  // The rows are compared as well as the address, so a map edited in place still gets a new mesh.
  if (levelMap_ == &map && levelRows_ == map.rows) return;
  levelMap_ = &map;
  levelRows_ = map.rows;
  const LevelMesh mesh = LevelMesh::Build(map);
  MeshData all;
  const auto add = [&all](const MeshData& part) {
    const auto first = static_cast<std::uint32_t>(all.vertices.size());
    all.vertices.insert(all.vertices.end(), part.vertices.begin(), part.vertices.end());
    // A part's indices count from its own first vertex, so they shift by those already gathered:
    // after a 4-vertex floor, a wall's index 2 becomes 6.
    for (const std::uint32_t i : part.indices) all.indices.push_back(first + i);
  };
  add(mesh.floor.mesh);
  for (const LevelMesh::Batch& b : mesh.walls) add(b.mesh);
  add(mesh.ceiling.mesh);
  level_.Upload(all);
}

std::uint32_t PickPass::IdAtCentre(const WorldFrame& frame, const MeshData& ids) {
  if (!Ready()) return 0;
  GLint previousFramebuffer = 0;
  GLint previousViewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer);
  glGetIntegerv(GL_VIEWPORT, previousViewport);

  // The world pass's camera: left-handed, +x to the right when looking along +z.
  const glm::mat4 view = glm::lookAtLH(frame.eye, frame.eye + frame.forward, glm::vec3(0.0f, 1.0f, 0.0f));
  const float aspect = static_cast<float>(kWidth) / static_cast<float>(kHeight);
  const glm::mat4 viewProj = glm::perspectiveLH_NO(glm::radians(frame.fovYDegrees), aspect, 0.03f, 160.0f) * view;
  // No multisampling: glReadPixels cannot read a multisampled framebuffer, and averaged edge
  // colours would give wrong ids.
  target_.Ensure(kWidth, kHeight, 0);
  target_.Bind();
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
  // With GL_LESS the level, drawn first, keeps the pixel when an id triangle lies at the same
  // depth.
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glUseProgram(program_);
  glUniformMatrix4fv(viewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
  if (frame.map != nullptr) {
    EnsureLevel(*frame.map);
    glUniform1f(walls_, 1.0f);
    level_.Draw();
  }
  ids_.Upload(ids, true);
  glUniform1f(walls_, 0.0f);
  ids_.Draw();
  unsigned char pixel[4] = {0, 0, 0, 0};
  // Pixel (16, 9), whose centre at 16.5 of 33 and 9.5 of 19 is the exact middle.
  glReadPixels(kWidth / 2, kHeight / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);

  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer));
  glViewport(previousViewport[0], previousViewport[1], previousViewport[2], previousViewport[3]);
  return IdOfPixel(pixel);
}

}  // namespace rl::gfx
