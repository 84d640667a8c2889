/*
 * Drives a shadow-map effect on the device: it loads the effect, owns the map texture and its
 * depth surface, switches drawing to them and passes matrices and light values on through the
 * DXRuntime. LoadEffect comes before CreateTargets, which also sets an effect value. A shadow pass
 * is bracketed by BeginShadowPass and EndShadowPass, and SetParameters must run before
 * SetObjectWorld, which reuses its view and projection. When Active() is false the device and
 * effect steps do nothing; Release works regardless.
 */
#include "app/game/d3scene/shadowmapper.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/game/direct3d/dxmath.h"
#include "app/game/direct3d/dxruntime.h"

#include <cmath>

namespace {

// Multiplies a row vector by the matrix, so the matrix's last row is added in full for w = 1 and
// drops out for w = 0. SetParameters uses 1 for a position and 0 for directions, which must not be
// shifted.
std::array<float, 4> Transform(const std::array<float, 4>& v, const plat::gl::Matrix& m) {
    std::array<float, 4> r{};
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            r[std::size_t(column)] += v[std::size_t(row)] * m.m[row][column];
    return r;
}

// The x, y and z of the vector made unit (w kept).
std::array<float, 4> NormaliseXyz(std::array<float, 4> v) {
    const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (length > 0)
        for (std::size_t k = 0; k < 3; ++k)
            v[k] /= length;
    return v;
}

plat::gl::Matrix Transpose(const plat::gl::Matrix& m) {
    plat::gl::Matrix t;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            t.m[i][j] = m.m[j][i];
    return t;
}

} // namespace

ShadowMapper::ShadowMapper(std::int32_t shadowMode) : mode(shadowMode) {}

ShadowMapper::~ShadowMapper() = default;

bool ShadowMapper::IsModeSupported(const DeviceCaps& capabilities, std::int32_t shadowMode) {
    switch (shadowMode) {
    case 0:
    case 2:
    case 4:
        return true;
    case 1:
        return capabilities.HasAlphaInTextures();
    default:
        return false;
    }
}

void ShadowMapper::LoadEffect() {
    if (!Active())
        return;
    std::string errorText;
    if (LoadEffectProgram(device, GetEffectFolder(), kEffectName, program, errorText) < 0 &&
        !errorText.empty())
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->ShowInfo(SString(("Shadow mapping technique failed" + errorText).c_str()));
}

void ShadowMapper::CreateTargets() {
    if (!Active())
        return;
    if (DXRuntime* runtime = GetDXRuntime(); runtime && program.effect) {
        runtime->SetEffect(program.effect.get());
        // The effect gets the cosine of half the cone angle, in radians, in all four components: a
        // full angle of 90 degrees gives about 0.707.
        const float cosTheta = std::cos(coneAngle * 0.5f);
        runtime->SetEffectVector("g_fCosTheta", {cosTheta, cosTheta, cosTheta, cosTheta});
    }
    if (!device)
        return;
    // A failed creation leaves the pointer null, which BeginShadowPass takes as the sign to stay
    // on the device's own target. Map and depth surface are handled separately.
    if (device->CreateRenderTarget(kShadowMapSize, kShadowMapSize, kFormatR32F, shadowTexture) < 0)
        shadowTexture.reset();
    if (device->CreateDepthStencilSurface(kShadowMapSize, kShadowMapSize, depthFormat,
                                          shadowDepth) < 0)
        shadowDepth.reset();
}

// The saved pointers are cleared first, so the caller has defined values even when nothing is
// switched. They must be handed to the matching EndShadowPass.
void ShadowMapper::BeginShadowPass(plat::gl::Texture*& savedTarget,
                                   plat::gl::Texture*& savedDepth) {
    savedTarget = nullptr;
    savedDepth = nullptr;
    if (!Active())
        return;
    // Without the map or its depth surface drawing stays on the device's targets.
    if (device && device->GetRenderTarget(savedTarget) >= 0 && shadowTexture)
        device->SetRenderTarget(shadowTexture.get());
    // The current surface is fetched before shadowDepth is tested, so savedDepth is filled even
    // without a shadow surface and EndShadowPass can put the same one back.
    if (device && device->GetDepthStencilSurface(savedDepth) >= 0 && shadowDepth)
        device->SetDepthStencilSurface(shadowDepth.get());
    if (DXRuntime* runtime = GetDXRuntime()) {
        runtime->SetEffect(program.effect.get());
        if (program.effect)
            runtime->SetEffectTechnique("RenderShadow");
    }
}

