/*
 * Draws a frame's shadow map and then its views with OpenGL, gathering like items into instanced
 * calls. Draw notes the framebuffer, vertex array and viewport it was given, fills the shadow map,
 * takes each view through opaque, sky and transparent passes, then puts those bindings back. The
 * passes share one instance buffer, refilled before a pass draws from it. They also share state_,
 * a record of GL state that lets the setters skip repeated calls, so a direct GL change in
 * mid-frame has to update it too. UseMaterial picks a program compiled for the lights and features
 * in use.
 */
#include "engine/render/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/core/Texture2D.h"
#include "engine/platform/GlProgram.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/FrameHeap.h"
#include "engine/render/GlResourceCache.h"
#include "engine/render/GlShaderSources.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"

namespace engine {
namespace {

// Instance data fills attributes 4 to 8, four matrix columns and a tint, so a mesh attribute at 4
// or above would clash with it.
constexpr GLuint kInstanceAttribute = 4;
// The four terrain layers take units 2 to 5, so emission starts at 6; a fifth layer would run into
// it.
constexpr int kMainTexUnit = 0, kShadowUnit = 1, kLayerUnit = 2, kEmissionUnit = 6;

// A surface program variant: which shader, and what it compiles in.
constexpr uint32_t kUnlitBit = 1u << 0, kTerrainBit = 1u << 1, kWorldUvBit = 1u << 2, kCutoutBit = 1u << 3,
                   kEmissionBit = 1u << 4, kFogBit = 1u << 5;
// Each number gets four bits and must stay at 15 or below, or it spills into its neighbour. With
// at most 8 lights, the counts fit.
constexpr int kLightsShift = 8, kDirectionalShift = 12, kShadowShift = 16;

// Packs what a program is compiled for into one number, which Variant unpacks again. The shadow
// light is stored plus one so that -1, no shadow, becomes 0. Three lights, one of them
// directional, with light 0 casting and no features give 0x300 + 0x1000 + 0x10000 = 0x11300. An
// unlit key drops lights, terrain and emission, so unlit materials share a program whatever lights
// surround them.
uint32_t VariantKey(bool lit, int lights, int directional, int shadowLight, uint32_t features) {
  if (!lit) return kUnlitBit | (features & (kWorldUvBit | kCutoutBit | kFogBit));
  return features | static_cast<uint32_t>(lights) << kLightsShift |
         static_cast<uint32_t>(directional) << kDirectionalShift |
         static_cast<uint32_t>(shadowLight + 1) << kShadowShift;
}
// GPU copies unused this long are freed (about ten seconds at 60 fps).
constexpr uint64_t kKeepFrames = 600;

// GL takes buffer offsets through pointer parameters; this turns a byte count into that form and
// is not an address to read from.
void* Offset(size_t bytes) { return reinterpret_cast<void*>(bytes); }

// Light data laid out as the shader's uniform arrays, which UseMaterial uploads whole from the
// first element. The spare w components carry data: position.w is 0 for a directional light and 1
// for a local one, direction.w the cosine of half the cone, color.w the range. Slots from count on
// stay zero.
struct LightUniforms {
  int count = 0;
  int directional = 0;
  std::array<glm::vec4, kMaxFrameLights> position{}, direction{}, color{};
};

// The frame's lights that reach the drawn item (its mask), in frame order: the directional ones
// stay first, so the shadow light keeps its index.
LightUniforms FromFrame(const FrameView& frame, uint32_t mask) {
  LightUniforms u;
  for (size_t k = 0; k < frame.lights.size(); ++k) {
    const FrameLight& l = frame.lights[k];
    // The arrays hold kMaxFrameLights entries, so lights beyond that are dropped rather than
    // written past the end.
    if (u.count == kMaxFrameLights) break;
    // Bit k of the mask stands for light k of the frame, and the lights kept are packed without
    // gaps: mask 0b101 over three lights puts lights 0 and 2 into slots 0 and 1. From index 32 on
    // the mask has no bit, and shifting that far would be undefined, so those lights pass.
    if (k < 32 && !(mask & (1u << k))) continue;
    const auto i = static_cast<size_t>(u.count++);
    if (l.type == LightType::Directional) ++u.directional;
    u.position[i] = glm::vec4(l.position, l.type == LightType::Directional ? 0.0f : 1.0f);
    u.direction[i] = glm::vec4(l.direction, l.spotCos);
    u.color[i] = glm::vec4(l.color, l.range);
  }
  return u;
}

// Materials that copy scene lights into themselves ("_LightDirection0" = the way towards the light).
bool FromMaterial(const Material& m, LightUniforms& u) {
  // The presence of the first vector decides, not its value. Without it u is left untouched, so
  // the caller keeps the scene's lights; with it they are replaced, even if both directions turn
  // out to be zero and no light remains.
  const glm::vec4* d0 = m.FindVector("_LightDirection0");
  if (!d0) return false;
  u = {};
  for (const auto& [dir, col] :
       {std::pair{"_LightDirection0", "_MyLightColor0"}, {"_LightDirection1", "_MyLightColor1"}}) {
    const glm::vec4* d = m.FindVector(dir);
    // A direction shorter than about 1e-6 counts as switched off, since normalising a zero vector
    // would divide by zero.
    if (!d || glm::dot(glm::vec3(*d), glm::vec3(*d)) < 1e-12f) continue;
    const auto i = static_cast<size_t>(u.count++);
    ++u.directional;
    u.position[i] = glm::vec4(0.0f);
    // The material stores the way towards the light while the shader takes the way it travels,
    // hence the minus: (0, 2, 0) becomes (0, -1, 0). The -1 in w is the cosine that lights every
    // way.
    u.direction[i] = glm::vec4(-glm::normalize(glm::vec3(*d)), -1.0f);
    u.color[i] = glm::vec4(glm::vec3(m.GetColor(col)), 0.0f);
  }
  return true;
}

}  // namespace

// Builds what every frame needs up front; the remaining surface programs are compiled by Variant
// when a material first asks for them. GL calls are made throughout, so the window's context has
// to be current on this thread.
GlRenderer::GlRenderer(std::shared_ptr<GlWindow> window)
    : window_(std::move(window)), cache_(std::make_unique<GlResourceCache>()) {
  KeepFrameHeap();
  // Base instances came with GL 4.2 or the extension. DrawInstanced reads this flag to choose
  // between one lasting attribute setup and a new one for each batch.
  baseInstance_ = epoxy_gl_version() >= 42 || epoxy_has_gl_extension("GL_ARB_base_instance");
  depth_ = std::make_unique<GlProgram>(glsl::kMeshVertex, glsl::kDepthFragment, "shadow");
  depthCutout_ = std::make_unique<GlProgram>(glsl::kMeshVertex, glsl::kDepthCutoutFragment, "cutout shadow");
  // glUniform acts on the program in use, so the program is made current first. The sampler's unit
  // is stored in the program and needs setting just once.
  glUseProgram(depthCutout_->id());
  glUniform1i(depthCutout_->Uniform("uMainTex"), kMainTexUnit);
  sky_ = std::make_unique<GlProgram>(glsl::kSkyVertex, glsl::kSkyFragment, "sky");
  // The plain lit and unlit programs, built now so a broken shader fails at start-up.
  Variant(0);
  Variant(kUnlitBit);
  glUseProgram(0);
  glGenBuffers(1, &instanceBuffer_);
  glGenVertexArrays(1, &skyArray_);
  // The lit program always samples a shadow map; a tiny one stands in while shadows are off.
  EnsureDepthTarget(shadow_, 1);
}

// GL objects are released here in the body, while window_ still exists, rather than left to member
// destruction. Targets go first because FreeTarget also takes the GL name back from source
// textures that are still alive.
GlRenderer::~GlRenderer() {
  for (auto& [id, t] : targets_) FreeTarget(t);
  cache_.reset();
  variants_.clear();
  depth_.reset();
  depthCutout_.reset();
  sky_.reset();
  glDeleteBuffers(1, &instanceBuffer_);
  glDeleteVertexArrays(1, &skyArray_);
  FreeDepthTarget(shadow_);
  FreeDepthTarget(settled_);
}

// Makes the depth texture and its framebuffer on first use and reallocates the texture when the
// size changes. Matching size returns at once and keeps the contents, which the reuse of settled
// shadows depends on. Leaves the texture bound on whichever unit is active.
void GlRenderer::EnsureDepthTarget(DepthTarget& t, int size) {
  if (size == t.size && t.texture) return;
  if (!t.framebuffer) glGenFramebuffers(1, &t.framebuffer);
  if (!t.texture) glGenTextures(1, &t.texture);
  glBindTexture(GL_TEXTURE_2D, t.texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Makes a shadow sampler return the result of a depth comparison instead of the depth itself:
  // lit where the reference is at or before the stored depth. With linear filtering the results of
  // neighbouring texels may be blended, softening the edge.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  GLint previous = 0;
  // This can run in the middle of a frame, so the caller's framebuffer is noted and bound again
  // below.
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
  glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, t.texture, 0);
  // The framebuffer has no colour attachment; without these two lines some drivers would report it
  // as incomplete.
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    Log::Error("the shadow map ({0}x{0}) is not usable; shadows may look wrong", size);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  t.size = size;
  // New storage holds nothing usable. Signatures are never 0, so this value makes the next
  // comparison fail and the map is drawn again.
  t.holds = 0;
}

void GlRenderer::FreeDepthTarget(DepthTarget& t) {
  if (t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
  if (t.texture) glDeleteTextures(1, &t.texture);
  // Clears size and holds along with the names, so the target can be passed to EnsureDepthTarget
  // again.
  t = {};
}

// Like the other setters, compares with the recorded state and calls GL on a difference. Draw
// resets that record at the start of a frame, because it goes stale when other code changes the
// state in between.
void GlRenderer::SetCull(bool on) {
  if (state_.cull == static_cast<int>(on)) return;
  state_.cull = on;
  if (on)
    glEnable(GL_CULL_FACE);
  else
    glDisable(GL_CULL_FACE);
}

void GlRenderer::SetFrontFace(bool counterClockwise) {
  if (state_.counterClockwise == static_cast<int>(counterClockwise)) return;
  state_.counterClockwise = counterClockwise;
  glFrontFace(counterClockwise ? GL_CCW : GL_CW);
}

void GlRenderer::SetBlend(BlendMode mode) {
  if (state_.blend == static_cast<int>(mode)) return;
  state_.blend = static_cast<int>(mode);
  if (mode == BlendMode::Opaque) {
    glDisable(GL_BLEND);
    return;
  }
  glEnable(GL_BLEND);
  // Both modes weight the source by its alpha; they differ in how much of the background stays.
  // Source 0.8 at alpha 0.5 over 0.4 gives 0.4 + 0.4 = 0.8 when additive and 0.4 + 0.2 = 0.6
  // otherwise. The alpha factors zero and one keep the target's own alpha, so a render texture
  // does not turn see-through where something blended was drawn.
  if (mode == BlendMode::Additive)
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  else
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
}

void GlRenderer::UseProgram(const GlProgram& program) {
  if (state_.program == program.id()) return;
  state_.program = program.id();
  glUseProgram(program.id());
}

// Replaces the whole instance list, so the draws that index the previous list must already have
// been issued. Each pass uploads once and then draws all its batches.
void GlRenderer::UploadInstances(const std::vector<Instance>& instances) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  const size_t bytes = instances.size() * sizeof(Instance);
  // Growth at least doubles, so a slowly rising count does not resize every frame: from 1000
  // bytes, a need of 1200 gives 2000, while a need of 5000 gives 5000. The capacity does not
  // shrink.
  if (bytes > instanceCapacity_) instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
  // Orphan the old storage so the driver need not wait for last frame's draws.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
  if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
}

// Draws count instances of one submesh, starting at firstInstance in the uploaded list. Program,
// material and cull state must already be set; the winding is set here because it depends on the
// item. A submesh index out of range, or a part without indices, draws nothing.
void GlRenderer::DrawInstanced(const RenderItem& item, size_t firstInstance, size_t count) {
  GlMesh& gpu = cache_->BindMesh(*item.mesh, frame_, item.fixedMesh);
  if (gpu.vertexArray != state_.vertexArray) {
    state_.vertexArray = gpu.vertexArray;
    ++meshBinds_;
  }
  if (item.subMesh < 0 || static_cast<size_t>(item.subMesh) >= gpu.subMeshes.size()) return;
  const std::pair<uint32_t, uint32_t>& part = gpu.subMeshes[static_cast<size_t>(item.subMesh)];
  if (part.second == 0) return;
  // With a base instance the mesh's vertex array points at the start of the instance list once and
  // for all (the list is orphaned, never renamed); without one, at this batch's first instance.
  const size_t pointAt = baseInstance_ ? 0 : firstInstance;
  // Pooled meshes share one vertex array and therefore one flag; any other mesh carries its own.
  bool& instancesBound = gpu.pooled ? cache_->poolInstancesBound() : gpu.instancesBound;
  if (!baseInstance_ || !instancesBound) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Four columns of the model matrix, then the tint.
    for (GLuint c = 0; c < 5; ++c) {
      glEnableVertexAttribArray(kInstanceAttribute + c);
      // Each attribute is one vec4 further into the Instance, and the stride steps to the next
      // one. The divisor below advances it once per instance instead of once per vertex.
      glVertexAttribPointer(kInstanceAttribute + c, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                            Offset(pointAt * sizeof(Instance) + c * sizeof(glm::vec4)));
      glVertexAttribDivisor(kInstanceAttribute + c, 1);
    }
    // Without base instances the flag stays false, because the pointers hold for this batch alone
    // and the next one must set them again.
    instancesBound = baseInstance_;
  }
  // A mirrored model turns the winding round, so its front becomes counter-clockwise; otherwise
  // culling would remove the wrong side.
  SetFrontFace(Mirrored(item));
  const auto indices = static_cast<GLsizei>(part.second);
  // part.first counts indices while GL wants bytes: index 36 starts at byte 144.
  const void* firstIndex = Offset(part.first * sizeof(uint32_t));
  const auto instances = static_cast<GLsizei>(count);
  if (baseInstance_) {
    glDrawElementsInstancedBaseVertexBaseInstance(GL_TRIANGLES, indices, GL_UNSIGNED_INT, firstIndex,
                                                  instances, gpu.baseVertex,
                                                  static_cast<GLuint>(firstInstance));
  } else {
    glDrawElementsInstancedBaseVertex(GL_TRIANGLES, indices, GL_UNSIGNED_INT, firstIndex, instances,
                                      gpu.baseVertex);
  }
  ++drawCalls_;
}

