#pragma once
// How a surface looks: a shader kind, a colour, a main texture and named properties. Game code and
// content address properties by name ("_Color", "_Rotation", "_LightDirection0", ...); the shaders
// read the ones they know. Materials are shared between renderers; clone one to change one object.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace engine {

class Texture2D;

enum class ShaderKind {
  Lit,    // lights, ambient, shadows; honours "_LightDirection0/1" and "_MyLightColor0/1" when set
  Unlit,  // colour x texture x vertex colour
  Sky,    // procedural gradient sky, turned about the vertical by "_Rotation" (degrees)
};

enum class BlendMode { Opaque, Alpha, Additive };

class Material {
 public:
  explicit Material(ShaderKind kind = ShaderKind::Lit, std::string name = {});
  std::shared_ptr<Material> Clone() const;

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  ShaderKind shader() const { return shader_; }
  void SetShader(ShaderKind kind);
  BlendMode blend() const { return blend_; }
  void SetBlend(BlendMode mode);
  // Off for surfaces seen from both sides (grass blades, flags).
  bool cullBackFaces() const { return cullBack_; }
  void SetCullBackFaces(bool on);

  // "_Color".
  glm::vec4 color() const { return GetColor("_Color"); }
  void SetColor(const glm::vec4& c) { SetColor("_Color", c); }
  // "_MainTex"; null draws white.
  const std::shared_ptr<Texture2D>& mainTexture() const;
  void SetMainTexture(std::shared_ptr<Texture2D> t) { SetTexture("_MainTex", std::move(t)); }
  // Scale and offset of the main texture's coordinates ("_MainTex_ST": xy scale, zw offset).
  glm::vec4 mainTextureScaleOffset() const;

  // --- Surface features the city relies on. ---
  // "_TileSize": metres of world one repeat of the main texture covers, laid on each face along
  // its two world axes, so one shared unit box tiles its facade the same at every scale. 0 (the
  // default) uses the mesh's own coordinates.
  float worldTileSize() const { return GetFloat("_TileSize"); }
  void SetWorldTileSize(float metres) { SetFloat("_TileSize", metres > 0 ? metres : 0.0f); }
  // "_EmissionColor" (lit only): light the surface gives off whatever lights it, times
  // "_EmissionMap" when set (lit windows, lamps, tail lights).
  glm::vec3 emission() const;
  void SetEmission(const glm::vec3& color, std::shared_ptr<Texture2D> map = nullptr);
  // "_Cutoff": texels whose alpha is below it are not drawn (leaves, fences); 0 turns it off.
  float alphaCutoff() const { return GetFloat("_Cutoff"); }
  void SetAlphaCutoff(float cutoff) { SetFloat("_Cutoff", cutoff > 0 ? cutoff : 0.0f); }

  // --- Named properties. A float is stored as a vector's x; unknown names read as zero (colours:
  // white), as a shader would see an unset uniform. ---
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetVector(std::string_view name, const glm::vec4& value);
  glm::vec4 GetVector(std::string_view name) const;
  void SetColor(std::string_view name, const glm::vec4& value);
  glm::vec4 GetColor(std::string_view name) const;
  void SetTexture(std::string_view name, std::shared_ptr<Texture2D> texture);
  std::shared_ptr<Texture2D> GetTexture(std::string_view name) const;
  bool HasProperty(std::string_view name) const;
  // Like HasProperty, for the hot path of the renderer; null when not set.
  const glm::vec4* FindVector(std::string_view name) const;

  // Bumped on every change.
  uint64_t version() const { return version_; }

  // --- Ready-made materials. ---
  // A sky: gradient from `horizon` to `top` above and to `ground` below, with a sun and bands of
  // cloud that show its "_Rotation".
  static std::shared_ptr<Material> CreateSky(const glm::vec4& top = {0.20f, 0.42f, 0.80f, 1},
                                             const glm::vec4& horizon = {0.78f, 0.86f, 0.94f, 1},
                                             const glm::vec4& ground = {0.35f, 0.33f, 0.30f, 1},
                                             std::string name = "Sky");
  static std::shared_ptr<Material> CreateLit(const glm::vec4& color, std::string name = {});
  static std::shared_ptr<Material> CreateUnlit(const glm::vec4& color, BlendMode blend = BlendMode::Opaque,
                                               std::string name = {});

 private:
  std::string name_;
  ShaderKind shader_;
  BlendMode blend_ = BlendMode::Opaque;
  bool cullBack_ = true;
  std::map<std::string, glm::vec4, std::less<>> vectors_;
  std::map<std::string, std::shared_ptr<Texture2D>, std::less<>> textures_;
  uint64_t version_ = 1;
};

}  // namespace engine
