#version 330 core
// Stage 0 of the fixed-function texture stages: the vertex colour alone (0), the texture
// alone (1) or the texture modulated by the vertex colour (2); then the alpha test.
in vec4 vertexColour;
in vec2 vertexTexCoord;

uniform sampler2D baseTexture;
uniform int stageMode;
uniform bool alphaTest;
uniform float alphaReference;
uniform vec4 tintColour;

out vec4 fragmentColour;

void main() {
    vec4 texel = texture(baseTexture, vertexTexCoord);
    vec4 colour = vertexColour;
    if (stageMode == 1)
        colour = texel;
    else if (stageMode == 2)
        colour = texel * vertexColour;
    colour *= tintColour;
    if (alphaTest && colour.a < alphaReference)
        discard;
    fragmentColour = colour;
}
