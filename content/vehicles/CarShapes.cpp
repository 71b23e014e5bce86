#include "content/vehicles/CarShapes.h"

#include <array>

namespace content::vehicles {

namespace {

// The kit hangs the wheels at 60% of the collider's half height below its centre, on springs
// that settle about 0.18 m under a car's own weight; bodies are drawn around that.
ShellShape Shell(glm::vec3 size, float radius, glm::vec2 topScale = {1, 1}, float topShiftZ = 0,
                 float noseDrop = 0, float tailDrop = 0, int segments = 8) {
  return ShellShape{size, radius, topScale, topShiftZ, noseDrop, tailDrop, segments};
}

// Bodies are dented, so they carry enough vertices for a half-metre dent to find several.
constexpr int kBodySegments = 20;

// clang-format off
// One row a shape: kind, name, collider, wheel radius, mass; body shell and its centre; cabin shell
// and its centre; load bed length.
const std::array<CarProportions, 8> kShapes{{
    {CarShape::Sedan, "Sedan", {1.8f, 0.7f, 4.3f}, 0.34f, 1200,
     Shell({1.62f, 0.62f, 4.3f}, 0.2f, {0.97f, 0.98f}, 0, 0.14f, 0.06f, kBodySegments), {0, -0.22f, 0},
     Shell({1.5f, 0.55f, 2.3f}, 0.12f, {0.82f, 0.62f}, -0.12f), {0, 0.33f, -0.25f}, 0},
    {CarShape::Hatchback, "Hatchback", {1.74f, 0.7f, 3.8f}, 0.32f, 1000,
     Shell({1.56f, 0.62f, 3.8f}, 0.2f, {0.97f, 0.98f}, 0, 0.14f, 0.02f, kBodySegments), {0, -0.21f, 0},
     Shell({1.46f, 0.58f, 2.3f}, 0.12f, {0.84f, 0.72f}, -0.3f), {0, 0.35f, -0.52f}, 0},
    {CarShape::Suv, "SUV", {1.96f, 0.9f, 4.6f}, 0.42f, 1800,
     Shell({1.78f, 0.84f, 4.6f}, 0.22f, {0.97f, 0.99f}, 0, 0.1f, 0.03f, kBodySegments), {0, -0.18f, 0},
     Shell({1.68f, 0.68f, 3.1f}, 0.14f, {0.88f, 0.86f}, -0.16f), {0, 0.54f, -0.42f}, 0},
    {CarShape::Pickup, "Pickup", {1.96f, 0.85f, 5.2f}, 0.42f, 1900,
     Shell({1.78f, 0.8f, 5.2f}, 0.2f, {0.98f, 0.99f}, 0, 0.1f, 0, kBodySegments), {0, -0.18f, 0},
     Shell({1.68f, 0.66f, 1.75f}, 0.14f, {0.88f, 0.78f}, -0.1f), {0, 0.51f, 0.35f}, 2.1f},
    {CarShape::Sports, "Sports", {1.9f, 0.6f, 4.3f}, 0.34f, 1100,
     Shell({1.84f, 0.6f, 4.3f}, 0.24f, {0.92f, 0.98f}, 0, 0.1f, 0, kBodySegments), {0, -0.29f, 0},
     Shell({1.54f, 0.44f, 2.1f}, 0.14f, {0.8f, 0.52f}, -0.3f), {0, 0.12f, -0.4f}, 0},
    {CarShape::Van, "Van", {1.96f, 1.0f, 4.9f}, 0.36f, 2000,
     Shell({1.78f, 0.9f, 4.9f}, 0.2f, {0.99f, 1.0f}, 0, 0.14f, 0, kBodySegments), {0, -0.17f, 0},
     Shell({1.76f, 0.98f, 4.1f}, 0.16f, {0.95f, 0.95f}, -0.1f), {0, 0.72f, -0.35f}, 0},
    {CarShape::Taxi, "Taxi", {1.8f, 0.7f, 4.3f}, 0.34f, 1200,
     Shell({1.62f, 0.62f, 4.3f}, 0.2f, {0.97f, 0.98f}, 0, 0.14f, 0.06f, kBodySegments), {0, -0.22f, 0},
     Shell({1.5f, 0.55f, 2.3f}, 0.12f, {0.82f, 0.62f}, -0.12f), {0, 0.33f, -0.25f}, 0},
    {CarShape::Police, "Police", {1.8f, 0.7f, 4.4f}, 0.35f, 1300,
     Shell({1.64f, 0.64f, 4.4f}, 0.2f, {0.97f, 0.98f}, 0, 0.14f, 0.06f, kBodySegments), {0, -0.21f, 0},
     Shell({1.52f, 0.55f, 2.3f}, 0.12f, {0.82f, 0.62f}, -0.12f), {0, 0.34f, -0.25f}, 0},
}};
// clang-format on

}  // namespace

std::span<const CarProportions> AllCarShapes() { return kShapes; }

const CarProportions& Proportions(CarShape shape) { return kShapes[static_cast<size_t>(shape)]; }

}  // namespace content::vehicles
