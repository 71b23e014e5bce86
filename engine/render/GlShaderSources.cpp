#include "engine/render/GlShaderSources.h"

namespace engine::glsl {

const char* const kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;
layout(location = 8) in vec4 aTint;
uniform mat4 uViewProjection;
uniform vec4 uUvScaleOffset;
uniform mat4 uShadowMatrix;
out vec3 vWorld;
out vec3 vShadow;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  // Inverse transpose of a rotation-and-scale matrix without the inverse: divide by scale squared.
  mat3 m = mat3(aModel);
  vec3 invScale2 = vec3(1.0 / max(dot(m[0], m[0]), 1e-12), 1.0 / max(dot(m[1], m[1]), 1e-12),
                        1.0 / max(dot(m[2], m[2]), 1e-12));
  vNormal = m * (aNormal * invScale2);
  vWorld = world.xyz;
  vUv = aUv * uUvScaleOffset.xy + uUvScaleOffset.zw;
  vColor = aColor * aTint;
  // The sun's map is an orthographic projection, linear in the world position: found per vertex,
  // it interpolates exactly.
  vShadow = (uShadowMatrix * world).xyz;
  gl_Position = uViewProjection * world;
}
)";

// Built in variants (see GlRenderer): LIT or unlit; LIGHTS lights of which the first DIRECTIONAL are
// directional, the shadow of light SHADOW_LIGHT (-1: none); TERRAIN layers instead of the main
// texture; WORLD_UV the main texture laid in world metres; CUTOUT alpha-tested; EMISSION light of its
// own; FOG distance fog. Constant loops and compiled-out branches keep llvmpipe fast.
const char* const kSurfaceFragment = R"(
in vec3 vWorld;
in vec3 vShadow;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform vec4 uUvScaleOffset;
uniform float uTileSize;
uniform float uCutoff;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogRange;  // start, length
uniform vec3 uAmbient;
uniform vec4 uLightPosition[MAX_LIGHTS];   // w = 0: directional
uniform vec4 uLightDirection[MAX_LIGHTS];  // xyz: the way it travels; w: spot cosine (-1: none)
uniform vec4 uLightColor[MAX_LIGHTS];      // rgb: colour x intensity; a: range
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform vec3 uEmission;
uniform sampler2D uEmissionMap;
uniform int uLayerCount;
uniform sampler2D uLayer0;
uniform sampler2D uLayer1;
uniform sampler2D uLayer2;
uniform sampler2D uLayer3;
uniform vec4 uLayerScale;
out vec4 oColor;

#if LIT && SHADOW_LIGHT >= 0
// One filtered compare: the sampler weighs the results of the four nearest texels, which keeps
// edges soft at a quarter of the cost of four such taps.
float Shadow(float ndl) {
  vec3 p = vShadow;
  if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
  float bias = 0.0008 + 0.0025 * (1.0 - ndl);
  return texture(uShadowMap, vec3(p.xy, p.z - bias));
}
#endif

void main() {
#if WORLD_UV
  // Each face takes the two world axes it spans: walls x or z with height, roofs and roads x and z.
  vec3 a = abs(vNormal);
  vec2 w = a.y > max(a.x, a.z) ? vWorld.xz : (a.x > a.z ? vWorld.zy : vWorld.xy);
  vec2 uv = w / uTileSize * uUvScaleOffset.xy + uUvScaleOffset.zw;
#else
  vec2 uv = vUv;
#endif
#if TERRAIN
  // Vertex colours hold the weights of up to four tiled layers.
  vec2 g = vWorld.xz;
  vec3 sum = texture(uLayer0, g * uLayerScale.x).rgb * vColor.r;
  float total = vColor.r;
  if (uLayerCount > 1) { sum += texture(uLayer1, g * uLayerScale.y).rgb * vColor.g; total += vColor.g; }
  if (uLayerCount > 2) { sum += texture(uLayer2, g * uLayerScale.z).rgb * vColor.b; total += vColor.b; }
  if (uLayerCount > 3) { sum += texture(uLayer3, g * uLayerScale.w).rgb * vColor.a; total += vColor.a; }
  vec4 base = vec4(sum / max(total, 1e-3), 1.0) * uColor;
#else
  vec4 base = texture(uMainTex, uv) * uColor * vColor;
#endif
#if CUTOUT
  if (base.a < uCutoff) discard;
#endif
#if LIT
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 light = uAmbient;
  // Directional lights come first (the render system orders them so).
  for (int i = 0; i < DIRECTIONAL; ++i) {
    float ndl = max(dot(n, -uLightDirection[i].xyz), 0.0);
#if SHADOW_LIGHT >= 0
    // Faces turned away are dark already: no lookup.
    if (i == SHADOW_LIGHT && ndl > 0.0) ndl *= Shadow(ndl);
#endif
    light += uLightColor[i].rgb * ndl;
  }
  for (int i = DIRECTIONAL; i < LIGHTS; ++i) {
    vec3 d = uLightPosition[i].xyz - vWorld;
    float dist = length(d);
    vec3 L = d / max(dist, 1e-4);
    float att = clamp(1.0 - dist / max(uLightColor[i].a, 1e-4), 0.0, 1.0);
    att *= att;
    float cone = uLightDirection[i].w;
    if (cone > -1.0) att *= smoothstep(cone, mix(cone, 1.0, 0.25), dot(-L, uLightDirection[i].xyz));
    light += uLightColor[i].rgb * max(dot(n, L), 0.0) * att;
  }
  vec3 rgb = base.rgb * light;
#if EMISSION
  rgb += uEmission * texture(uEmissionMap, uv).rgb;
#endif
#else
  vec3 rgb = base.rgb;
#endif
#if FOG
  float f = clamp((length(vWorld - uCameraPosition) - uFogRange.x) / uFogRange.y, 0.0, 1.0);
  rgb = mix(rgb, uFogColor, f);
#endif
  oColor = vec4(rgb, base.a);
}
)";

