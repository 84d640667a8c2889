#version 330 core
// technique TGold
// A gold surface for the characters' ornaments: lit by one light, with a sharp highlight.
// Depths are Direct3D's (0 near, 1 far), moved to OpenGL's (-w..w) for the rasteriser.
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 texCoord;

uniform mat4 WorldViewMatrix;
uniform mat4 ProjectionMatrix;

out vec3 viewNormal;
out vec3 viewPosition;
out vec2 vertexTexCoord;

void main() {
    vec4 p = vec4(position, 1.0) * WorldViewMatrix;
    viewPosition = p.xyz;
    viewNormal = normalize((vec4(normal, 0.0) * WorldViewMatrix).xyz);
    vertexTexCoord = texCoord;
    vec4 clip = p * ProjectionMatrix;
    gl_Position = vec4(clip.xy, clip.z * 2.0 - clip.w, clip.w);
}