// Returns the program for a key from VariantKey, compiling it on first use by writing the key's
// fields as #defines ahead of the shared fragment source. Lights and features are thus fixed at
// compile time, at the price of one program for each combination met. Key 0 is lit with no lights,
// no shadow and no features.
GlProgram& GlRenderer::Variant(uint32_t key) {
  auto& slot = variants_[key];
  if (slot) return *slot;
  auto flag = [key](uint32_t bit) { return (key & bit) ? "1" : "0"; };
  const bool lit = !(key & kUnlitBit);
  const std::string source =
      "#version 330 core\n#define LIT " + std::string(lit ? "1" : "0") + "\n#define MAX_LIGHTS " +
      std::to_string(kMaxFrameLights) + "\n#define LIGHTS " + std::to_string((key >> kLightsShift) & 15) +
      "\n#define DIRECTIONAL " + std::to_string((key >> kDirectionalShift) & 15) + "\n#define SHADOW_LIGHT " +
      std::to_string(static_cast<int>((key >> kShadowShift) & 15) - 1) + "\n#define TERRAIN " +
      flag(kTerrainBit) + "\n#define WORLD_UV " + flag(kWorldUvBit) + "\n#define CUTOUT " + flag(kCutoutBit) +
      "\n#define EMISSION " + flag(kEmissionBit) + "\n#define FOG " + flag(kFogBit) + "\n" +
      glsl::kSurfaceFragment;
  slot = std::make_unique<GlProgram>(glsl::kMeshVertex, source.c_str(), lit ? "lit" : "unlit");
  glUseProgram(slot->id());
  // The program was made current without UseProgram, so the record is updated by hand; otherwise a
  // later UseProgram could skip a switch that is needed.
  state_.program = slot->id();
  glUniform1i(slot->Uniform("uMainTex"), kMainTexUnit);
  glUniform1i(slot->Uniform("uShadowMap"), kShadowUnit);
  glUniform1i(slot->Uniform("uEmissionMap"), kEmissionUnit);
  const char* layers[4] = {"uLayer0", "uLayer1", "uLayer2", "uLayer3"};
  for (int i = 0; i < 4; ++i) glUniform1i(slot->Uniform(layers[i]), kLayerUnit + i);
  return *slot;
}

