layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform mat4 uLightViewProj;
uniform vec4 uTint;  // a part's own colour over its material's (the held arms' sleeves)
#ifdef SKINNED
// A figure posed on the GPU: the colour slot carries the vertex's joint (x) and part (y).
uniform mat4 uJoints[MAX_JOINTS];
uniform vec4 uPartColors[MAX_PARTS];
uniform vec4 uFlash;
#endif
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vLight;
void main() {
#ifdef SKINNED
  mat4 place = uModel * uJoints[int(aColor.x + 0.5)];
  vec4 part = uPartColors[int(aColor.y + 0.5)];
  vColor = vec4(mix(part.rgb, uFlash.rgb, uFlash.a), max(part.a, 0.0));
#else
  mat4 place = uModel;
  vColor = aColor * uTint;
#endif
  vec4 world = place * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = mat3(place) * aNormal;
  vUv = aUv;
  vLight = uLightViewProj * world;
  gl_Position = uViewProj * world;
#ifdef SKINNED
  // A part the figure leaves out (a helmet under a cap) lies outside the view.
  if (part.a < 0.0) gl_Position = vec4(2.0, 2.0, 2.0, 1.0);
#endif
}
