/*
 * Holds an indexed triangle mesh in a vertex array and two buffers. The first Upload creates these
 * objects and records the vertex layout; later ones reuse them and replace the contents, and Draw
 * issues the last uploaded indices. Buffer sizes are reported to GpuCounters as they change and
 * taken off again in Release.
 */
#include "render/GpuMesh.h"

#include <cstddef>
#include <utility>

#include "render/GpuCounters.h"

namespace rl::gfx {

GpuMesh& GpuMesh::operator=(GpuMesh&& other) noexcept {
  if (this == &other) return *this;
  Release();
  // After Release this mesh holds only zeros, so swapping leaves the source empty and its
  // destructor has nothing to free.
  std::swap(vao_, other.vao_);
  std::swap(vertexBuffer_, other.vertexBuffer_);
  std::swap(indexBuffer_, other.indexBuffer_);
  std::swap(indexCount_, other.indexCount_);
  std::swap(vertexBytes_, other.vertexBytes_);
  std::swap(indexBytes_, other.indexBytes_);
  return *this;
}

void GpuMesh::Upload(const MeshData& data, bool streamed) {
  if (vao_ == 0) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    // The vertex array is bound first because it records the index buffer binding and the
    // attribute pointers set below.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    // GL takes an offset into the bound buffer in a pointer's clothing.
    const auto at = [](std::size_t offset) {
      return reinterpret_cast<const void*>(offset);  // NOLINT(performance-no-int-to-ptr)
    };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshVertex, color)));
  } else {
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  }
  const std::size_t vbytes = data.vertices.size() * sizeof(MeshVertex);
  const std::size_t ibytes = data.indices.size() * sizeof(std::uint32_t);
  const GLenum usage = streamed ? GL_STREAM_DRAW : GL_STATIC_DRAW;
  // A streamed buffer only grows: holding 4000 bytes, it takes 3000 in place and keeps its size,
  // while 5000 reallocates and adds 1000 to the counter. A static upload always reallocates to the
  // exact size.
  if (vbytes > vertexBytes_ || !streamed) {
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vbytes), data.vertices.data(), usage);
    GpuCounters::Get().bufferBytes += static_cast<std::int64_t>(vbytes) - static_cast<std::int64_t>(vertexBytes_);
    vertexBytes_ = vbytes;
  } else if (vbytes > 0) {
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), data.vertices.data());
  }
  if (ibytes > indexBytes_ || !streamed) {
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(ibytes), data.indices.data(), usage);
    GpuCounters::Get().bufferBytes += static_cast<std::int64_t>(ibytes) - static_cast<std::int64_t>(indexBytes_);
    indexBytes_ = ibytes;
  } else if (ibytes > 0) {
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), data.indices.data());
  }
  // Unbinding keeps a later index buffer bind elsewhere from changing this mesh's vertex array.
  glBindVertexArray(0);
  // Draw goes by this count, not the buffer size, so old indices left beyond a smaller streamed
  // upload are not drawn.
  indexCount_ = static_cast<GLsizei>(data.indices.size());
}

void GpuMesh::Draw() const {
  if (indexCount_ == 0) return;
  glBindVertexArray(vao_);
  glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
  GpuCounters::Get().CountDraw(indexCount_ / 3);
}

void GpuMesh::Release() {
  if (vao_ == 0) return;
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteBuffers(1, &indexBuffer_);
  glDeleteVertexArrays(1, &vao_);
  // The allocated sizes are subtracted before they are zeroed below, which cancels what the
  // uploads added.
  GpuCounters::Get().bufferBytes -= static_cast<std::int64_t>(vertexBytes_ + indexBytes_);
  vao_ = vertexBuffer_ = indexBuffer_ = 0;
  indexCount_ = 0;
  vertexBytes_ = indexBytes_ = 0;
}

}  // namespace rl::gfx
