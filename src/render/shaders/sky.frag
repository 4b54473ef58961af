precision highp float;
in vec3 vDirection;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uFogColor;
#ifdef GRADE
uniform sampler2D uClouds;  // tiling noise, its own mean about a half
uniform float uCloudCover;
uniform float uClock;
uniform float uExposure;
uniform mat3 uGrade;
uniform vec3 uGradeOffset;

// As the world's picture is finished (lit.frag), so the horizon meets the haze of the ground.
vec3 ToneAndGrade(vec3 c) {
  const float knee = 0.7;
  c *= uExposure;
  vec3 over = max(c - knee, 0.0);
  c = min(c, vec3(knee)) + over / (1.0 + over / (1.0 - knee));
  return clamp(uGrade * c + uGradeOffset, 0.0, 1.0);
}
#endif
out vec4 outColor;
void main() {
  vec3 d = normalize(vDirection);
  float up = clamp(d.y, 0.0, 1.0);
  vec3 sky = mix(uHorizon, uTop, pow(up, 0.55));
  float glow = max(dot(d, uSunDirection), 0.0);
  sky += uSunColor * (pow(glow, 600.0) * 0.8 + pow(glow, 12.0) * 0.18);
  // The sun's disc, a little over half a degree across, its rim soft.
  float disc = smoothstep(0.99985, 0.99993, glow);
#ifdef GRADE
  // Clouds on a flat layer high above, drifting with the wind, thinning
  // toward the horizon, bright where the sun is behind them and grey underneath.
  vec2 layer = d.xz / max(d.y + 0.08, 0.05);
  // One look-up: the noise holds four octaves already.
  float n = texture(uClouds, layer * 0.16 + vec2(0.004, 0.0015) * uClock).r;
  float cover = smoothstep(1.0 - uCloudCover - 0.12, 1.0 - uCloudCover + 0.22, n) * smoothstep(0.0, 0.2, d.y);
  vec3 underside = mix(uHorizon, vec3(dot(uHorizon, vec3(0.33))), 0.4) * 0.82;
  vec3 lit = mix(underside, uSunColor * 1.05 + uHorizon * 0.15, clamp(n * 1.4 - 0.35, 0.0, 1.0));
  lit += uSunColor * pow(glow, 8.0) * 0.35;
  sky = mix(sky, lit, cover * 0.9);
  disc *= 1.0 - cover;
#endif
  sky += uSunColor * disc * 4.0;
  // Far away the sky sinks into the haze, as the ground does.
  sky = mix(uFogColor, sky, smoothstep(-0.02, 0.25, d.y));
#ifdef GRADE
  sky = ToneAndGrade(sky);
#endif
  outColor = vec4(sky, 1.0);
}
