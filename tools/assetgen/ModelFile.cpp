/*
 * Turns a ModelDoc into the bytes of a binary glTF file by filling a tinygltf model and letting
 * the library write it. EncodeGlb runs the steps in a fixed order: nodes, mesh, material, skin,
 * clips. The steps refer to each other by index, so nodes keep their ModelDoc positions and later
 * additions go to the end. Vertex data, the picture, skin matrices and key frames all pass through
 * one Bin, which becomes the file's only buffer when Finish is called. NodeMatrices resolves the
 * node tree to model space and supplies the skin's bind matrices.
 */
#include "ModelFile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#define TINYGLTF_NO_STB_IMAGE_WRITE
#include <tiny_gltf.h>

#include "AssetWriter.h"

namespace rl::assetgen {
namespace {

namespace gl = tinygltf;

// One binary buffer that every view points into, each view 4-byte aligned.
class Bin {
 public:
  // Keeps a reference, so the model must outlive the Bin.
  explicit Bin(gl::Model& model) : model_(model) {}

  // Appends a copy of the bytes and returns the new view's index. The padding comes before the
  // offset is taken: with 5 bytes stored, three zeros are added and the view starts at 8. Buffer 0
  // does not exist yet; Finish creates it.
  int View(const void* data, std::size_t bytes, int target) {
    while (data_.size() % 4 != 0) data_.push_back(0);
    gl::BufferView view;
    view.buffer = 0;
    view.byteOffset = data_.size();
    view.byteLength = bytes;
    // Callers pass 0 for data that is neither vertices nor indices, such as the picture, matrices
    // and key frames.
    view.target = target;
    const auto* p = static_cast<const unsigned char*>(data);
    data_.insert(data_.end(), p, p + bytes);
    model_.bufferViews.push_back(view);
    return static_cast<int>(model_.bufferViews.size() - 1);
  }

  // The element count comes from the byte size, not from values.size(), so flat arrays work too:
  // 32 floats stored as MAT4 are 128 bytes, divided by 4 * 16, which gives 2 matrices. T must
  // therefore be tightly packed components of the given type.
  template <class T>
  int Accessor(const std::vector<T>& values, int componentType, int type, int target, std::vector<double> min = {},
               std::vector<double> max = {}) {
    gl::Accessor a;
    a.bufferView = View(values.data(), values.size() * sizeof(T), target);
    a.componentType = componentType;
    a.type = type;
    a.count = values.size() * sizeof(T) /
              (static_cast<std::size_t>(gl::GetComponentSizeInBytes(componentType)) *
               static_cast<std::size_t>(gl::GetNumComponentsInType(type)));
    a.minValues = std::move(min);
    a.maxValues = std::move(max);
    model_.accessors.push_back(a);
    return static_cast<int>(model_.accessors.size() - 1);
  }

  // Must come last and once: it moves the bytes into the model, so a view made afterwards would
  // start again at offset 0 and point at the wrong data.
  void Finish() {
    while (data_.size() % 4 != 0) data_.push_back(0);
    gl::Buffer buffer;
    buffer.data = std::move(data_);
    model_.buffers.push_back(std::move(buffer));
  }