// Makes the program current and uploads the uniforms that stay the same through a view. They live
// in the program, so each program needs them once per view, however many materials use it.
void GlRenderer::PrepareView(GlProgram& program, bool lit, const FrameView& frame) {
  UseProgram(program);
  // A program seen for the first time gets 0 here. DrawView raises viewSerial_ before drawing, so
  // entries from earlier views or frames do not match and those programs are filled again.
  uint64_t& at = prepared_[&program];
  if (at == viewSerial_) return;
  at = viewSerial_;
  glUniformMatrix4fv(program.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(frame.viewProjection));
  glUniform3fv(program.Uniform("uCameraPosition"), 1, glm::value_ptr(frame.cameraPosition));
  glUniform3fv(program.Uniform("uFogColor"), 1, glm::value_ptr(frame.fog.color));
  // The second number is the width of the fog band, not its end: 50 to 400 is sent as 50 and 350.
  // The lower limit keeps it above zero when start and end coincide.
  glUniform2f(program.Uniform("uFogRange"), frame.fog.start,
              std::max(frame.fog.end - frame.fog.start, 1e-3f));
  if (!lit) return;
  glUniform3fv(program.Uniform("uAmbient"), 1, glm::value_ptr(frame.ambient));
  // Clip coordinates run from -1 to 1 but texture coordinates and stored depth from 0 to 1.
  // Halving and then adding 0.5 maps -1 to 0 and 1 to 1; the scale has to act first, so it stands
  // on the right.
  const glm::mat4 bias =
      glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
  const glm::mat4 shadow = bias * shadowViewProjection_;
  glUniformMatrix4fv(program.Uniform("uShadowMatrix"), 1, GL_FALSE, glm::value_ptr(shadow));
  // One texel's width in texture coordinates, 1/2048 for a map of 2048.
  glUniform1f(program.Uniform("uShadowTexel"), 1.0f / static_cast<float>(std::max(shadow_.size, 1)));
}

