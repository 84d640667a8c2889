#version 330 core
// technique RenderScene
// technique RenderShadow
// technique RenderSceneDiffuse
// The board designs' scene effect, driven by the parameter names the board frame and its
// pieces set: RenderScene (technique 0) draws a mesh through the camera (g_mWorldView, then
// g_mProj) textured by g_txScene, with g_txCube as a reflection, and darkened where the shadow
// map g_txShadow, reached through g_mViewToLightProj, lies nearer the light; RenderShadow
// (technique 1) writes the depths as the light sees them; RenderSceneDiffuse (technique 2)
// draws in the plain colour g_vMaterial with the reflection alone. Depths are Direct3D's (0
// near, 1 far), moved to OpenGL's (-w..w) for the rasteriser.
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 texCoord;

uniform int techniqueIndex;
uniform mat4 g_mWorldView;
uniform mat4 g_mProj;
uniform mat4 g_mViewToLightProj;

out vec4 viewPosition;
out vec3 viewNormal;
out vec4 lightClip;
out vec2 vertexTexCoord;
out float lightDepth;

vec4 OpenGLDepth(vec4 clip) {
    return vec4(clip.xy, clip.z * 2.0 - clip.w, clip.w);
}

void main() {
    viewPosition = vec4(position, 1.0) * g_mWorldView;
    viewNormal = normalize((vec4(normal, 0.0) * g_mWorldView).xyz);
    lightClip = viewPosition * g_mViewToLightProj;
    vertexTexCoord = texCoord;
    vec4 clip = viewPosition * g_mProj;
    lightDepth = clip.z / max(clip.w, 0.0001);
    gl_Position = OpenGLDepth(clip);
}
