#include "engine/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/Texture2D.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// A round spot that fades to its rim, so a quad reads as a puff or a glow. Shared by every effect
// alive; made again once the last one goes.
std::shared_ptr<Texture2D> SoftSpot() {
  static std::weak_ptr<Texture2D> shared;
  if (auto t = shared.lock()) return t;
  constexpr int kSize = 32;
  auto t = std::make_shared<Texture2D>(kSize, kSize, "ParticleSpot");
  auto& px = t->mutablePixels();
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2 - 1;
      const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2 - 1;
      const float r = std::sqrt(dx * dx + dy * dy);
      const float a = std::clamp(1.0f - r, 0.0f, 1.0f);
      const size_t i = (static_cast<size_t>(y) * kSize + static_cast<size_t>(x)) * 4;
      px[i] = px[i + 1] = px[i + 2] = 255;
      px[i + 3] = static_cast<uint8_t>(std::lround(a * a * 255.0f));
    }
  }
  shared = t;
  return t;
}

}  // namespace

ParticleSettings ParticleSettings::For(ParticlePreset preset) {
  ParticleSettings s;
  switch (preset) {
    case ParticlePreset::Flames:
      s.emissionRate = 30;
      s.lifetime = 0.8f;
      s.startSpeed = 1.2f;
      s.spreadAngle = 15;
      s.shapeRadius = 0.35f;
      s.startSize = 0.9f;
      s.endSize = 0.25f;
      // Dim each: dozens overlap in the core and add up to white-hot there.
      s.startColor = {1.0f, 0.55f, 0.15f, 0.45f};
      s.endColor = {0.8f, 0.1f, 0.0f, 0.0f};
      s.gravity = {0, 1.5f, 0};
      s.drag = 0.5f;
      s.blend = BlendMode::Additive;
      break;
    case ParticlePreset::Smoke:
      s.emissionRate = 12;
      s.lifetime = 3.5f;
      s.startSpeed = 0.8f;
      s.spreadAngle = 20;
      s.shapeRadius = 0.4f;
      s.startSize = 0.8f;
      s.endSize = 3.0f;
      s.startColor = {0.25f, 0.25f, 0.25f, 0.6f};
      s.endColor = {0.45f, 0.45f, 0.45f, 0.0f};
      s.gravity = {0, 0.6f, 0};
      s.drag = 0.3f;
      s.blend = BlendMode::Alpha;
      break;
    case ParticlePreset::Sparkle:
      s.emissionRate = 25;
      s.lifetime = 0.6f;
      s.startSpeed = 1.5f;
      s.spreadAngle = 60;
      s.shapeRadius = 0.3f;
      s.startSize = 0.25f;
      s.endSize = 0.05f;
      s.startColor = {1.0f, 0.95f, 0.6f, 1.0f};
      s.endColor = {1.0f, 0.85f, 0.3f, 0.0f};
      s.gravity = {0, -1.0f, 0};
      s.blend = BlendMode::Additive;
      break;
  }
  return s;
}

ParticleEffect::ParticleEffect(ParticlePreset preset) : ParticleEffect(ParticleSettings::For(preset)) {}

ParticleEffect::ParticleEffect(const ParticleSettings& settings)
    : settings_(settings), rng_(settings.seed), quad_(QuadMesh()) {
  SetCastShadows(false);
  SetReceiveShadows(false);
  UseSettingsMaterial();
}

std::shared_ptr<Mesh> ParticleEffect::QuadMesh() {
  static std::weak_ptr<Mesh> shared;
  if (auto m = shared.lock()) return m;
  auto m = std::make_shared<Mesh>("ParticleQuad");
  m->SetVertices({{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}});
  m->SetNormals(std::vector<glm::vec3>(4, glm::vec3(0, 0, -1)));
  m->SetUV({{0, 1}, {0, 0}, {1, 0}, {1, 1}});
  m->SetTriangles({0, 1, 2, 0, 2, 3});
  shared = m;
  return m;
}

void ParticleEffect::UseSettingsMaterial() {
  auto m = Material::CreateUnlit(glm::vec4(1.0f), settings_.blend, "Particles");
  m->SetMainTexture(SoftSpot());
  m->SetCullBackFaces(false);
  SetSharedMaterial(std::move(m));
}

void ParticleEffect::SetSettings(const ParticleSettings& s) {
  const bool reseed = s.seed != settings_.seed;
  const bool reblend = s.blend != settings_.blend;
  settings_ = s;
  if (reseed) rng_.Seed(s.seed);
  if (reblend) UseSettingsMaterial();
}

void ParticleEffect::SetDuration(float seconds) { settings_.duration = std::max(0.0f, seconds); }

void ParticleEffect::Awake() {
  if (settings_.playOnAwake) Play();
}

