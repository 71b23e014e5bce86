#pragma once
// GPU copies of meshes and textures, keyed by identities that are never reused and refreshed when
// their version moves (dented cars, repainted textures). What no frame used for a while is freed.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class Mesh;
class Texture2D;

struct GlMesh {
  unsigned vertexArray = 0;
  unsigned vertexBuffer = 0;
  unsigned indexBuffer = 0;
  uint64_t version = 0;
  uint64_t lastUsed = 0;
  // The renderer has pointed this vertex array's instance attributes at the start of its instance
  // list (they stay so across uploads, which set the vertex attributes alone).
  bool instancesBound = false;
  // First index and count per sub-mesh in the shared index buffer (read at every draw: a vector).
  std::vector<std::pair<uint32_t, uint32_t>> subMeshes;
  // In the pool of fixed meshes (then the vertex array and buffers are the pool's): its indices
  // count from this vertex.
  bool pooled = false;
  int32_t baseVertex = 0;
};

class GlResourceCache {
 public:
  GlResourceCache();
  ~GlResourceCache();
  GlResourceCache(const GlResourceCache&) = delete;
  GlResourceCache& operator=(const GlResourceCache&) = delete;

  // Uploads when new or changed; the vertex array is left bound. A `fixed` mesh (static scenery,
  // never edited while drawn) goes into one pool with all the others: drawing one after another
  // then keeps the same vertex array, and a software driver does not set up its vertex input again
  // for every draw.
  GlMesh& BindMesh(const Mesh& mesh, uint64_t frame, bool fixed = false);
  // The renderer has pointed the pool's instance attributes at its instance list.
  bool& poolInstancesBound() { return pool_.instancesBound; }
  // A white texel for null.
  unsigned Texture(const Texture2D* texture, uint64_t frame);
  // Frees what was not used in the last `keepFrames` frames.
  void Trim(uint64_t frame, uint64_t keepFrames);

  size_t meshCount() const { return meshes_.size(); }
  size_t textureCount() const { return textures_.size(); }
  uint64_t uploads() const { return uploads_; }

 private:
  struct GlTexture {
    unsigned name = 0;
    uint64_t version = 0;
    uint64_t lastUsed = 0;
  };
  // One vertex array over a vertex and an index buffer that grow as fixed meshes arrive.
  struct Pool {
    unsigned vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
    size_t vertices = 0, indices = 0;              // in use
    size_t vertexCapacity = 0, indexCapacity = 0;  // allocated
    bool instancesBound = false;
  };
  void Upload(const Mesh& mesh, GlMesh& gpu);
  void UploadToPool(const Mesh& mesh, GlMesh& gpu);
  void GrowPool(size_t vertices, size_t indices);
  void FreePool();

  std::unordered_map<uint64_t, GlMesh> meshes_;
  std::unordered_map<uint64_t, GlTexture> textures_;
  Pool pool_;
  unsigned white_ = 0;
  uint64_t uploads_ = 0;
};

}  // namespace engine
