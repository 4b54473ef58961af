precision highp float;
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
uniform vec4 uLightPositions[MAX_LIGHTS];  // xyz, radius; MAX_LIGHTS is defined by the renderer
uniform vec3 uLightColors[MAX_LIGHTS];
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
  for (int i = 0; i < MAX_LIGHTS; ++i) {
    if (i >= uLightCount) break;
    vec3 d = uLightPositions[i].xyz - vWorld;
    float k = clamp(1.0 - length(d) / uLightPositions[i].w, 0.0, 1.0);
    flashes += uLightColors[i] * k * k * max(dot(n, normalize(d)), 0.25);
  }
  vec3 color = base.rgb * (ambient + uSunColor * sun + flashes) + uSunColor * shine;
  float fog = clamp(length(toEye) / uFogDistance, 0.0, 1.0);
  outColor = vec4(mix(color, uFogColor, fog * fog), 1.0);
}
