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
