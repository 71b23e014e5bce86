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

// A value each particle picks at birth, evenly between `min` and `max`; one number means no spread
// (and draws nothing from the random stream, so adding a spread elsewhere keeps a seed's other
// values).
struct ParticleRange {
  float min = 0;
  float max = 0;
  constexpr ParticleRange(float v = 0) : min(v), max(v) {}  // NOLINT(google-explicit-constructor)
  constexpr ParticleRange(float lo, float hi) : min(lo), max(hi) {}
  constexpr bool spread() const { return min != max; }
  constexpr float middle() const { return (min + max) * 0.5f; }
  constexpr ParticleRange Scaled(float k) const { return {min * k, max * k}; }
};

// A colour at a point of a particle's life (0 born, 1 dead).
struct ParticleColorKey {
  float time = 0;
  glm::vec4 color{1.0f};
};

enum class ParticleShape {
  Billboard,  // a quad facing the camera, turned by its rotation
  Stretched,  // drawn along its motion as seen on screen: sparks and tracers
};

struct ParticleSettings {
  float emissionRate = 20;          // particles per second while emitting
  ParticleRange lifetime = 1;       // seconds
  ParticleRange startSpeed = 1;     // metres per second, along a cone around the emitter's up axis
  float spreadAngle = 25;           // degrees, half the cone
  float shapeRadius = 0.2f;         // particles start within this sphere around the emitter
  ParticleRange startSize = 0.5f;   // metres across
  float endSize = 0.5f;             // at the end of life for one born at startSize's middle;
                                    // others end in proportion to their own start (linear)
  ParticleRange startRotation = 0;  // degrees, in the view plane (billboards)
  ParticleRange rotationSpeed = 0;  // degrees per second
  glm::vec4 startColor{1.0f};
  glm::vec4 endColor{1.0f};  // linear over life; a zero alpha fades out
  // With two or more keys (in order of time) this ramp replaces start and end colour; before the
  // first key a particle has the first colour, after the last the last.
  std::vector<ParticleColorKey> colorOverLife;
  ParticleShape shape = ParticleShape::Billboard;
  // Stretched: the streak is as long as the way covered in this many seconds, never shorter than
  // the particle's size (its width).
  float stretchSeconds = 0.04f;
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
  // The colour at `life` (0..1) from the ramp, or from start and end colour.
  glm::vec4 ColorAt(float life) const;
};

struct Particle {
  glm::vec3 position{0.0f};
  glm::vec3 velocity{0.0f};
  float age = 0;
  float lifetime = 1;
  float size = 0;  // current, across
  glm::vec4 color{1.0f};
  float startSize = 0;  // picked at birth
  float endSize = 0;
  float rotation = 0;  // degrees
  float rotationSpeed = 0;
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
  // Advances the simulation by `dt` seconds; Update calls it with the frame's scaled delta. Particles
  // emitted during the step are born at their own moments within it and are as old as that at its
  // end: one whose life is shorter than that has already died and is never drawn.
  void Simulate(float dt);

  // Around the live particles; a point at the emitter when there are none.
  Bounds bounds() const override;
  void AppendItems(const ViewInfo& view, std::vector<RenderItem>& out) override;

  // The quad every particle is drawn with (1 x 1 in its XY plane).
  static std::shared_ptr<Mesh> QuadMesh();

 private:
  float NextFloat();  // [0, 1)
  float Pick(const ParticleRange& r);
  // A new particle, `age` seconds old; false when it would be dead already (or no room).
  bool SpawnOne(float age);
  void Advance(Particle& p, float dt) const;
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
