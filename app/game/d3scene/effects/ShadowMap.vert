#version 330 core
// technique RenderShadow
// The shadow map's depth pass: the scene as the light sees it, with the view-space light
// vectors the lit pass compares against the stored depth.
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 texCoord;

uniform mat4 World;
uniform mat4 WorldIT;
uniform mat4 WorldViewProj;
uniform mat4 ViewMatrix;
uniform mat4 g_mProj;
uniform mat4 ViewProjMatrix;
uniform vec4 g_vLightPosWorld;
uniform vec4 g_vLightPos;
uniform vec4 g_vLightDir;
uniform vec4 g_vDirectionalLightDir;

out vec4 viewPosition;
out vec3 viewNormal;
out vec2 vertexTexCoord;

void main() {
    vec4 worldPosition = vec4(position, 1.0) * World;
    viewPosition = worldPosition * ViewMatrix;
    viewNormal = normalize((vec4(normal, 0.0) * WorldIT * ViewMatrix).xyz);
    vertexTexCoord = texCoord;
    gl_Position = vec4(position, 1.0) * WorldViewProj;
}
