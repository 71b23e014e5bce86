#pragma once
// A small CPU particle effect (flames of a burning car, smoke, the sparkle of a pickup) drawn as
// camera-facing quads through the see-through pass. It runs on scaled game time, so a paused game
// freezes it, and a seed makes a run repeatable. Particles live in world space: a moving emitter
// leaves its trail behind.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/RandomStream.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class ParticlePreset { Flames, Smoke, Sparkle };

struct ParticleSettings {
  float emissionRate = 20;   // particles per second while emitting
  float lifetime = 1;        // seconds
  float startSpeed = 1;      // metres per second, along a cone around the emitter's up axis
  float spreadAngle = 25;    // degrees, half the cone
  float shapeRadius = 0.2f;  // particles start within this sphere around the emitter
  float startSize = 0.5f;    // metres across
  float endSize = 0.5f;      // at the end of life (linear in between)
  glm::vec4 startColor{1.0f};
  glm::vec4 endColor{1.0f};  // linear over life; a zero alpha fades out
  // Acceleration in world space: negative y falls, positive y rises (smoke, flames).
  glm::vec3 gravity{0.0f};
  float drag = 0;  // fraction of velocity lost per second
  bool loop = true;
  float duration = 5;  // seconds of emission per play when not looping
  int maxParticles = 500;
  BlendMode blend = BlendMode::Additive;
  bool playOnAwake = true;
  uint32_t seed = 1;

  static ParticleSettings For(ParticlePreset preset);
};

struct Particle {
  glm::vec3 position{0.0f};
  glm::vec3 velocity{0.0f};
  float age = 0;
  float lifetime = 1;
  float size = 0;  // current, across
  glm::vec4 color{1.0f};
};

class ParticleEffect : public Renderer {
 public:
  explicit ParticleEffect(ParticlePreset preset = ParticlePreset::Flames);
  explicit ParticleEffect(const ParticleSettings& settings);

  void Awake() override;
  void Update() override;

  const ParticleSettings& settings() const { return settings_; }
  // Takes effect for new particles; a new seed restarts the random sequence.
  void SetSettings(const ParticleSettings& s);

  // Starts (or restarts) emitting from the beginning of the duration.
  void Play();
  // Stops emitting; live particles run to the end of their lives.
  void Stop();
  // Removes every live particle at once (emission goes on if playing).
  void Clear();
  // Emitting, or particles still alive after Stop.
  bool isPlaying() const { return emitting_ || !particles_.empty(); }
  bool isEmitting() const { return emitting_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  std::span<const Particle> particles() const { return particles_; }
  bool loop() const { return settings_.loop; }
  void SetLoop(bool on) { settings_.loop = on; }
  float duration() const { return settings_.duration; }
  void SetDuration(float seconds);
  // Adds `count` particles now, whether emitting or not (a burst).
  void Emit(int count);
  // Advances the simulation by `dt` seconds; Update calls it with the frame's scaled delta.
  void Simulate(float dt);

  // Around the live particles; a point at the emitter when there are none.
  Bounds bounds() const override;
  void AppendItems(const ViewInfo& view, std::vector<RenderItem>& out) override;

  // The quad every particle is drawn with (1 x 1 in its XY plane).
  static std::shared_ptr<Mesh> QuadMesh();

 private:
  float NextFloat();  // [0, 1)
  void SpawnOne();
  void UseSettingsMaterial();

  ParticleSettings settings_;
  std::vector<Particle> particles_;
  RandomStream rng_;
  std::shared_ptr<Mesh> quad_;
  bool emitting_ = false;
  float elapsed_ = 0;    // since Play
  float emitCarry_ = 0;  // fraction of a particle owed to the next step
  std::vector<size_t> order_;
};

}  // namespace engine
