/*
 * Draws the turned-wood design from three meshes of its own: the board, its sides and a
 * surrounding sphere. InitDeviceObjects loads them with the scene's sphere map, and
 * DeleteDeviceObjects releases them. RenderBoard draws them without an effect, RenderBoardEffect
 * and RenderBoardMeshEffect through the one in the record; all three leave the sphere out when the
 * background is single-coloured.
 */
#include "app/boards/boarddx/designs/d3frameboardstaunton.h"

#include "app/boards/boarddx/d3designsettings.h"
#include "app/boards/boarddx/d3statevalues.h"
#include "app/game/direct3d/dxruntime.h"

#include <filesystem>
#include <utility>

D3FrameBoardStaunton::D3FrameBoardStaunton(D3Scene* scene, D3DesignSettings* settings)
    : D3FrameBoard(scene, settings), boardMesh(std::make_unique<D3Object>()),
      sideMesh(std::make_unique<D3Object>()), sphereMesh(std::make_unique<D3Object>()) {}

bool D3FrameBoardStaunton::MonoColourBackground() const {
    // Without settings the answer is false, so the sphere is drawn.
    return GetSettings() && GetSettings()->GetMonoColorBackground();
}

plat::gl::Result D3FrameBoardStaunton::RestoreDeviceObjects() {
    const plat::gl::Result result = D3FrameBoard::RestoreDeviceObjects();
    if (device) {
        // A device reset loses render states, so both are set on each restore, after the base's so
        // that it cannot override them.
        device->SetRenderState(d3state::kLighting, 1);
        device->SetRenderState(d3state::kDitherEnable, 1);
    }
    return result;
}

plat::gl::Result D3FrameBoardStaunton::DeleteDeviceObjects() {
    D3FrameBoard::DeleteDeviceObjects();
    for (D3Object* mesh : {boardMesh.get(), sideMesh.get(), sphereMesh.get()})
        if (mesh)
            mesh->Destroy();
    sceneSphereMap.reset();
    return 0;
}

plat::gl::Result D3FrameBoardStaunton::InitDeviceObjects() {
    D3FrameBoard::InitDeviceObjects();
    GetPieces().SetDecalsCentred(true);
    LoadDesignMesh(boardMesh, "board.x");
    LoadDesignMesh(sideMesh, "side.x");
    LoadDesignMesh(sphereMesh, "sphere.x");
    LoadDesignTexture(sceneSphereMap, "SphereMapScene.bmp");
    return 0;
}

plat::gl::Result D3FrameBoardStaunton::RenderBoard(BoardPassRecord record) {
    DXRuntime* runtime = DrawingRuntime();
    if (!runtime)
        return 0;
    RenderMeshBoard(boardMesh.get(), record, d3state::kBlendSrcAlpha, d3state::kBlendInvSrcAlpha,
                    true);
    if (!MonoColourBackground() && sphereMesh)
        sphereMesh->Render(nullptr);
    runtime->SetTextureStageMode(2, d3state::kArgTexture);
    // The map is bound after the board and the sphere have been drawn, so in this call the sides
    // alone get it as their reflection.
    runtime->SetTexture(1, sceneSphereMap.get());
    if (sideMesh)
        sideMesh->Render(nullptr);
    return 0;
}

std::int32_t D3FrameBoardStaunton::RenderPieces(PiecePassRecord record) {
    const std::int32_t result =
        GetPieces().RenderPieces(record.whiteTexture, record.blackTexture, record.mirrored);
    RenderArrows(record.world);
    if (DXRuntime* runtime = DrawingRuntime())
        runtime->SetAlphaBlend(false, 0, 0);
    return result;
}

std::int32_t D3FrameBoardStaunton::RenderBoardEffect(EffectPassRecord record) {
    DXRuntime* runtime = DrawingRuntime();
    if (!runtime || !record.effect)
        return 0;
    runtime->SetEffect(record.effect);
    runtime->SetEffectTechnique(SString(record.shadowPass ? "RenderShadow" : "RenderScene"));
    // The translation comes first in the product, so it moves the board in world space before the
    // view: a point at height 0 is seen at -0.01.
    runtime->SetEffectMatrix(SString("g_mWorldView"),
                             dxmath::MatrixTranslation(0, -0.01f, 0) * record.view);
    RunEffectPasses(*record.effect, [&] {
        runtime->SetEffectVector(SString("g_vMaterial"), {0.8f, 0.8f, 0.8f, 0});
        // Board and sphere are drawn without a cube texture; the sides get the pass's one further
        // down, so the order of settings and draws matters.
        runtime->SetEffectSecondTexture(SString("g_txCube"), nullptr);
        DrawEffectSubsets(boardMesh.get());
        // The sphere surrounds the board, so it is left out of the shadow pass and casts nothing
        // onto it.
        if (!record.shadowPass && !MonoColourBackground())
            DrawEffectSubsets(sphereMesh.get());
        runtime->SetEffectSecondTexture(SString("g_txCube"), record.cubeTexture);
        DrawEffectSubsets(sideMesh.get());
    });
    return 0;
}

std::int32_t D3FrameBoardStaunton::RenderBoardMeshEffect(EffectPassRecord record) {
    DXRuntime* runtime = DrawingRuntime();
    if (runtime && record.effect) {
        runtime->SetEffect(record.effect);
        // All three matrices start from the same raised world, so they must change together;
        // record.world is used for the arrows alone.
        const plat::gl::Matrix raised = dxmath::MatrixTranslation(0, 0.1f, 0);
        runtime->SetEffectMatrix(SString("mWorld"), raised);
        runtime->SetEffectMatrix(SString("mWorldView"), raised * record.view);
        runtime->SetEffectMatrix(SString("mWorldViewProjection"),
                                 raised * record.view * record.projection);
        RunEffectPasses(*record.effect, [&] {
            runtime->SetEffectTexture(SString("MeshTexture"), GetBoardTexture());
            runtime->SetEffectSecondTexture(SString("g_txCube"), nullptr);
            runtime->CommitEffectChanges();
            DrawEffectSubsets(boardMesh.get(), "MeshTexture");
            DrawEffectSubsets(sideMesh.get(), "MeshTexture");
            if (!MonoColourBackground())
                DrawEffectSubsets(sphereMesh.get(), "MeshTexture");
        });
    }
    // This stands outside the condition, so the arrows are asked for even without a runtime or an
    // effect.
    RenderArrows(record.world);
    return 0;
}

void D3FrameBoardStaunton::RenderArrows(const plat::gl::Matrix& world) {
    RecordHook("RenderArrows flat 0.25 0.195 SRCCOLOR/DESTCOLOR ambient");
    FlatArrowStyle style;
    style.height = 0.25f;
    style.widthFactor = 0.195f;
    style.opaque = false;
    // The arrow colour is multiplied by itself and added to the squared board colour: 0.5 over 0.6
    // gives 0.25 + 0.36 = 0.61.
    style.source = d3state::kBlendSrcColor;
    style.destination = d3state::kBlendDestColor;
    style.ambientOverride = true;
    RenderFlatArrows(world, style);
}

SString D3FrameBoardStaunton::GetDesign() const {
    return GetSettings() ? GetSettings()->GetDesignName() : SString("staunton");
}
