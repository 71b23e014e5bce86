/*
 * Keeps a material's properties in two name-keyed maps, one of vectors and one of textures, with
 * floats and colours stored as vectors. Typed accessors such as emission() are thin readers over
 * those maps that supply a default when a name is missing. The setters here raise the version even
 * if the value is unchanged, so a reader can compare versions to notice edits.
 */
#include "engine/render/Material.h"

#include "engine/core/Texture2D.h"

namespace engine {

Material::Material(ShaderKind kind, std::string name) : name_(std::move(name)), shader_(kind) {
  SetColor("_Color", glm::vec4(1.0f));
}

std::shared_ptr<Material> Material::Clone() const {
  // Properties are copied but textures stay shared. The version is not carried over, so versions
  // compare only within one material.
  auto copy = std::make_shared<Material>(shader_, name_);
  copy->blend_ = blend_;
  copy->cullBack_ = cullBack_;
  copy->vectors_ = vectors_;
  copy->textures_ = textures_;
  return copy;
}

void Material::SetShader(ShaderKind kind) {
  shader_ = kind;
  ++version_;
}
void Material::SetBlend(BlendMode mode) {
  blend_ = mode;
  ++version_;
}
void Material::SetCullBackFaces(bool on) {
  cullBack_ = on;
  ++version_;
}

const std::shared_ptr<Texture2D>& Material::mainTexture() const {
  // Returning a reference needs an object that outlives the call, hence the static null pointer
  // for a missing texture.
  static const std::shared_ptr<Texture2D> kNone;
  const auto it = textures_.find(std::string_view("_MainTex"));
  return it == textures_.end() ? kNone : it->second;
}

glm::vec4 Material::mainTextureScaleOffset() const {
  const glm::vec4* st = FindVector("_MainTex_ST");
  return st ? *st : glm::vec4(1, 1, 0, 0);
}

glm::vec3 Material::emission() const {
  const glm::vec4* e = FindVector("_EmissionColor");
  return e ? glm::vec3(*e) : glm::vec3(0.0f);
}

void Material::SetEmission(const glm::vec3& color, std::shared_ptr<Texture2D> map) {
  // Negative channels become 0, but values above 1 are kept.
  SetVector("_EmissionColor", glm::vec4(glm::max(color, glm::vec3(0.0f)), 1.0f));
  // Leaving out the map stores null, which clears an earlier one.
  SetTexture("_EmissionMap", std::move(map));
}

// Replaces the whole vector: setting a float on a name that held a colour zeroes its y, z and w.
void Material::SetFloat(std::string_view name, float value) { SetVector(name, glm::vec4(value, 0, 0, 0)); }
float Material::GetFloat(std::string_view name) const { return GetVector(name).x; }

void Material::SetVector(std::string_view name, const glm::vec4& value) {
  // The maps compare with std::less<>, so a string_view is looked up without building a string;
  // one is made only for a new name.
  const auto it = vectors_.find(name);
  if (it != vectors_.end())
    it->second = value;
  else
    vectors_.emplace(std::string(name), value);
  ++version_;
}

glm::vec4 Material::GetVector(std::string_view name) const {
  const glm::vec4* v = FindVector(name);
  return v ? *v : glm::vec4(0.0f);
}

void Material::SetColor(std::string_view name, const glm::vec4& value) { SetVector(name, value); }

glm::vec4 Material::GetColor(std::string_view name) const {
  const glm::vec4* v = FindVector(name);
  // Missing colours read as white, so multiplying by one changes nothing, whereas GetVector gives
  // zero for the same name.
  return v ? *v : glm::vec4(1.0f);
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture2D> texture) {
  const auto it = textures_.find(name);
  if (it != textures_.end())
    it->second = std::move(texture);
  else
    textures_.emplace(std::string(name), std::move(texture));
  ++version_;
}

std::shared_ptr<Texture2D> Material::GetTexture(std::string_view name) const {
  const auto it = textures_.find(name);
  return it == textures_.end() ? nullptr : it->second;
}

bool Material::HasProperty(std::string_view name) const {
  // Tests for the name, not the value: a texture set to null still counts.
  return vectors_.find(name) != vectors_.end() || textures_.find(name) != textures_.end();
}

const glm::vec4* Material::FindVector(std::string_view name) const {
  const auto it = vectors_.find(name);
  // Points into the map. Map nodes do not move when others are added, so later sets of the same
  // name show through the pointer.
  return it == vectors_.end() ? nullptr : &it->second;
}

std::shared_ptr<Material> Material::CreateSky(const glm::vec4& top, const glm::vec4& horizon,
                                              const glm::vec4& ground, std::string name) {
  auto m = std::make_shared<Material>(ShaderKind::Sky, std::move(name));
  m->SetColor("_TopColor", top);
  m->SetColor("_HorizonColor", horizon);
  m->SetColor("_GroundColor", ground);
  m->SetColor("_SunColor", {1.0f, 0.95f, 0.80f, 1.0f});
  // Normalized because the literal is slightly too long, about 1.007.
  m->SetVector("_SunDirection", glm::vec4(glm::normalize(glm::vec3(0.3f, 0.45f, 0.85f)), 0));
  m->SetFloat("_Rotation", 0.0f);
  return m;
}

std::shared_ptr<Material> Material::CreateLit(const glm::vec4& color, std::string name) {
  auto m = std::make_shared<Material>(ShaderKind::Lit, std::move(name));
  m->SetColor(color);
  return m;
}

std::shared_ptr<Material> Material::CreateUnlit(const glm::vec4& color, BlendMode blend, std::string name) {
  auto m = std::make_shared<Material>(ShaderKind::Unlit, std::move(name));
  // The one-argument overload, which writes "_Color" over the constructor's white.
  m->SetColor(color);
  m->SetBlend(blend);
  return m;
}

}  // namespace engine
