#version 330 core
// technique TGlowOnly
// The glow around a character's eyes: the mesh pushed out along its normals by the glow's
// thickness, brighter where the normal turns away from the viewer. Depths are Direct3D's
// (0 near, 1 far), moved to OpenGL's (-w..w) for the rasteriser.
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 texCoord;

uniform mat4 WorldView;
uniform mat4 Projection;
uniform float GlowThickness;

out float edge;
out vec2 vertexTexCoord;

void main() {
    vec3 viewNormal = normalize((vec4(normal, 0.0) * WorldView).xyz);
    vec4 viewPosition = vec4(position, 1.0) * WorldView + vec4(viewNormal * GlowThickness, 0.0);
    edge = 1.0 - abs(viewNormal.z);
    vertexTexCoord = texCoord;
    vec4 clip = viewPosition * Projection;
    gl_Position = vec4(clip.xy, clip.z * 2.0 - clip.w, clip.w);
}
