#pragma once

// Programs built from the embedded shader files, each with the uniforms it
// declares looked up once at link time.
//
//   struct SkyUniforms { GLint top = -1; ... };
//   gfx::GlProgram sky = gfx::GlProgram::Build(kRenderShadersTable, "sky.vert", "sky.frag", "");
//   sky.Find({{"uTop", &u.top}, ...});   // a missing one is logged, naming the program

#include <initializer_list>
#include <string>

#include "render/Gl.h"
#include "render/ShaderSource.h"

namespace rl::gfx {

struct UniformSlot {
  const char* name;
  GLint* location;
};

// A linked program, deleted with it; moves, never copies.
class GlProgram {
 public:
  GlProgram() = default;
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;
  GlProgram(GlProgram&& other) noexcept { *this = std::move(other); }
  GlProgram& operator=(GlProgram&& other) noexcept;
  ~GlProgram() { Release(); }

  // Compiles and links `vertex` and `fragment` of `table` after a version line and
  // `defines` (whole lines); an empty program and one logged reason naming the file
  // and line when the driver refuses it.
  static GlProgram Build(const ShaderTable& table, const char* vertex, const char* fragment,
                         const std::string& defines = {});
  // Looks up every slot; false, with one logged line per uniform the linked program
  // lacks, when any is missing (a uniform the shader never reads is dropped by the linker).
  bool Find(std::initializer_list<UniformSlot> slots) const;

  GLuint id() const { return id_; }
  bool ok() const { return id_ != 0; }
  const std::string& name() const { return name_; }
  void Release();

 private:
  GLuint id_ = 0;
  std::string name_;
};

// The driver's log with its "0:LINE" places turned into "FILE:LINE" (the exact
// form differs by driver; both a bare "0:12" and "0(12)" are known).
std::string NameLinesIn(const std::string& log, const std::string& file);

}  // namespace rl::gfx
