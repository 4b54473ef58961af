layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;  // x: the mark's kind (DecalKind)
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;  // r: the mark's own seed, a: its opacity
uniform mat4 uViewProj;
out vec3 vWorld;
out vec2 vUv;
out float vAlpha;
out float vSeed;
flat out int vKind;
void main() {
  vWorld = aPosition;
  vUv = aUv;
  vAlpha = aColor.a;
  vSeed = aColor.r;
  vKind = int(aNormal.x + 0.5);
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
