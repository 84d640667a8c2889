#version 330 core
// technique WorldWithBlurFactor
// technique ShowBlurFactor
// technique ShowUnmodified
// technique UsePS20ThirteenLookups
// technique UsePS20SevenLookups
// technique UsePS20SixTexcoords
// technique UsePS11FourTexcoordsNoRings
// technique UsePS11FourTexcoordsWithRings
// The kernels of the blur techniques, in pixels, and which technique reads which:
// annotation UsePS20ThirteenLookups NumKernelEntries 12
// annotation UsePS20ThirteenLookups KernelInputArray PoissonKernel12
// annotation UsePS20ThirteenLookups KernelOutputArray KernelScale
// annotation UsePS20SevenLookups NumKernelEntries 6
// annotation UsePS20SevenLookups KernelInputArray PoissonKernel6
// annotation UsePS20SevenLookups KernelOutputArray KernelScale
// kernel PoissonKernel12 -0.326 -0.406 -0.840 -0.074 -0.696 0.457 -0.203 0.621 0.962 -0.195 0.473 -0.480 0.519 0.767 0.185 -0.893 0.507 0.064 0.896 0.412 -0.322 -0.933 -0.792 -0.598
// kernel PoissonKernel6 -0.326 -0.406 -0.696 0.457 0.962 -0.195 0.519 0.767 0.185 -0.893 -0.792 -0.598
// The first pass writes the lit colour with the blur factor in alpha (0 sharp, 1 most blurred);
// the blur techniques average the target around each pixel, as far out as its blur factor
// says. ShowBlurFactor and ShowUnmodified show the factor and the target as they are.
in vec2 vertexTexCoord;
in float focalDistance;
in vec3 viewNormal;

uniform int techniqueIndex;
uniform vec4 MaterialAmbientColor;
uniform vec4 MaterialDiffuseColor;
uniform sampler2D MeshTexture;
uniform bool MaterialTextured;
uniform sampler2D RenderTargetTexture;
uniform vec4 KernelScale;

out vec4 fragmentColour;

const vec2 kPoisson[12] = vec2[12](vec2(-0.326, -0.406), vec2(-0.840, -0.074), vec2(-0.696, 0.457),
                                   vec2(-0.203, 0.621), vec2(0.962, -0.195), vec2(0.473, -0.480),
                                   vec2(0.519, 0.767), vec2(0.185, -0.893), vec2(0.507, 0.064),
                                   vec2(0.896, 0.412), vec2(-0.322, -0.933), vec2(-0.792, -0.598));

vec4 Blurred(vec2 uv, int lookups) {
    vec4 centre = texture(RenderTargetTexture, uv);
    vec4 sum = centre;
    float weight = 1.0;
    for (int k = 0; k < lookups; ++k) {
        vec2 offset = kPoisson[k] * KernelScale.xy * centre.a;
        vec4 tap = texture(RenderTargetTexture, uv + offset);
        // A sharper point in front keeps its own colour: it weighs by its blur.
        sum += tap * tap.a;
        weight += tap.a;
    }
    return vec4(sum.rgb / weight, 1.0);
}

void main() {
    if (techniqueIndex <= 2) {
        vec4 texel = MaterialTextured ? texture(MeshTexture, vertexTexCoord) : vec4(1.0);
        float light = max(dot(normalize(viewNormal), vec3(0.0, 0.0, -1.0)), 0.0);
        vec3 colour = (MaterialAmbientColor.rgb + MaterialDiffuseColor.rgb * light) * texel.rgb;
        float blur = clamp(abs(focalDistance) / 20.0, 0.0, 1.0);
        if (techniqueIndex == 1)
            fragmentColour = vec4(vec3(blur), 1.0);
        else
            fragmentColour = vec4(colour, techniqueIndex == 2 ? 1.0 : blur);
        return;
    }
    if (techniqueIndex == 3)
        fragmentColour = Blurred(vertexTexCoord, 12);
    else if (techniqueIndex == 4)
        fragmentColour = Blurred(vertexTexCoord, 6);
    else
        fragmentColour = Blurred(vertexTexCoord, 4);
}