const char* const kDepthFragment = R"(#version 330 core
void main() {}
)";

// Leaves and fences cast the shadow of what they draw, not of their whole quads.
const char* const kDepthCutoutFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uMainTex;
uniform vec4 uColor;
uniform float uCutoff;
void main() {
  if ((texture(uMainTex, vUv) * uColor * vColor).a < uCutoff) discard;
}
)";

// One triangle covering the view, at the far plane. The view ray is an affine function of the
// screen position (near and far plane points both are), so it is found per corner and interpolated;
// the sky's turn about the vertical is linear too.
const char* const kSkyVertex = R"(#version 330 core
uniform mat4 uInverseViewProjection;
uniform float uRotation;  // degrees
out vec3 vRay;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 n = uInverseViewProjection * vec4(p, -1.0, 1.0);
  vec4 f = uInverseViewProjection * vec4(p, 1.0, 1.0);
  vec3 ray = f.xyz / f.w - n.xyz / n.w;
  // Look up the unturned sky at the direction turned back.
  float a = radians(uRotation);
  vRay = vec3(cos(a) * ray.x + sin(a) * ray.z, ray.y, -sin(a) * ray.x + cos(a) * ray.z);
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Runs on every pixel no building covers: one pow for the gradient, and the cloud band only where
// clouds can show.
const char* const kSkyFragment = R"(#version 330 core
in vec3 vRay;
uniform vec4 uTop;
uniform vec4 uHorizon;
uniform vec4 uGround;
uniform vec4 uSunColor;
uniform vec3 uSunDirection;
out vec4 oColor;
void main() {
  vec3 dir = normalize(vRay);
  float h = dir.y;
  bool up = h >= 0.0;
  vec3 c = mix(uHorizon.rgb, up ? uTop.rgb : uGround.rgb, pow(abs(h), up ? 0.6 : 0.4));
  if (h > 0.02 && h < 0.7) {
    float azimuth = atan(dir.z, dir.x);
    float band = 0.5 + 0.5 * sin(azimuth * 7.0 + sin(h * 18.0) * 1.5);
    float cloud = smoothstep(0.65, 0.95, band) * smoothstep(0.02, 0.15, h) * (1.0 - smoothstep(0.35, 0.7, h));
    c = mix(c, vec3(0.97), cloud * 0.45);
  }
  // The sun's disc and glow as products (s^12, s^900) rather than pow: llvmpipe pays for every
  // log and exp on each sky pixel.
  float s = max(dot(dir, normalize(uSunDirection)), 0.0);
  float s2 = s * s, s3 = s2 * s, s12 = s3 * s3;
  s12 *= s12;
  float s36 = s12 * s12 * s12, s900 = s36 * s36;  // s^72
  s900 *= s900;                                     // s^144
  s900 = s900 * s900 * s900;                        // s^432
  s900 = s900 * s900 * s36;                         // s^900
  c += uSunColor.rgb * (s900 * 2.0 + s12 * 0.25);
  oColor = vec4(c, 1.0);
}
)";

}  // namespace engine::glsl
