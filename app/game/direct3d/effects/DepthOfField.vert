#version 330 core
// technique WorldWithBlurFactor
// technique ShowBlurFactor
// technique ShowUnmodified
// technique UsePS20ThirteenLookups
// technique UsePS20SevenLookups
// technique UsePS20SixTexcoords
// technique UsePS11FourTexcoordsNoRings
// technique UsePS11FourTexcoordsWithRings
// The depth of field's two passes. WorldWithBlurFactor (technique 0) draws the scene through
// the camera and hands on each point's distance to the focal plane; the blur techniques (3 and
// up) draw the screen quad, whose positions come in the device's clip space already.
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 texCoord;

uniform int techniqueIndex;
uniform mat4 mWorld;
uniform mat4 mWorldView;
uniform mat4 mWorldViewProjection;
uniform vec4 vFocalPlane;

out vec2 vertexTexCoord;
out float focalDistance;
out vec3 viewNormal;

void main() {
    vertexTexCoord = texCoord;
    if (techniqueIndex >= 3) {
        focalDistance = 0.0;
        viewNormal = vec3(0.0, 0.0, -1.0);
        gl_Position = vec4(position.xy, 0.0, 1.0);
        return;
    }
    vec4 viewPosition = vec4(position, 1.0) * mWorldView;
    focalDistance = dot(vFocalPlane.xyz, viewPosition.xyz) + vFocalPlane.w;
    viewNormal = normalize((vec4(normal, 0.0) * mWorldView).xyz);
    vec4 clip = vec4(position, 1.0) * mWorldViewProjection;
    gl_Position = vec4(clip.xy, clip.z * 2.0 - clip.w, clip.w);
}
