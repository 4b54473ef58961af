layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
flat out vec4 vId;
void main() {
  vId = aColor;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
