precision highp float;
flat in vec4 vId;
uniform float uWalls;
out vec4 outColor;
void main() {
  outColor = uWalls > 0.5 ? vec4(0.0, 0.0, 0.0, 1.0) : vId;
}
