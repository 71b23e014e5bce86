/*
 * Simulates particles on the CPU and hands the renderer one tinted quad for each live one.
 * Simulate ages and removes the old particles, moves the survivors, then emits new ones through
 * SpawnOne, which uses the same Advance step to bring a particle up to its age. AppendItems sorts
 * the result by depth and builds a matrix per quad. Random picks come from one seeded stream, so
 * the order and number of draws decide what a given seed produces.
 */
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
  // The weak pointer does not keep the texture alive; the materials using it do.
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
      // The clamp makes the corners, where r exceeds 1, fully transparent. Squaring a softens the
      // falloff: halfway out, alpha is about 64 of 255.
      const float a = std::clamp(1.0f - r, 0.0f, 1.0f);
      const size_t i = (static_cast<size_t>(y) * kSize + static_cast<size_t>(x)) * 4;
      // White throughout, so the colour comes from the particle's tint alone.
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
      // Alpha blending lets smoke darken what lies behind it, which adding light cannot do.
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

glm::vec4 ParticleSettings::ColorAt(float life) const {
  if (colorOverLife.size() < 2) return glm::mix(startColor, endColor, life);
  if (life <= colorOverLife.front().time) return colorOverLife.front().color;
  // Finds the first key at or after `life`. With keys at 0, 0.25 and 1, a life of 0.5 falls in the
  // second span and mixes a third of the way. Two keys at the same time make a hard colour step.
  for (size_t i = 1; i < colorOverLife.size(); ++i) {
    const ParticleColorKey &a = colorOverLife[i - 1], &b = colorOverLife[i];
    if (life > b.time) continue;
    const float span = b.time - a.time;
    return span > 0 ? glm::mix(a.color, b.color, (life - a.time) / span) : b.color;
  }
  return colorOverLife.back().color;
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
  // Corners run clockwise seen from -Z. AppendItems points the quad's +Z along the view direction,
  // so this side faces the camera.
  m->SetVertices({{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}});
  m->SetNormals(std::vector<glm::vec3>(4, glm::vec3(0, 0, -1)));
  m->SetUV({{0, 1}, {0, 0}, {1, 0}, {1, 1}});
  m->SetTriangles({0, 1, 2, 0, 2, 3});
  shared = m;
  return m;
}

// Builds a new material, so changes made to the previous one are not carried over. The white base
// leaves the colour to the tint, and culling is off so a quad shows from both sides.
void ParticleEffect::UseSettingsMaterial() {
  auto m = Material::CreateUnlit(glm::vec4(1.0f), settings_.blend, "Particles");
  m->SetMainTexture(SoftSpot());
  m->SetCullBackFaces(false);
  SetSharedMaterial(std::move(m));
}

void ParticleEffect::SetSettings(const ParticleSettings& s) {
  // Both comparisons need the old settings, so they come before the assignment. Live particles
  // keep the lifetime, sizes and spin picked at birth, but Advance reads gravity, drag and colours
  // from the new settings.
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
  // Live particles stay and the random stream is not reseeded, so a second play continues the
  // sequence instead of repeating the first.
  emitting_ = true;
  elapsed_ = 0;
  emitCarry_ = 0;
}

void ParticleEffect::Stop() { emitting_ = false; }

void ParticleEffect::Clear() { particles_.clear(); }

float ParticleEffect::NextFloat() { return rng_.Fraction(); }

float ParticleEffect::Pick(const ParticleRange& r) {
  return r.spread() ? glm::mix(r.min, r.max, NextFloat()) : r.min;
}

bool ParticleEffect::SpawnOne(float age) {
  // A full pool returns before drawing any random numbers, so reaching the limit changes what
  // later particles pick.
  if (static_cast<int>(particles_.size()) >= settings_.maxParticles) return false;
  const Transform& t = transform();
  glm::vec3 offset;
  // Draws points in a cube until one lies inside the unit sphere, which spreads them evenly
  // through its volume; about two tries are needed on average.
  do {
    offset = glm::vec3(NextFloat(), NextFloat(), NextFloat()) * 2.0f - 1.0f;
  } while (glm::dot(offset, offset) > 1.0f);
  // Uniform over the cap of the cone around the emitter's up axis.
  const float cosMax = std::cos(glm::radians(std::clamp(settings_.spreadAngle, 0.0f, 180.0f)));
  // Picking the cosine evenly, not the angle, avoids crowding particles around the axis. A spread
  // of 60 degrees picks between 1 and 0.5.
  const float cosTheta = glm::mix(1.0f, cosMax, NextFloat());
  const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
  const float phi = NextFloat() * glm::two_pi<float>();
  const glm::vec3 local(sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi));
  Particle p;
  p.position = t.position() + offset * settings_.shapeRadius;
  p.velocity = t.rotation() * local * Pick(settings_.startSpeed);
  // The floor keeps the division by lifetime in Advance away from zero.
  p.lifetime = std::max(Pick(settings_.lifetime), 1e-3f);
  p.startSize = Pick(settings_.startSize);
  const float middle = settings_.startSize.middle();
  // With start sizes from 0.4 to 0.6 and an end size of 1, a particle born at 0.6 ends at 1.2.
  p.endSize = middle > 0 ? settings_.endSize * p.startSize / middle : settings_.endSize;
  p.rotation = Pick(settings_.startRotation);
  p.rotationSpeed = Pick(settings_.rotationSpeed);
  p.size = p.startSize;
  p.color = settings_.ColorAt(0);
  // Born and dead within the step: the random numbers are spent, so the rest of the run is the
  // same however short lives are, but nothing is kept.
  if (age >= p.lifetime) return false;
  p.age = age;
  Advance(p, age);
  particles_.push_back(p);
  return true;
}

