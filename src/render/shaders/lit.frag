precision highp float;
precision highp sampler2DShadow;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vLight;
uniform sampler2D uTexture;
// 0: the picture by the vertex's uv; 1: a world material by uv (walls); 2: a world material laid over
// the vertex colour by world position (floors and props, whose models carry no uv for it).
uniform int uMaterial;
uniform float uMaterialScale;  // world material repeats a unit
uniform sampler2DShadow uShadow;
#ifdef MATERIAL_MAPS
uniform sampler2D uNormalMap;  // alpha: roughness
#endif
uniform vec3 uSunDirection;  // toward the sun
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform float uFogDistance;
uniform float uSpecular;
uniform int uLightCount;
uniform vec4 uLightPositions[MAX_LIGHTS];  // xyz, radius; MAX_LIGHTS is defined by the renderer
uniform vec3 uLightColors[MAX_LIGHTS];
// How open the floor is round each point, laid over the level from above (LevelMesh::Occlusion).
uniform sampler2D uOcclusion;
uniform vec4 uOcclusionRect;  // xy: the world x and z of its corner, zw: one over its size
uniform float uOcclusionStrength;
uniform float uFloorY;
#ifdef SUN_SHADOW
uniform mat4 uLightViewProj;  // also here: the surface's place in it is moved off the surface
uniform float uShadowTexel;   // one texel of the sun's picture in world units
uniform float uShadowDepthPerUnit;  // its depth, 0 to 1, per world unit along the sun
#endif
#ifdef GRADE
uniform float uExposure;
// The level's grade as one matrix and offset: tint, saturation and contrast folded on the CPU.
uniform mat3 uGrade;
uniform vec3 uGradeOffset;
#endif
out vec4 outColor;

// Two builds of this program: with the sun's shadow and without. A CPU
// rasterizer runs both sides of a branch, so a switch in a uniform would still
// pay for the nine shadow taps on every pixel of the low setting.
float SunShadow(vec3 n) {
#ifndef SUN_SHADOW
  return 1.0;
#else
  // Looked up a hair off the surface along its normal, and compared with a depth bias that
  // grows with the surface's slope to the sun across the filter's width: no acne on a floor or a
  // face at a grazing sun, and no more bias than that, so a shadow stays on a wall's foot.
  float facing = clamp(dot(n, uSunDirection), 0.05, 1.0);
  float slope = min(sqrt(1.0 - facing * facing) / facing, 3.0);
  vec4 light = vLight + uLightViewProj * vec4(n * (uShadowTexel * 0.5), 0.0);
  vec3 p = light.xyz / light.w * 0.5 + 0.5;
  float bias = 0.0002 + uShadowTexel * uShadowDepthPerUnit * 2.8 * slope;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  vec2 texel = 1.0 / vec2(textureSize(uShadow, 0));
  // A soft edge: nine filtered taps 1.6 texels apart, tent-weighted, so the penumbra is some
  // six texels wide and smooth, with no noise to shimmer.
  float lit = 0.0;
  for (int x = -1; x <= 1; ++x) {
    for (int y = -1; y <= 1; ++y) {
      float w = (2.0 - abs(float(x))) * (2.0 - abs(float(y)));
      lit += w * texture(uShadow, vec3(p.xy + vec2(x, y) * texel * 1.6, p.z - bias));
    }
  }
  return lit / 16.0;  // the weights: (1 + 2 + 1) squared
#endif
}

// Darker in corners, at the foot of walls and under props: the floor's openness, looked up a
// little in front of the surface, fading out as the surface rises above the floor.
float Occlusion(vec3 n) {
  vec2 at = (vWorld.xz + n.xz * 0.3 - uOcclusionRect.xy) * uOcclusionRect.zw;
  float open = texture(uOcclusion, at).r;
  float rise = max(vWorld.y - uFloorY, 0.0);
  // Tops of walls and props face the open sky whatever stands round them.
  float up = rise > 0.05 ? max(n.y, 0.0) : 0.0;
  float fade = max(clamp(rise / 1.2, 0.0, 1.0), up);
  return mix(1.0, mix(open, 1.0, fade), uOcclusionStrength);
}

#ifdef GRADE
// The light in, the picture out: highlights rolled off above a knee instead of clipping (a
// rational curve: no exponent per pixel), then the level's grade.
vec3 ToneAndGrade(vec3 c) {
  const float knee = 0.7;
  c *= uExposure;
  vec3 over = max(c - knee, 0.0);
  c = min(c, vec3(knee)) + over / (1.0 + over / (1.0 - knee));
  return clamp(uGrade * c + uGradeOffset, 0.0, 1.0);
}
#endif

