#version 330 core
// The one vertex program of the device: screen vertices are placed by pixel (y down, depth
// 0..1 as Direct3D has it); scene vertices go through world x view x projection, given as
// one matrix of rows for row vectors, with the depth of the projection (0..w) moved to
// OpenGL's (-w..w). The user clip planes cut scene vertices by their world position. The
// environment layer (behind a bump stage, or stage 1's own) takes its coordinates from the camera-space normal
// through its texture transform (two coordinates), or the vertex's own.
layout(location = 0) in vec4 position;
layout(location = 1) in vec4 colour;
layout(location = 2) in vec2 texCoord;
layout(location = 3) in vec3 normal;

uniform bool screenSpace;
uniform vec2 viewportSize;
uniform mat4 worldViewProjection;
uniform mat4 world;
uniform vec4 clipPlanes[6];
uniform mat4 worldView;
uniform bool envFromNormal;
uniform bool envTransformed;
uniform mat4 envTransform;

out float gl_ClipDistance[6];

out vec4 vertexColour;
out vec2 vertexTexCoord;
out vec2 envTexCoord;

void main() {
    if (screenSpace) {
        vec2 pixel = position.xy + vec2(0.5);
        gl_Position = vec4(pixel.x / viewportSize.x * 2.0 - 1.0,
                           1.0 - pixel.y / viewportSize.y * 2.0, position.z * 2.0 - 1.0, 1.0);
        for (int i = 0; i < 6; ++i)
            gl_ClipDistance[i] = 1.0;
    } else {
        vec4 clip = worldViewProjection * vec4(position.xyz, 1.0);
        clip.z = clip.z * 2.0 - clip.w;
        gl_Position = clip;
        vec4 placed = world * vec4(position.xyz, 1.0);
        for (int i = 0; i < 6; ++i)
            gl_ClipDistance[i] = dot(placed, clipPlanes[i]);
    }
    vertexColour = colour;
    vertexTexCoord = texCoord;
    vec4 source = vec4(texCoord, 1.0, 1.0);
    if (envFromNormal) {
        vec3 turned = mat3(worldView) * normal;
        source = vec4(length(turned) > 0.0 ? normalize(turned) : turned, 1.0);
    }
    envTexCoord = envTransformed ? (envTransform * source).xy : source.xy;
}
