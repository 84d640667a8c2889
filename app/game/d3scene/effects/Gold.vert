#version 330 core
// technique TGold
// A gold surface for the characters' ornaments: lit by one light, with a sharp highlight.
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
    gl_Position = p * ProjectionMatrix;
}
