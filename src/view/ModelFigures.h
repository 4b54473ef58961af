#pragma once

// Models posed on the CPU into world-space triangles: a skinned primitive
// through the joints its vertices follow, any other through its node. The
// world pass draws them batched by model picture; the pick pass draws the
// same triangles in flat id colours. A soldier the GPU can pose goes as a
// SkinnedFigure instead: its joints and part colours, no triangles.
//
//   std::vector<gfx::ModelBatch> batches;
//   view::AddModelFigure(*renderer, glm::vec4(0.0f), batches);

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "model/Model.h"
#include "render/MeshData.h"
#include "render/WorldFrame.h"

namespace rl::model {
class ModelRenderer;
}

namespace rl::view {

using gfx::MeshData;
using gfx::ModelBatch;

// One object's own colour for a part (model::Primitive::part), found by name, or that part
// left out (a soldier's helmet when he wears a cap). Parts not listed keep their colour.
struct MaterialLook {
  std::string material;  // the part's name
  glm::vec4 color{1.0f};
  bool hidden = false;
};

// The renderer's model as posed now; `flash` (alpha: strength) is mixed into its colours.
void AddModelFigure(const model::ModelRenderer& renderer, glm::vec4 flash, std::vector<ModelBatch>& out,
                    const std::vector<MaterialLook>& looks = {});

// The same figure posed on the GPU: its joints and its parts' colours, for one draw; false (and
// nothing added) when the renderer cannot pose this model so (gfx::GpuModel::CanSkin).
bool AddSkinnedFigure(const model::ModelRenderer& renderer, glm::vec4 flash, std::vector<gfx::SkinnedFigure>& out,
                      const std::vector<MaterialLook>& looks = {});

// Every triangle in the colour of IdColor(idOfNode(node)), `node` the one its
// first corner follows most; 0 is kept for "nothing".
// Materials the looks hide are left out here too: nothing can be aimed at where nothing is drawn.
void AddModelIds(const model::ModelRenderer& renderer, const std::function<std::uint32_t(int node)>& idOfNode,
                 MeshData& out, const std::vector<MaterialLook>& looks = {});

glm::vec4 IdColor(std::uint32_t id);  // 24 bits in red, green and blue
std::uint32_t IdOfPixel(const unsigned char rgba[4]);

}  // namespace rl::view
