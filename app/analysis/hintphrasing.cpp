/*
 * Copies the position and its legal moves once, then picks for a given move the first hint that
 * fits, from the captured piece down to the bare target square. The counts over the stored moves
 * decide between the later hints, so the move passed in must belong to that same position.
 */
#include "app/analysis/hintphrasing.h"

#include "app/chess/board.h"
#include "app/chess/movelist.h"
#include "app/chess/movenode.h"
#include "app/chess/position.h"

HintPhrasing::HintPhrasing(const ChessPosition& position) : position_(position.CloneChess()) {
    const std::unique_ptr<MoveList> list(position_->NewMoveList(true, true));
    if (!list)
        return;
    for (int i = 0; i < list->GetCount(); ++i)
        moves_.push_back(list->At(i));
}

HintPhrasing::~HintPhrasing() = default;

int HintPhrasing::CountMovesOfPieceKind(int kind) const {
    int count = 0;
    for (const CompactMove& move : moves_) {
        if (Piece::KindOf(position_->board[move.from]) == kind)
            ++count;
    }
    return count;
}

int HintPhrasing::CountMovesToSquare(int square) const {
    int count = 0;
    for (const CompactMove& move : moves_) {
        if (move.to == square)
            ++count;
    }
    return count;
}

int HintPhrasing::SpeakHint(const Move& move, HintSpeaker& speaker) const {
    MoveNode node{move};
    // The capture and en-passant flags are read from the completed node, so this must run before
    // the tests below.
    Position::CompleteMove(*position_, node);
    const int target = position_->board[node.to];
    const int piece = position_->board[node.from];
    if ((node.special & MoveFlag::kCapture) != 0 && target != 0) {
        speaker.Speak(HintSpeaker::kCapture, Piece::KindOf(target), 255);
        return 255;
    }
    // An en-passant capture takes a pawn that is not on the target square.
    if ((node.special & MoveFlag::kEnPassant) != 0) {
        speaker.Speak(HintSpeaker::kCapture, Piece::kPawn, 255);
        return 255;
    }
    const int sameKind = CountMovesOfPieceKind(Piece::KindOf(piece));
    // With a single legal move of this kind, naming the piece would name the move, so it falls
    // through to the square hints, as do six or more.
    if (sameKind >= 2 && sameKind <= 5) {
        speaker.Speak(HintSpeaker::kMovingPiece, piece, 255);
        return 255;
    }
    if (CountMovesToSquare(node.to) < 2)
        speaker.Speak(HintSpeaker::kPieceToSquare, piece, node.to);
    else
        speaker.Speak(HintSpeaker::kTargetSquare, 0, node.to);
    return node.to;
}

bool SquaresOffLine(int first, int second) {
    // Squares 0 and 9 differ in both three-bit groups, giving true; 0 and 7 differ only in the low
    // one, giving false.
    return ((first ^ second) & 0x38) != 0 && ((first ^ second) & 0x07) != 0;
}
