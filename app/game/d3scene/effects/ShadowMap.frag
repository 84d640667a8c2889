#version 330 core
// technique RenderShadow
// technique RenderScene
// RenderShadow writes the light's depth of the point into the single float channel of the
// shadow map. RenderScene lights the point: the ambient light always, the diffuse light of
// the spot light (position g_vLightPos, direction g_vLightDir, both in view space) inside its
// cone (g_fCosTheta) where the shadow map (g_txShadow) holds no nearer point, four texels
// averaged for a soft edge. The colour is the device's material, times its texture when one
// is set.
in vec4 lightClip;
in vec4 viewPosition;
in vec3 viewNormal;
in vec2 vertexTexCoord;

uniform int techniqueIndex;
uniform vec4 g_vLightPos;
uniform vec4 g_vLightDir;
uniform vec4 g_vDirectionalLightDir;
uniform vec4 g_vLightDiffuse;
uniform vec4 g_vLightAmbient;
uniform float g_fCosTheta;
uniform sampler2D g_txShadow;
uniform vec4 MaterialDiffuse;
uniform bool MaterialTextured;
uniform sampler2D MaterialTexture;

layout(location = 0) out vec4 fragmentColour;

// How much nearer than the stored depth a point must be to be shadowed: keeps a surface
// from shadowing itself.
const float kDepthBias = 0.0004;

// 1 where the light reaches the point, 0 in shadow; points outside the map are lit.
float LightReaches(vec4 clip) {
    if (clip.w <= 0.0)
        return 1.0;
    vec3 device = clip.xyz / clip.w;
    vec2 place = device.xy * 0.5 + 0.5;
    if (any(lessThan(place, vec2(0.0))) || any(greaterThan(place, vec2(1.0))))
        return 1.0;
    vec2 texel = 1.0 / vec2(textureSize(g_txShadow, 0));
    float reached = 0.0;
    for (int k = 0; k < 4; ++k) {
        vec2 offset = vec2(float(k % 2), float(k / 2)) - 0.5;
        float stored = texture(g_txShadow, place + offset * texel).r;
        reached += device.z - kDepthBias <= stored ? 1.0 : 0.0;
    }
    return reached / 4.0;
}

void main() {
    if (techniqueIndex == 0) {
        fragmentColour = vec4(lightClip.z / lightClip.w);
        return;
    }
    vec4 base = MaterialDiffuse;
    if (MaterialTextured)
        base *= texture(MaterialTexture, vertexTexCoord);
    vec3 toLight = normalize(g_vLightPos.xyz - viewPosition.xyz);
    float inCone = step(g_fCosTheta, dot(-toLight, normalize(g_vLightDir.xyz)));
    float diffuse = max(dot(normalize(viewNormal), toLight), 0.0) * inCone;
    if (diffuse > 0.0)
        diffuse *= LightReaches(lightClip);
    fragmentColour = vec4(base.rgb * (g_vLightAmbient.rgb + g_vLightDiffuse.rgb * diffuse), base.a);
}