void ShadowMapper::EndShadowPass(plat::gl::Texture* savedTarget, plat::gl::Texture* savedDepth) {
    if (!Active() || !device)
        return;
    device->SetRenderTarget(savedTarget);
    device->SetDepthStencilSurface(savedDepth);
}

void ShadowMapper::UnbindShadowTexture() {
    if (!Active() || !program.effect)
        return;
    if (DXRuntime* runtime = GetDXRuntime())
        runtime->SetEffectTexture("g_txShadow", nullptr);
}

// Sets the values for a whole frame, with an identity world matrix until SetObjectWorld supplies
// an object's own. Light position and directions are moved into view space by the view matrix.
void ShadowMapper::SetParameters(const plat::gl::Matrix& view, const plat::gl::Matrix& projection,
                                 const SceneLight& light) {
    DXRuntime* runtime = GetDXRuntime();
    if (!Active() || !program.effect || !runtime)
        return;
    runtime->SetEffectMatrix("ViewMatrix", view);
    runtime->SetEffectMatrix("g_mProj", projection);
    runtime->SetEffectMatrix("ViewProjMatrix", view * projection);
    // Kept because SetObjectWorld receives only the world matrix.
    lastView = view;
    lastProjection = projection;
    runtime->SetEffectVector("g_vLightPosWorld", {1000.0f, 1000.0f, 0.0f, 0.0f});
    runtime->SetEffectVector(
        "g_vLightPos",
        Transform({light.position[0], light.position[1], light.position[2], 1}, view));
    runtime->SetEffectVector(
        "g_vLightDir", NormaliseXyz(Transform(
                           {light.direction[0], light.direction[1], light.direction[2], 0}, view)));
    runtime->SetEffectVector(
        "g_vDirectionalLightDir",
        NormaliseXyz(
            Transform({directionalLight[0], directionalLight[1], directionalLight[2], 0}, view)));
    runtime->SetEffectVector("g_vLightDiffuse",
                             {lightDiffuse[0], lightDiffuse[1], lightDiffuse[2], 1.0f});
    runtime->SetEffectVector("g_vLightAmbient", {0.7f, 0.7f, 0.7f, 1.0f});
    const plat::gl::Matrix world = plat::gl::Matrix::Identity();
    runtime->SetEffectMatrix("World", world);
    // The transposed inverse keeps normals perpendicular to their surface under uneven scaling: a
    // world matrix that doubles x makes it halve x.
    runtime->SetEffectMatrix("WorldIT", Transpose(dxmath::MatrixInverse(world)));
    runtime->SetEffectMatrix("WorldViewProj", world * view * projection);
}

void ShadowMapper::SetObjectWorld(const plat::gl::Matrix& world) {
    DXRuntime* runtime = GetDXRuntime();
    if (!Active() || !program.effect || !runtime)
        return;
    runtime->SetEffectMatrix("World", world);
    runtime->SetEffectMatrix("WorldIT", Transpose(dxmath::MatrixInverse(world)));
    // With row vectors the leftmost matrix applies first: world, then view, then projection.
    runtime->SetEffectMatrix("WorldViewProj", world * lastView * lastProjection);
}

void ShadowMapper::SetLightViewProjection(const plat::gl::Matrix& lightViewProjection) {
    DXRuntime* runtime = GetDXRuntime();
    if (!Active() || !program.effect || !runtime)
        return;
    runtime->SetEffectMatrix("g_mLightViewProj", lightViewProjection);
}

plat::gl::Effect* ShadowMapper::GetEffect() const {
    return Active() ? program.effect.get() : nullptr;
}

// Drops only the two surfaces and keeps the effect. CreateTargets has to run again before a pass
// can draw into the map.
void ShadowMapper::OnLostDevice() {
    if (!Active())
        return;
    shadowDepth.reset();
    shadowTexture.reset();
}

void ShadowMapper::OnDeleteDevice() {
    if (!Active())
        return;
    // The runtime was given a plain pointer to the effect, so it is cleared before the effect is
    // destroyed.
    if (DXRuntime* runtime = GetDXRuntime(); runtime && program.effect)
        runtime->SetEffect(nullptr);
    program.effect.reset();
}

// Has no Active() test, so the surfaces are freed in any mode; calling it twice does no harm.
void ShadowMapper::Release() {
    shadowDepth.reset();
    shadowTexture.reset();
}
