#include "engine/render/GlResourceCache.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

#include "engine/core/Texture2D.h"
#include "engine/render/Mesh.h"

namespace engine {
namespace {

constexpr int kFloatsPerVertex = 12;  // position 3, normal 3, uv 2, colour 4

void* Offset(size_t bytes) { return reinterpret_cast<void*>(bytes); }

}  // namespace

GlResourceCache::GlResourceCache() {
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  const uint8_t px[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlResourceCache::~GlResourceCache() {
  Trim(~0ull, 0);
  glDeleteTextures(1, &white_);
}

void GlResourceCache::Upload(const Mesh& mesh, GlMesh& gpu) {
  const size_t n = mesh.vertexCount();
  std::vector<float> data(n * kFloatsPerVertex);
  const auto& v = mesh.vertices();
  const auto& nm = mesh.normals();
  const auto& uv = mesh.uv();
  const auto& c = mesh.colors();
  for (size_t i = 0; i < n; ++i) {
    float* d = &data[i * kFloatsPerVertex];
    const glm::vec3 normal = i < nm.size() ? nm[i] : glm::vec3(0, 1, 0);
    const glm::vec2 t = i < uv.size() ? uv[i] : glm::vec2(0);
    const glm::vec4 col = i < c.size() ? c[i] : glm::vec4(1);
    const float vals[kFloatsPerVertex] = {v[i].x, v[i].y, v[i].z, normal.x, normal.y, normal.z,
                                          t.x,    t.y,    col.r,  col.g,    col.b,    col.a};
    std::copy(std::begin(vals), std::end(vals), d);
  }
  std::vector<uint32_t> indices;
  gpu.subMeshes.clear();
  for (int s = 0; s < mesh.subMeshCount(); ++s) {
    const auto tris = mesh.GetTriangles(s);
    gpu.subMeshes.emplace_back(static_cast<uint32_t>(indices.size()), static_cast<uint32_t>(tris.size()));
    indices.insert(indices.end(), tris.begin(), tris.end());
  }
  glBindVertexArray(gpu.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
               GL_DYNAMIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
               indices.data(), GL_DYNAMIC_DRAW);
  const GLsizei stride = kFloatsPerVertex * sizeof(float);
  const int sizes[4] = {3, 3, 2, 4};
  size_t offset = 0;
  for (GLuint a = 0; a < 4; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride, Offset(offset));
    offset += static_cast<size_t>(sizes[a]) * sizeof(float);
  }
  gpu.version = mesh.version();
  ++uploads_;
}

GlMesh& GlResourceCache::BindMesh(const Mesh& mesh, uint64_t frame) {
  GlMesh& gpu = meshes_[mesh.id()];
  if (!gpu.vertexArray) {
    glGenVertexArrays(1, &gpu.vertexArray);
    glGenBuffers(1, &gpu.vertexBuffer);
    glGenBuffers(1, &gpu.indexBuffer);
  }
  gpu.lastUsed = frame;
  if (gpu.version != mesh.version())
    Upload(mesh, gpu);
  else
    glBindVertexArray(gpu.vertexArray);
  return gpu;
}

unsigned GlResourceCache::Texture(const Texture2D* texture, uint64_t frame) {
  if (texture && texture->gpuOnly()) return texture->nativeTexture() ? texture->nativeTexture() : white_;
  if (!texture || texture->width() <= 0 || texture->height() <= 0 ||
      texture->pixels().size() <
          static_cast<size_t>(texture->width()) * static_cast<size_t>(texture->height()) * 4)
    return white_;
  GlTexture& t = textures_[texture->GetInstanceID()];
  t.lastUsed = frame;
  if (!t.name) glGenTextures(1, &t.name);
  glBindTexture(GL_TEXTURE_2D, t.name);
  if (t.version != texture->version()) {
    // Pictures keep row 0 at the top; texture coordinates put v = 0 at the bottom.
    const size_t row = static_cast<size_t>(texture->width()) * 4;
    const auto& px = texture->pixels();
    std::vector<uint8_t> flipped(px.size());
    for (int y = 0; y < texture->height(); ++y) {
      std::copy_n(
          px.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(texture->height() - 1 - y) * row), row,
          flipped.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row));
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, flipped.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    t.version = texture->version();
    ++uploads_;
  }
  return t.name;
}

void GlResourceCache::Trim(uint64_t frame, uint64_t keepFrames) {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (frame - it->second.lastUsed >= keepFrames) {
      glDeleteVertexArrays(1, &it->second.vertexArray);
      glDeleteBuffers(1, &it->second.vertexBuffer);
      glDeleteBuffers(1, &it->second.indexBuffer);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (frame - it->second.lastUsed >= keepFrames) {
      glDeleteTextures(1, &it->second.name);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
