layout(location = 0) in vec3 aPosition;
#ifdef SKINNED
layout(location = 3) in vec4 aColor;  // joint (x) and part (y), as the lit pass has them
uniform mat4 uJoints[MAX_JOINTS];
uniform vec4 uPartColors[MAX_PARTS];
#endif
uniform mat4 uLightViewProj;
uniform mat4 uModel;
void main() {
#ifdef SKINNED
  gl_Position = uLightViewProj * uModel * uJoints[int(aColor.x + 0.5)] * vec4(aPosition, 1.0);
  if (uPartColors[int(aColor.y + 0.5)].a < 0.0) gl_Position = vec4(2.0, 2.0, 2.0, 1.0);
#else
  gl_Position = uLightViewProj * uModel * vec4(aPosition, 1.0);
#endif
}
