#include "model/GlbLoader.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <limits>
#include <new>
#include <stdexcept>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtc/type_ptr.hpp>
#include <glm/gtx/matrix_decompose.hpp>

// The library itself is built into libtinygltf; only its declarations are wanted here.
#define TINYGLTF_NO_STB_IMAGE_WRITE
#include <tiny_gltf.h>

#include "engine/core/ContentFiles.h"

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

// Far above anything the asset generator or a modelling tool writes for this
// game; a file past them is damaged or hostile, and refusing it keeps memory
// and the frame's posing work bounded.
constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;
constexpr int kMaxPictureSide = 8192;
constexpr std::size_t kMaxPicturePixels = std::size_t{1} << 24;
constexpr std::size_t kMaxNodes = 4096;
constexpr std::size_t kMaxJoints = 1024;
constexpr std::size_t kMaxChannels = 16384;

// Sizes from the file are multiplied and added only through these: a wrapped
// product would pass a bounds check and ask for an impossible allocation.
std::size_t Times(std::size_t a, std::size_t b, const std::string& what) {
  std::size_t out = 0;
  if (__builtin_mul_overflow(a, b, &out)) Fail(what + " is too large");
  return out;
}

std::size_t Plus(std::size_t a, std::size_t b, const std::string& what) {
  std::size_t out = 0;
  if (__builtin_add_overflow(a, b, &out)) Fail(what + " is too large");
  return out;
}

// A number of the file's JSON as a float: one past the float range would not convert.
float Single(double value, const std::string& what) {
  if (!std::isfinite(value) || std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) {
    Fail(what + " holds a number out of range");
  }
  return static_cast<float>(value);
}