// Makes everything but the mesh ready for a draw: settles lights and features, fetches the
// matching program, then sets its uniforms, textures, culling and blending. The features come
// first because they choose the program, and the uniforms last because they are written into the
// one in use.
void GlRenderer::UseMaterial(const Material& m, const FrameView& frame, bool receiveShadows,
                             uint32_t lightMask) {
  const bool lit = m.shader() == ShaderKind::Lit;
  LightUniforms lights;
  int layers = 0;
  uint32_t features = 0;
  const float tile = m.worldTileSize();
  const float cutoff = m.alphaCutoff();
  const glm::vec3 emission = m.emission();
  if (tile > 0) features |= kWorldUvBit;
  if (cutoff > 0) features |= kCutoutBit;
  if (frame.fog.enabled) features |= kFogBit;
  int shadowLight = -1;
  if (lit) {
    lights = FromFrame(frame, lightMask);
    const bool own = FromMaterial(m, lights);
    // A material with its own lights takes no shadow, since frame.shadowLight indexes the scene's
    // lights, which have just been replaced. shadowValid_ also turns it off when the frame drew no
    // map.
    shadowLight = !own && receiveShadows && shadowValid_ ? frame.shadowLight : -1;
    // The clamp keeps the loop below within the four layer names and texture units.
    layers = std::clamp(static_cast<int>(m.GetFloat("_LayerCount")), 0, 4);
    if (layers > 0) features |= kTerrainBit;
    if (emission != glm::vec3(0)) features |= kEmissionBit;
  }
  GlProgram& program = Variant(VariantKey(lit, lights.count, lights.directional, shadowLight, features));
  ++materialBinds_;
  PrepareView(program, lit, frame);
  glUniform4fv(program.Uniform("uColor"), 1, glm::value_ptr(m.color()));
  glUniform4fv(program.Uniform("uUvScaleOffset"), 1, glm::value_ptr(m.mainTextureScaleOffset()));
  if (features & kWorldUvBit) glUniform1f(program.Uniform("uTileSize"), tile);
  if (features & kCutoutBit) glUniform1f(program.Uniform("uCutoff"), cutoff);
  // The cache binds what it uploads to the active unit: pick the unit first, or an upload lands
  // on whichever unit the last material left active (a terrain layer, the shadow map).
  glActiveTexture(GL_TEXTURE0 + kMainTexUnit);
  glBindTexture(GL_TEXTURE_2D, cache_->Texture(m.mainTexture().get(), frame_));
  SetCull(m.cullBackFaces());
  SetBlend(m.blend());
  if (!lit) return;
  glActiveTexture(GL_TEXTURE0 + kShadowUnit);
  glBindTexture(GL_TEXTURE_2D, shadow_.texture);
  glUniform4fv(program.Uniform("uLightPosition"), kMaxFrameLights, glm::value_ptr(lights.position[0]));
  glUniform4fv(program.Uniform("uLightDirection"), kMaxFrameLights, glm::value_ptr(lights.direction[0]));
  glUniform4fv(program.Uniform("uLightColor"), kMaxFrameLights, glm::value_ptr(lights.color[0]));
  if (features & kEmissionBit) {
    glUniform3fv(program.Uniform("uEmission"), 1, glm::value_ptr(emission));
    glActiveTexture(GL_TEXTURE0 + kEmissionUnit);
    glBindTexture(GL_TEXTURE_2D, cache_->Texture(m.GetTexture("_EmissionMap").get(), frame_));
  }
  if (layers > 0) {
    glUniform1i(program.Uniform("uLayerCount"), layers);
    glUniform4fv(program.Uniform("uLayerScale"), 1, glm::value_ptr(m.GetVector("_LayerScale")));
    const char* names[4] = {"_Layer0", "_Layer1", "_Layer2", "_Layer3"};
    for (int i = 0; i < layers; ++i) {
      glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(kLayerUnit + i));
      glBindTexture(GL_TEXTURE_2D, cache_->Texture(m.GetTexture(names[i]).get(), frame_));
    }
  }
}

