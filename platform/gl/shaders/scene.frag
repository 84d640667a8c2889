#version 330 core
// Stage 0 of the fixed-function texture stages: the vertex colour alone (0), the texture
// alone (1) or the texture modulated by the vertex colour (2). Then the environment: a bump
// stage, where stage 1 has one: its texel (du, dv biased by 128 in red and green, the
// luminance in blue) moves the coordinates of the environment texture of stage 2 through the
// bump matrix and, with luminance, scales its colour; or the environment stage (3), stage 1's
// own texture at the environment coordinates. The stage's operation combines it with the
// colour so far (select 2, modulate 4, add 7, add smooth 11). Last the alpha test.
in vec4 vertexColour;
in vec2 vertexTexCoord;
in vec2 envTexCoord;

uniform sampler2D baseTexture;
uniform int stageMode;
uniform bool alphaTest;
uniform float alphaReference;
uniform vec4 tintColour;
uniform int bumpMode; // 0 none, 1 bump environment map, 2 the same with luminance, 3 layer
uniform sampler2D bumpTexture;
uniform mat2 bumpMatrix;
uniform float bumpLuminanceScale;
uniform float bumpLuminanceOffset;
uniform int envOperation;
uniform sampler2D envTexture;

out vec4 fragmentColour;

void main() {
    vec4 texel = texture(baseTexture, vertexTexCoord);
    vec4 colour = vertexColour;
    if (stageMode == 1)
        colour = texel;
    else if (stageMode == 2)
        colour = texel * vertexColour;
    if (bumpMode != 0) {
        vec3 env = texture(envTexture, envTexCoord).rgb;
        if (bumpMode != 3) {
            vec3 bump = texture(bumpTexture, vertexTexCoord).rgb;
            vec2 offset = bumpMatrix * ((bump.rg * 255.0 - 128.0) / 127.0);
            float luminance = 1.0;
            if (bumpMode == 2)
                luminance = clamp(bump.b * bumpLuminanceScale + bumpLuminanceOffset, 0.0, 1.0);
            env = texture(envTexture, envTexCoord + offset).rgb * luminance;
        }
        if (envOperation == 2)
            colour.rgb = env;
        else if (envOperation == 4)
            colour.rgb *= env;
        else if (envOperation == 7)
            colour.rgb = min(colour.rgb + env, 1.0);
        else if (envOperation == 11)
            colour.rgb = colour.rgb + env - colour.rgb * env;
    }
    colour *= tintColour;
    if (alphaTest && colour.a < alphaReference)
        discard;
    fragmentColour = colour;
}