void AtMost(std::size_t count, std::size_t limit, const std::string& what) {
  if (count > limit) Fail(what + ": " + std::to_string(count) + ", at most " + std::to_string(limit));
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

// Where an accessor's elements lie: checked against its view and buffer
// without any sum or product that could wrap.
struct Elements {
  const unsigned char* base = nullptr;
  std::size_t count = 0;
  std::size_t stride = 0;
  int componentType = 0;
  int componentSize = 0;
  bool normalized = false;
};

Elements Locate(const gl::Model& g, int index, int width, const std::string& name) {
  const gl::Accessor& a = At(g.accessors, index, "accessor");
  const int components = gl::GetNumComponentsInType(static_cast<std::uint32_t>(a.type));
  if (components != width) {
    Fail(name + " has " + std::to_string(components) + " components, expected " + std::to_string(width));
  }
  if (a.sparse.isSparse) Fail(name + " is sparse, which is not supported");
  const gl::BufferView& view = At(g.bufferViews, a.bufferView, "buffer view");
  const gl::Buffer& buffer = At(g.buffers, view.buffer, "buffer");
  const std::string viewName = "buffer view " + std::to_string(a.bufferView);
  if (view.byteOffset > buffer.data.size() || view.byteLength > buffer.data.size() - view.byteOffset) {
    Fail(viewName + " reaches past its buffer (missing or short data)");
  }
  const int componentSize = gl::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
  const int stride = a.ByteStride(view);
  if (componentSize <= 0 || stride <= 0) Fail(name + " has a bad component type or stride");
  const std::size_t element = static_cast<std::size_t>(componentSize) * static_cast<std::size_t>(width);
  if (static_cast<std::size_t>(stride) < element) Fail(name + " has elements that overlap (stride below their size)");
  if (a.count > 0) {
    const std::size_t last = Times(a.count - 1, static_cast<std::size_t>(stride), name + " element count");
    const std::size_t end = Plus(Plus(a.byteOffset, last, name + " offset"), element, name + " offset");
    if (end > view.byteLength) Fail(name + " reaches past its buffer view");
  }
  Elements e;
  e.base = buffer.data.data() + view.byteOffset + a.byteOffset;
  e.count = a.count;
  e.stride = static_cast<std::size_t>(stride);
  e.componentType = a.componentType;
  e.componentSize = componentSize;
  e.normalized = a.normalized;
  return e;
}

// Reads accessor `index` as `width` floats per element, checking that every
// byte it names lies inside its view and buffer.
std::vector<float> ReadFloats(const gl::Model& g, int index, int width, const char* use) {
  const std::string name = "accessor " + std::to_string(index) + " (" + use + ")";
  const Elements e = Locate(g, index, width, name);
  std::vector<float> out;
  // The span check above bounds count by the file's own size.
  out.reserve(Times(e.count, static_cast<std::size_t>(width), name + " element count"));
  for (std::size_t i = 0; i < e.count; ++i) {
    const unsigned char* p = e.base + i * e.stride;
    for (int c = 0; c < width; ++c) {
      out.push_back(ReadComponent(p + static_cast<std::ptrdiff_t>(c) * e.componentSize, e.componentType, e.normalized));
    }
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

// Indices are whole numbers of up to 32 bits, read as such (a float would
// round those past 2^24).
std::vector<std::uint32_t> ReadIndices(const gl::Model& g, int index, std::size_t vertexCount) {
  const std::string name = "accessor " + std::to_string(index) + " (indices)";
  const Elements e = Locate(g, index, 1, name);
  if (e.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE &&
      e.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
      e.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT) {
    Fail(name + " is not made of unsigned whole numbers");
  }
  std::vector<std::uint32_t> out;
  out.reserve(e.count);
  for (std::size_t i = 0; i < e.count; ++i) {
    const unsigned char* p = e.base + i * e.stride;
    std::uint32_t v = p[0];
    if (e.componentSize == 2) {
      std::uint16_t s16;
      std::memcpy(&s16, p, sizeof s16);
      v = s16;
    } else if (e.componentSize == 4) {
      std::memcpy(&v, p, sizeof v);
    }
    if (v >= vertexCount) Fail(name + " names a vertex out of range");
    out.push_back(v);
  }
  return out;
}

// Joint indices go into 16 bits; anything else (negative, fractional, NaN)
// is a damaged file, not a value to convert.
std::vector<glm::u16vec4> ReadJoints(const gl::Model& g, int index) {
  const std::vector<float> f = ReadFloats(g, index, 4, "joints");
  std::vector<glm::u16vec4> out(f.size() / 4);
  for (std::size_t i = 0; i < f.size(); ++i) {
    const float v = f[i];
    if (!(v >= 0.0f && v <= 65535.0f) || std::floor(v) != v) {
      Fail("accessor " + std::to_string(index) + " (joints) holds a value that is no joint index");
    }
    out[i / 4][static_cast<int>(i % 4)] = static_cast<std::uint16_t>(v);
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
    p.joints = ReadJoints(g, joints);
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

void NameParts(Model& m) {
  for (Mesh& mesh : m.meshes) {
    for (Primitive& p : mesh.primitives) {
      if (mesh.primitives.size() == 1 && !mesh.name.empty()) {
        p.part = mesh.name;
      } else if (p.material >= 0 && static_cast<std::size_t>(p.material) < m.materials.size()) {
        p.part = m.materials[static_cast<std::size_t>(p.material)].name;
      }
    }
  }
}

std::string FirstLine(const std::string& text) {
  std::string line = text.substr(0, text.find('\n'));
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
  return line.empty() ? "not a readable glTF binary" : line;
}

std::uint32_t BigEndian(const unsigned char* p, int bytes) {
  std::uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v = v << 8 | p[i];
  return v;
}

// A picture's size from its header, before anything is decoded: PNG and JPEG
// are the two kinds a model may hold. False when it is neither or is cut short.
bool PictureSize(const unsigned char* bytes, std::size_t size, std::uint32_t& width, std::uint32_t& height) {
  static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (size >= 24 && std::memcmp(bytes, kPng, 8) == 0 && std::memcmp(bytes + 12, "IHDR", 4) == 0) {
    width = BigEndian(bytes + 16, 4);
    height = BigEndian(bytes + 20, 4);
    return true;
  }
  if (size < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return false;
  // JPEG: walk the segments to the first frame header (SOF0..SOF15 but DHT, JPG and DAC).
  std::size_t at = 2;
  while (at + 4 <= size) {
    if (bytes[at] != 0xFF) return false;
    const unsigned char marker = bytes[at + 1];
    if (marker == 0xFF) {
      ++at;  // fill byte
      continue;
    }
    if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
      at += 2;
      continue;
    }
    const std::size_t length = BigEndian(bytes + at + 2, 2);
    if (length < 2) return false;
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (at + 9 > size || length < 7) return false;
      height = BigEndian(bytes + at + 5, 2);
      width = BigEndian(bytes + at + 7, 2);
      return true;
    }
    if (marker == 0xD9 || marker == 0xDA) return false;  // end or scan before any frame header
    at += 2 + length;
  }
  return false;
}

// Decodes a picture only once its header says it is a PNG or JPEG of a
// size the game can hold: the decoder would otherwise try to allocate what a
// damaged header asks for.
bool DecodePicture(gl::Image& image, int index, const unsigned char* bytes, std::size_t size, std::string& err) {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  const std::string name = "picture " + std::to_string(index);
  if (size == 0 || size > kMaxFileBytes || !PictureSize(bytes, size, width, height)) {
    err = name + " is not a PNG or JPEG picture";
    return false;
  }
  if (width == 0 || height == 0 || width > static_cast<std::uint32_t>(kMaxPictureSide) ||
      height > static_cast<std::uint32_t>(kMaxPictureSide) ||
      std::size_t{width} * std::size_t{height} > kMaxPicturePixels) {
    err = name + " is " + std::to_string(width) + " x " + std::to_string(height) + " pixels, at most " +
          std::to_string(kMaxPictureSide) + " a side and " + std::to_string(kMaxPicturePixels) + " in all";
    return false;
  }
  std::string warn;
  return gl::LoadImageData(&image, index, &err, &warn, 0, 0, bytes, static_cast<int>(size), nullptr);
}

// The reader's picture hook. A picture in a buffer view is left for
// ReadTexture, which checks the view against its buffer first (the reader
// hands over the view's bytes unchecked); one in a data URI is decoded here.
bool LoadPicture(gl::Image* image, const int index, std::string* err, std::string* /*warn*/, int /*wantedWidth*/,
                 int /*wantedHeight*/, const unsigned char* bytes, int size, void* /*user*/) {
  if (image->bufferView >= 0) return true;
  std::string why;
  if (size > 0 && DecodePicture(*image, index, bytes, static_cast<std::size_t>(size), why)) return true;
  if (err != nullptr) *err += (why.empty() ? "picture " + std::to_string(index) + " is empty" : why) + "\n";
  return false;
}

Texture ReadTexture(const gl::Model& g, int index) {
  const gl::Texture& t = At(g.textures, index, "texture");
  const gl::Image& stored = At(g.images, t.source, "picture");
  const std::string name = "picture " + std::to_string(t.source);
  gl::Image decoded;
  if (stored.image.empty() && stored.bufferView >= 0) {
    const gl::BufferView& view = At(g.bufferViews, stored.bufferView, "buffer view");
    const gl::Buffer& buffer = At(g.buffers, view.buffer, "buffer");
    if (view.byteOffset > buffer.data.size() || view.byteLength > buffer.data.size() - view.byteOffset) {
      Fail("buffer view " + std::to_string(stored.bufferView) + " of " + name + " reaches past its buffer");
    }
    std::string why;
    if (!DecodePicture(decoded, t.source, buffer.data.data() + view.byteOffset, view.byteLength, why)) {
      Fail(FirstLine(why.empty() ? name + " could not be decoded" : why));
    }
  }
  const gl::Image& image = decoded.image.empty() ? stored : decoded;
  if (image.width <= 0 || image.height <= 0 || image.image.empty()) Fail(name + " is missing or could not be decoded");
  if (image.bits != 8) Fail(name + " is not 8 bits per channel");
  if (image.width > kMaxPictureSide || image.height > kMaxPictureSide) Fail(name + " is too large");
  const std::size_t pixels = Times(static_cast<std::size_t>(image.width), static_cast<std::size_t>(image.height), name);
  AtMost(pixels, kMaxPicturePixels, name + " pixels");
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
    const std::string what = "material \"" + in.name + "\" colour";
    if (f.size() == 4) mat.baseColor = {Single(f[0], what), Single(f[1], what), Single(f[2], what), Single(f[3], what)};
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
  const std::string what = "node \"" + in.name + "\" placement";
  const auto at = [&](const std::vector<double>& v, std::size_t i) { return Single(v[i], what); };
  if (in.matrix.size() == 16) {
    glm::mat4 m;
    for (std::size_t i = 0; i < 16; ++i) glm::value_ptr(m)[i] = at(in.matrix, i);
    glm::vec3 skew;
    glm::vec4 perspective;
    glm::decompose(m, node.scale, node.rotation, node.translation, skew, perspective);
    return;
  }
  if (in.translation.size() == 3)
    node.translation = {at(in.translation, 0), at(in.translation, 1), at(in.translation, 2)};
  if (in.rotation.size() == 4) {
    node.rotation = glm::quat(at(in.rotation, 3), at(in.rotation, 0), at(in.rotation, 1), at(in.rotation, 2));
  }
  if (in.scale.size() == 3) node.scale = {at(in.scale, 0), at(in.scale, 1), at(in.scale, 2)};
}

void ReadNodes(const gl::Model& g, Model& m) {
  AtMost(g.nodes.size(), kMaxNodes, "nodes");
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
    AtMost(in.joints.size(), kMaxJoints, "skin \"" + in.name + "\" joints");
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
  const bool finite = std::all_of(c.times.begin(), c.times.end(), [](float t) { return std::isfinite(t); });
  if (!finite || !std::is_sorted(c.times.begin(), c.times.end()) || c.times.empty() || c.times.front() < 0.0f) {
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
    AtMost(a.channels.size(), kMaxChannels, "clip \"" + a.name + "\" channels");
    for (const gl::AnimationChannel& in : a.channels) {
      if (in.target_path == "weights") continue;  // morph targets are not drawn
      clip.channels.push_back(ReadChannel(g, a, in));
      clip.duration = std::max(clip.duration, clip.channels.back().times.back());
    }
    m.clips.push_back(std::move(clip));
  }
}

// A model is one self-contained file: a buffer or picture naming another file
// (an absolute path, a device, a pipe) is not followed. The name asked for is
// kept (user data: a std::string) to say so.
bool NoFileExists(const std::string& path, void* user) {
  auto* asked = static_cast<std::string*>(user);
  if (asked->empty()) *asked = path;
  return false;
}
std::string SamePath(const std::string& path, void* /*user*/) {
  return path;
}
bool ReadNoFile(std::vector<unsigned char>* /*out*/, std::string* /*err*/, const std::string& path, void* user) {
  return NoFileExists(path, user);
}
bool WriteNoFile(std::string* /*err*/, const std::string& path, const std::vector<unsigned char>& /*contents*/,
                 void* user) {
  return NoFileExists(path, user);
}

std::uint32_t LittleEndian32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return std::uint32_t(bytes[at]) | std::uint32_t(bytes[at + 1]) << 8 | std::uint32_t(bytes[at + 2]) << 16 |
         std::uint32_t(bytes[at + 3]) << 24;
}

// What a tool's extension the file cannot be drawn without does, for the log line; empty: one the
// reader has no name for. The reader supports none: each changes how the data reads.
std::string WhatExtensionDoes(const std::string& name) {
  if (name == "KHR_draco_mesh_compression") return "meshes compressed with Draco";
  if (name == "EXT_meshopt_compression") return "meshes compressed with meshoptimizer";
  if (name == "KHR_mesh_quantization") return "positions and normals stored as small integers";
  if (name == "KHR_texture_basisu") return "textures in Basis Universal";
  if (name == "EXT_texture_webp") return "textures in WebP";
  if (name == "KHR_texture_transform") return "moved and scaled texture coordinates";
  return {};
}

// One line for the first extension the file requires: the reader reads none.
std::string UnreadExtension(const gl::Model& g) {
  if (g.extensionsRequired.empty()) return {};
  const std::string name = FirstLine(g.extensionsRequired.front()).substr(0, 80);
  const std::string does = WhatExtensionDoes(name);
  return "needs the glTF extension \"" + name + "\"" + (does.empty() ? "" : " (" + does + ")") +
         ", which the game does not read";
}

std::optional<Model> Read(std::span<const std::uint8_t> bytes, const std::string& assetName, std::string& problem) {
  if (bytes.size() > kMaxFileBytes) {
    problem = "file is too large: " + std::to_string(bytes.size()) + " bytes, at most " + std::to_string(kMaxFileBytes);
    return std::nullopt;
  }
  // The header's own length tells a file cut short from one that is not a model.
  if (bytes.size() >= 12 && std::memcmp(bytes.data(), "glTF", 4) == 0) {
    const std::uint32_t length = LittleEndian32(bytes, 8);
    if (length > bytes.size()) {
      problem =
          "the file is cut short: " + std::to_string(bytes.size()) + " of its " + std::to_string(length) + " bytes";
      return std::nullopt;
    }
  }
  gl::TinyGLTF reader;
  reader.SetImageLoader(&LoadPicture, nullptr);
  std::string otherFile;
  reader.SetFsCallbacks({&NoFileExists, &SamePath, &ReadNoFile, &WriteNoFile, &otherFile});
  gl::Model g;
  std::string err;
  std::string warn;
  const bool loaded =
      reader.LoadBinaryFromMemory(&g, &err, &warn, bytes.data(), static_cast<unsigned int>(bytes.size()));
  // Data in a form the reader does not know fails later with a puzzling fault (an accessor
  // without a view, for a compressed mesh): name what the file asks for instead.
  if (std::string unread = UnreadExtension(g); !unread.empty()) {
    problem = std::move(unread);
    return std::nullopt;
  }
  if (!loaded) {
    problem = otherFile.empty() ? FirstLine(err)
                                : "names another file, \"" + FirstLine(otherFile).substr(0, 200) +
                                      "\", which is not read (a model is one file)";
    return std::nullopt;
  }
  try {
    Model m;
    m.assetName = assetName;
    ReadMeshes(g, m);
    ReadMaterials(g, m);
    NameParts(m);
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

}  // namespace

std::optional<Model> LoadGlbBytes(std::span<const std::uint8_t> bytes, const std::string& assetName,
                                  std::string& problem) {
  // The checks above bound every allocation; this is the last guard, so that
  // a case they missed still gives the stand-in and not an abort.
  try {
    return Read(bytes, assetName, problem);
  } catch (const std::bad_alloc&) {
    problem = "file asks for more memory than the game has";
  } catch (const std::length_error&) {
    problem = "file asks for more memory than the game has";
  }
  return std::nullopt;
}

std::optional<Model> LoadGlbFile(const std::string& path, const std::string& assetName, std::string& problem) {
  // Only a plain file: a folder reads as nothing and a pipe or device never ends. Inside a phone's app
  // package the file system sees nothing, and the game's file reader goes on alone.
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (!ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    problem = "is not a plain file";
    return std::nullopt;
  }
  const std::optional<std::uint64_t> size = ContentFiles::SizeOf(path);
  if (!size) {
    problem = "file is missing";
    return std::nullopt;
  }
  if (*size > kMaxFileBytes) {
    problem = "file is too large: " + std::to_string(*size) + " bytes, at most " + std::to_string(kMaxFileBytes);
    return std::nullopt;
  }
  // At most one byte past the limit: a file that grew since is still refused.
  std::string data;
  if (!ContentFiles::Read(path, data, kMaxFileBytes + 1)) {
    problem = "file cannot be read";
    return std::nullopt;
  }
  if (data.size() > kMaxFileBytes) {
    problem = "file is too large: more than " + std::to_string(kMaxFileBytes) + " bytes";
    return std::nullopt;
  }
  const std::vector<std::uint8_t> bytes(data.begin(), data.end());
  return LoadGlbBytes(bytes, assetName, problem);
}

}  // namespace rl::model