// Where a world material is sampled, and the surface's frame there.
vec2 MaterialUv(vec3 n) {
#ifndef MATERIAL_MAPS
  return vUv;  // Low lays no material by world position: a CPU rasterizer would pay for it on every pixel
#else
  if (uMaterial != 2) return vUv;
  vec3 a = abs(n);
  vec2 uv = a.y >= a.x && a.y >= a.z ? vWorld.xz : (a.x >= a.z ? vWorld.zy : vWorld.xy);
  return uv * uMaterialScale;
#endif
}

#ifdef MATERIAL_MAPS
// The normal map's +x along the picture's u, +y up the picture (toward -v), by the screen-space
// derivatives of position and uv, so no tangents need storing.
vec3 MappedNormal(vec3 n, vec2 uv) {
  vec3 dp1 = dFdx(vWorld), dp2 = dFdy(vWorld);
  vec2 duv1 = dFdx(uv), duv2 = dFdy(uv);
  vec3 dp2perp = cross(dp2, n), dp1perp = cross(n, dp1);
  vec3 t = dp2perp * duv1.x + dp1perp * duv2.x;
  vec3 b = dp2perp * duv1.y + dp1perp * duv2.y;
  float size = max(dot(t, t), dot(b, b));
  if (size < 1e-20) return n;
  float inv = inversesqrt(size);
  vec3 m = texture(uNormalMap, uv).xyz * 2.0 - 1.0;
  return normalize(t * inv * m.x - b * inv * m.y + n * m.z);
}
#endif

void main() {
  vec3 toEye = uEye - vWorld;
  vec3 n = normalize(vNormal);
  if (dot(n, toEye) < 0.0) n = -n;  // thin surfaces light from the side seen
  vec2 uv = MaterialUv(n);
  vec4 base = texture(uTexture, uv);
#ifdef MATERIAL_MAPS
  if (uMaterial == 2) {
    // The material's own light and dark over the part's colour, in grey so the part keeps its hue:
    // its brightness over its mean brightness (the last mip), softened a little.
    const vec3 luma = vec3(0.3, 0.59, 0.11);
    float mean = max(dot(textureLod(uTexture, vec2(0.5), 12.0).rgb, luma), 0.04);
    base = vec4(vec3(mix(1.0, clamp(dot(base.rgb, luma) / mean, 0.0, 2.0), 0.75)), 1.0);
  }
#endif
  base *= vColor;
  if (base.a < 0.5) discard;
  float shadow = SunShadow(n);
  float occlusion = Occlusion(n);
#ifdef MATERIAL_MAPS
  float roughness = 0.7;
  if (uMaterial != 0) {
    n = MappedNormal(n, uv);
    roughness = texture(uNormalMap, uv).a;
  }
#endif
  vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5) * occlusion;
  // The sun is darkened in the corners a little too: what baked light would show of them.
  float sun = max(dot(n, uSunDirection), 0.0) * shadow * (0.7 + 0.3 * occlusion);
  vec3 view = normalize(toEye);
  vec3 halfway = normalize(view + uSunDirection);
  float nh = max(dot(n, halfway), 0.0);
  float shine = pow(nh, 40.0) * uSpecular * sun;
#ifdef MATERIAL_MAPS
  if (uMaterial != 0) {
    // A small physically based highlight: GGX spread by roughness, Schlick's Fresnel from uSpecular
    // as the reflectance head-on, and a visibility term that keeps it bounded.
    float a = max(roughness * roughness, 0.02);
    float a2 = a * a;
    float d = nh * nh * (a2 - 1.0) + 1.0;
    float ggx = a2 / (3.14159 * d * d);
    float vh = max(dot(view, halfway), 0.0);
    float fresnel = uSpecular + (1.0 - uSpecular) * pow(1.0 - vh, 5.0);
    float visibility = 0.25 / max(vh * vh, 0.1);
    shine = ggx * fresnel * visibility * sun;
  }
#endif
  vec3 flashes = vec3(0.0);
  for (int i = 0; i < MAX_LIGHTS; ++i) {
    if (i >= uLightCount) break;
    vec3 d = uLightPositions[i].xyz - vWorld;
    float k = clamp(1.0 - length(d) / uLightPositions[i].w, 0.0, 1.0);
    flashes += uLightColors[i] * k * k * max(dot(n, normalize(d)), 0.25);
  }
  vec3 color = base.rgb * (ambient + uSunColor * sun + flashes) + uSunColor * shine;
  float fog = clamp(length(toEye) / uFogDistance, 0.0, 1.0);
  color = mix(color, uFogColor, fog * fog);
#ifdef GRADE
  color = ToneAndGrade(color);
#endif
  outColor = vec4(color, 1.0);
}
