/*
 * Turns meshes and textures into GL objects on first use and uploads them again when their version
 * differs from the one stored with the copy. Meshes are packed into one interleaved layout, then
 * go either into buffers of their own or onto the end of a shared pool, which grows by copying
 * itself into larger buffers. Lookups stamp entries with the caller's frame number, and trimming
 * compares those stamps with the current frame. Everything here, destruction included, issues GL
 * calls and so needs the context current.
 */
#include "engine/render/GlResourceCache.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

#include "engine/core/Texture2D.h"
#include "engine/render/Mesh.h"

namespace engine {
namespace {

constexpr int kFloatsPerVertex = 12;  // position 3, normal 3, uv 2, colour 4

// GL takes a byte offset into the bound buffer through a pointer parameter.
void* Offset(size_t bytes) { return reinterpret_cast<void*>(bytes); }

// Interleaved vertices and the sub-meshes' indices end to end, as both kinds of upload store them.
struct Packed {
  std::vector<float> vertices;
  std::vector<uint32_t> indices;
  std::vector<std::pair<uint32_t, uint32_t>> subMeshes;
};

// Sub-mesh ranges are recorded before their indices are appended, so sub-meshes of 6 and 3 indices
// give (0, 6) and (6, 3). Index values stay relative to the mesh's own first vertex.
Packed Pack(const Mesh& mesh) {
  const size_t n = mesh.vertexCount();
  Packed out;
  std::vector<float>& data = out.vertices;
  data.resize(n * kFloatsPerVertex);
  const auto& v = mesh.vertices();
  const auto& nm = mesh.normals();
  const auto& uv = mesh.uv();
  const auto& c = mesh.colors();
  for (size_t i = 0; i < n; ++i) {
    float* d = &data[i * kFloatsPerVertex];
    // Attribute arrays may be shorter than the positions or empty: the missing entries become an
    // up normal, zero uv and white, which leaves a tint or texture unchanged when multiplied.
    const glm::vec3 normal = i < nm.size() ? nm[i] : glm::vec3(0, 1, 0);
    const glm::vec2 t = i < uv.size() ? uv[i] : glm::vec2(0);
    const glm::vec4 col = i < c.size() ? c[i] : glm::vec4(1);
    const float vals[kFloatsPerVertex] = {v[i].x, v[i].y, v[i].z, normal.x, normal.y, normal.z,
                                          t.x,    t.y,    col.r,  col.g,    col.b,    col.a};
    std::copy(std::begin(vals), std::end(vals), d);
  }
  for (int s = 0; s < mesh.subMeshCount(); ++s) {
    const auto tris = mesh.GetTriangles(s);
    out.subMeshes.emplace_back(static_cast<uint32_t>(out.indices.size()), static_cast<uint32_t>(tris.size()));
    out.indices.insert(out.indices.end(), tris.begin(), tris.end());
  }
  return out;
}

// Points attributes 0..3 of the bound vertex array at the bound vertex buffer's layout.
void PointVertexAttributes() {
  const GLsizei stride = kFloatsPerVertex * sizeof(float);
  const int sizes[4] = {3, 3, 2, 4};
  size_t offset = 0;
  for (GLuint a = 0; a < 4; ++a) {
    glEnableVertexAttribArray(a);
    // Captures the buffer bound to GL_ARRAY_BUFFER at this moment, so callers bind the vertex
    // array and buffer first. The offsets come out as 0, 12, 24 and 32 bytes in a stride of 48.
    glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride, Offset(offset));
    offset += static_cast<size_t>(sizes[a]) * sizeof(float);
  }
}

}  // namespace

GlResourceCache::GlResourceCache() {
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  const uint8_t px[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
  // The default minifying filter expects mipmaps; with this single level the texture would be
  // incomplete and not sample as white.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlResourceCache::~GlResourceCache() {
  // With zero frames to keep, the age test holds for every entry, so this empties both maps and
  // the pool. The white texture is in neither map and is deleted separately.
  Trim(~0ull, 0);
  glDeleteTextures(1, &white_);
}

void GlResourceCache::Upload(const Mesh& mesh, GlMesh& gpu) {
  Packed p = Pack(mesh);
  const std::vector<float>& data = p.vertices;
  const std::vector<uint32_t>& indices = p.indices;
  gpu.subMeshes = std::move(p.subMeshes);
  glBindVertexArray(gpu.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
  // Replaces the whole store, so an edited mesh may change its vertex or index count freely.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
               GL_DYNAMIC_DRAW);
  // The index buffer binding is part of the vertex array's state, hence the vertex array is bound
  // before it.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
               indices.data(), GL_DYNAMIC_DRAW);
  PointVertexAttributes();
  gpu.version = mesh.version();
  ++uploads_;
}

