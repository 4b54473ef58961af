precision highp float;
in vec2 vUv;
in vec4 vColor;
flat in int vShape;
out vec4 outColor;

// A cheap lumpy edge from the angle round the middle, so a cloud is no perfect disc.
float Lumps(vec2 p, float seed) {
  float a = atan(p.y, p.x);
  return 0.12 * sin(a * 5.0 + seed) + 0.08 * sin(a * 9.0 - seed * 1.7);
}

void main() {
  // No pictures needed: every shape is drawn from the square's own uv.
  vec2 p = vUv * 2.0 - 1.0;
  float r = length(p);
  // Each sprite's square has its own colour; it tells the puffs of a cloud apart.
  float seed = dot(vColor.rgb, vec3(17.0, 31.0, 7.0)) * 6.0;
  float a;
  vec3 rgb = vColor.rgb;
  if (vShape == 3) {
    // A chunk: hard-edged, a little darker at its rim.
    a = 1.0 - smoothstep(0.55, 0.75, r);
    rgb *= 1.0 - 0.35 * smoothstep(0.2, 0.6, r);
  } else if (vShape == 2) {
    // Fire: white hot at the heart, the colour toward a ragged rim.
    float edge = clamp(1.0 - r / (0.85 + Lumps(p, seed)), 0.0, 1.0);
    a = edge * edge;
    rgb = mix(rgb, rgb * vec3(1.3, 1.45, 1.6) + vec3(0.15, 0.1, 0.02), smoothstep(0.45, 0.95, edge));
  } else if (vShape == 1) {
    // Smoke: a billow with a lumpy rim, lit a little from above.
    float edge = clamp(1.0 - r / (0.9 + Lumps(p, seed)), 0.0, 1.0);
    a = smoothstep(0.0, 0.6, edge);
    rgb *= 0.85 + 0.3 * clamp(-p.y * 0.5 + 0.5, 0.0, 1.0);
  } else {
    float soft = clamp(1.0 - r, 0.0, 1.0);
    a = soft * soft;
  }
  outColor = vec4(rgb, vColor.a * a);
}
