precision highp float;
in vec3 vWorld;
in vec2 vUv;
in float vAlpha;
in float vSeed;
flat in int vKind;
uniform vec3 uEye;
uniform float uFogDistance;
uniform vec3 uShade;  // the light the surfaces take, so a mark is as dark as what is under it
out vec4 outColor;

// Ragged edges from the angle round the middle: no two marks need a picture of their own.
float Ragged(vec2 p, float seed) {
  float a = atan(p.y, p.x);
  return 0.1 * sin(a * 7.0 + seed) + 0.07 * sin(a * 13.0 + seed * 2.3) + 0.05 * sin(a * 3.0 - seed);
}

void main() {
  vec2 p = vUv * 2.0 - 1.0;
  float r = length(p);
  float seed = vSeed * 40.0;
  vec3 color;
  float a;
  if (vKind == 2) {
    // A boot pressed into snow, toe up the square: sole and heel, blue-grey in their hollows.
    vec2 q = vec2(p.x * 2.4, p.y);
    float sole = length(vec2(q.x, (q.y - 0.28) * 1.25));
    float heel = length(vec2(q.x * 1.1, (q.y + 0.55) * 1.9));
    float inside = 1.0 - smoothstep(0.5, 0.62, min(sole, heel));
    float rim = smoothstep(0.35, 0.58, min(sole, heel));
    color = mix(vec3(0.55, 0.62, 0.76), vec3(0.42, 0.48, 0.62), rim);
    a = inside * 0.55;
  } else if (vKind == 1) {
    // A scorch: black at the heart, streaked and ragged toward its edge.
    float edge = r / (0.85 + Ragged(p, seed));
    float streaks = 0.75 + 0.25 * sin(atan(p.y, p.x) * 23.0 + seed);
    color = vec3(0.03, 0.028, 0.025);
    a = (1.0 - smoothstep(0.15, 1.0, edge)) * mix(streaks, 1.0, 1.0 - edge) * 0.9;
  } else {
    // A bullet hole: a dark pit in a ring of chipped, sooted surface.
    float edge = r / (0.9 + Ragged(p, seed) * 1.5);
    float pit = 1.0 - smoothstep(0.2, 0.3, edge);
    float soot = (1.0 - smoothstep(0.3, 1.0, edge)) * 0.45;
    color = mix(vec3(0.12, 0.11, 0.1), vec3(0.015), pit);
    a = max(pit * 0.95, soot);
  }
  float fog = clamp(length(uEye - vWorld) / uFogDistance, 0.0, 1.0);
  outColor = vec4(color * uShade, a * vAlpha * (1.0 - fog * fog));
}