void GlResourceCache::GrowPool(size_t vertices, size_t indices) {
  // Doubling keeps repeated copying rare, and the second term covers a mesh larger than that. With
  // capacity 65536, 60000 in use and 10000 arriving, the result is 131072.
  const size_t vertexCapacity =
      std::max({pool_.vertexCapacity * 2, pool_.vertices + vertices, size_t{1} << 16});
  const size_t indexCapacity = std::max({pool_.indexCapacity * 2, pool_.indices + indices, size_t{1} << 17});
  // The vertex array survives growth, so the name stored in pooled meshes and its instance
  // attributes stay valid; only the vertex attributes and index buffer are pointed at the new
  // buffers below.
  if (!pool_.vertexArray) glGenVertexArrays(1, &pool_.vertexArray);
  glBindVertexArray(pool_.vertexArray);
  // New buffers, what the pool holds copied over on the GPU, the old ones let go.
  const auto grow = [](unsigned& buffer, size_t used, size_t capacity) {
    unsigned bigger = 0;
    glGenBuffers(1, &bigger);
    // The copy targets leave the vertex array's own index buffer binding alone.
    glBindBuffer(GL_COPY_WRITE_BUFFER, bigger);
    glBufferData(GL_COPY_WRITE_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STATIC_DRAW);
    if (buffer && used) {
      glBindBuffer(GL_COPY_READ_BUFFER, buffer);
      glCopyBufferSubData(GL_COPY_READ_BUFFER, GL_COPY_WRITE_BUFFER, 0, 0, static_cast<GLsizeiptr>(used));
    }
    if (buffer) glDeleteBuffers(1, &buffer);
    buffer = bigger;
  };
  const size_t vertexBytes = kFloatsPerVertex * sizeof(float);
  grow(pool_.vertexBuffer, pool_.vertices * vertexBytes, vertexCapacity * vertexBytes);
  grow(pool_.indexBuffer, pool_.indices * sizeof(uint32_t), indexCapacity * sizeof(uint32_t));
  glBindBuffer(GL_ARRAY_BUFFER, pool_.vertexBuffer);
  PointVertexAttributes();
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, pool_.indexBuffer);
  pool_.vertexCapacity = vertexCapacity;
  pool_.indexCapacity = indexCapacity;
}

void GlResourceCache::UploadToPool(const Mesh& mesh, GlMesh& gpu) {
  Packed p = Pack(mesh);
  const size_t vertices = mesh.vertexCount(), indices = p.indices.size();
  if (!pool_.vertexArray || pool_.vertices + vertices > pool_.vertexCapacity ||
      pool_.indices + indices > pool_.indexCapacity)
    GrowPool(vertices, indices);
  glBindVertexArray(pool_.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, pool_.vertexBuffer);
  glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(pool_.vertices * kFloatsPerVertex * sizeof(float)),
                  static_cast<GLsizeiptr>(p.vertices.size() * sizeof(float)), p.vertices.data());
  glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(pool_.indices * sizeof(uint32_t)),
                  static_cast<GLsizeiptr>(indices * sizeof(uint32_t)), p.indices.data());
  gpu.subMeshes = std::move(p.subMeshes);
  // Ranges become positions in the pool's index buffer: with 300 indices in use, (0, 6) turns into
  // (300, 6). The indices themselves are not rewritten, so draws must add baseVertex. Both read
  // the pool's counts before they advance below.
  for (auto& part : gpu.subMeshes) part.first += static_cast<uint32_t>(pool_.indices);
  gpu.baseVertex = static_cast<int32_t>(pool_.vertices);
  gpu.pooled = true;
  gpu.vertexArray = pool_.vertexArray;
  gpu.version = mesh.version();
  pool_.vertices += vertices;
  pool_.indices += indices;
  ++uploads_;
}

void GlResourceCache::FreePool() {
  // Pooled entries go first, as they carry the name of the vertex array deleted next. Their meshes
  // count as new at the next bind.
  for (auto it = meshes_.begin(); it != meshes_.end();)
    it = it->second.pooled ? meshes_.erase(it) : std::next(it);
  if (pool_.vertexArray) glDeleteVertexArrays(1, &pool_.vertexArray);
  if (pool_.vertexBuffer) glDeleteBuffers(1, &pool_.vertexBuffer);
  if (pool_.indexBuffer) glDeleteBuffers(1, &pool_.indexBuffer);
  // Also clears instancesBound, since a later pool gets a new vertex array whose instance
  // attributes have not been pointed.
  pool_ = {};
}

GlMesh& GlResourceCache::BindMesh(const Mesh& mesh, uint64_t frame, bool fixed) {
  // Creates an empty entry for an unknown id; its zero vertexArray is what marks it as new below.
  // The returned reference outlasts later insertions but not the entry's removal by a trim.
  GlMesh& gpu = meshes_[mesh.id()];
  gpu.lastUsed = frame;
  if (gpu.pooled) {
    // Fixed meshes are not edited; one that is anyway goes into the pool again (the old copy stays
    // unused until the pool is let go).
    if (gpu.version != mesh.version()) UploadToPool(mesh, gpu);
    glBindVertexArray(pool_.vertexArray);
    return gpu;
  }
  // The flag counts only at the first upload: a mesh that already has its own vertex array keeps
  // it.
  if (fixed && !gpu.vertexArray) {
    UploadToPool(mesh, gpu);
    return gpu;
  }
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
  // The native texture is handed out without an entry here, so trimming never deletes it.
  if (texture && texture->gpuOnly()) return texture->nativeTexture() ? texture->nativeTexture() : white_;
  // Requires four bytes per pixel, so a 2 x 2 picture needs at least 16. Anything smaller falls
  // back to white rather than being read past its end.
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
      // Row y is taken from height - 1 - y: in a picture 4 rows high, row 0 of the upload is row 3
      // of the source.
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

// Ages are unsigned differences, so `frame` must not be behind any stamp, or the age wraps to a
// huge value and the entry is freed. At frame 100 with 60 to keep, an entry last used in frame 40
// goes and one from 41 stays.
void GlResourceCache::Trim(uint64_t frame, uint64_t keepFrames) {
  // The pool cannot free one mesh's share: once any pooled mesh has gone unused (the scene that
  // drew it was left), the whole pool goes and the meshes still drawn come back into a new one.
  for (const auto& [id, gpu] : meshes_) {
    if (gpu.pooled && frame - gpu.lastUsed >= keepFrames) {
      FreePool();
      // FreePool has erased entries from the map being walked, so the loop cannot go on.
      break;
    }
  }
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (!it->second.pooled && frame - it->second.lastUsed >= keepFrames) {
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
