// The positional commentary of the game analysis: castling rights given up, outposts with the
// route the piece took to them, and the position tutor's comments on quiet positions.
#include "app/analysis/gameannotator.h"
#include "app/analysis/positiontutor.h"
#include "app/analysis/tutorcommentlist.h"
#include "app/chess/gamecursor.h"
#include "app/chess/localizednotation.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/position.h"
#include "app/commentary/chesspatterns.h"
#include "app/commentary/gameeventmodel.h"
#include "app/core/data/boardmarks.h"
#include "app/core/texts/messagecatalog.h"

#include <algorithm>

namespace {

// Plies within which a castling of the opponent makes a lost castling right no news.
constexpr int kCastlingLookAhead = 14;
// The colour of a piece route's arrows.
constexpr std::uint8_t kRouteColour = 2;
// Plies of the opponent's replies within which a captured piece makes its move no news.
constexpr int kRecaptureReplies = 4;

bool IsCaptureNode(const MoveNode& node) {
    return (node.special & MoveFlag::kCapture) != 0 || node.captured != 0;
}

// Kinds count from 1, so kind 1 gives the first name text itself; a kind of 0 would give the
// message before it.
SString PieceNameOf(int kind) {
    return GetMessageText(kFirstPieceNameText + kind - 1);
}

// Recognised by the king's squares alone, not by a flag: from file 4 to file 6 or 2 on the side's
// home rank.
bool IsCastlingOf(const MoveNode& move, int side) {
    if (Piece::KindOf(move.piece) != Piece::kKing)
        return false;
    const int home = side == 0 ? 0 : 7;
    return move.from == MakeSquare(4, home) &&
           (move.to == MakeSquare(6, home) || move.to == MakeSquare(2, home));
}

} // namespace

// The rules run in order of precedence. A piece that is soon retaken silences all of them, and a
// castling comment ends the work for this ply; the outpost and tutor rules can both write.
void GameAnnotator::CommentPosition() {
    const int ply = cursor_.GetPly();
    const ChessPosition* chess = cursor_.position->AsChessPosition();
    if (ply >= cursor_.GetLineLength() || !chess)
        return;
    phrases_.ClearText();
    // A copy is completed against the position, because the recapture query and the outpost rule
    // read its piece.
    Move played(cursor_.GetMove(ply));
    ChessPosition::CompleteMove(*chess, played);
    if (events_ && events_->IsRecaptured(ply, played.piece, played.to, kRecaptureReplies))
        return;
    if (CommentCastlingRights())
        return;
    CommentOutpost(played);
    AddTutorComments();
}

void GameAnnotator::CommentOutpost(const Move& played) {
    const int ply = cursor_.GetPly();
    const int length = cursor_.GetLineLength();
    const ChessPosition& chess = *cursor_.position->AsChessPosition();
    const int mover = chess.IsBlackToMove() ? 1 : 0;
    const int material = CountMaterial(chess, mover, true);
    const int kind = Piece::KindOf(played.piece);
    const bool whiteCounts = result_ == 1 || result_ == 3;
    // White counts as favoured for a result of 1, 2 or 3, Black for 0. The other side gets the
    // comment only while more than 20 plies follow: in a line of 60 plies, ply 39 still passes and
    // ply 40 does not.
    const bool favoured =
        (result_ == 2 && mover == 0) || (result_ == 0 && mover == 1) || (whiteCounts && mover == 0);
    if ((events_ && events_->MovesAgainFrom(ply, played.to, 3)) || !(length - ply > 20 || favoured))
        return;
    const bool pieceKind = kind == Piece::kKnight || kind == Piece::kBishop || kind == Piece::kRook;
    if (!pieceKind || material <= 1200 || (material <= 1800 && kind == Piece::kRook))
        return;
    // Without a reply the square is -1, which equals no real target. A reply to the same square
    // rules the comment out, and so does the outpost square last noted for this side.
    const int reply = ply + 1 < length ? cursor_.GetMove(ply + 1).to : -1;
    if (outpostSquare_[static_cast<std::size_t>(mover)].value == played.to || played.to == reply)
        return;
    std::unique_ptr<ChessPosition> after(chess.CloneChess());
    after->DoMove(played);
    if (!ChessPatterns::IsOutpost(played.to, mover, after->board))
        return;
    outpostSquare_[static_cast<std::size_t>(mover)].value = played.to;
    // The route has to come first: it fills and clears the same phrase buffer, so a call between
    // the outpost sentence and AddText would wipe that sentence.
    CommentPieceRoute(played.piece, played.from, played.to, ply);
    phrases_.Say(222, mover, SString(), PieceNameOf(kind), SquareToText(played.to));
    AddText(phrases_.GetText(), 0, true);
    phrases_.ClearText();
}

