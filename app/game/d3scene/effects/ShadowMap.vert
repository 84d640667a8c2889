#version 330 core
// technique RenderShadow
// technique RenderScene
// The shadow map's two passes. RenderShadow (technique 0) draws the scene as the light sees it
// (g_mLightViewProj, world to the light's clip space); RenderScene (technique 1) draws it
// through the camera (WorldViewProj) and hands on each point's place in the light's clip
// space for the shadow test, with the view-space point and normal for the lighting. Depths
// are Direct3D's (0 near, 1 far), moved to OpenGL's (-w..w) for the rasteriser.
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 texCoord;

uniform int techniqueIndex;
uniform mat4 World;
uniform mat4 WorldIT;
uniform mat4 WorldViewProj;
uniform mat4 ViewMatrix;
uniform mat4 g_mProj;
uniform mat4 ViewProjMatrix;
uniform mat4 g_mLightViewProj;
uniform vec4 g_vLightPosWorld;

out vec4 lightClip;
out vec4 viewPosition;
out vec3 viewNormal;
out vec2 vertexTexCoord;

vec4 OpenGLDepth(vec4 clip) {
    return vec4(clip.xy, clip.z * 2.0 - clip.w, clip.w);
}

void main() {
    vec4 worldPosition = vec4(position, 1.0) * World;
    lightClip = worldPosition * g_mLightViewProj;
    viewPosition = worldPosition * ViewMatrix;
    // WorldIT moves the world's translation into its last column: the normal's w is dropped
    // before the view.
    vec3 worldNormal = (vec4(normal, 0.0) * WorldIT).xyz;
    viewNormal = normalize((vec4(worldNormal, 0.0) * ViewMatrix).xyz);
    vertexTexCoord = texCoord;
    vec4 clip = techniqueIndex == 0 ? lightClip : vec4(position, 1.0) * WorldViewProj;
    gl_Position = OpenGLDepth(clip);
}
