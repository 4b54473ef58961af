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
