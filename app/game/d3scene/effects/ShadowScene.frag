#version 330 core
// technique RenderScene
// technique RenderShadow
// technique RenderSceneDiffuse
// The board designs' scene effect (see ShadowScene.vert): the textured or plain colour with a
// reflection from the cube texture, shadowed by the shadow map, or the light's depth alone.
in vec4 viewPosition;
in vec3 viewNormal;
in vec4 lightClip;
in vec2 vertexTexCoord;
in float lightDepth;

uniform int techniqueIndex;
uniform vec4 g_vMaterial;
uniform sampler2D g_txScene;
uniform sampler2D g_txCube;
uniform sampler2D g_txShadow;

out vec4 fragmentColour;

// Whether a texture is bound: the unit's default texture has no texels.
bool Bound(sampler2D texture) {
    return textureSize(texture, 0).x > 0;
}

// The sphere-map place of the reflected view ray.
vec2 SphereMapCoordinates(vec3 position, vec3 normal) {
    vec3 r = reflect(normalize(position), normalize(normal));
    float m = 2.0 * sqrt(r.x * r.x + r.y * r.y + (r.z + 1.0) * (r.z + 1.0));
    return vec2(r.x / m + 0.5, -r.y / m + 0.5);
}

float Lit() {
    if (!Bound(g_txShadow))
        return 1.0;
    vec3 place = lightClip.xyz / max(lightClip.w, 0.0001);
    vec2 texel = vec2(place.x * 0.5 + 0.5, 0.5 - place.y * 0.5);
    float nearest = texture(g_txShadow, texel).r;
    return place.z - 0.0015 > nearest ? 0.55 : 1.0;
}

void main() {
    if (techniqueIndex == 1) {
        fragmentColour = vec4(lightDepth, lightDepth, lightDepth, 1.0);
        return;
    }
    vec3 reflection = Bound(g_txCube)
                          ? texture(g_txCube, SphereMapCoordinates(viewPosition.xyz, viewNormal)).rgb
                          : vec3(0.0);
    vec4 base = g_vMaterial;
    if (techniqueIndex == 0 && Bound(g_txScene))
        base = vec4(texture(g_txScene, vertexTexCoord).rgb * g_vMaterial.rgb, 1.0);
    float diffuse = 0.35 + 0.65 * max(dot(normalize(viewNormal), vec3(0.0, 0.0, -1.0)), 0.0);
    fragmentColour = vec4((base.rgb * diffuse + reflection * 0.35) * Lit(), 1.0);
}
