/*
 * Draws a board mesh through the meshed base class and adds a separate plane in the effect path.
 * The plane is loaded in InitDeviceObjects and emptied in DeleteDeviceObjects, while RenderBoard
 * draws the board mesh alone. RenderBoard can switch alpha blending on without switching it off
 * itself; RenderPieces does that once pieces and arrows are drawn.
 */
#include "app/boards/boarddx/designs/d3frameboardchrome.h"

#include "app/boards/boarddx/d3designsettings.h"
#include "app/boards/boarddx/d3statevalues.h"
#include "app/game/direct3d/dxruntime.h"

#include <filesystem>
#include <utility>

D3FrameBoardChrome::D3FrameBoardChrome(D3Scene* scene, D3DesignSettings* settings)
    : D3FrameBoardMeshed(scene, settings) {}

plat::gl::Result D3FrameBoardChrome::DeleteDeviceObjects() {
    D3FrameBoardMeshed::DeleteDeviceObjects();
    if (planeMesh)
        planeMesh->Destroy();
    return 0;
}

plat::gl::Result D3FrameBoardChrome::InitDeviceObjects() {
    const plat::gl::Result result = D3FrameBoardMeshed::InitDeviceObjects();
    // The constructor leaves planeMesh null and this call is the one place that can fill it, hence
    // the null checks wherever it is used.
    LoadDesignMesh(planeMesh, "plane.x");
    return result;
}

plat::gl::Result D3FrameBoardChrome::RenderBoard(BoardPassRecord record) {
    DXRuntime* runtime = DrawingRuntime();
    if (!runtime)
        return 0;
    // The blending comes before the stage set-up the pieces' stage 1 gives back.
    if (record.translucent)
        runtime->SetAlphaBlend(true, d3state::kBlendInvSrcAlpha, d3state::kBlendSrcAlpha);
    SetEnvironmentTexture(nullptr);
    // The record is a copy, so clearing the flag only tells RenderMeshBoard not to treat the board
    // as translucent; the blending was already set above. Its factors are swapped, so alpha acts
    // as transparency: 0.25 keeps 75% of the board and lets 25% of the background through.
    record.translucent = false;
    return RenderMeshBoard(BoardMesh(), record, d3state::kBlendInvSrcAlpha, d3state::kBlendSrcAlpha,
                           false);
}

std::int32_t D3FrameBoardChrome::RenderPieces(PiecePassRecord record) {
    const std::int32_t result =
        GetPieces().RenderPieces(record.whiteTexture, record.blackTexture, false);
    RenderArrows(record.world);
    if (DXRuntime* runtime = DrawingRuntime())
        runtime->SetAlphaBlend(false, 0, 0);
    return result;
}

std::int32_t D3FrameBoardChrome::RenderBoardEffect(EffectPassRecord record) {
    DXRuntime* runtime = DrawingRuntime();
    if (runtime && record.effect) {
        RenderMeshEffect(BoardMesh(), record, 0.1f);
        // The technique is chosen again after the board mesh is drawn and before the passes start,
        // since the passes belong to the technique.
        runtime->SetEffectTechnique(SString(record.shadowPass ? "RenderShadow" : "RenderScene"));
        runtime->SetEffectMatrix(SString("g_mWorldView"),
                                 dxmath::MatrixTranslation(0, 0.1f, 0) * record.view);
        RunEffectPasses(*record.effect, [&] {
            runtime->SetEffectVector(SString("g_vMaterial"), {0.8f, 0.8f, 0.8f, 0});
            // Texture 0 is set once per pass, so every subset of the plane is drawn with it.
            runtime->SetEffectTexture(SString("g_txScene"),
                                      planeMesh ? planeMesh->GetTexture(0) : nullptr);
            runtime->SetEffectSecondTexture(SString("g_txCube"), nullptr);
            runtime->CommitEffectChanges();
            if (planeMesh)
                for (std::uint32_t i = 0; i < planeMesh->GetSubsetCount(); ++i)
                    planeMesh->DrawSubset(i);
        });
    }
    // Stands outside the check, so it is called even when the runtime or effect is missing.
    RenderArrowsEffect(record);
    return 0;
}

void D3FrameBoardChrome::RenderArrows(const plat::gl::Matrix& world) {
    RenderTexturedArrows(world);
}

SString D3FrameBoardChrome::GetDesign() const {
    return GetSettings() ? GetSettings()->GetDesignName() : SString("chrome");
}
