#pragma once

#include <string>

#include "render/Gl.h"

namespace rl::gfx {

// Compiles and links a GLSL ES 3.00 program; 0 and a logged reason naming
// `name` when the driver refuses it.
GLuint BuildProgram(const std::string& name, const char* vertexSource, const char* fragmentSource);

}  // namespace rl::gfx
