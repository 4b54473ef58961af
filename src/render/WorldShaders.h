/*
 * GLSL source text for four vertex and fragment pairs: lit surfaces, depth seen from the light,
 * the sky and soft particles. The depth pair and the lit vertex stage both place vertices through
 * uLightViewProj, and the lit fragment stage compares its own light-space depth with the shadow
 * picture to scale the sun's share. Lit surfaces reach pure uFogColor at uFogDistance and the sky
 * turns to uFogColor just under the horizon, so the two meet without a seam when both get the same
 * colour. Uniform names and attribute locations are the contract with the code that draws.
 */
#pragma once

// GLSL ES 3.00 sources of the world pass.

namespace rl::gfx::shaders {

// The version directive must be the very first line, so the raw string opens right on it. Normals
// go through the plain upper 3x3 of uModel, which keeps them perpendicular under rotation and even
// scaling but not under uneven scaling; the fragment stage restores their length. vLight stays in
// clip space, and SunShadow divides by w.
inline constexpr const char* kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform mat4 uLightViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vLight;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = mat3(uModel) * aNormal;
  vUv = aUv;
  vColor = aColor;
  vLight = uLightViewProj * world;
  gl_Position = uViewProj * world;
}
)";

// Without its first line: the renderer puts the version and its defines first.
inline constexpr const char* kLitFragment = R"(precision highp float;
precision highp sampler2DShadow;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vLight;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadow;
uniform vec3 uSunDirection;  // toward the sun
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform float uFogDistance;
uniform float uSpecular;
uniform int uLightCount;
uniform vec4 uLightPositions[8];  // xyz, radius
uniform vec3 uLightColors[8];
out vec4 outColor;

// Two builds of this program: with the sun's shadow and without. A CPU
// rasterizer runs both sides of a branch, so a switch in a uniform would still
// pay for the nine shadow taps on every pixel of the low setting.
float SunShadow() {
#ifndef SUN_SHADOW
  return 1.0;
#else
  vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  vec2 texel = 1.0 / vec2(textureSize(uShadow, 0));
  float lit = 0.0;
  for (int x = -1; x <= 1; ++x)
    for (int y = -1; y <= 1; ++y) lit += texture(uShadow, vec3(p.xy + vec2(x, y) * texel, p.z - 0.002));
  return lit / 9.0;
#endif
}

void main() {
  vec4 base = texture(uTexture, vUv) * vColor;
  if (base.a < 0.5) discard;
  vec3 toEye = uEye - vWorld;
  vec3 n = normalize(vNormal);
  if (dot(n, toEye) < 0.0) n = -n;  // thin surfaces light from the side seen
  vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
  float sun = max(dot(n, uSunDirection), 0.0) * SunShadow();
  vec3 halfway = normalize(normalize(toEye) + uSunDirection);
  float shine = pow(max(dot(n, halfway), 0.0), 40.0) * uSpecular * sun;
  vec3 flashes = vec3(0.0);
  for (int i = 0; i < 8; ++i) {
    if (i >= uLightCount) break;
    vec3 d = uLightPositions[i].xyz - vWorld;
    float k = clamp(1.0 - length(d) / uLightPositions[i].w, 0.0, 1.0);
    flashes += uLightColors[i] * k * k * max(dot(n, normalize(d)), 0.25);
  }
  vec3 color = base.rgb * (ambient + uSunColor * sun + flashes) + uSunColor * shine;
  float fog = clamp(length(toEye) / uFogDistance, 0.0, 1.0);
  outColor = vec4(mix(color, uFogColor, fog * fog), 1.0);
}
)";

// The transform must match the one behind vLight in kLitVertex, or surfaces would be compared with
// depths of other points; only 0.002 of depth is allowed as slack.
inline constexpr const char* kDepthVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
uniform mat4 uLightViewProj;
uniform mat4 uModel;
void main() { gl_Position = uLightViewProj * uModel * vec4(aPosition, 1.0); }
)";

// Depth is written without any colour output, so an empty main is enough.
inline constexpr const char* kDepthFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// Three vertices without attributes make one triangle: IDs 0, 1 and 2 give (-1,-1), (3,-1) and
// (-1,3), which covers the whole screen. Its depth equals the usual clear value of 1.0, so the
// depth test must let equal values pass.
inline constexpr const char* kSkyVertex = R"(#version 300 es
uniform mat4 uInverseViewProj;
out vec3 vDirection;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 far = uInverseViewProj * vec4(p, 1.0, 1.0);
  vec4 near = uInverseViewProj * vec4(p, -1.0, 1.0);
  vDirection = far.xyz / far.w - near.xyz / near.w;
  // On the far plane: drawn after the world, it shades only what the world left open.
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The haze is mixed in last, so it also swallows the sun's glow: all haze at d.y of -0.02 and
// below, none from 0.25 up. The power of 600 makes a tight disc and the power of 12 a wide halo.
// uSunDirection must have unit length for either to hold its size.
inline constexpr const char* kSkyFragment = R"(#version 300 es
precision highp float;
in vec3 vDirection;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uFogColor;
out vec4 outColor;
void main() {
  vec3 d = normalize(vDirection);
  float up = clamp(d.y, 0.0, 1.0);
  vec3 sky = mix(uHorizon, uTop, pow(up, 0.55));
  float glow = max(dot(d, uSunDirection), 0.0);
  sky += uSunColor * (pow(glow, 600.0) * 2.0 + pow(glow, 12.0) * 0.18);
  // Far away the sky sinks into the haze, as the ground does.
  sky = mix(uFogColor, sky, smoothstep(-0.02, 0.25, d.y));
  outColor = vec4(sky, 1.0);
}
)";

// Positions arrive already in world space, as there is no model matrix.
inline constexpr const char* kParticleVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Expects uv from 0 to 1 across the square. Alpha falls as (1 - r) squared, a quarter at r = 0.5;
// without the clamp the corners, where r is about 1.41, would show again. Colour is not multiplied
// by alpha, which leaves that to the blend.
inline constexpr const char* kParticleFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
out vec4 outColor;
void main() {
  // A soft round puff, no picture needed.
  float r = length(vUv * 2.0 - 1.0);
  float a = clamp(1.0 - r, 0.0, 1.0);
  outColor = vec4(vColor.rgb, vColor.a * a * a);
}
)";

}  // namespace rl::gfx::shaders