void ParticleEffect::Update() { Simulate(Time::deltaTime()); }

void ParticleEffect::Play() {
  emitting_ = true;
  elapsed_ = 0;
  emitCarry_ = 0;
}

void ParticleEffect::Stop() { emitting_ = false; }

void ParticleEffect::Clear() { particles_.clear(); }

float ParticleEffect::NextFloat() { return rng_.Fraction(); }

void ParticleEffect::SpawnOne() {
  if (static_cast<int>(particles_.size()) >= settings_.maxParticles) return;
  const Transform& t = transform();
  glm::vec3 offset;
  do {
    offset = glm::vec3(NextFloat(), NextFloat(), NextFloat()) * 2.0f - 1.0f;
  } while (glm::dot(offset, offset) > 1.0f);
  // Uniform over the cap of the cone around the emitter's up axis.
  const float cosMax = std::cos(glm::radians(std::clamp(settings_.spreadAngle, 0.0f, 180.0f)));
  const float cosTheta = glm::mix(1.0f, cosMax, NextFloat());
  const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
  const float phi = NextFloat() * glm::two_pi<float>();
  const glm::vec3 local(sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi));
  Particle p;
  p.position = t.position() + offset * settings_.shapeRadius;
  p.velocity = t.rotation() * local * settings_.startSpeed;
  p.lifetime = std::max(settings_.lifetime, 1e-3f);
  p.size = settings_.startSize;
  p.color = settings_.startColor;
  particles_.push_back(p);
}

void ParticleEffect::Emit(int count) {
  for (int i = 0; i < count; ++i) SpawnOne();
}

void ParticleEffect::Simulate(float dt) {
  if (dt <= 0) return;
  for (Particle& p : particles_) p.age += dt;
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  const float keep = std::max(0.0f, 1.0f - settings_.drag * dt);
  for (Particle& p : particles_) {
    p.velocity = (p.velocity + settings_.gravity * dt) * keep;
    p.position += p.velocity * dt;
    const float life = p.age / p.lifetime;
    p.size = glm::mix(settings_.startSize, settings_.endSize, life);
    p.color = glm::mix(settings_.startColor, settings_.endColor, life);
  }
  if (!emitting_) return;
  float emitTime = dt;
  if (!settings_.loop && elapsed_ + dt >= settings_.duration) {
    emitTime = std::max(0.0f, settings_.duration - elapsed_);
    emitting_ = false;
  }
  elapsed_ += dt;
  emitCarry_ += std::max(0.0f, settings_.emissionRate) * emitTime;
  // A hair of slack so sixty steps of 1/60 s at 10 per second give 10, not 9.
  const int due = static_cast<int>(std::floor(emitCarry_ + 1e-4f));
  emitCarry_ = std::max(0.0f, emitCarry_ - static_cast<float>(due));
  Emit(due);
}

Bounds ParticleEffect::bounds() const {
  if (particles_.empty()) return Bounds(transform().position(), glm::vec3(0.0f));
  glm::vec3 lo(particles_.front().position), hi(lo);
  float size = 0;
  for (const Particle& p : particles_) {
    lo = glm::min(lo, p.position);
    hi = glm::max(hi, p.position);
    size = std::max(size, p.size);
  }
  // Half a diagonal covers a quad turned any way.
  const glm::vec3 pad(size * 0.71f);
  lo -= pad;
  hi += pad;
  return Bounds::FromMinMax(lo, hi);
}

void ParticleEffect::AppendItems(const ViewInfo& view, std::vector<RenderItem>& out) {
  const Material* m = sharedMaterial().get();
  if (!m || particles_.empty()) return;
  const glm::vec3 forward = glm::normalize(view.forward);
  const glm::vec3 right = glm::normalize(glm::cross(view.up, forward));
  const glm::vec3 up = glm::cross(forward, right);
  // Far to near, so blended puffs cover what lies behind them.
  order_.resize(particles_.size());
  for (size_t i = 0; i < order_.size(); ++i) order_[i] = i;
  std::sort(order_.begin(), order_.end(), [&](size_t a, size_t b) {
    return glm::dot(particles_[a].position - view.position, forward) >
           glm::dot(particles_[b].position - view.position, forward);
  });
  for (size_t i : order_) {
    const Particle& p = particles_[i];
    glm::mat4 model(1.0f);
    model[0] = glm::vec4(right * p.size, 0);
    model[1] = glm::vec4(up * p.size, 0);
    model[2] = glm::vec4(forward, 0);
    model[3] = glm::vec4(p.position, 1);
    RenderItem item{quad_.get(), m, 0, model, false, false, 0};
    item.tint = p.color;
    out.push_back(item);
  }
}

}  // namespace engine
