#pragma once
// The OpenGL 3.3 side of the world renderer: a shadow pass, instanced opaque batches, the sky,
// then see-through parts far to near, drawn into whatever framebuffer the platform bound.

#include <map>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/FrameView.h"

namespace engine {

class GlWindow;
class GlProgram;
class GlResourceCache;

class GlRenderer : public RenderBackend {
 public:
  // Needs the window's context current; throws std::runtime_error when a program fails to build.
  explicit GlRenderer(std::shared_ptr<GlWindow> window);
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  void Draw(const FrameView& frame) override;
  int lastDrawCalls() const override { return drawCalls_; }

 private:
  // One instance as the vertex shader reads it.
  struct Instance {
    glm::mat4 model;
    glm::vec4 tint;
  };
  struct Batch {
    size_t first;  // into the instance list
    size_t count;
    const RenderItem* item;
  };
  void DrawShadowMap(const FrameView& frame);
  void DrawOpaque(const FrameView& frame);
  void DrawSky(const FrameView& frame);
  void DrawTransparent(const FrameView& frame);
  void UploadInstances(const std::vector<Instance>& instances);
  void DrawInstanced(const RenderItem& item, size_t firstInstance, size_t count);
  // Picks the program variant for the material and sets its uniforms.
  void UseMaterial(const Material& m, const FrameView& frame, bool receiveShadows);
  GlProgram& LitVariant(int lights, int directional, int shadowLight, bool terrain);
  void PrepareFrame(GlProgram& program, bool lit, const FrameView& frame);
  void EnsureShadowTarget(int size);
  static std::vector<Batch> MakeBatches(const std::vector<RenderItem>& items, std::vector<size_t>& order,
                                        bool byMaterial);

  // Keeps the context alive for as long as these GL objects.
  std::shared_ptr<GlWindow> window_;
  std::unique_ptr<GlResourceCache> cache_;
  std::unique_ptr<GlProgram> unlit_, depth_, sky_;
  // Lit programs by light count, shadowed light and terrain: llvmpipe runs constant loops far
  // faster than loops over a uniform count.
  std::map<int, std::unique_ptr<GlProgram>> lit_;
  std::map<const GlProgram*, uint64_t> prepared_;  // frame whose uniforms a program holds
  unsigned instanceBuffer_ = 0;
  size_t instanceCapacity_ = 0;
  unsigned skyArray_ = 0;
  unsigned shadowFramebuffer_ = 0;
  unsigned shadowTexture_ = 0;
  int shadowSize_ = 0;
  bool shadowValid_ = false;
  uint64_t frame_ = 0;
  int drawCalls_ = 0;
  std::vector<Instance> instances_;
};

}  // namespace engine
