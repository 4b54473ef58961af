#pragma once

// GLSL sources kept as files beside the code (render/shaders/*.vert, *.frag)
// and embedded into the program at build time: a table of file name and text.

#include <cstddef>
#include <string_view>

namespace rl::gfx {

struct ShaderFile {
  const char* name;
  const char* text;
};

struct ShaderTable {
  const ShaderFile* files;
  std::size_t count;

  // The text of `name`; null when the table has no such file.
  const char* Find(std::string_view name) const {
    for (std::size_t i = 0; i < count; ++i) {
      if (name == files[i].name) return files[i].text;
    }
    return nullptr;
  }
};

// The renderer's own shaders.
extern const ShaderTable kRenderShadersTable;

}  // namespace rl::gfx