// Draws casters into a depth target as seen from the light. With clear false they are added to
// what the map already holds, which is how moving casters join a copy of the settled ones.
void GlRenderer::DrawCasters(const std::vector<RenderItem>& casters, const glm::mat4& lightViewProjection,
                             DepthTarget& into, bool clear) {
  glBindFramebuffer(GL_FRAMEBUFFER, into.framebuffer);
  glViewport(0, 0, into.size, into.size);
  glDepthMask(GL_TRUE);
  // Clearing comes before the empty check, so an empty list with clear set still leaves a blank
  // map. The depth mask has to be on by then, because glClear obeys it.
  if (clear) glClear(GL_DEPTH_BUFFER_BIT);
  if (casters.empty()) return;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // Only the faces turned away from the light go into the map: a closed shape casts the same
  // shadow, lit faces cannot shadow themselves, and ground that only ever receives (roads, the
  // terrain seen from above) costs nothing here. Two-sided surfaces cast with both sides.
  SetFrontFace(false);
  glCullFace(GL_FRONT);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes stored depths slightly away from the light, more so on steep faces, so that rounding
  // does not make surfaces shadow themselves in speckles.
  glPolygonOffset(1.5f, 3.0f);
  // Each program keeps its own uniforms, so both get the light's matrix before any batch switches
  // between them. The scale of 1 and offset of 0 leave texture coordinates unchanged; cutout
  // batches replace them with the material's.
  for (GlProgram* p : {depthCutout_.get(), depth_.get()}) {
    UseProgram(*p);
    glUniformMatrix4fv(p->Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(lightViewProjection));
    glUniform4f(p->Uniform("uUvScaleOffset"), 1, 1, 0, 0);
  }
  std::vector<size_t> order;
  const std::vector<DrawBatch> batches = PlanBatches(casters, order, DrawPass::Shadow);
  instances_.clear();
  for (size_t i : order) instances_.push_back({casters[i].model, casters[i].tint});
  UploadInstances(instances_);
  for (const DrawBatch& b : batches) {
    const Material& m = *b.item->material;
    SetCull(m.cullBackFaces());
    // Cutout casters sample their texture to leave holes in the shadow; the others use the plain
    // program and need no material uniforms.
    GlProgram* wanted = m.alphaCutoff() > 0 ? depthCutout_.get() : depth_.get();
    UseProgram(*wanted);
    if (wanted == depthCutout_.get()) {
      glUniform4fv(wanted->Uniform("uColor"), 1, glm::value_ptr(m.color()));
      glUniform4fv(wanted->Uniform("uUvScaleOffset"), 1, glm::value_ptr(m.mainTextureScaleOffset()));
      glUniform1f(wanted->Uniform("uCutoff"), m.alphaCutoff());
      glActiveTexture(GL_TEXTURE0 + kMainTexUnit);
      glBindTexture(GL_TEXTURE_2D, cache_->Texture(m.mainTexture().get(), frame_));
    }
    DrawInstanced(*b.item, b.first, b.count);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  // Back to the usual side; SetCull records whether culling is on, not which face it removes.
  glCullFace(GL_BACK);
}

// Brings shadow_ up to date with as little drawing as possible. Settled casters alone are drawn
// straight into it and kept. Once something moves they go into settled_ instead, which is copied
// over before the moving ones are added. An empty frame returns early with the map untouched, so
// its recorded signature stays true.
void GlRenderer::DrawShadowMap(const FrameShadow& shadow) {
  shadowValid_ = false;
  if (shadow.empty()) return;
  EnsureDepthTarget(shadow_, shadow.mapSize);
  if (shadow.moving.empty()) {
    // Only settled casters: the map drawn from the same ones under the same light is still right.
    if (shadow_.holds != shadow.signature) {
      DrawCasters(shadow.casters, shadow.viewProjection, shadow_, true);
      shadow_.holds = shadow.signature;
    }
  } else {
    if (shadow.casters.empty()) {
      DrawCasters({}, shadow.viewProjection, shadow_, true);
    } else {
      EnsureDepthTarget(settled_, shadow.mapSize);
      if (settled_.holds != shadow.signature) {
        DrawCasters(shadow.casters, shadow.viewProjection, settled_, true);
        settled_.holds = shadow.signature;
      }
      glBindFramebuffer(GL_READ_FRAMEBUFFER, settled_.framebuffer);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, shadow_.framebuffer);
      // A depth blit requires nearest filtering and matching depth formats. Both targets come from
      // EnsureDepthTarget at the same mapSize, so this is a plain copy.
      glBlitFramebuffer(0, 0, settled_.size, settled_.size, 0, 0, shadow_.size, shadow_.size,
                        GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    }
    DrawCasters(shadow.moving, shadow.viewProjection, shadow_, false);
    // With 0 recorded, the first frame in which nothing moves draws the settled casters into
    // shadow_ afresh instead of keeping the last mover's shadow.
    shadow_.holds = 0;  // the moving ones are in it now
  }
  // Set once the map is complete; PrepareView builds the lookup matrix from it, and it must be the
  // matrix the map was drawn with.
  shadowViewProjection_ = shadow.viewProjection;
  shadowValid_ = true;
}

void GlRenderer::DrawOpaque(const FrameView& frame) {
  std::vector<size_t> order;
  const std::vector<DrawBatch> batches = PlanBatches(frame.opaque, order, DrawPass::Opaque);
  instances_.clear();
  // Filled in the order PlanBatches returned, since each batch's first and count index this list.
  for (size_t i : order) instances_.push_back({frame.opaque[i].model, frame.opaque[i].tint});
  UploadInstances(instances_);
  // Starts as null in each view, so the first batch sets its material even if the last view ended
  // on the same one; the sky and transparent passes have changed state since.
  const RenderItem* current = nullptr;
  for (const DrawBatch& b : batches) {
    if (!current || !SameMaterialState(*current, *b.item)) {
      UseMaterial(*b.item->material, frame, b.item->receiveShadows, b.item->lightMask);
      current = b.item;
    }
    DrawInstanced(*b.item, b.first, b.count);
  }
}

// Fills the pixels the opaque pass left free. The inverse matrix lets the shader turn a screen
// position back into a direction in the world.
void GlRenderer::DrawSky(const FrameView& frame) {
  if (frame.clear != CameraClearFlags::Skybox || !frame.skybox) return;
  const Material& m = *frame.skybox;
  const bool sky = m.shader() == ShaderKind::Sky;
  UseProgram(*sky_);
  glUniformMatrix4fv(sky_->Uniform("uInverseViewProjection"), 1, GL_FALSE,
                     glm::value_ptr(glm::inverse(frame.viewProjection)));
  glUniform1f(sky_->Uniform("uRotation"), m.GetFloat("_Rotation"));
  // Any other material as a sky shows its colour everywhere.
  const glm::vec4 flat = m.color();
  glUniform4fv(sky_->Uniform("uTop"), 1, glm::value_ptr(sky ? m.GetColor("_TopColor") : flat));
  glUniform4fv(sky_->Uniform("uHorizon"), 1, glm::value_ptr(sky ? m.GetColor("_HorizonColor") : flat));
  glUniform4fv(sky_->Uniform("uGround"), 1, glm::value_ptr(sky ? m.GetColor("_GroundColor") : flat));
  glUniform4fv(sky_->Uniform("uSunColor"), 1, glm::value_ptr(sky ? m.GetColor("_SunColor") : glm::vec4(0)));
  const glm::vec3 sun = sky ? glm::vec3(m.GetVector("_SunDirection")) : glm::vec3(0, 1, 0);
  // A zero vector has no direction, so straight up stands in for it.
  glUniform3fv(sky_->Uniform("uSunDirection"), 1,
               glm::value_ptr(glm::dot(sun, sun) > 0 ? sun : glm::vec3(0, 1, 0)));
  // Where nothing was drawn the depth buffer holds the cleared 1, and a fragment at depth 1 passes
  // LEQUAL but would fail LESS. Writing stays off, so the sky leaves the depth buffer as it was.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  SetCull(false);
  SetBlend(BlendMode::Opaque);
  // The core profile needs a vertex array bound even for three vertices without attributes. It is
  // recorded so that the next mesh counts as a switch.
  glBindVertexArray(skyArray_);
  state_.vertexArray = skyArray_;
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++drawCalls_;
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

void GlRenderer::DrawTransparent(const FrameView& frame) {
  if (frame.transparent.empty()) return;
  instances_.clear();
  for (const RenderItem& item : frame.transparent) instances_.push_back({item.model, item.tint});
  UploadInstances(instances_);
  // Blended surfaces are still tested against opaque depth but write none, so one does not cut
  // away another that is drawn after it.
  glDepthMask(GL_FALSE);
  // Neighbours in the far-to-near order that share mesh and material (the particles of one effect,
  // which sorts its own) go in one instanced call; the order on screen stays the same.
  auto same = [](const RenderItem& a, const RenderItem& b) {
    return a.mesh == b.mesh && a.material == b.material && a.subMesh == b.subMesh &&
           a.receiveShadows == b.receiveShadows && Mirrored(a) == Mirrored(b) && a.lightMask == b.lightMask;
  };
  // Walks runs of alike neighbours: for A A B A it draws instances 0-1, then 2, then 3. The last A
  // is not merged with the first two, as that would draw it before B. The list was uploaded in
  // this same order, so i is also the first instance.
  for (size_t i = 0; i < frame.transparent.size();) {
    const RenderItem& item = frame.transparent[i];
    size_t end = i + 1;
    while (end < frame.transparent.size() && same(item, frame.transparent[end])) ++end;
    UseMaterial(*item.material, frame, item.receiveShadows, item.lightMask);
    DrawInstanced(item, i, end - i);
    i = end;
  }
  glDepthMask(GL_TRUE);
  SetBlend(BlendMode::Opaque);
}

// Finds or builds the colour texture, depth buffer and framebuffer behind a render texture, and
// rebuilds them when its size has changed, which loses the old picture. Building leaves the new
// framebuffer and colour texture bound.
GlRenderer::Target& GlRenderer::TargetFor(const Texture2D& texture) {
  Target& t = targets_[texture.GetInstanceID()];
  t.lastUsed = frame_;
  if (t.framebuffer && t.width == texture.width() && t.height == texture.height()) return t;
  FreeTarget(t);
  t.source = Ref<const Texture2D>(&texture);
  t.width = texture.width();
  t.height = texture.height();
  glGenTextures(1, &t.color);
  glBindTexture(GL_TEXTURE_2D, t.color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenRenderbuffers(1, &t.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t.width, t.height);
  glGenFramebuffers(1, &t.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    Log::Error("render texture {} ({}x{}) is not usable; it shows nothing", texture.name(), t.width,
               t.height);
  // Clear once so a camera that never clears shows black, not whatever the driver left there.
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Gives the source texture the GL name of its picture; FreeTarget resets it to 0 before that
  // name is deleted.
  texture.SetNativeTexture(t.color);
  return t;
}

void GlRenderer::FreeTarget(Target& t) {
  // The source may already be gone, in which case there is no name to take back.
  if (const Texture2D* source = t.source.get()) source->SetNativeTexture(0);
  if (t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
  if (t.color) glDeleteTextures(1, &t.color);
  if (t.depth) glDeleteRenderbuffers(1, &t.depth);
  // TargetFor takes a zero framebuffer as a sign to build anew, even if width and height still
  // match.
  t.framebuffer = t.color = t.depth = 0;
}

void GlRenderer::TrimTargets() {
  for (auto it = targets_.begin(); it != targets_.end();) {
    // Drops targets whose texture is gone or that have not been drawn into for 600 frames. Draw
    // calls this every 60 frames, so one last used in frame 10 is 590 old at frame 600 and goes at
    // frame 660.
    if (!it->second.source || frame_ - it->second.lastUsed >= kKeepFrames) {
      FreeTarget(it->second);
      it = targets_.erase(it);
    } else {
      ++it;
    }
  }
}

// Draws one view into its render texture or the screen. The new serial makes PrepareView upload
// this view's matrices and fog to each program it uses.
void GlRenderer::DrawView(const FrameView& frame, unsigned screen, const glm::ivec4& screenViewport) {
  ++viewSerial_;
  glm::vec4 full(screenViewport);
  if (frame.target) {
    const Target& t = TargetFor(*frame.target);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    full = glm::vec4(0, 0, t.width, t.height);
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, screen);
  }
  // Scales the normalised rect to the target and adds the target's origin: on a 1280x720 screen at
  // the origin, (0.5, 0, 0.5, 1) becomes (640, 0, 640, 720). A rect that rounds to no width or
  // height is skipped.
  const glm::ivec4 rect(glm::round(glm::vec4(full.x + frame.rect.x * full.z, full.y + frame.rect.y * full.w,
                                             frame.rect.z * full.z, frame.rect.w * full.w)));
  if (rect.z <= 0 || rect.w <= 0) return;
  glViewport(rect.x, rect.y, rect.z, rect.w);
  // glClear ignores the viewport, so the scissor keeps it from wiping what other cameras drew on
  // the same target.
  glEnable(GL_SCISSOR_TEST);
  glScissor(rect.x, rect.y, rect.z, rect.w);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  // A skybox view without a sky falls back to the background colour. With one, clearing depth is
  // enough, because the sky covers every pixel left free; Nothing keeps both colour and depth.
  const bool solid = frame.clear == CameraClearFlags::SolidColor ||
                     (frame.clear == CameraClearFlags::Skybox && !frame.skybox);
  if (solid) {
    glClearColor(frame.background.r, frame.background.g, frame.background.b, frame.background.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (frame.clear != CameraClearFlags::Nothing) {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  glDisable(GL_SCISSOR_TEST);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // Faces seen from outside run clockwise (see Mesh.h).
  SetFrontFace(false);
  glCullFace(GL_BACK);
  // The order matters: the sky after the opaque items shades just what they leave open, and the
  // transparent ones come last because they write no depth and the sky would paint over them.
  DrawOpaque(frame);
  DrawSky(frame);
  DrawTransparent(frame);
}

void GlRenderer::Draw(const FrameShadow& shadow, std::span<const FrameView> views) {
  ++frame_;
  drawCalls_ = 0;
  materialBinds_ = 0;
  meshBinds_ = 0;
  // The 2D pass and the platform change state between frames.
  state_ = {};
  GLint target = 0, vertexArray = 0, viewport[4] = {0, 0, 1, 1};
  // Read before the shadow pass changes them. The platform may have bound a framebuffer other than
  // 0, and its viewport is the area the screen cameras share.
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
  glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
  glGetIntegerv(GL_VIEWPORT, viewport);

  DrawShadowMap(shadow);
  const glm::ivec4 screenViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  for (const FrameView& view : views) DrawView(view, static_cast<unsigned>(target), screenViewport);

  // Leave the state the 2D pass expects.
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
  // Plain GL calls are enough from here on, since state_ is reset before the next frame draws.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glFrontFace(GL_CCW);
  glUseProgram(0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(static_cast<GLuint>(vertexArray));
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  if (frame_ % 60 == 0) {
    cache_->Trim(frame_, kKeepFrames);
    TrimTargets();
  }
  // glGetError returns a recorded error and clears it, so this one check covers the whole pass but
  // cannot tell which call failed.
  if (const GLenum err = glGetError(); err != GL_NO_ERROR) Log::Error("world pass GL error {:#x}", err);
}

}  // namespace engine
