#include "model/GlbLoader.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtc/type_ptr.hpp>
#include <glm/gtx/matrix_decompose.hpp>

// The library itself is built into libtinygltf; only its declarations are wanted here.
#define TINYGLTF_NO_STB_IMAGE_WRITE
#include <tiny_gltf.h>

namespace rl::model {
namespace {

namespace gl = tinygltf;

// Thrown inside the loader only; LoadGlbBytes turns it into `problem`.
struct BadFile {
  std::string problem;
};

[[noreturn]] void Fail(std::string problem) {
  throw BadFile{std::move(problem)};
}

template <class T>
const T& At(const std::vector<T>& items, int index, const char* what) {
  if (index < 0 || static_cast<std::size_t>(index) >= items.size()) {
    Fail(std::string(what) + " " + std::to_string(index) + " does not exist");
  }
  return items[static_cast<std::size_t>(index)];
}

// One component as a float, normalised integers scaled to 0..1 (or -1..1).
float ReadComponent(const unsigned char* p, int componentType, bool normalized) {
  switch (componentType) {
    case TINYGLTF_COMPONENT_TYPE_FLOAT: {
      float f;
      std::memcpy(&f, p, sizeof f);
      return f;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
      return normalized ? p[0] / 255.0f : p[0];
    case TINYGLTF_COMPONENT_TYPE_BYTE: {
      const auto v = static_cast<float>(static_cast<signed char>(p[0]));
      return normalized ? std::max(v / 127.0f, -1.0f) : v;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
      std::uint16_t v;
      std::memcpy(&v, p, sizeof v);
      return normalized ? v / 65535.0f : v;
    }
    case TINYGLTF_COMPONENT_TYPE_SHORT: {
      std::int16_t v;
      std::memcpy(&v, p, sizeof v);
      return normalized ? std::max(v / 32767.0f, -1.0f) : static_cast<float>(v);
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
      std::uint32_t v;
      std::memcpy(&v, p, sizeof v);
      return static_cast<float>(v);
    }
    default:
      Fail("unknown component type " + std::to_string(componentType));
  }
}

// Reads accessor `index` as `width` floats per element, checking that every
// byte it names lies inside its view and buffer.
std::vector<float> ReadFloats(const gl::Model& g, int index, int width, const char* use) {
  const gl::Accessor& a = At(g.accessors, index, "accessor");
  const std::string name = "accessor " + std::to_string(index) + " (" + use + ")";
  if (gl::GetNumComponentsInType(static_cast<std::uint32_t>(a.type)) != width) {
    Fail(name + " has " + std::to_string(gl::GetNumComponentsInType(static_cast<std::uint32_t>(a.type))) +
         " components, expected " + std::to_string(width));
  }
  if (a.sparse.isSparse) Fail(name + " is sparse, which is not supported");
  const gl::BufferView& view = At(g.bufferViews, a.bufferView, "buffer view");
  const gl::Buffer& buffer = At(g.buffers, view.buffer, "buffer");
  if (view.byteOffset + view.byteLength > buffer.data.size()) {
    Fail("buffer view " + std::to_string(a.bufferView) + " reaches past its buffer (missing or short data)");
  }
  const int componentSize = gl::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
  const int stride = a.ByteStride(view);
  if (componentSize <= 0 || stride <= 0) Fail(name + " has a bad component type or stride");
  const std::size_t element = static_cast<std::size_t>(componentSize) * static_cast<std::size_t>(width);
  if (a.count > 0 && a.byteOffset + (a.count - 1) * static_cast<std::size_t>(stride) + element > view.byteLength) {
    Fail(name + " reaches past its buffer view");
  }
  std::vector<float> out;
  out.reserve(a.count * static_cast<std::size_t>(width));
  const unsigned char* base = buffer.data.data() + view.byteOffset + a.byteOffset;
  for (std::size_t i = 0; i < a.count; ++i) {
    const unsigned char* e = base + i * static_cast<std::size_t>(stride);
    for (int c = 0; c < width; ++c)
      out.push_back(ReadComponent(e + static_cast<std::ptrdiff_t>(c) * componentSize, a.componentType, a.normalized));
  }
  return out;
}

template <class V, int N>
std::vector<V> ReadVectors(const gl::Model& g, int index, const char* use) {
  const std::vector<float> f = ReadFloats(g, index, N, use);
  std::vector<V> out(f.size() / N);
  for (std::size_t i = 0; i < out.size(); ++i) {
    for (int c = 0; c < N; ++c) out[i][c] = static_cast<typename V::value_type>(f[i * N + c]);
  }
  return out;
}

std::vector<glm::mat4> ReadMatrices(const gl::Model& g, int index) {
  const std::vector<float> f = ReadFloats(g, index, 16, "inverse bind matrices");
  std::vector<glm::mat4> out(f.size() / 16);
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = glm::make_mat4(f.data() + i * 16);
  return out;
}

std::vector<std::uint32_t> ReadIndices(const gl::Model& g, int index, std::size_t vertexCount) {
  const std::vector<float> f = ReadFloats(g, index, 1, "indices");
  std::vector<std::uint32_t> out;
  out.reserve(f.size());
  for (const float v : f) {
    if (v < 0.0f || v >= static_cast<float>(vertexCount)) {
      Fail("accessor " + std::to_string(index) + " (indices) names a vertex out of range");
    }
    out.push_back(static_cast<std::uint32_t>(v));
  }
  return out;
}

int Attribute(const gl::Primitive& p, const char* name) {
  const auto it = p.attributes.find(name);
  return it == p.attributes.end() ? -1 : it->second;
}

// Normals for a file that has none: each vertex takes the sum of its faces' normals.
std::vector<glm::vec3> FaceNormals(const Primitive& p) {
  std::vector<glm::vec3> n(p.positions.size(), glm::vec3(0.0f));
  for (std::size_t i = 0; i + 2 < p.indices.size(); i += 3) {
    const glm::vec3 a = p.positions[p.indices[i]], b = p.positions[p.indices[i + 1]], c = p.positions[p.indices[i + 2]];
    const glm::vec3 f = glm::cross(b - a, c - a);
    for (int k = 0; k < 3; ++k) n[p.indices[i + k]] += f;
  }
  for (glm::vec3& v : n) v = glm::length(v) > 0.0f ? glm::normalize(v) : glm::vec3(0, 1, 0);
  return n;
}

template <class T>
void NeedCount(const std::vector<T>& values, std::size_t count, const std::string& what) {
  if (values.size() != count)
    Fail(what + " has " + std::to_string(values.size()) + " entries for " + std::to_string(count) + " vertices");
}

Primitive ReadPrimitive(const gl::Model& g, const gl::Primitive& in, const std::string& meshName) {
  if (in.mode != TINYGLTF_MODE_TRIANGLES) Fail("mesh \"" + meshName + "\" is not made of triangles");
  Primitive p;
  const int position = Attribute(in, "POSITION");
  if (position < 0) Fail("mesh \"" + meshName + "\" has no positions");
  p.positions = ReadVectors<glm::vec3, 3>(g, position, "positions");
  const std::size_t n = p.positions.size();
  if (in.indices >= 0) {
    p.indices = ReadIndices(g, in.indices, n);
  } else {
    for (std::size_t i = 0; i < n; ++i) p.indices.push_back(static_cast<std::uint32_t>(i));
  }
  if (p.indices.size() % 3 != 0) Fail("mesh \"" + meshName + "\" has an incomplete triangle");
  if (const int a = Attribute(in, "NORMAL"); a >= 0) {
    p.normals = ReadVectors<glm::vec3, 3>(g, a, "normals");
    NeedCount(p.normals, n, "mesh \"" + meshName + "\" normals");
  } else {
    p.normals = FaceNormals(p);
  }
  if (const int a = Attribute(in, "TEXCOORD_0"); a >= 0) {
    p.uvs = ReadVectors<glm::vec2, 2>(g, a, "texture coordinates");
    NeedCount(p.uvs, n, "mesh \"" + meshName + "\" texture coordinates");
  }
  const int joints = Attribute(in, "JOINTS_0");
  const int weights = Attribute(in, "WEIGHTS_0");
  if ((joints >= 0) != (weights >= 0)) Fail("mesh \"" + meshName + "\" has joints without weights or the reverse");
  if (joints >= 0) {
    p.joints = ReadVectors<glm::u16vec4, 4>(g, joints, "joints");
    p.weights = ReadVectors<glm::vec4, 4>(g, weights, "weights");
    NeedCount(p.joints, n, "mesh \"" + meshName + "\" joints");
    NeedCount(p.weights, n, "mesh \"" + meshName + "\" weights");
  }
  if (in.material >= 0) At(g.materials, in.material, "material");
  p.material = in.material;
  return p;
}

void ReadMeshes(const gl::Model& g, Model& m) {
  for (const gl::Mesh& in : g.meshes) {
    Mesh mesh;
    mesh.name = in.name;
    for (const gl::Primitive& p : in.primitives) mesh.primitives.push_back(ReadPrimitive(g, p, in.name));
    m.meshes.push_back(std::move(mesh));
  }
}

Texture ReadTexture(const gl::Model& g, int index) {
  const gl::Texture& t = At(g.textures, index, "texture");
  const gl::Image& image = At(g.images, t.source, "picture");
  const std::string name = "picture " + std::to_string(t.source);
  if (image.width <= 0 || image.height <= 0 || image.image.empty()) Fail(name + " is missing or could not be decoded");
  if (image.bits != 8) Fail(name + " is not 8 bits per channel");
  const std::size_t pixels = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
  const int c = image.component;
  if (c < 1 || c > 4 || image.image.size() < pixels * static_cast<std::size_t>(c)) Fail(name + " has too few pixels");
  Texture out{image.width, image.height, {}};
  out.rgba.resize(pixels * 4);
  for (std::size_t i = 0; i < pixels; ++i) {
    const unsigned char* s = image.image.data() + i * static_cast<std::size_t>(c);
    const unsigned char grey = s[0];
    out.rgba[i * 4 + 0] = grey;
    out.rgba[i * 4 + 1] = c >= 3 ? s[1] : grey;
    out.rgba[i * 4 + 2] = c >= 3 ? s[2] : grey;
    out.rgba[i * 4 + 3] = c == 4 ? s[3] : (c == 2 ? s[1] : 255);
  }
  return out;
}

void ReadMaterials(const gl::Model& g, Model& m) {
  std::vector<int> textureOf(g.textures.size(), -1);  // file texture -> ours, each read once
  for (const gl::Material& in : g.materials) {
    Material mat;
    mat.name = in.name;
    const auto& f = in.pbrMetallicRoughness.baseColorFactor;
    if (f.size() == 4) mat.baseColor = {f[0], f[1], f[2], f[3]};
    const int t = in.pbrMetallicRoughness.baseColorTexture.index;
    if (t >= 0) {
      At(g.textures, t, "texture");
      int& ours = textureOf[static_cast<std::size_t>(t)];
      if (ours < 0) {
        m.textures.push_back(ReadTexture(g, t));
        ours = static_cast<int>(m.textures.size()) - 1;
      }
      mat.texture = ours;
    }
    m.materials.push_back(std::move(mat));
  }
}

void SetPlacement(const gl::Node& in, Node& node) {
  if (in.matrix.size() == 16) {
    glm::mat4 m;
    for (int i = 0; i < 16; ++i) glm::value_ptr(m)[i] = static_cast<float>(in.matrix[static_cast<std::size_t>(i)]);
    glm::vec3 skew;
    glm::vec4 perspective;
    glm::decompose(m, node.scale, node.rotation, node.translation, skew, perspective);
    return;
  }
  if (in.translation.size() == 3) node.translation = {in.translation[0], in.translation[1], in.translation[2]};
  if (in.rotation.size() == 4)
    node.rotation = glm::quat(in.rotation[3], in.rotation[0], in.rotation[1], in.rotation[2]);
  if (in.scale.size() == 3) node.scale = {in.scale[0], in.scale[1], in.scale[2]};
}

void ReadNodes(const gl::Model& g, Model& m) {
  for (const gl::Node& in : g.nodes) {
    Node node;
    node.name = in.name;
    SetPlacement(in, node);
    if (in.mesh >= 0) At(m.meshes, in.mesh, "mesh");
    if (in.skin >= 0) At(g.skins, in.skin, "skin");
    node.mesh = in.mesh;
    node.skin = in.skin;
    node.children = in.children;
    m.nodes.push_back(std::move(node));
  }
  for (std::size_t i = 0; i < m.nodes.size(); ++i) {
    for (const int c : m.nodes[i].children) {
      At(m.nodes, c, "node");
      Node& child = m.nodes[static_cast<std::size_t>(c)];
      if (child.parent >= 0 || c == static_cast<int>(i)) Fail("node " + std::to_string(c) + " has two parents");
      child.parent = static_cast<int>(i);
    }
  }
  for (std::size_t i = 0; i < m.nodes.size(); ++i) {
    // A chain of parents longer than the node count is a loop.
    int p = m.nodes[i].parent;
    for (std::size_t steps = 0; p >= 0; ++steps) {
      if (steps > m.nodes.size()) Fail("node " + std::to_string(i) + " is its own ancestor");
      p = m.nodes[static_cast<std::size_t>(p)].parent;
    }
    if (m.nodes[i].parent < 0) m.roots.push_back(static_cast<int>(i));
  }
}

void ReadSkins(const gl::Model& g, Model& m) {
  for (const gl::Skin& in : g.skins) {
    Skin skin;
    for (const int j : in.joints) At(m.nodes, j, "joint node");
    skin.joints = in.joints;
    if (in.inverseBindMatrices >= 0) {
      skin.inverseBind = ReadMatrices(g, in.inverseBindMatrices);
      if (skin.inverseBind.size() != skin.joints.size())
        Fail("skin \"" + in.name + "\" has a matrix count unlike its joints");
    } else {
      skin.inverseBind.assign(skin.joints.size(), glm::mat4(1.0f));
    }
    m.skins.push_back(std::move(skin));
  }
}

// Skinned meshes need their node's skin, with every joint index inside it.
void CheckSkinning(Model& m) {
  for (const Node& node : m.nodes) {
    if (node.mesh < 0) continue;
    for (const Primitive& p : m.meshes[static_cast<std::size_t>(node.mesh)].primitives) {
      if (p.joints.empty()) continue;
      if (node.skin < 0)
        Fail("mesh \"" + m.meshes[static_cast<std::size_t>(node.mesh)].name + "\" is skinned but node \"" + node.name +
             "\" has no skin");
      const std::size_t count = m.skins[static_cast<std::size_t>(node.skin)].joints.size();
      for (const glm::u16vec4& j : p.joints) {
        if (j.x >= count || j.y >= count || j.z >= count || j.w >= count) {
          Fail("mesh \"" + m.meshes[static_cast<std::size_t>(node.mesh)].name + "\" names a joint its skin lacks");
        }
      }
    }
  }
}

Channel ReadChannel(const gl::Model& g, const gl::Animation& a, const gl::AnimationChannel& in) {
  const gl::AnimationSampler& s = At(a.samplers, in.sampler, "animation sampler");
  Channel c;
  c.node = in.target_node;
  At(g.nodes, c.node, "animated node");
  int width = 3;
  if (in.target_path == "translation") {
    c.path = Path::Translation;
  } else if (in.target_path == "rotation") {
    c.path = Path::Rotation;
    width = 4;
  } else if (in.target_path == "scale") {
    c.path = Path::Scale;
  } else {
    Fail("clip \"" + a.name + "\" animates \"" + in.target_path + "\", which is not supported");
  }
  c.times = ReadFloats(g, s.input, 1, "key times");
  if (!std::is_sorted(c.times.begin(), c.times.end()) || c.times.empty() || c.times.front() < 0.0f) {
    Fail("clip \"" + a.name + "\" has key times out of order");
  }
  c.interpolation = s.interpolation == "STEP" ? Interpolation::Step : Interpolation::Linear;
  const std::vector<float> v = ReadFloats(g, s.output, width, "key values");
  // Cubic keys carry in- and out-tangents around each value; the value alone is kept.
  const std::size_t perKey = s.interpolation == "CUBICSPLINE" ? 3 : 1;
  if (v.size() != c.times.size() * perKey * static_cast<std::size_t>(width)) {
    Fail("clip \"" + a.name + "\" has a value count unlike its key times");
  }
  for (std::size_t k = 0; k < c.times.size(); ++k) {
    const float* e = v.data() + (k * perKey + (perKey == 3 ? 1 : 0)) * static_cast<std::size_t>(width);
    c.values.emplace_back(e[0], e[1], e[2], width == 4 ? e[3] : 0.0f);
  }
  return c;
}

void ReadClips(const gl::Model& g, Model& m) {
  for (const gl::Animation& a : g.animations) {
    Clip clip;
    clip.name = a.name;
    for (const gl::AnimationChannel& in : a.channels) {
      if (in.target_path == "weights") continue;  // morph targets are not drawn
      clip.channels.push_back(ReadChannel(g, a, in));
      clip.duration = std::max(clip.duration, clip.channels.back().times.back());
    }
    m.clips.push_back(std::move(clip));
  }
}

std::string FirstLine(const std::string& text) {
  std::string line = text.substr(0, text.find('\n'));
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
  return line.empty() ? "not a readable glTF binary" : line;
}

}  // namespace

std::optional<Model> LoadGlbBytes(std::span<const std::uint8_t> bytes, const std::string& assetName,
                                  std::string& problem) {
  if (bytes.size() > std::numeric_limits<unsigned int>::max()) {
    problem = "file is too large";
    return std::nullopt;
  }
  // The header's own length tells a file cut short from one that is not a model.
  if (bytes.size() >= 12 && std::memcmp(bytes.data(), "glTF", 4) == 0) {
    const std::uint32_t length = std::uint32_t(bytes[8]) | std::uint32_t(bytes[9]) << 8 |
                                 std::uint32_t(bytes[10]) << 16 | std::uint32_t(bytes[11]) << 24;
    if (length > bytes.size()) {
      problem =
          "the file is cut short: " + std::to_string(bytes.size()) + " of its " + std::to_string(length) + " bytes";
      return std::nullopt;
    }
  }
  gl::TinyGLTF reader;
  gl::Model g;
  std::string err;
  std::string warn;
  if (!reader.LoadBinaryFromMemory(&g, &err, &warn, bytes.data(), static_cast<unsigned int>(bytes.size()))) {
    problem = FirstLine(err);
    return std::nullopt;
  }
  try {
    Model m;
    m.assetName = assetName;
    ReadMeshes(g, m);
    ReadMaterials(g, m);
    ReadNodes(g, m);
    ReadSkins(g, m);
    CheckSkinning(m);
    ReadClips(g, m);
    return m;
  } catch (const BadFile& bad) {
    problem = bad.problem;
    return std::nullopt;
  }
}

std::optional<Model> LoadGlbFile(const std::string& path, const std::string& assetName, std::string& problem) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    problem = "file is missing";
    return std::nullopt;
  }
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return LoadGlbBytes(bytes, assetName, problem);
}

}  // namespace rl::model