 private:
  gl::Model& model_;
  std::vector<unsigned char> data_;
};

std::vector<double> Doubles(std::initializer_list<float> values) {
  return {values.begin(), values.end()};
}

// Writes the nodes in ModelDoc order, so a node's index is the same in both and joints and tracks
// can use it unchanged. A parent has to come earlier, since its entry must exist when the child is
// attached: node 2 may have parent 0 or 1, while 2 or more throws.
void AddNodes(const ModelDoc& doc, gl::Model& m) {
  for (std::size_t i = 0; i < doc.nodes.size(); ++i) {
    const ModelNode& n = doc.nodes[i];
    if (n.parent >= static_cast<int>(i)) throw std::logic_error("model node " + n.name + " comes before its parent");
    gl::Node node;
    node.name = n.name;
    // Values equal to glTF's defaults are left out, as a reader assumes them anyway.
    if (n.translation != glm::vec3(0.0f))
      node.translation = Doubles({n.translation.x, n.translation.y, n.translation.z});
    if (n.rotation != glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) {
      // glTF stores a quaternion as x, y, z, w, whereas the glm constructor takes w first.
      node.rotation = Doubles({n.rotation.x, n.rotation.y, n.rotation.z, n.rotation.w});
    }
    if (n.scale != glm::vec3(1.0f)) node.scale = Doubles({n.scale.x, n.scale.y, n.scale.z});
    m.nodes.push_back(node);
    if (n.parent >= 0) {
      m.nodes[static_cast<std::size_t>(n.parent)].children.push_back(static_cast<int>(i));
    } else {
      m.scenes[0].nodes.push_back(static_cast<int>(i));
    }
  }
}

// One primitive of the vertices of `part` (-1: all of them) using material `material`.
gl::Primitive AddPrimitive(const ModelDoc& doc, int part, int material, Bin& bin) {
  std::vector<glm::vec3> positions, normals;
  std::vector<glm::vec2> uvs;
  std::vector<std::uint8_t> joints;
  std::vector<float> weights;
  std::vector<std::uint32_t> indices;
  // Old vertex index to new one, with UINT32_MAX for vertices outside the part. If vertices 0 and
  // 1 belong to part 0 and 2 and 3 to part 1, the map for part 1 is MAX, MAX, 0, 1.
  std::vector<std::uint32_t> remap(doc.vertices.size(), UINT32_MAX);
  // Starts inside out so the first vertex sets both corners. glTF requires these bounds on the
  // position accessor.
  glm::vec3 lo(1e9f), hi(-1e9f);
  for (std::size_t i = 0; i < doc.vertices.size(); ++i) {
    const ModelVertex& v = doc.vertices[i];
    if (part >= 0 && v.part != part) continue;
    remap[i] = static_cast<std::uint32_t>(positions.size());
    positions.push_back(v.position);
    normals.push_back(v.normal);
    uvs.push_back(v.uv);
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
    // A vertex follows one joint with full weight; the other three slots are filler that glTF's
    // groups of four demand. The index is stored in a byte, so joints must stay within 0 to 255.
    joints.insert(joints.end(), {static_cast<std::uint8_t>(v.joint), 0, 0, 0});
    weights.insert(weights.end(), {1.0f, 0.0f, 0.0f, 0.0f});
  }
  // A solid's corners all lie in one part, so whole triangles go with it.
  for (std::size_t t = 0; t + 2 < doc.indices.size(); t += 3) {
    const std::uint32_t a = remap[doc.indices[t]], b = remap[doc.indices[t + 1]], c = remap[doc.indices[t + 2]];
    // A triangle is dropped as soon as one corner lies outside the part.
    if (a == UINT32_MAX || b == UINT32_MAX || c == UINT32_MAX) continue;
    indices.insert(indices.end(), {a, b, c});
  }
  gl::Primitive p;
  p.mode = TINYGLTF_MODE_TRIANGLES;
  p.material = material;
  p.attributes["POSITION"] =
      bin.Accessor(positions, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, TINYGLTF_TARGET_ARRAY_BUFFER,
                   Doubles({lo.x, lo.y, lo.z}), Doubles({hi.x, hi.y, hi.z}));
  p.attributes["NORMAL"] =
      bin.Accessor(normals, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, TINYGLTF_TARGET_ARRAY_BUFFER);
  p.attributes["TEXCOORD_0"] =
      bin.Accessor(uvs, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC2, TINYGLTF_TARGET_ARRAY_BUFFER);
  // Skin attributes are written just for models with joints, matching AddSkin, which returns early
  // without them.
  if (!doc.joints.empty()) {
    p.attributes["JOINTS_0"] =
        bin.Accessor(joints, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_TYPE_VEC4, TINYGLTF_TARGET_ARRAY_BUFFER);
    p.attributes["WEIGHTS_0"] =
        bin.Accessor(weights, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC4, TINYGLTF_TARGET_ARRAY_BUFFER);
  }
  p.indices = bin.Accessor(indices, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, TINYGLTF_TYPE_SCALAR,
                           TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
  return p;
}

// Each part is a mesh of its own named after it, on a node of its own named so too (the first on
// the mesh node, the others beside it, placed alike): tools that merge equal materials or flatten
// the node tree keep mesh and node names, so the game still finds the part.
void AddMesh(const ModelDoc& doc, Bin& bin, gl::Model& m) {
  const auto meshNode = static_cast<std::size_t>(doc.meshNode);
  // Without parts the whole model is one mesh with material 0, the single one AddMaterial then
  // makes.
  if (doc.parts.empty()) {
    gl::Mesh mesh;
    mesh.name = doc.nodes[meshNode].name;
    mesh.primitives.push_back(AddPrimitive(doc, -1, 0, bin));
    m.meshes.push_back(mesh);
    m.nodes[meshNode].mesh = 0;
    return;
  }
  const int parent = doc.nodes[meshNode].parent;
  for (std::size_t i = 0; i < doc.parts.size(); ++i) {
    const int part = static_cast<int>(i);
    // An empty accessor is not allowed: a part with nothing in it keeps only its material.
    if (std::none_of(doc.vertices.begin(), doc.vertices.end(), [&](const ModelVertex& v) { return v.part == part; }))
      continue;
    gl::Mesh mesh;
    mesh.name = doc.parts[i].name;
    // The material index is the part index, even when an earlier part was skipped as empty. That
    // is why AddMaterial writes a material for empty parts too.
    mesh.primitives.push_back(AddPrimitive(doc, part, part, bin));
    const int index = static_cast<int>(m.meshes.size());
    m.meshes.push_back(mesh);
    // Counts meshes written, not parts: if part 0 is empty, part 1 becomes mesh 0 and takes the
    // mesh node, which keeps its own name.
    if (index == 0) {
      m.nodes[meshNode].mesh = 0;
      continue;
    }
    gl::Node node = m.nodes[meshNode];
    node.name = doc.parts[i].name;
    // The copy keeps the placement but must drop the children, because a glTF node may have just
    // one parent.
    node.children.clear();
    node.mesh = index;
    // Added behind the document's nodes, so the indices held by joints and tracks stay valid.
    const int at = static_cast<int>(m.nodes.size());
    m.nodes.push_back(node);
    if (parent >= 0) {
      m.nodes[static_cast<std::size_t>(parent)].children.push_back(at);
    } else {
      m.scenes[0].nodes.push_back(at);
    }
  }
}

void AddMaterial(const ModelDoc& doc, Bin& bin, gl::Model& m) {
  const std::vector<std::uint8_t> png = EncodePng(doc.picture);
  gl::Image image;
  image.bufferView = bin.View(png.data(), png.size(), 0);
  image.mimeType = "image/png";
  m.images.push_back(image);
  gl::Sampler sampler;
  // Nearest filtering keeps neighbouring palette cells from bleeding into each other.
  sampler.magFilter = doc.sharpPicture ? TINYGLTF_TEXTURE_FILTER_NEAREST : TINYGLTF_TEXTURE_FILTER_LINEAR;
  sampler.minFilter =
      doc.sharpPicture ? TINYGLTF_TEXTURE_FILTER_NEAREST_MIPMAP_NEAREST : TINYGLTF_TEXTURE_FILTER_LINEAR_MIPMAP_LINEAR;
  m.samplers.push_back(sampler);
  gl::Texture texture;
  texture.source = 0;
  texture.sampler = 0;
  m.textures.push_back(texture);
  const auto add = [&](const std::string& name, const Rgba* colour) {
    gl::Material material;
    material.name = name;
    // With no colour given the factor stays at glTF's default of white, which leaves the picture
    // unchanged.
    if (colour != nullptr) material.pbrMetallicRoughness.baseColorFactor = {colour->r, colour->g, colour->b, colour->a};
    material.pbrMetallicRoughness.baseColorTexture.index = 0;
    material.pbrMetallicRoughness.metallicFactor = 0.0;
    material.pbrMetallicRoughness.roughnessFactor = 0.9;
    m.materials.push_back(material);
  };
  if (doc.parts.empty()) {
    // Reads the mesh name, so AddMesh has to run first.
    add(m.meshes.empty() ? "model" : m.meshes[0].name, nullptr);
  } else {
    for (const ModelPart& part : doc.parts) add(part.name, &part.colour);
  }
}

void AddSkin(const ModelDoc& doc, Bin& bin, gl::Model& m) {
  if (doc.joints.empty()) return;
  // The bind pose must list its nodes in the same order as `nodes`, since joint indices are used
  // on either.
  const std::vector<glm::mat4> world = NodeMatrices(doc.bindPose.empty() ? doc.nodes : doc.bindPose);
  std::vector<float> inverseBind;
  gl::Skin skin;
  for (const int j : doc.joints) {
    skin.joints.push_back(j);
    // Relative to the mesh node's parent, so a scaled root scales the skinned body too.
    const int meshParent = doc.nodes[static_cast<std::size_t>(doc.meshNode)].parent;
    const glm::mat4 parent = meshParent >= 0 ? world[static_cast<std::size_t>(meshParent)] : glm::mat4(1.0f);
    // Undoes the joint's bind placement as seen from the parent. With a root scaled by 0.5 and a
    // joint 2 up inside it, the joint is at 1 in model space but at 2 relative to the root, so the
    // matrix moves by -2.
    const glm::mat4 inv = glm::inverse(glm::inverse(parent) * world[static_cast<std::size_t>(j)]);
    inverseBind.insert(inverseBind.end(), glm::value_ptr(inv), glm::value_ptr(inv) + 16);
  }
  skin.inverseBindMatrices = bin.Accessor(inverseBind, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_MAT4, 0);
  skin.skeleton = doc.joints.front();
  m.skins.push_back(skin);
  // Also reaches the extra part nodes, which is why AddMesh must have run before.
  for (gl::Node& node : m.nodes) {
    if (node.mesh >= 0) node.skin = 0;
  }
}

void AddChannel(gl::Animation& anim, int input, int output, int node, const char* path) {
  gl::AnimationSampler sampler;
  sampler.input = input;
  sampler.output = output;
  sampler.interpolation = "LINEAR";
  anim.samplers.push_back(sampler);
  gl::AnimationChannel channel;
  channel.sampler = static_cast<int>(anim.samplers.size() - 1);
  channel.target_node = node;
  channel.target_path = path;
  anim.channels.push_back(channel);
}

void AddClips(const ModelDoc& doc, Bin& bin, gl::Model& m) {
  for (const ModelClip& clip : doc.clips) {
    gl::Animation anim;
    anim.name = clip.name;
    for (const ModelTrack& t : clip.tracks) {
      // Rotation and translation share this list of times. The bounds are its first and last
      // entry, so it must not be empty and must run in ascending order.
      const int input = bin.Accessor(t.times, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_SCALAR, 0,
                                     Doubles({t.times.front()}), Doubles({t.times.back()}));
      if (!t.rotations.empty()) {
        std::vector<float> v;
        for (const glm::quat& q : t.rotations) v.insert(v.end(), {q.x, q.y, q.z, q.w});
        AddChannel(anim, input, bin.Accessor(v, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC4, 0), t.node,
                   "rotation");
      }
      if (!t.translations.empty()) {
        AddChannel(anim, input, bin.Accessor(t.translations, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, 0),
                   t.node, "translation");
      }
    }
    m.animations.push_back(anim);
  }
}

}  // namespace

// Scale applies first, then rotation, then translation, then the parent's placement. The parent's
// matrix is read from the result so far, so a parent must precede its children; the order is not
// checked here.
std::vector<glm::mat4> NodeMatrices(const std::vector<ModelNode>& nodes) {
  std::vector<glm::mat4> world(nodes.size());
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const ModelNode& n = nodes[i];
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), n.translation) * glm::mat4_cast(n.rotation) *
                            glm::scale(glm::mat4(1.0f), n.scale);
    world[i] = n.parent >= 0 ? world[static_cast<std::size_t>(n.parent)] * local : local;
  }
  return world;
}

std::vector<std::uint8_t> EncodeGlb(const ModelDoc& doc) {
  gl::Model m;
  m.asset.version = "2.0";
  m.asset.generator = "ridgeline-assetgen";
  // AddNodes and AddMesh attach root nodes to scene 0, so it has to exist before they run.
  m.scenes.emplace_back();
  m.defaultScene = 0;
  Bin bin(m);
  AddNodes(doc, m);
  AddMesh(doc, bin, m);
  AddMaterial(doc, bin, m);
  AddSkin(doc, bin, m);
  AddClips(doc, bin, m);
  bin.Finish();
  std::ostringstream out;
  gl::TinyGLTF writer;
  // The two flags turn pretty printing off and binary output on.
  if (!writer.WriteGltfSceneToStream(&m, out, false, true)) throw std::runtime_error("cannot encode a model");
  const std::string s = out.str();
  return {s.begin(), s.end()};
}

}  // namespace rl::assetgen
