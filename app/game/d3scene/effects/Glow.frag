#version 330 core
// technique TGlowOnly
// The glow colour over the ambient glow, fading towards the middle of the mesh.
in float edge;
in vec2 vertexTexCoord;

uniform vec4 GlowColor;
uniform vec4 GlowAmbient;
uniform vec3 LightDir;
uniform sampler2D Tex0;

out vec4 fragmentColour;

void main() {
    vec4 texel = texture(Tex0, vertexTexCoord);
    float light = 0.5 + 0.5 * max(dot(normalize(LightDir), vec3(0.0, 0.0, -1.0)), 0.0);
    fragmentColour = GlowAmbient + GlowColor * edge * edge * light * texel.a;
}
