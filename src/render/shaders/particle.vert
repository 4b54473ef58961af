layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;  // x: the sprite's shape (SpriteShape)
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
flat out int vShape;
void main() {
  vUv = aUv;
  vColor = aColor;
  vShape = int(aNormal.x + 0.5);
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
