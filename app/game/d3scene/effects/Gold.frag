#version 330 core
// technique TGold
// Gold: the base colour by the diffuse term, a warm highlight by the specular power; the
// texture (GoldTexture) tints the base colour where GoldTextured says one is set.
in vec3 viewNormal;
in vec3 viewPosition;
in vec2 vertexTexCoord;

uniform vec4 GoldColor;
uniform float SpecularPower;
uniform vec3 LightDirection;
uniform sampler2D GoldTexture;
uniform bool GoldTextured;

out vec4 fragmentColour;

void main() {
    vec3 n = normalize(viewNormal);
    vec3 l = normalize(-LightDirection);
    vec3 h = normalize(l - normalize(viewPosition));
    float diffuse = max(dot(n, l), 0.0);
    float specular = pow(max(dot(n, h), 0.0), SpecularPower);
    vec4 texel = GoldTextured ? texture(GoldTexture, vertexTexCoord) : vec4(1.0);
    fragmentColour = vec4(GoldColor.rgb * texel.rgb * (0.3 + diffuse) + vec3(1.0, 0.9, 0.6) * specular,
                          GoldColor.a);
}