// Expects the caller to have updated p.age already, since size and colour follow from it. Velocity
// changes before position, and the floor on `keep` makes strong drag over a long step stop a
// particle instead of reversing it.
void ParticleEffect::Advance(Particle& p, float dt) const {
  const float keep = std::max(0.0f, 1.0f - settings_.drag * dt);
  p.velocity = (p.velocity + settings_.gravity * dt) * keep;
  p.position += p.velocity * dt;
  p.rotation += p.rotationSpeed * dt;
  const float life = p.age / p.lifetime;
  p.size = glm::mix(p.startSize, p.endSize, life);
  p.color = settings_.ColorAt(life);
}

void ParticleEffect::Emit(int count) {
  for (int i = 0; i < count; ++i) SpawnOne(0);
}

void ParticleEffect::Simulate(float dt) {
  if (dt <= 0) return;
  // Removing the dead first makes room under maxParticles for this step's births. Emission comes
  // after the move because SpawnOne advances its own particle, which would otherwise move twice.
  for (Particle& p : particles_) p.age += dt;
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  for (Particle& p : particles_) Advance(p, dt);
  if (!emitting_) return;
  float emitTime = dt;
  // The last step emits for the time that is left: with a duration of 5, 4.95 elapsed and a step
  // of 0.1, that is 0.05 seconds. Live particles carry on afterwards.
  if (!settings_.loop && elapsed_ + dt >= settings_.duration) {
    emitTime = std::max(0.0f, settings_.duration - elapsed_);
    emitting_ = false;
  }
  elapsed_ += dt;
  const float rate = std::max(0.0f, settings_.emissionRate);
  const float owedBefore = emitCarry_;
  emitCarry_ += rate * emitTime;
  // A hair of slack so sixty steps of 1/60 s at 10 per second give 10, not 9.
  const int due = static_cast<int>(std::floor(emitCarry_ + 1e-4f));
  // The slack can release a particle slightly early, which would leave the carry just below zero.
  emitCarry_ = std::max(0.0f, emitCarry_ - static_cast<float>(due));
  // The k-th of them was due once the owed fraction reached k: that long after the step began.
  for (int k = 1; k <= due; ++k) {
    // At 30 per second, a step of 0.1 with 0.5 owed makes 3.5, so 3 are due and 0.5 carries over.
    // They are born 0.017, 0.05 and 0.083 seconds into the step and end it 0.083, 0.05 and 0.017
    // old.
    const float born = rate > 0 ? std::clamp((static_cast<float>(k) - owedBefore) / rate, 0.0f, emitTime) : 0;
    SpawnOne(std::max(0.0f, dt - born));
  }
}

Bounds ParticleEffect::bounds() const {
  if (particles_.empty()) return Bounds(transform().position(), glm::vec3(0.0f));
  glm::vec3 lo(particles_.front().position), hi(lo);
  float size = 0;
  // One padding serves the whole box, so the largest size or streak length among the particles is
  // used.
  for (const Particle& p : particles_) {
    lo = glm::min(lo, p.position);
    hi = glm::max(hi, p.position);
    size = std::max(size, p.size);
    if (settings_.shape == ParticleShape::Stretched)
      size = std::max(size, glm::length(p.velocity) * settings_.stretchSeconds);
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
  // Sorts indices, leaving the particles in place; order_ is a member so its storage is reused
  // from frame to frame.
  for (size_t i = 0; i < order_.size(); ++i) order_[i] = i;
  std::sort(order_.begin(), order_.end(), [&](size_t a, size_t b) {
    return glm::dot(particles_[a].position - view.position, forward) >
           glm::dot(particles_[b].position - view.position, forward);
  });
  const bool stretched = settings_.shape == ParticleShape::Stretched;
  for (size_t i : order_) {
    const Particle& p = particles_[i];
    glm::vec3 across = right, along = up;
    float length = p.size;
    // A streak lies along its motion as the camera sees it; moving straight at the camera (or not
    // at all) it shows as a plain spot.
    const glm::vec3 onScreen = p.velocity - forward * glm::dot(p.velocity, forward);
    const float speed = glm::length(onScreen);
    if (stretched && speed > 1e-4f) {
      along = onScreen / speed;
      across = glm::cross(along, forward);
      // The length uses the full speed, not just its on-screen part: 20 metres per second over
      // 0.04 seconds gives a streak of 0.8 metres.
      length = std::max(p.size, glm::length(p.velocity) * settings_.stretchSeconds);
    } else if (p.rotation != 0) {
      // Positive angles turn counter-clockwise on screen: at 90 degrees `across` becomes up and
      // `along` becomes left.
      const float a = glm::radians(p.rotation), c = std::cos(a), sn = std::sin(a);
      across = right * c + up * sn;
      along = up * c - right * sn;
    }
    glm::mat4 model(1.0f);
    // The quad is 1 x 1, so scaling its axes by width and length gives its size in metres
    // directly.
    model[0] = glm::vec4(across * p.size, 0);
    model[1] = glm::vec4(along * length, 0);
    model[2] = glm::vec4(forward, 0);
    model[3] = glm::vec4(p.position, 1);
    RenderItem item{quad_.get(), m, 0, model, false, false, 0};
    item.tint = p.color;
    out.push_back(item);
  }
}

}  // namespace engine
