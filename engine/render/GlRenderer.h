#pragma once
// The OpenGL 3.3 side of the world renderer: one shadow pass per frame, then per camera instanced
// opaque batches, the sky and see-through parts far to near, into the camera's render texture or
// whatever framebuffer the platform bound.

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/core/Texture2D.h"
#include "engine/render/FrameView.h"
#include "engine/render/Material.h"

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

  void Draw(const FrameShadow& shadow, std::span<const FrameView> views) override;
  int lastDrawCalls() const override { return drawCalls_; }
  int lastMaterialBinds() const override { return materialBinds_; }
  int lastMeshBinds() const override { return meshBinds_; }
  size_t renderTargetCount() const { return targets_.size(); }

 private:
  // One instance as the vertex shader reads it.
  struct Instance {
    glm::mat4 model;
    glm::vec4 tint;
  };
  // What the last calls left bound or switched on, so unchanged state is not set again (each call
  // costs the driver a validation at the next draw); -1 and 0: not known.
  struct BoundState {
    unsigned program = 0;
    int cull = -1;
    int counterClockwise = -1;
    int blend = -1;
    unsigned vertexArray = 0;
  };
  // A render texture's framebuffer.
  struct Target {
    Ref<const Texture2D> source;
    unsigned framebuffer = 0;
    unsigned color = 0;
    unsigned depth = 0;
    int width = 0;
    int height = 0;
    uint64_t lastUsed = 0;
  };
  // A depth texture the sun's shadow is drawn into, and the signature of what it holds (0: none
  // that can be reused).
  struct DepthTarget {
    unsigned framebuffer = 0;
    unsigned texture = 0;
    int size = 0;
    uint64_t holds = 0;
  };
  void DrawShadowMap(const FrameShadow& shadow);
  void DrawCasters(const std::vector<RenderItem>& casters, const glm::mat4& lightViewProjection,
                   DepthTarget& into, bool clear);
  void EnsureDepthTarget(DepthTarget& t, int size);
  static void FreeDepthTarget(DepthTarget& t);
  void DrawView(const FrameView& frame, unsigned screen, const glm::ivec4& screenViewport);
  void DrawOpaque(const FrameView& frame);
  void DrawSky(const FrameView& frame);
  void DrawTransparent(const FrameView& frame);
  void UploadInstances(const std::vector<Instance>& instances);
  void DrawInstanced(const RenderItem& item, size_t firstInstance, size_t count);
  // Picks the program variant for the material and the frame's lights in lightMask (the item's),
  // and sets its uniforms.
  void UseMaterial(const Material& m, const FrameView& frame, bool receiveShadows, uint32_t lightMask);
  GlProgram& Variant(uint32_t key);
  void PrepareView(GlProgram& program, bool lit, const FrameView& frame);
  Target& TargetFor(const Texture2D& texture);
  void FreeTarget(Target& t);
  void TrimTargets();
  void SetCull(bool on);
  void SetFrontFace(bool counterClockwise);
  void SetBlend(BlendMode mode);
  void UseProgram(const GlProgram& program);

  // Keeps the context alive for as long as these GL objects.
  std::shared_ptr<GlWindow> window_;
  std::unique_ptr<GlResourceCache> cache_;
  std::unique_ptr<GlProgram> depth_, depthCutout_, sky_;
  // Surface programs by shader kind, light counts, shadowed light and material features: llvmpipe
  // runs constant loops and compiled-out branches far faster than uniform ones.
  std::map<uint32_t, std::unique_ptr<GlProgram>> variants_;
  std::map<const GlProgram*, uint64_t> prepared_;  // view whose uniforms a program holds
  std::unordered_map<uint64_t, Target> targets_;   // by texture instance id
  unsigned instanceBuffer_ = 0;
  // Draws can start at any instance of the list (GL 4.2 or ARB_base_instance): no per-draw pointers.
  bool baseInstance_ = false;
  size_t instanceCapacity_ = 0;
  unsigned skyArray_ = 0;
  DepthTarget shadow_;   // sampled by the lit programs
  DepthTarget settled_;  // the settled casters alone, while others move
  bool shadowValid_ = false;
  glm::mat4 shadowViewProjection_{1.0f};
  uint64_t frame_ = 0;
  uint64_t viewSerial_ = 0;
  int drawCalls_ = 0;
  int materialBinds_ = 0;
  int meshBinds_ = 0;
  BoundState state_;
  std::vector<Instance> instances_;
};

}  // namespace engine