// Walks back over the mover's own plies and joins each quiet move that ended where the route so
// far begins. Pieces are matched by square, not by identity. Plies below 7 are not looked at, and
// the cursor stays where it is.
bool GameAnnotator::CommentPieceRoute(int piece, int start, int target, int ply) {
    if (start < 0 || start >= 64 || target < 0 || target >= 64)
        return false;
    SString route = SquareToText(start) + "-" + SquareToText(target);
    ArrowList arrows;
    arrows.Add(BoardArrow{kRouteColour, static_cast<std::uint8_t>(start),
                          static_cast<std::uint8_t>(target)});
    std::array<bool, 64> used{};
    used[static_cast<std::size_t>(start)] = used[static_cast<std::size_t>(target)] = true;
    int current = start;
    int firstPly = ply;
    int joined = 0;
    // The walk may cover 5 plies, plus 5 for each joined move, with at most 6 between neighbours.
    // From ply 30 the first earlier move must therefore be at 28 or 26; at 24 the walk is 6 and
    // stops.
    int budget = 5;
    int walked = 0;
    const int length = cursor_.GetLineLength();
    for (int p = ply - 2; ply > 8 && p > 6 && p < length; p -= 2) {
        walked += 2;
        if (firstPly - p > 6 || walked > budget)
            break;
        const MoveNode& move = cursor_.GetMove(p);
        if (move.to != current || used[move.from] || IsCaptureNode(move))
            continue;
        used[move.from] = true;
        arrows.Add(BoardArrow{kRouteColour, move.from, move.to});
        current = move.from;
        // Squares are put in front, so the text reads in playing order: f3-e5 becomes d2-f3-e5 and
        // then b1-d2-f3-e5. That is two joined moves, the least that is written.
        route = SquareToText(current) + "-" + route;
        budget += 5;
        firstPly = p;
        ++joined;
    }
    if (joined < 2)
        return false;
    const int kind = Piece::KindOf(piece);
    phrases_.Say(229, -1, SString(), PieceNameOf(kind), PieceLetterText(kind) + route);
    MoveNode& first = cursor_.GetMove(firstPly);
    first.AddComment(phrases_.GetText(), false, true, 0);
    phrases_.ClearText();
    if (settings_.Graphical)
        if (MoveAnnoBlock* block = first.GetAnnotations())
            block->SetArrows(arrows.GetText());
    return true;
}

bool GameAnnotator::CommentCastlingRights() {
    const int ply = cursor_.GetPly();
    const int length = cursor_.GetLineLength();
    const ChessPosition* chess = cursor_.position->AsChessPosition();
    if (!chess)
        return false;
    const int mover = chess->IsBlackToMove() ? 1 : 0;
    // Steps over the opponent's moves only: for ply 20 these are 21, 23 and so on up to 33.
    for (int next = ply + 1; next < length && next <= ply + kCastlingLookAhead; next += 2)
        if (IsCastlingOf(cursor_.GetMove(next), 1 - mover))
            return false;
    const MoveNode& played = cursor_.GetMove(ply);
    const int kind = Piece::KindOf(played.piece);
    // Rights given up by a king move, or by any move out of check, are not commented.
    if (kind == Piece::kKing || kind == Piece::kPawn || chess->IsInCheck())
        return false;
    std::unique_ptr<ChessPosition> after(chess->CloneChess());
    after->DoMove(played);
    // Keeps the rights held before the move and gone after it: 1111 before and 1101 after leave
    // 0010. The masks below pick the mover's own bits, so a right the opponent loses through a
    // capture is ignored.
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
    // A list that repeats what was said at the last commented moves is left out whole.
    for (const TutorCommentList& list : lists) {
        if (tutorMemory_.IsRepeated(list))
            continue;
        for (const TutorComment& comment : list.comments) {
            if (!IsTutorCommentAllowed(comment.number))
                continue;
            SString text = GetMessageTextLinear(comment.number);
            if (comment.detail.Len() > 0) {
                text += ": ";
                text += comment.detail;
            }
            // Offset -1 is the move that led to the current position, while the castling and
            // outpost texts go to the move about to be played at offset 0.
            AddText(text, -1, true);
            // Comments dropped by the filter above are not reported to the memory, as they were
            // not written.
            tutorMemory_.Said(comment.number);
        }
    }
    tutorMemory_.EndMove();
}
