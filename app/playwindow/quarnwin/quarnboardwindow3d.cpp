#include "app/playwindow/quarnwin/quarnboardwindow3d.h"

#include "app/playwindow/quarnwin/d3frameboardchar.h"
#include "app/playwindow/quarnwin/quarnboarddxwin.h"
#include "app/playwindow/quarnwin/quarnd3scene.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"

QuarnBoardWindow3D::QuarnBoardWindow3D(Window* area, BoardParams* settings, const Size& size)
    : BoardWindow3D(area, settings, size, DeviceWindowMaker([](Window* parent) {
                        return std::make_unique<QuarnBoardDXWin>(parent);
                    })) {}

QuarnBoardWindow3D::~QuarnBoardWindow3D() {
    if (!IsStarted())
        return;
    if (ChessParams* chess = GetChessSettings())
        chess->D3CloseOk = true;
}

bool QuarnBoardWindow3D::HasCharacter() const {
    const D3DesignSettings* design = GetDesignSettings();
    return design && (design->IsMiaDesign() || design->IsTurkDesign());
}

QuarnD3Scene* QuarnBoardWindow3D::GetQuarnScene() const {
    return dynamic_cast<QuarnD3Scene*>(&GetScene()->GetScene());
}

D3FrameBoardChar* QuarnBoardWindow3D::GetCharacterBoard() const {
    QuarnD3Scene* scene = GetQuarnScene();
    return HasCharacter() && scene ? scene->GetCharacterBoard() : nullptr;
}

void QuarnBoardWindow3D::ShowPositionWithMarks(const Board& board, const BoardMarks& marks,
                                               bool force) {
    BoardWindow3D::ShowPositionWithMarks(board, marks, force);
    if (D3FrameBoardChar* frame = GetCharacterBoard())
        frame->SetArrows(marks.arrows);
    ShowCharacterPosition();
}

void QuarnBoardWindow3D::ShowPosition(const Board& board, bool force) {
    BoardWindow3D::ShowPosition(board, force);
    ShowCharacterPosition();
}

void QuarnBoardWindow3D::ShowBoard(const Board& board) {
    BoardWindow3D::ShowBoard(board);
    ShowCharacterPosition();
}

void QuarnBoardWindow3D::ShowCharacterPosition() {
    QuarnD3Scene* scene = GetQuarnScene();
    if (!scene || !GetCharacterBoard())
        return;
    const Board& shown = GetScene()->GetShown();
    if (characterShownSet && shown.Equals(characterShown))
        return;
    characterShown = shown;
    characterShownSet = true;
    scene->SetCharacterPosition(shown.squares);
}

void QuarnBoardWindow3D::AnimateMoves(const ::Move& move, const ::Move& second, const ::Move& third,
                                      bool fast, bool backwards) {
    D3FrameBoardChar* frame = GetCharacterBoard();
    if (!frame || !IsStarted() || IsDropping() || move.from == move.to || move.from > 63 ||
        move.to > 63) {
        BoardWindow3D::AnimateMoves(move, second, third, fast, backwards);
        return;
    }
    const Board& board = GetScene()->GetShown();
    const ::Move rook =
        second.from != second.to ? second : CastlingRookMove(board, move, backwards);
    frame->PlayMoves(board, move, rook, third, !backwards, move.captured);
}

void QuarnBoardWindow3D::Flip() {
    QuarnD3Scene* scene = GetQuarnScene();
    if (scene && GetCharacterBoard())
        scene->TurnBoard();
    else
        BoardWindow3D::Flip();
}
