// The positional commentary of the game analysis: castling rights given up and the position
// tutor's comments on quiet positions.
#include "app/analysis/gameannotator.h"
#include "app/analysis/positiontutor.h"
#include "app/analysis/tutorcommentlist.h"
#include "app/chess/gamecursor.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/position.h"
#include "app/core/texts/messagecatalog.h"

#include <algorithm>

namespace {

// Plies within which a castling of the opponent makes a lost castling right no news.
constexpr int kCastlingLookAhead = 14;

bool IsCastlingOf(const MoveNode& move, int side) {
    if (Piece::KindOf(move.piece) != Piece::kKing)
        return false;
    const int home = side == 0 ? 0 : 7;
    return move.from == MakeSquare(4, home) &&
           (move.to == MakeSquare(6, home) || move.to == MakeSquare(2, home));
}

} // namespace

void GameAnnotator::CommentPosition() {
    const int ply = cursor_.GetPly();
    if (ply >= cursor_.GetLineLength())
        return;
    phrases_.ClearText();
    if (!CommentCastlingRights())
        AddTutorComments();
}

bool GameAnnotator::CommentCastlingRights() {
    const int ply = cursor_.GetPly();
    const int length = cursor_.GetLineLength();
    const ChessPosition* chess = cursor_.position->AsChessPosition();
    if (!chess)
        return false;
    const int mover = chess->IsBlackToMove() ? 1 : 0;
    for (int next = ply + 1; next < length && next <= ply + kCastlingLookAhead; next += 2)
        if (IsCastlingOf(cursor_.GetMove(next), 1 - mover))
            return false;
    const MoveNode& played = cursor_.GetMove(ply);
    const int kind = Piece::KindOf(played.piece);
    if (kind == Piece::kKing || kind == Piece::kPawn || chess->IsInCheck())
        return false;
    std::unique_ptr<ChessPosition> after(chess->CloneChess());
    after->DoMove(played);
    const int lost = chess->castlingRights & ~after->castlingRights;
    const int shortRight = mover == 0 ? Castling::kWhiteShort : Castling::kBlackShort;
    const int longRight = mover == 0 ? Castling::kWhiteLong : Castling::kBlackLong;
    if (lost & shortRight)
        phrases_.Say(232, mover);
    else if (lost & longRight)
        phrases_.Say(233, mover);
    else
        return false;
    AddText(phrases_.GetText(), 0, true);
    phrases_.ClearText();
    return true;
}

void GameAnnotator::AddTutorComments() {
    tutor_->SetPosition(cursor_, false);
    std::vector<TutorCommentList> lists;
    tutor_->GetCommentLists(lists);
    for (const TutorCommentList& list : lists) {
        const bool repeated =
            std::any_of(list.comments.begin(), list.comments.end(),
                        [this](const TutorComment& c) { return c.number == lastTutorComment_; });
        if (repeated)
            continue;
        for (const TutorComment& comment : list.comments) {
            if (!IsTutorCommentAllowed(comment.number))
                continue;
            SString text = GetMessageTextLinear(comment.number);
            if (comment.detail.Len() > 0) {
                text += ": ";
                text += comment.detail;
            }
            AddText(text, -1, true);
            lastTutorComment_ = comment.number;
        }
    }
}
