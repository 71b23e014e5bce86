#pragma once
// GLSL 3.30 sources of the world renderer's programs.

namespace engine::glsl {

extern const char* const kMeshVertex;       // instanced meshes: lit, unlit and shadow depth share it
extern const char* const kSurfaceFragment;  // no #version line: built in variants (GlRenderer)
extern const char* const kDepthFragment;
extern const char* const kDepthCutoutFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;

}  // namespace engine::glsl
