#version 330 core
// technique RenderShadow
// Writes the distance from the light into the single float channel of the shadow map. Inside
// the light's cone (g_fCosTheta) the distance of the point is kept; outside the cone the map
// keeps what it held (g_txShadow), so the lit pass finds no shadow there.
in vec4 viewPosition;
in vec3 viewNormal;
in vec2 vertexTexCoord;

uniform vec4 g_vLightPos;
uniform vec4 g_vLightDir;
uniform vec4 g_vDirectionalLightDir;
uniform vec4 g_vLightDiffuse;
uniform vec4 g_vLightAmbient;
uniform float g_fCosTheta;
uniform sampler2D g_txShadow;

layout(location = 0) out float depth;

void main() {
    vec3 fromLight = viewPosition.xyz - g_vLightPos.xyz;
    float inCone = step(g_fCosTheta, dot(normalize(fromLight), normalize(g_vLightDir.xyz)));
    float stored = texture(g_txShadow, vertexTexCoord).r;
    depth = mix(stored, length(fromLight), inCone);
}
