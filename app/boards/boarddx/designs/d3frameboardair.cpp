/*
 * Draws the board in two layers, first a sphere with its own materials and then the board texture
 * blended over it. Device set-up and teardown extend the base class with the sphere's mesh and two
 * render states. Specular lighting is switched on in RestoreDeviceObjects; RenderBoard drops it
 * while it draws and puts it back before returning. In the effect path the sphere goes through the
 * shader before the base class adds its own part.
 */
#include "app/boards/boarddx/designs/d3frameboardair.h"

#include "app/boards/boarddx/d3designsettings.h"
#include "app/boards/boarddx/d3statevalues.h"
#include "app/game/direct3d/dxruntime.h"

#include <filesystem>
#include <utility>

D3FrameBoardAir::D3FrameBoardAir(D3Scene* scene, D3DesignSettings* settings)
    : D3FrameBoard(scene, settings), environmentSphere(std::make_unique<D3Object>()) {}

plat::gl::Result D3FrameBoardAir::RestoreDeviceObjects() {
    const plat::gl::Result result = D3FrameBoard::RestoreDeviceObjects();
    if (device) {
        device->SetRenderState(d3state::kDitherEnable, 1);
        device->SetRenderState(d3state::kSpecularEnable, 1);
    }
    return result;
}

// The D3Object stays allocated and only its contents are destroyed, so InitDeviceObjects can load
// into it again. The result is 0 whatever the base class reports.
plat::gl::Result D3FrameBoardAir::DeleteDeviceObjects() {
    D3FrameBoard::DeleteDeviceObjects();
    if (environmentSphere)
        environmentSphere->Destroy();
    return 0;
}

// Returns the base class's result alone; the outcome of loading the sphere is not part of it.
plat::gl::Result D3FrameBoardAir::InitDeviceObjects() {
    const plat::gl::Result result = D3FrameBoard::InitDeviceObjects();
    LoadDesignMesh(environmentSphere, "environmentsphere.x");
    return result;
}

plat::gl::Result D3FrameBoardAir::RenderBoard(BoardPassRecord record) {
    DXRuntime* runtime = DrawingRuntime();
    if (!runtime)
        return 0;
    runtime->SetTransform(plat::gl::kWorld, record.world);
    device->SetRenderState(d3state::kSpecularEnable, 0);
    if (environmentSphere)
        environmentSphere->RenderWithMaterials();
    // The surface must follow the sphere because blending mixes with what is already drawn: a
    // texel with alpha 0.25 gives 25% surface over 75% sphere. The alpha comes from the texture
    // alone.
    runtime->SetDepthBias(1);
    runtime->SetTextureStageMode(6);
    runtime->SetAlphaBlend(true, d3state::kBlendSrcAlpha, d3state::kBlendInvSrcAlpha);
    runtime->SetAlphaOp(0, d3state::kOpSelectArg1);
    runtime->SetAlphaArg1(0, d3state::kArgTexture);
    plat::gl::Result result = 0;
    if (HasSurfaceBuffer()) {
        runtime->SetColorArg1(0, d3state::kArgTexture);
        runtime->SetColorOp(0, d3state::kOpSelectArg1);
        runtime->SetTexture(0, GetBoardTexture());
        result = DrawSurface();
    }
    // Undone even when there was no surface buffer to draw, because the set-up above is
    // unconditional too; otherwise the bias and blending would carry over into later drawing.
    runtime->SetDepthBias(0);
    runtime->SetAlphaBlend(false, d3state::kBlendSrcAlpha, d3state::kBlendInvSrcAlpha);
    runtime->SetAlphaOp(0, d3state::kOpDisable);
    device->SetRenderState(d3state::kSpecularEnable, 1);
    return result;
}

std::int32_t D3FrameBoardAir::RenderPieces(PiecePassRecord record) {
    const std::int32_t result = GetPieces().RenderAirPieces(record);
    // RenderArrows starts with blending off, whatever state the pieces leave behind.
    if (DXRuntime* runtime = DrawingRuntime())
        runtime->SetAlphaBlend(false, 0, 0);
    RenderArrows(record.world);
    return result;
}

std::int32_t D3FrameBoardAir::RenderPiecesEffect(EffectPassRecord record) {
    return GetPieces().RenderPiecesEffectDiffuse(record);
}

std::int32_t D3FrameBoardAir::RenderBoardEffect(EffectPassRecord record) {
    DXRuntime* runtime = DrawingRuntime();
    if (runtime && record.effect) {
        runtime->SetEffect(record.effect);
        runtime->SetEffectTechnique(SString(record.shadowPass ? "RenderShadow" : "RenderScene"));
        // The lift stands before the view in the product, so it acts first, in world space: a
        // point at y = 0 is seen as if at y = 0.1. The record's world matrix plays no part here.
        runtime->SetEffectMatrix(SString("g_mWorldView"),
                                 dxmath::MatrixTranslation(0, 0.1f, 0) * record.view);
        RunEffectPasses(*record.effect, [&] {
            runtime->SetEffectVector(SString("g_vMaterial"), {0.8f, 0.8f, 0.8f, 0});
            runtime->SetEffectTexture(SString("g_txScene"), GetBoardTexture());
            runtime->SetEffectSecondTexture(SString("g_txCube"), nullptr);
            runtime->CommitEffectChanges();
            if (environmentSphere)
                for (std::uint32_t i = 0; i < environmentSphere->GetSubsetCount(); ++i)
                    environmentSphere->DrawSubset(i);
        });
    }
    // Runs even without a runtime or an effect, and its result is the one returned.
    return D3FrameBoard::RenderBoardEffect(record);
}

void D3FrameBoardAir::RenderArrows(const plat::gl::Matrix& world) {
    RenderColourBlendedArrows(world, 0.15f, 0.195f);
}

SString D3FrameBoardAir::GetDesign() const {
    return GetSettings() ? GetSettings()->GetDesignName() : SString("air");
}
