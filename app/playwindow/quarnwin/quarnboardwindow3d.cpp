/*
 * Keeps the character's board in step with the position the base 3D board shows. The Show methods
 * run the base first and then ShowCharacterPosition, which compares the newly shown board with
 * characterShown and either has the move between them played or sets the position outright.
 * AnimateMoves and Flip go to the character in place of the base. When GetCharacterBoard is null,
 * for want of a character design, a product scene or a character frame, the base's behaviour is
 * what remains.
 */
#include "app/playwindow/quarnwin/quarnboardwindow3d.h"

#include "app/playwindow/quarnwin/d3frameboardchar.h"
#include "app/playwindow/quarnwin/quarnboarddxwin.h"
#include "app/playwindow/quarnwin/quarnd3scene.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"

#include <vector>

QuarnBoardWindow3D::QuarnBoardWindow3D(Window* area, BoardParams* settings, const Size& size)
    : BoardWindow3D(area, settings, size, DeviceWindowMaker([](Window* parent) {
                        return std::make_unique<QuarnBoardDXWin>(parent);
                    })) {}

QuarnBoardWindow3D::~QuarnBoardWindow3D() {
    // A board that never started leaves D3CloseOk as it stands, so a failed attempt does not give
    // leave for another.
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
    // The cast gives null when the device window fell back to the base's plain scene, so callers
    // test the result.
    return dynamic_cast<QuarnD3Scene*>(&GetScene()->GetScene());
}

D3FrameBoardChar* QuarnBoardWindow3D::GetCharacterBoard() const {
    QuarnD3Scene* scene = GetQuarnScene();
    return HasCharacter() && scene ? scene->GetCharacterBoard() : nullptr;
}

void QuarnBoardWindow3D::ShowPositionWithMarks(const Board& board, const BoardMarks& marks,
                                               bool force) {
    BoardWindow3D::ShowPositionWithMarks(board, marks, force);
    // The arrows are handed over separately, because ShowCharacterPosition returns early when the
    // position is unchanged and new arrows alone would not get through.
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

void QuarnBoardWindow3D::SceneNewGame() {
    BoardWindow3D::SceneNewGame();
    // Without this, a new game begun after a single quiet move would look to FindPlayedMoves like
    // one piece moving, and the character would play it.
    characterShownSet = false;
}

// A position that follows the last one by a move (the engine's, or one taken back) is played by
// the character; the user's own move, which the user put down, and any other change are shown
// at once.
void QuarnBoardWindow3D::ShowCharacterPosition() {
    QuarnD3Scene* scene = GetQuarnScene();
    D3FrameBoardChar* frame = GetCharacterBoard();
    if (!scene || !frame)
        return;
    const Board shown = GetScene()->GetShown();
    if (characterShownSet && shown.Equals(characterShown))
        return;
    PlayedMoves played;
    if (characterShownSet && !IsDropping() && FindPlayedMoves(characterShown, shown, played))
        frame->PlayMoves(characterShown, played.first, played.second, ::Move(), played.forward,
                         played.captured);
    else
        scene->SetCharacterPosition(shown.squares);
    characterShown = shown;
    characterShownSet = true;
}

namespace {

bool SameColour(std::uint8_t a, std::uint8_t b) {
    return Piece::ColourOf(a) == Piece::ColourOf(b);
}

} // namespace

// Sorts the differing squares into emptied and arrived, where arrived also holds squares whose
// piece changed, and tells the kinds of move apart by the two counts. A quiet move or castling
// taken back gives the same counts as one played, so it is reported as a forward move to its old
// squares.
bool QuarnBoardWindow3D::FindPlayedMoves(const Board& before, const Board& after,
                                         PlayedMoves& played) {
    std::vector<int> emptied, arrived;
    for (int square = 0; square < 64; ++square) {
        if (before[square] != 0 && after[square] == 0)
            emptied.push_back(square);
        else if (after[square] != 0 && after[square] != before[square])
            arrived.push_back(square);
    }
    played = PlayedMoves();
    // One piece moved, capturing or not (a promoted pawn arrives as its new piece).
    if (emptied.size() == 1 && arrived.size() == 1 &&
        SameColour(before[emptied[0]], after[arrived[0]])) {
        played.first = ::Move(emptied[0], arrived[0], 0);
        if (before[arrived[0]] != 0)
            played.first.special = MoveFlag::kCapture;
        return true;
    }
    // En passant: the pawn moves, the pawn beside it goes.
    if (emptied.size() == 2 && arrived.size() == 1 && Piece::KindOf(after[arrived[0]]) == 6) {
        // With 35 and 36 emptied and 43 filled, the start is the emptied square that held the
        // piece now on 43; the other must have held an enemy pawn.
        const int to = arrived[0];
        for (int k = 0; k < 2; ++k)
            if (before[emptied[k]] == after[to] && Piece::KindOf(before[emptied[1 - k]]) == 6 &&
                !SameColour(before[emptied[1 - k]], after[to])) {
                played.first = ::Move(emptied[k], to, 0);
                played.first.special = MoveFlag::kEnPassant | MoveFlag::kCapture;
                return true;
            }
        return false;
    }
    // Castling: the king, then the rook.
    if (emptied.size() == 2 && arrived.size() == 2) {
        ::Move king, rook;
        for (const int from : emptied)
            for (const int to : arrived)
                if (before[from] == after[to] && Piece::KindOf(after[to]) == 1)
                    king = ::Move(from, to, 0);
                else if (before[from] == after[to] && Piece::KindOf(after[to]) == 5)
                    rook = ::Move(from, to, 0);
        // A king or rook without a matching pair still has its default squares, which this test
        // relies on being equal.
        if (king.from == king.to || rook.from == rook.to)
            return false;
        played.first = king;
        played.second = rook;
        return true;
    }
    // A capture taken back: the piece goes back and the captured one comes back to its square.
    if (emptied.empty() && arrived.size() == 2) {
        for (int k = 0; k < 2; ++k) {
            // For a knight that took on 28 from 18, both squares arrive: 18 was empty and now
            // holds the knight, so first runs from 28 to 18 and captured is the piece back on 28.
            const int back = arrived[k], left = arrived[1 - k];
            if (before[back] == 0 && after[back] == before[left] &&
                !SameColour(after[left], after[back])) {
                played.first = ::Move(left, back, 0);
                played.forward = false;
                played.captured = after[left];
                return true;
            }
        }
    }
    return false;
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
    // A caller may leave second empty for castling; the rook's move is then worked out from the
    // shown board.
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
