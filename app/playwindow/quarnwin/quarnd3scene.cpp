/*
 * Chooses between the character's board frame and the base scene's behaviour. CreateBoardFrame
 * settles which frame exists, GetCharacterBoard finds out by a cast, and several overrides also
 * ask InCharacterMode before they leave the base's path. The character's shadow needs its steps in
 * order: CreateShadowVolume makes a volume that can hold it, UpdateCharacterShadow builds it, and
 * RenderShadowVolumes draws it after the pieces' volumes.
 */
#include "app/playwindow/quarnwin/quarnd3scene.h"

#include "app/boards/boarddx/d3designsettings.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/game/characters/shadowvolumechar.h"
#include "app/game/direct3d/dxruntime.h"
#include "app/playwindow/quarnwin/d3frameboardchar.h"

#include <algorithm>

namespace {

void ShowQuarnSceneError(const char* text) {
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowError(SString(text));
}

} // namespace

D3FrameBoardChar* QuarnD3Scene::GetCharacterBoard() const {
    return dynamic_cast<D3FrameBoardChar*>(GetBoardFrame());
}

void QuarnD3Scene::SetCharacterPosition(const std::uint8_t* position) {
    D3FrameBoardChar* board = GetCharacterBoard();
    if (!board || !position)
        return;
    // position must point to at least 64 bytes, one for each square; whatever else Board holds
    // keeps its default.
    Board shown;
    std::copy_n(position, 64, shown.squares);
    board->ShowBoardWithCharacter(shown);
}

void QuarnD3Scene::ApplyBoardSide() {
    // Each call flips the side held in the link, so two calls in a row bring the board back.
    // ViewFromSide, by contrast, sets a given side and can be repeated.
    const bool turned = !GetSceneLink()->IsBoardTurned();
    GetSceneLink()->SetBoardTurned(turned);
    if (D3FrameBoardChar* board = GetCharacterBoard())
        board->SetTurned(turned);
    else if (GetBoardFrame())
        GetBoardFrame()->SetTurned(turned);
}

void QuarnD3Scene::TurnBoard() {
    D3FrameBoardChar* board = GetCharacterBoard();
    if (InCharacterMode() && board)
        board->AnimateBoardTurn();
    else
        D3Scene::TurnBoard();
}

const std::uint8_t* QuarnD3Scene::GetPositionBytes() const {
    D3FrameBoardChar* board = GetCharacterBoard();
    if (!InCharacterMode() || !board)
        return D3Scene::GetPositionBytes();
    // The returned pointer leads into this member, so the bytes are overwritten by the next call
    // in character mode; a caller that needs them longer must copy them.
    characterPosition = board->GetShownBoard();
    return characterPosition.squares;
}

void QuarnD3Scene::ViewFromSide(bool black) {
    D3FrameBoardChar* board = GetCharacterBoard();
    if (!InCharacterMode() || !board) {
        D3Scene::ViewFromSide(black);
        return;
    }
    GetSceneLink()->SetBoardTurned(black);
    board->SetTurned(black);
}

void QuarnD3Scene::CreateShadowVolume() {
    if (InCharacterMode())
        SetShadowVolume(std::make_unique<ShadowVolumeChar>());
    else
        D3Scene::CreateShadowVolume();
}

void QuarnD3Scene::CreateBoardFrame() {
    try {
        m_pBoard = CreateQuarnBoardFrame(GetDesignSettings(), this, GetPhysicsWorld());
    } catch (...) {
        ShowQuarnSceneError("Creating 3D Board failed");
    }
    // The scene draws through its board frame every frame: without the play mode's, the
    // design factory's stands in.
    if (!m_pBoard)
        D3Scene::CreateBoardFrame();
}

void QuarnD3Scene::UpdateCharacterShadow() {
    D3FrameBoardChar* board = GetCharacterBoard();
    auto* volume = dynamic_cast<ShadowVolumeChar*>(GetShadowVolume());
    // The cast fails for a volume made outside character mode, and nothing is built then.
    if (!board || !volume || !board->GetCharacter())
        return;
    board->ResetCharacterPose();
    volume->BuildCharacterVolume(GetDevice(), board->GetCharacter(), kCharacterLight[0],
                                 kCharacterLight[1], kCharacterLight[2]);
}

void QuarnD3Scene::RenderShadowVolumes() {
    D3Scene::RenderShadowVolumes();
    auto* volume = dynamic_cast<ShadowVolumeChar*>(GetShadowVolume());
    if (!InCharacterMode() || !volume || !GetDevice())
        return;
    // The pieces' pass may leave another world matrix set, which would displace the character's
    // volume.
    if (DXRuntime* runtime = GetDXRuntime())
        runtime->SetTransform(plat::gl::kWorld, plat::gl::Matrix::Identity());
    volume->RenderCharacterVolume(GetDevice());
}

// The device window draws on demand: while the character moves, and when a carried move
// comes to stand on its board, the scene asks for the next picture, as the eye does.
void QuarnD3Scene::FrameMoveBoardFrame(double elapsedSeconds) {
    D3FrameBoardChar* board = GetCharacterBoard();
    if (!board)
        return;
    // Held as a copy, since the step below can change the board that is shown.
    const Board before = board->GetShownBoard();
    const bool moved = board->FrameMove(elapsedSeconds);
    if (moved || board->GetShownBoard().FindDifference(before))
        GetSceneLink()->Repaint();
}
