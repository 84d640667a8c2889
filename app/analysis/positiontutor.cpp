/*
 * Explains the last move of a game in words by comparing three positions: A after the move, B
 * before it, and C before the whole run of material-changing moves that it ended. SetPosition
 * copies what is needed from the cursor; Assess, at once or later, evaluates A, B and C
 * (evaluators_ 0, 1 and 2), scores candidate moves in A and B and condenses them into scores_.
 * Rules then run from finished game through mate, check, threats and exchanges to positional
 * points, writing to lists_ through AddComment. Scores are seen from the side to move; squares are
 * file * 8 + rank, both from 0; colour 0 is White.
 */
#include "app/analysis/positiontutor.h"

#include "app/analysis/captureprobe.h"
#include "app/analysis/squareattackcounter.h"
#include "app/chess/board.h"
#include "app/chess/gamecursor.h"
#include "app/chess/gameenddetector.h"
#include "app/chess/movelist.h"
#include "app/chess/notationsymbols.h"
#include "app/chess/position.h"
#include "app/core/events/appevent.h"
#include "app/core/events/appeventbus.h"
#include "app/core/texts/messagecatalog.h"

#include <algorithm>
#include <cstdlib>

namespace {

// A score of 350 or more in either direction counts as decided; 349 does not. Tests written
// elsewhere as < -349 express the same limit.
constexpr int kDecided = 350;
// Largest swing, up or down, that still passes as an even exchange; 85 itself passes. The same
// margin tells whether the move that followed in the game was a clearly inferior capture.
constexpr int kExchangeBalance = 85;
// A move that gives away 250 or more gets comment 20 or 21, depending on whether it changed
// material.
constexpr int kLostMove = 250;

// A default MoveNode stands for "no move". No real move starts and ends on square 0, so that pair
// can serve as the empty mark.
bool HasMove(const MoveNode& node) {
    return node.from != 0 || node.to != 0;
}

// The HasMove test makes an absent previous or next move count as one that leaves the material
// alone, so callers may pass an empty node.
bool IsMaterialChanging(const MoveNode& node) {
    constexpr int kMaterialBits = MoveFlag::kEnPassant | MoveFlag::kPromotion | MoveFlag::kCapture;
    return HasMove(node) && (node.special & kMaterialBits) != 0;
}

bool IsQuietMove(const Move& move) {
    constexpr int kMaterialBits = MoveFlag::kEnPassant | MoveFlag::kPromotion | MoveFlag::kCapture;
    return (move.special & kMaterialBits) == 0;
}

// The limits are symmetric: 28000 and -28000 are mate scores, 27999 and -27999 are not. The sign
// tells who mates, so callers have to test it themselves.
bool IsMateScore(int score) {
    return score >= 28000 || score < -27999;
}

bool Has(Bitboard set, int square) {
    return ((set >> square) & 1) != 0;
}

int KingSquare(const ChessPosition& position, int side) {
    return side == 0 ? position.whiteKingSquare : position.blackKingSquare;
}

// The legal moves of the position.
std::vector<CompactMove> LegalMoves(const ChessPosition& position) {
    // The list is owned here and freed on return. The loop condition also covers a null list,
    // which simply yields no moves.
    std::unique_ptr<MoveList> list(position.NewMoveList(true, true));
    std::vector<CompactMove> moves;
    for (int i = 0; list && i < list->GetCount(); ++i)
        moves.push_back(list->At(i));
    return moves;
}

// The move's text as played from the position, without a move number.
SString MoveText(const ChessPosition& position, const CompactMove& move) {
    MoveNode node{Move(move)};
    // The node is completed against the position in which the move is still to be played, and this
    // has to happen before the formatting that uses it.
    Position::CompleteMove(position, node);
    NotationSymbols writer;
    return writer.FormatMoveAt(position, node, 0x8000);
}

// Pieces of the kind and colour on the board.
int CountPieces(const ChessPosition& position, int kind, int colour) {
    int count = 0;
    for (int square = 0; square < 64; ++square) {
        const int piece = position.board[square];
        // 0 marks an empty square, so it is ruled out before kind and colour are read from the
        // value.
        if (piece != 0 && Piece::KindOf(piece) == kind && Piece::ColourOf(piece) == colour)
            ++count;
    }
    return count;
}

int CountKind(const ChessPosition& position, int kind) {
    return CountPieces(position, kind, 0) + CountPieces(position, kind, 1);
}

} // namespace

PositionTutor::PositionTutor() = default;

// Stops a running delay so that it cannot fire for an object that no longer exists.
PositionTutor::~PositionTutor() {
    if (delay_)
        delay_->Stop();
}

// Lists squares in rising index order, so by file and then by rank. The last one is joined with
// "+": one square stands alone, two read "first+second", three "first, second+third". An empty set
// gives an empty text.
SString PositionTutor::SquaresText(Bitboard squares) {
    std::vector<int> list;
    for (int square = 0; square < 64; ++square) {
        if (Has(squares, square))
            list.push_back(square);
    }
    SString text;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0)
            text += i + 1 == list.size() ? "+" : ", ";
        text += SquareToText(list[i]);
    }
    return text;
}

void PositionTutor::ClearLists() {
    for (TutorCommentList& list : lists_)
        list.Clear();
}

// Hands out copies of the lists that have a summary, in the order of lists_. Previous contents of
// out are dropped, so an empty result means there is nothing to say about the position.
bool PositionTutor::GetCommentLists(std::vector<TutorCommentList>& out) const {
    out.clear();
    for (const TutorCommentList& list : lists_) {
        if (list.summary.Len() != 0)
            out.push_back(list);
    }
    return true;
}

// Appends to the list's running summary as well as to its single comments. A first comment with a
// detail and a second without one read "text: detail; text".
void PositionTutor::AddComment(int list, std::int32_t number, const SString& detail,
                               std::int32_t favour) {
    TutorCommentList& target = lists_[static_cast<std::size_t>(list)];
    if (target.summary.Len() != 0)
        target.summary += "; ";
    target.summary += GetMessageTextLinear(number);
    if (detail.Len() != 0) {
        target.summary += ": ";
        target.summary += detail;
    }
    target.comments.push_back(TutorComment{detail, number});
    // Each comment overwrites this, so the list as a whole carries the favour of the comment added
    // last.
    target.favour = favour;
}

// Relies on paired message numbers: base is White's version and base + 1 Black's. Base 176 becomes
// 177 in Black's list when Black made the move.
void PositionTutor::AddForMover(std::int32_t base, const SString& detail, std::int32_t favour) {
    AddComment(mover_ ? kBlack : kWhite, base + mover_, detail, favour);
}

// Takes copies of everything Assess will read, so a delayed assessment does not depend on where
// the cursor has moved in the meantime.
void PositionTutor::SetPosition(GameCursor& cursor, bool delayed) {
    const ChessPosition* current = cursor.position ? cursor.position->AsChessPosition() : nullptr;
    // The same position again keeps its comments and leaves a running delay alone.
    if (positionA_ && current && positionA_->IsEqual(*current))
        return;
    if (delay_)
        delay_->Stop();
    // The old comments and the prepared state go before the checks below. An early return
    // therefore leaves empty lists, and a later Assess does nothing instead of describing the
    // former position.
    ClearLists();
    prepared_ = false;
    positionA_.reset(current ? current->CloneChess() : nullptr);
    const int ply = cursor.GetPly();
    if (!current || current->GetVariant() != Variant::kClassical || ply == 0)
        return;

    lastMove_ = cursor.GetLastMove();
    // B is obtained by taking the last move back from a copy of A. The side to move there is the
    // side that made the move, which is what mover_ records.
    positionB_.reset(current->CloneChess());
    positionB_->UndoMove(lastMove_);
    mover_ = positionB_->IsBlackToMove() ? 1 : 0;

    firstVisit_ = true;
    // Move indexes start at 0, so at ply 10 the last move is 9 and this loop looks at 0 to 8. Any
    // earlier move from or to the destination square means it has been visited before.
    for (int p = 0; p <= ply - 2; ++p) {
        const MoveNode& move = cursor.GetMove(p);
        if (move.from == lastMove_.to || move.to == lastMove_.to)
            firstVisit_ = false;
    }
    previousMove_ = ply >= 2 ? cursor.GetMove(ply - 2) : MoveNode();

    // C starts as B and goes back further only when the last move changed material. If moves 7, 8
    // and 9 are captures and 6 is quiet, B lacks move 9 and C lacks all three. Moves must be
    // undone from the latest backwards. After a quiet move C equals B, and comparisons with C then
    // show the effect of that single move.
    positionC_.reset(positionB_->CloneChess());
    if (IsMaterialChanging(lastMove_)) {
        for (int p = ply - 2; p >= 0 && IsMaterialChanging(cursor.GetMove(p)); --p)
            positionC_->UndoMove(cursor.GetMove(p));
    }
    // The move that followed in the game, if the line goes on. At the end of the line it stays
    // empty, and ComputeScores and the exchange rules test for that.
    nextMove_ = cursor.GetLineLength() > ply ? cursor.GetMove(ply) : MoveNode();
    GameEndDetector detector;
    // The detector works on the cursor, so the check has to be made now and its result kept for
    // Assess.
    gameState_ = detector.Check(cursor, true);
    prepared_ = true;

    // A delayed call without delay_ only prepares the data; the comments appear once Assess is
    // called.
    if (!delayed)
        Assess();
    else if (delay_)
        delay_->Start(kDelayMs);
}

// Needs both candidate lists filled for the current A and B. The rules read these figures instead
// of asking the lists for scores again.
void PositionTutor::ComputeScores() {
    Scores& s = scores_;
    s.bestA = candidatesA_.BestScore();
    s.bestB = candidatesB_.BestScore();
    s.lastInB = candidatesB_.ScoreOfMove(Move(lastMove_));
    s.nextInA = HasMove(nextMove_) ? candidatesA_.ScoreOfMove(Move(nextMove_)) : 0;
    s.threat = candidatesA_.GetThreat();
    // bestB is the mover's view and bestA the opponent's, so their sum is what the move gave away.
    // With bestB 40 and bestA 230 the loss is 270; with bestA -40 it is 0.
    s.loss = s.bestB + s.bestA;
    // The played move's score in B should be the negative of bestA. If bestA is -30 and lastInB
    // 75, they differ by 45: agree55 holds and agree35 fails. Rules that lean on the scores ask
    // for one of these first.
    s.agree55 = std::abs(s.bestA + s.lastInB) < 56;
    s.agree35 = std::abs(s.bestA + s.lastInB) < 36;
    s.nextAgrees = HasMove(nextMove_) && std::abs(s.bestA - s.nextInA) < 56;
    s.decidedA = std::abs(s.bestA) >= kDecided;
    s.decidedB = std::abs(s.bestB) >= kDecided;
    const auto& entries = candidatesA_.GetEntries();
    // With no candidates there is no best capture either, so the position passes this half of the
    // test.
    const bool bestQuiet = entries.empty() || IsQuietMove(entries.front().move);
    // A material-changing move that followed in the game makes the position unquiet unless it was
    // clearly inferior. With bestA 100, a follow-up scoring 0 is 100 worse and is ignored, while
    // one scoring 30 is only 70 worse and counts.
    s.quiet = bestQuiet && (!HasMove(nextMove_) || !IsMaterialChanging(nextMove_) ||
                            s.bestA - s.nextInA > kExchangeBalance);
}

// Does nothing until SetPosition has prepared a position. Evaluation and candidates come before
// ComputeScores, which comes before every rule. A finished game or a mate score ends the search
// without plans; the check, threat and position branches all finish with AddPlans.
void PositionTutor::Assess() {
    if (delay_)
        delay_->Stop();
    if (!prepared_)
        return;
    ClearLists();
    evaluators_[0].Evaluate(*positionA_);
    evaluators_[1].Evaluate(*positionB_);
    evaluators_[2].Evaluate(*positionC_);
    candidatesA_.Fill(*positionA_, true, true);
    candidatesB_.Fill(*positionB_, false, true);
    ComputeScores();

    if (!AddGameState()) {
        const bool whiteToMove = !positionA_->IsBlackToMove();
        const bool mate = IsMateScore(scores_.bestA);
        // bestA belongs to the side to move: a positive mate score with White to move, or a
        // negative one with Black to move, both mean that White mates.
        const bool whiteMates = mate && (scores_.bestA > 0) == whiteToMove;
        if (scores_.decidedA && whiteMates) {
            AddComment(kWhite, 54, SString(), TutorCommentList::kFavoursWhite);
        } else if (scores_.decidedA && mate) {
            AddComment(kBlack, 55, SString(), TutorCommentList::kFavoursBlack);
        } else if (AddCheckComments()) {
            AddPlans();
        } else {
            // threat is seen from the side that is not to move. A positive mate score with Black
            // to move is therefore White's threat, and the other way round.
            if (IsMateScore(scores_.threat) && scores_.threat > 0) {
                if (!whiteToMove)
                    AddComment(kWhite, 56, SString(), TutorCommentList::kFavoursWhite);
                else
                    AddComment(kBlack, 57, SString(), TutorCommentList::kFavoursBlack);
            } else {
                // Set by AddExchangeComments when it finds an exchange but leaves the comment
                // open. AddPositionComments then looks for something more specific first.
                bool exchangeContinues = false;
                if (!AddExchangeComments(exchangeContinues))
                    AddPositionComments(exchangeContinues);
            }
            AddPlans();
        }
    }
    // Sent only when the lists are complete, so a receiver can fetch them at once.
    AppEvent event(kAssessedEvent);
    BroadcastAppEvent(event);
}

// Handles states 1 to 10 and returns false for others, which lets the remaining rules run. Mate
// and stalemate have one text per side to move: for mate, 1 with White to move and 2 with Black to
// move.
bool PositionTutor::AddGameState() {
    if (gameState_ < 1 || gameState_ > 10)
        return false;
    const int whiteToMove = positionA_->IsBlackToMove() ? 0 : 1;
    std::int32_t number = gameState_ + 2;
    if (gameState_ == GameEndDetector::kMate)
        number = whiteToMove ? 1 : 2;
    else if (gameState_ == GameEndDetector::kStalemate)
        number = whiteToMove ? 3 : 4;
    AddComment(kGeneral, number, SString(), TutorCommentList::kNeutral);
    return true;
}

// Returns true for any check, so threat, exchange and position rules never run while A is in
// check. Double check comes first, then the more specific texts of CommentCheckingMove, and 13 or
// 14 remains as the fallback in the checked side's list.
bool PositionTutor::AddCheckComments() {
    if (!positionA_->IsInCheck())
        return false;
    const bool whiteInCheck = !positionA_->IsBlackToMove();
    if (positionA_->IsDoubleCheck())
        AddComment(whiteInCheck ? kWhite : kBlack, whiteInCheck ? 15 : 16, SString(), 2);
    else if (!CommentCheckingMove())
        AddComment(whiteInCheck ? kWhite : kBlack, whiteInCheck ? 13 : 14, SString(), 2);
    return true;
}

// Returns true once a comment is made. On false, exchangeContinues tells whether comment 18 is
// still owed.
bool PositionTutor::AddExchangeComments(bool& exchangeContinues) {
    if (CommentThreats())
        return true;
    // When the game was already decided before the move, swings in the score are not commented as
    // exchanges or losses.
    if (scores_.decidedB)
        return false;
    const Scores& s = scores_;
    const bool lastChanges = IsMaterialChanging(lastMove_);
    const bool balanced = std::abs(s.loss) <= kExchangeBalance;
    // Two material-changing moves in a row with an even result. If A is unquiet, 18 is given at
    // once; if A is quiet, the decision passes to AddPositionComments.
    if (lastChanges && IsMaterialChanging(previousMove_) && balanced && s.agree55) {
        if (s.quiet) {
            exchangeContinues = true;
            return false;
        }
        AddComment(kGeneral, 18, SString(), 2);
        return true;
    }
    // The conditions go from special to general. By the time 19 is tested, a capture whose
    // predecessor also changed material has already left through the block above, so 19 marks the
    // first move of an exchange. 20 and 21 share the loss limit and differ only in whether the
    // move changed material.
    std::int32_t number = 0;
    if (lastChanges && !IsMaterialChanging(previousMove_) && HasMove(nextMove_) &&
        !IsMaterialChanging(nextMove_) && balanced && s.nextAgrees)
        number = 17;
    else if (lastChanges && !s.quiet && balanced && s.agree55)
        number = 19;
    else if (lastChanges && s.loss >= kLostMove && s.agree55)
        number = 20;
    else if (!lastChanges && s.loss >= kLostMove && s.agree55)
        number = 21;
    if (number == 0)
        return false;
    AddComment(kGeneral, number, SString(), 2);
    return true;
}

// Handles a large gain first, then a decided position, and only then the positional rules, which
// therefore always see an undecided A.
void PositionTutor::AddPositionComments(bool exchangeContinues) {
    const Scores& s = scores_;
    const bool blackToMove = positionA_->IsBlackToMove();
    // With Black to move, a bestA of -350 means White is winning; with White to move it takes
    // +350.
    const bool whiteWinning = blackToMove ? s.bestA < -349 : s.bestA >= kDecided;
    // A loss of -250 or less means that A is at least that much better for the mover than bestB
    // promised. The agreement with lastInB confirms the figure.
    if (!s.decidedA && s.loss < -249 && s.agree55) {
        AddComment(kGeneral, 22, SString(), 2);
        return;
    }
    if (s.decidedA) {
        if (whiteWinning)
            AddComment(kWhite, 52, SString(), TutorCommentList::kFavoursWhite);
        else
            AddComment(kBlack, 53, SString(), TutorCommentList::kFavoursBlack);
        return;
    }
    // The order is the priority: evaluation stops at the first rule that returns true, and later
    // ones are not called. Moving a rule changes which comment wins. The piece rules are left out
    // while an exchange is being described.
    const bool added =
        CommentPressure() || (s.quiet && CommentMaterialAfterExchange()) ||
        (!exchangeContinues && s.quiet && CommentPieceMove()) ||
        (s.quiet && CommentEndgameTransition()) || (!s.decidedA && CommentKingFiles()) ||
        (!s.decidedB && CommentCastlingRights()) || (!s.decidedA && CommentKingSafety()) ||
        (!s.decidedA && s.quiet && CommentPawns()) || (!s.decidedA && s.quiet && CommentMobility());
    // Gives the comment that AddExchangeComments left open when no rule above reported success.
    if (!added && exchangeContinues)
        AddComment(kGeneral, 18, SString(), 2);
}

// Looks for a check by the moved piece that also wins something else. False sends AddCheckComments
// to its plain check text.
bool PositionTutor::CommentCheckingMove() {
    std::unique_ptr<ChessPosition> passed(positionA_->CloneChess());
    // Gives the move back to the checking side, so that its legal moves from this square show what
    // the checking piece attacks.
    passed->SetSideToMove(1 - passed->GetSideToMove());
    // The en passant right in A belongs to the checked side. Left in place, it would be read as a
    // right of the side now to move.
    passed->enPassantFile = 0;
    const int king = KingSquare(*positionA_, positionA_->GetSideToMove());
    const int checker = FindCheapestCapturer(*passed, king);
    // 64 means no capturer was found. A checker other than the moved piece means a discovered
    // check, which this rule does not describe.
    if (checker >= 64 || checker != lastMove_.to)
        return false;
    // If the checked side can take the checker without losing material in the exchange, the extra
    // targets are worth nothing.
    if (FindCheapestCapturer(*positionA_, checker) != 64 &&
        ExchangeValueOnSquare(*positionA_, checker) >= 0)
        return false;
    // The checked king is always one target; every other piece the checker wins joins it.
    Bitboard targets = Bitboard(1) << king;
    for (const CompactMove& move : LegalMoves(*passed)) {
        if (move.from != checker || move.to == king || passed->board[move.to] == 0)
            continue;
        if (!candidatesB_.FindMove(Move(move)) && MoveExchangeValue(*passed, move) > 0)
            targets |= Bitboard(1) << move.to;
    }
    // The king is already in the set, so one other target is enough for comment 23.
    if (CountBits64(targets) >= 2) {
        AddForMover(23, SquaresText(targets));
        return true;
    }
    const int kind = Piece::KindOf(positionA_->board[checker]);
    if (kind != Piece::kQueen && kind != Piece::kRook && kind != Piece::kBishop)
        return false;
    // Whatever the checked side answers, the checker still wins a piece.
    int won = -1;
    // Tries each candidate reply to the check. A single reply that leaves the checker nothing to
    // win ends the rule.
    for (const MoveCandidates::Entry& entry : candidatesA_.GetEntries()) {
        std::unique_ptr<ChessPosition> reply(positionA_->CloneChess());
        reply->DoMove(entry.move);
        int found = -1;
        for (const CompactMove& move : LegalMoves(*reply)) {
            if (move.from == checker && reply->board[move.to] != 0 &&
                !candidatesB_.FindMove(Move(move)) && MoveExchangeValue(*reply, move) > 0)
                found = move.to;
        }
        if (found < 0)
            return false;
        // Holds the square found for the latest reply, so the comment names that one. It stays -1
        // when there were no candidates, and then nothing is claimed.
        won = found;
    }
    if (won < 0)
        return false;
    AddForMover(25, SquareToText(won));
    return true;
}

// Lets the mover play twice in a row and looks at what the moved piece could then capture. Only
// captures that gain material and were not already available from the old square count as threats.
bool PositionTutor::CommentThreats() {
    if (!positionA_->IsNullMoveAllowed())
        return false;
    std::unique_ptr<ChessPosition> passed(positionA_->CloneChess());
    passed->DoNullMove();
    int best1 = -30000;
    int best2 = -30000;
    SString first;
    SString second;
    const int opponentKing = KingSquare(*passed, 1 - passed->GetSideToMove());
    for (const CompactMove& move : LegalMoves(*passed)) {
        if (move.from != lastMove_.to || positionA_->board[move.to] == 0)
            continue;
        // A capture the piece could already make from its old square is no consequence of this
        // move.
        if (candidatesB_.FindMove(Move(lastMove_.from, move.to, 0)))
            continue;
        const int gain = MoveExchangeValue(*passed, move);
        if (gain <= 0)
            continue;
        if (gain > best1) {
            best1 = gain;
            first = MoveText(*passed, move);
        }
        // best2 is kept apart from best1, so a capture with a smaller gain can still fill second
        // when a larger one has filled first.
        if (gain > best2) {
            // A capture whose piece also gives the only check once the target is gone.
            const std::uint8_t target = passed->board[move.to];
            passed->board[move.to] = 0;
            PieceBoard board;
            std::copy(std::begin(passed->board.squares), std::end(passed->board.squares),
                      board.begin());
            AttackTally white;
            AttackTally black;
            TallyAttackers(board, white, black, opponentKing);
            const AttackTally& own = passed->IsBlackToMove() ? black : white;
            // With the target lifted off, the capturing piece is the only attacker of the king
            // behind it, so the target stands between the two.
            if (own.count == 1 && FindCheapestCapturer(*passed, opponentKing) == move.from) {
                best2 = gain;
                second = MoveText(*passed, move);
            }
            // The target goes back before the next move is examined; otherwise later captures
            // would be judged on a board with a piece missing.
            passed->board[move.to] = target;
        }
    }
    // Wins over first even when its gain is smaller, and is given after captures too. Comment 40
    // needs a last move that left the material alone.
    if (second.Len() != 0) {
        AddForMover(27, second);
        return true;
    }
    if (first.Len() != 0 && !IsMaterialChanging(lastMove_)) {
        AddForMover(40, first);
        return true;
    }
    return false;
}

// Sorts by the piece that stood on the start square in B, so a promotion is still treated as a
// pawn move. King moves are left to the other rules.
bool PositionTutor::CommentPieceMove() {
    const int kind = Piece::KindOf(positionB_->board[lastMove_.from]);
    if (kind == Piece::kKing)
        return false;
    return kind == Piece::kPawn ? CommentPassedPawnAdvance() : CommentPieceActivity();
}

// Asks for a pawn that was passed before the move and still is. A pawn that has only just become
// passed is handled by CommentPawnChanges.
bool PositionTutor::CommentPassedPawnAdvance() {
    const int rank = RankOfSquare(lastMove_.to);
    // Ranks count from 0: White's pawn must have reached the sixth rank or beyond, Black's the
    // third or below.
    const bool farEnough = mover_ == 0 ? rank >= 5 : rank <= 2;
    if (!farEnough || !scores_.agree35 || !Has(evaluators_[0].pawnStructure.passed, lastMove_.to) ||
        !Has(evaluators_[1].pawnStructure.passed, lastMove_.from))
        return false;
    AddForMover(212, SquareToText(lastMove_.to));
    return true;
}

// The rules are tried in a fixed order: strong squares, rook files, gained mobility, lost
// mobility, centre. The first that applies gives the comment.
bool PositionTutor::CommentPieceActivity() {
    const int to = lastMove_.to;
    const int from = lastMove_.from;
    const int side = mover_ ? 8 : 0;
    const int rank = RankOfSquare(to);
    // Fourth to sixth rank for White, mirrored to fifth to third for Black.
    const bool outpostRank = mover_ == 0 ? rank >= 3 && rank <= 5 : rank >= 2 && rank <= 4;
    const SString square = SquareToText(to);
    if (outpostRank && evaluators_[0].pawnStructure.IsProtectedFree(to, side)) {
        AddForMover(178, square);
        return true;
    }
    if (evaluators_[0].pawnStructure.IsInFrontOfWeakPawn(to, side)) {
        AddForMover(180, square);
        return true;
    }
    if (Piece::KindOf(positionB_->board[from]) == Piece::kRook && CommentRookMove())
        return true;
    // The table holds 64 entries per side. The new square is read from A and the old one from B,
    // each as the piece stood at that time.
    const int now = evaluators_[0].squareMobility[mover_ * 64 + to];
    const int before = evaluators_[1].squareMobility[mover_ * 64 + from];
    const int moverFirstRank = mover_ == 0 ? 0 : 7;
    const bool firstDevelopment = firstVisit_ && RankOfSquare(from) == moverFirstRank;
    // Going from 7 to 17 is just enough. The comment is 214 for a piece leaving its first rank for
    // a square no earlier move touched, otherwise 208.
    if (now >= before + 10) {
        AddForMover(firstDevelopment ? 214 : 208, square);
        return true;
    }
    const bool quietMove = !IsMaterialChanging(lastMove_);
    const int rankDrop = RankOfSquare(from) - rank;
    if (quietMove && before - 10 >= now && (rankDrop >= 0 || before + 3 * rankDrop - 10 >= now)) {
        AddForMover(210, square);
        return true;
    }
    // The squares d4, d5, e4 and e5. The comment is given only when the piece came from outside
    // the block c3 to f6, so regrouping within the centre stays silent.
    const bool centre = (to == 27 || to == 28 || to == 35 || to == 36);
    const int ff = FileOfSquare(from);
    const int fr = RankOfSquare(from);
    const bool fromExtendedCentre = ff >= 2 && ff <= 5 && fr >= 2 && fr <= 5;
    if (quietMove && centre && !fromExtendedCentre) {
        AddForMover(206, square);
        return true;
    }
    return false;
}

// Compares the pieces in A with those in C, so a new kind of endgame is noticed at the end of a
// run of captures and not only when the last capture alone brought it about.
bool PositionTutor::CommentEndgameTransition() {
    if (!IsMaterialChanging(lastMove_))
        return false;
    const ChessPosition& a = *positionA_;
    const ChessPosition& c = *positionC_;
    const auto pawnsOnly = [](const ChessPosition& p) {
        return CountKind(p, Piece::kPawn) > 0 && CountKind(p, Piece::kQueen) == 0 &&
               CountKind(p, Piece::kRook) == 0 && CountKind(p, Piece::kBishop) == 0 &&
               CountKind(p, Piece::kKnight) == 0;
    };
    if (pawnsOnly(a) && !pawnsOnly(c)) {
        AddComment(kGeneral, 42, SString(), 2);
        return true;
    }
    // One piece kind left, equal on both sides, where C had another piece kind.
    struct Single {
        int kind;
        std::int32_t number;
    };
    constexpr Single kSingles[] = {
        {Piece::kQueen, 50}, {Piece::kRook, 48}, {Piece::kBishop, 46}, {Piece::kKnight, 44}};
    constexpr int kOfficers[] = {Piece::kQueen, Piece::kRook, Piece::kBishop, Piece::kKnight};
    // Numbers come in pairs, the second for more than one piece per side. Two rooks each, with
    // queens still on the board in C, give 48 + 1 = 49.
    for (const Single& single : kSingles) {
        const int white = CountPieces(a, single.kind, 0);
        if (white == 0 || white != CountPieces(a, single.kind, 1))
            continue;
        bool othersGone = true;
        bool cHadOther = false;
        for (int kind : kOfficers) {
            if (kind == single.kind)
                continue;
            othersGone = othersGone && CountKind(a, kind) == 0;
            cHadOther = cHadOther || CountKind(c, kind) > 0;
        }
        if (othersGone && cHadOther) {
            AddComment(kGeneral, single.number + (white > 1 ? 1 : 0), SString(), 2);
            return true;
        }
    }
    // Reached by mixed minor pieces, such as a bishop against a knight. It needs equal numbers, no
    // queens or rooks left, and at least one of those still present in C.
    const int whiteMinors = CountPieces(a, Piece::kBishop, 0) + CountPieces(a, Piece::kKnight, 0);
    const int blackMinors = CountPieces(a, Piece::kBishop, 1) + CountPieces(a, Piece::kKnight, 1);
    if (whiteMinors > 0 && whiteMinors == blackMinors && CountKind(a, Piece::kQueen) == 0 &&
        CountKind(a, Piece::kRook) == 0 &&
        (CountKind(c, Piece::kQueen) > 0 || CountKind(c, Piece::kRook) > 0)) {
        AddComment(kGeneral, 43, SString(), 2);
        return true;
    }
    return false;
}

// Speaks up only when the mover held castling rights in B and has none at all in A; losing one
// wing is not enough. Castling itself also ends the rights and is excluded first.
bool PositionTutor::CommentCastlingRights() {
    if (positionB_->castlingRights == 0 || (lastMove_.special & MoveFlag::kCastlingMask) != 0)
        return false;
    constexpr std::uint8_t kWhiteRights = MoveFlag::kWhiteLong | MoveFlag::kWhiteShort;
    constexpr std::uint8_t kBlackRights = MoveFlag::kBlackLong | MoveFlag::kBlackShort;
    if (mover_ == 1 && !evaluators_[0].blackSmall && (positionB_->castlingRights & kBlackRights) &&
        !(positionA_->castlingRights & kBlackRights)) {
        // The comment stands in the mover's list but favours the opponent.
        AddComment(kBlack, 75, SString(), TutorCommentList::kFavoursWhite);
        return true;
    }
    if (mover_ == 0 && !evaluators_[0].whiteSmall && (positionB_->castlingRights & kWhiteRights) &&
        !(positionA_->castlingRights & kWhiteRights)) {
        AddComment(kWhite, 74, SString(), TutorCommentList::kFavoursBlack);
        return true;
    }
    return false;
}

// Both kings are judged, and each can get its own comment. Checks in A or B are excluded, and the
// scores must agree closely.
bool PositionTutor::CommentKingSafety() {
    if (positionA_->IsInCheck() || positionB_->IsInCheck() || !scores_.agree35)
        return false;
    const bool castled = (lastMove_.special & MoveFlag::kCastlingMask) != 0;
    bool added = false;
    for (int colour = 0; colour < 2; ++colour) {
        const bool small = colour ? evaluators_[0].blackSmall : evaluators_[0].whiteSmall;
        if (small)
            continue;
        // Change since C, so a whole exchange counts as one step. From 4 to -4 is -8 and gives 64,
        // or 65 for Black. A change of exactly -9 still gives 64, and -6 gives nothing.
        const int d = evaluators_[0].kingSafety.Of(colour) - evaluators_[2].kingSafety.Of(colour);
        std::int32_t number = 0;
        if (d < -9)
            number = 62;
        else if (d < -6)
            number = 64;
        else if (d > 9)
            number = castled ? 70 : 66;
        else if (d > 6)
            number = castled ? 72 : 68;
        if (number == 0)
            continue;
        AddComment(colour ? kBlack : kWhite, number + colour, SString(), 2);
        added = true;
    }
    return added;
}

namespace {

// A file is eight neighbouring bits: file 3 covers bits 24 to 31.
Bitboard FileMask(int file) {
    return Bitboard(0xFF) << (file * 8);
}

// The squares of the side's pieces of the kind.
Bitboard PiecesOf(const ChessPosition& position, int kind, int colour) {
    Bitboard set = 0;
    for (int square = 0; square < 64; ++square) {
        const int piece = position.board[square];
        if (piece != 0 && Piece::KindOf(piece) == kind && Piece::ColourOf(piece) == colour)
            set |= Bitboard(1) << square;
    }
    return set;
}

// The sixteen squares c3 to f6.
constexpr Bitboard ExtendedCentre() {
    Bitboard set = 0;
    for (int file = 2; file <= 5; ++file) {
        for (int rank = 2; rank <= 5; ++rank)
            set |= Bitboard(1) << (file * 8 + rank);
    }
    return set;
}

bool IsEdge(int square) {
    const int file = FileOfSquare(square);
    const int rank = RankOfSquare(square);
    return file == 0 || file == 7 || rank == 0 || rank == 7;
}

} // namespace

// Lists enemy pieces that the move put under additional attack. A piece qualifies only if the same
// piece stood on the same square in B, so the increase is not caused by its own arrival.
bool PositionTutor::CommentPressure() {
    const MoveTable& now = evaluators_[0].tables[mover_];
    const MoveTable& before = evaluators_[1].tables[mover_];
    const PawnStructure& pawns = evaluators_[0].pawnStructure;
    Bitboard listed = 0;
    for (int square = 0; square < 64; ++square) {
        const int piece = positionA_->board[square];
        if (piece == 0 || piece != positionB_->board[square] || Piece::ColourOf(piece) == mover_)
            continue;
        // The target needs an attacker before and more of them now: 1 to 2 qualifies, while 0 to 2
        // does not, because the first attack on a piece is not added pressure.
        if (now.attackCounts[square] <= 1 || before.attackCounts[square] <= 0 ||
            before.attackCounts[square] >= now.attackCounts[square] || now.squareValues[square] < 0)
            continue;
        // Pawns are listed only when they are undefended or in contact.
        if (Piece::KindOf(piece) == Piece::kPawn && !Has(pawns.undefended, square) &&
            !Has(pawns.contact, square))
            continue;
        listed |= Bitboard(1) << square;
    }
    if (listed == 0)
        return false;
    AddForMover(176, SquaresText(listed));
    return true;
}

// Names the imbalance that a run of captures left behind. Queens, rooks and minor pieces are
// counted in A, and C must have been level in the heavy pieces whose difference is reported.
bool PositionTutor::CommentMaterialAfterExchange() {
    if (!IsMaterialChanging(lastMove_))
        return false;
    const FeatureEvaluator& a = evaluators_[0];
    const FeatureEvaluator& c = evaluators_[2];
    const int m = a.materialPair.white - a.materialPair.black;
    const int mc = c.materialPair.white - c.materialPair.black;
    // An imbalance that was already larger than 200 before the run is not a result of the
    // exchange.
    if (std::abs(mc) > 200)
        return false;
    const ChessPosition& pa = *positionA_;
    const ChessPosition& pc = *positionC_;
    const auto minors = [](const ChessPosition& p, int colour) {
        return CountPieces(p, Piece::kKnight, colour) + CountPieces(p, Piece::kBishop, colour);
    };
    const int qw = CountPieces(pa, Piece::kQueen, 0), qb = CountPieces(pa, Piece::kQueen, 1);
    const int rw = CountPieces(pa, Piece::kRook, 0), rb = CountPieces(pa, Piece::kRook, 1);
    const int nw = minors(pa, 0), nb = minors(pa, 1);
    const bool queensEqualBefore =
        CountPieces(pc, Piece::kQueen, 0) == CountPieces(pc, Piece::kQueen, 1);
    const bool rooksEqualBefore =
        CountPieces(pc, Piece::kRook, 0) == CountPieces(pc, Piece::kRook, 1);
    std::int32_t number = 0;
    if (qw == qb && rw == rb) {
        // In all count-based cases the side with the extra piece must not be behind in material,
        // so a piece paid for with too many pawns gets no comment.
        if (nw > nb && m >= 0)
            number = 38;
        else if (nb > nw && m <= 0)
            number = 39;
        else if (nw == nb) {
            // The value has one bit per square colour, so 3 means bishops on both.
            const bool whiteBothBefore = c.pieces.bishopColours[0] == 3;
            const bool blackBothBefore = c.pieces.bishopColours[1] == 3;
            const bool whiteBoth = a.pieces.bishopColours[0] == 3;
            const bool blackBoth = a.pieces.bishopColours[1] == 3;
            if (whiteBothBefore && blackBothBefore) {
                if (blackBoth && !whiteBoth)
                    number = 31;
                else if (whiteBoth && !blackBoth)
                    number = 30;
            } else if (whiteBothBefore || blackBothBefore) {
                const int white = a.pieces.bishopColours[0];
                const int black = a.pieces.bishopColours[1];
                // No shared bit means bishops of opposite colours. White going from 3 to 1 while
                // Black keeps 2 gives 1 & 2 = 0 and comment 29.
                if (white != 0 && black != 0 && (white & black) == 0)
                    number = 29;
            }
        }
    } else if (qw == qb && std::abs(rw - rb) == 1 && rooksEqualBefore) {
        // White's surplus of minor pieces. A rook more and one minor fewer gives 32; a rook more
        // but two minors fewer gives 33, provided the material balance does not contradict it.
        const int dn = nw - nb;
        if (rw > rb) {
            if (dn == -1 && m >= 0)
                number = 32;
            else if (dn == -2 && m <= 0)
                number = 33;
            else if (dn == 0 && m >= 0)
                number = 36;
        } else {
            if (dn == 1 && m <= 0)
                number = 33;
            else if (dn == 2 && m >= 0)
                number = 32;
            else if (dn == 0 && m <= 0)
                number = 37;
        }
    } else if (qw != qb && queensEqualBefore) {
        if (qw > qb && m >= 0)
            number = 34;
        else if (qb > qw && m <= 0)
            number = 35;
    }
    if (number == 0)
        return false;
    // Apart from 29, even numbers speak for White and odd ones for Black. A new number has to keep
    // to this to land in the right list.
    const int list = number == 29 ? kGeneral : (number % 2 == 0 ? kWhite : kBlack);
    AddComment(list, number, SString(), 2);
    return true;
}

// Treats a move along a file as an advance towards the enemy king and a move across files as
// taking over an open or half-open file. Returns true only in the second case.
bool PositionTutor::CommentRookMove() {
    const int from = lastMove_.from;
    const int to = lastMove_.to;
    const ChessPosition& a = *positionA_;
    const FeatureEvaluator& ea = evaluators_[0];
    const bool bothSmall = ea.whiteSmall && ea.blackSmall;
    if (FileOfSquare(from) == FileOfSquare(to)) {
        const int o = RankOfSquare(from);
        const int t = RankOfSquare(to);
        if (std::abs(o - t) <= 1 || !scores_.agree55 || bothSmall)
            return false;
        const int enemyKingRank = RankOfSquare(KingSquare(a, 1 - mover_));
        const bool kingNear = std::abs(enemyKingRank - t) <= 1;
        // The rook must cross into ranks 5 to 7 and end within one rank of the enemy king. From e1
        // to e7 with the king on the eighth rank, t is 6 and the distance 1, which gives 202.
        // Black's case below is the mirror image.
        if (mover_ == 0 && t >= 5 && o <= 4 && kingNear)
            AddComment(kWhite, t == 6 ? 202 : 204, SquareToText(to), 2);
        else if (mover_ == 1 && t <= 2 && o >= 3 && kingNear)
            AddComment(kBlack, t == 1 ? 203 : 205, SquareToText(to), 2);
        // The piece activity rules still look at the move.
        return false;
    }
    const int f = FileOfSquare(to);
    const int g = FileOfSquare(from);
    const int kingFile = FileOfSquare(KingSquare(a, 1 - mover_));
    // The file touches the enemy king's file, and that king stands on a wing, not on the d- or
    // e-file.
    const bool near = std::abs(kingFile - f) <= 1 && (kingFile <= 2 || kingFile >= 5);
    const Bitboard onF = FileMask(f);
    const Bitboard pawnsA = PiecesOf(a, Piece::kPawn, 0) | PiecesOf(a, Piece::kPawn, 1);
    const Bitboard ownPawnsA = PiecesOf(a, Piece::kPawn, mover_);
    const Bitboard ownPawnsB = PiecesOf(*positionB_, Piece::kPawn, mover_);
    const Bitboard pawnsB =
        PiecesOf(*positionB_, Piece::kPawn, 0) | PiecesOf(*positionB_, Piece::kPawn, 1);
    // The moved rook is counted as well, so 2 means the rooks are doubled on the file.
    const int rooks = CountBits64(PiecesOf(a, Piece::kRook, mover_) & onF);
    std::int32_t base = 0;
    if ((pawnsA & onF) != 0) {
        // Pawns remain on the file, so it can only be half-open. That takes no own pawn on it, and
        // the rook must come from a file where an own pawn stood, or nothing was gained.
        if ((ownPawnsA & onF) != 0 || (ownPawnsB & FileMask(g)) == 0)
            return false;
        base = rooks >= 2 ? (near ? 196 : 194) : (near ? 200 : 198);
    } else {
        // The file has no pawns at all. The rook must have left a file that held a pawn; changing
        // from one open file to another is not worth a comment.
        if ((pawnsB & FileMask(g)) == 0)
            return false;
        const bool enemyRook = (PiecesOf(a, Piece::kRook, 1 - mover_) & onF) != 0;
        if (rooks >= 2)
            base = near ? 184 : 182;
        else
            base = enemyRook ? (near ? 188 : 186) : (near ? 192 : 190);
    }
    AddForMover(base, SString());
    return true;
}

// First looks for a file next to a king that the attacker's pawn has just left. If there is none,
// it weighs king safety, initiative and mobility together.
bool PositionTutor::CommentKingFiles() {
    const FeatureEvaluator& ea = evaluators_[0];
    const ChessPosition& a = *positionA_;
    const bool kingMoved = Piece::KindOf(positionB_->board[lastMove_.from]) == Piece::kKing;
    bool added = false;
    if (!(ea.whiteSmall && ea.blackSmall) && !kingMoved) {
        for (int colour = 0; colour < 2; ++colour) {
            const int enemy = 1 - colour;
            const int kingFile = FileOfSquare(KingSquare(a, colour));
            const Bitboard heavy =
                PiecesOf(a, Piece::kQueen, enemy) | PiecesOf(a, Piece::kRook, enemy);
            for (int file = std::max(0, kingFile - 1); file <= std::min(7, kingFile + 1); ++file) {
                const Bitboard mask = FileMask(file);
                // The attacker's pawn stood on the file in B and is gone in A, while none of its
                // queens or rooks is there yet. Only the first such file is named for each king; a
                // king on the a-file has just two files to check.
                if ((PiecesOf(a, Piece::kPawn, enemy) & mask) == 0 &&
                    (PiecesOf(*positionB_, Piece::kPawn, enemy) & mask) != 0 &&
                    (heavy & mask) == 0) {
                    const char letter[2] = {static_cast<char>('a' + file), 0};
                    AddComment(colour ? kBlack : kWhite, 216 + colour, SString(letter), 2);
                    added = true;
                    break;
                }
            }
        }
    }
    if (added)
        return true;
    const bool early = a.plyCount >= 6;
    const int lead = ea.mobility.white - ea.mobility.black;
    // threat is the attacker's view and bestA the defender's, so the sum shows how much the
    // attacker would gain from an extra move.
    const int pressure = scores_.threat + scores_.bestA;
    const bool blackToMove = a.IsBlackToMove() && !a.IsInCheck();
    const bool whiteToMove = !a.IsBlackToMove() && !a.IsInCheck();
    const int ksW = ea.kingSafety.white;
    const int ksB = ea.kingSafety.black;
    struct Band {
        int safety, gap, pressure, lead;
        std::int32_t white, black;
    };
    constexpr Band kBands[] = {{-12, 15, 150, 65, 58, 59}, {-10, 12, 80, 45, 60, 61}};
    // The stricter band comes first. With Black to move, Black's safety at -13, White's at 4 and a
    // mobility lead of 70, a pressure of 160 gives 58; a pressure of 100 fails the first band and
    // gives 60.
    for (const Band& band : kBands) {
        if (ksB < band.safety && ksW - ksB > band.gap && blackToMove && pressure > band.pressure &&
            early && lead > band.lead) {
            AddComment(kWhite, band.white, SString(), 2);
            return true;
        }
        if (ksW < band.safety && ksB - ksW > band.gap && whiteToMove && pressure > band.pressure &&
            early && -lead > band.lead) {
            AddComment(kBlack, band.black, SString(), 2);
            return true;
        }
    }
    return false;
}

// Compares pawn features of A and C for one side and reports the first that changed. The caller
// passes a colour whose list is still empty, because the loop stops as soon as the list has a
// comment.
void PositionTutor::CommentPawnChanges(int colour) {
    TutorCommentList& list = lists_[colour ? kBlack : kWhite];
    const PawnStructure& now = evaluators_[0].pawnStructure;
    const PawnStructure& before = evaluators_[2].pawnStructure;
    const int moved = positionB_->board[lastMove_.from];
    const bool ownPawnMoved =
        Piece::KindOf(moved) == Piece::kPawn && Piece::ColourOf(moved) == colour;
    const bool movedPassed =
        ownPawnMoved && Has(evaluators_[1].pawnStructure.passed, lastMove_.from);
    // appeared and vanished choose which direction of change the step reports. freePair occurs
    // twice for that reason: a new one ranks fourth, a lost one last.
    struct Step {
        Bitboard now, before;
        std::int32_t base;
        bool appeared, vanished;
    };
    const Step steps[] = {
        {now.passed & ~now.undefended, before.passed & ~before.undefended, 104, true, true},
        {now.passed, before.passed, 112, true, true},
        {now.advancedDefended, before.advancedDefended, 120, true, true},
        {now.freePair, before.freePair, 128, true, false},
        {now.isolated, before.isolated, 144, true, true},
        {now.doubled, before.doubled, 152, true, true},
        {now.backward, before.backward, 160, true, true},
        {now.freePair, before.freePair, 128, false, true},
    };
    for (std::size_t i = 0; i < std::size(steps) && list.comments.empty(); ++i) {
        // A pawn that was already passed and moves on would show up here merely as a change of its
        // protection.
        if (i == 0 && movedPassed)
            continue;
        Bitboard setNow = steps[i].now & now.pawns[colour];
        Bitboard setBefore = steps[i].before & before.pawns[colour];
        // A pawn that keeps the feature while moving would look like one lost and one gained.
        // Removing both squares leaves only real changes.
        if (ownPawnMoved && Has(setBefore, lastMove_.from) && Has(setNow, lastMove_.to)) {
            setBefore &= ~(Bitboard(1) << lastMove_.from);
            setNow &= ~(Bitboard(1) << lastMove_.to);
        }
        if (setNow == setBefore)
            continue;
        const Bitboard appeared = setNow & ~setBefore;
        const Bitboard vanished = setBefore & ~setNow;
        const std::int32_t base = steps[i].base + colour;
        const int listIndex = colour ? kBlack : kWhite;
        // Offsets from the base: 0 for one new pawn, 2 for several, 4 for one that vanished, 6 for
        // several. Two new isolated Black pawns give 144 + 1 + 2 = 147.
        if (steps[i].appeared && appeared != 0)
            AddComment(listIndex, base + (CountBits64(appeared) > 1 ? 2 : 0), SquaresText(appeared),
                       2);
        if (steps[i].vanished && vanished != 0)
            AddComment(listIndex, base + (CountBits64(vanished) > 1 ? 6 : 4), SquaresText(vanished),
                       2);
    }
}

// Concrete changes come first. The overall pawn score is used only when the side's list is still
// empty after that, so a comment from an earlier rule also keeps it out.
bool PositionTutor::CommentPawns() {
    bool added = false;
    for (int colour = 0; colour < 2; ++colour) {
        TutorCommentList& list = lists_[colour ? kBlack : kWhite];
        if (list.comments.empty())
            CommentPawnChanges(colour);
        if (!list.comments.empty())
            continue;
        // A fall from 10 to -30 is -40 and gives 82 for White, favouring Black. Exactly -50 still
        // gives 82, and exactly -30 gives nothing.
        const int d = evaluators_[0].pawnScore.Of(colour) - evaluators_[2].pawnScore.Of(colour);
        const std::int32_t worse =
            colour ? TutorCommentList::kFavoursWhite : TutorCommentList::kFavoursBlack;
        const std::int32_t better =
            colour ? TutorCommentList::kFavoursBlack : TutorCommentList::kFavoursWhite;
        std::int32_t number = 0;
        std::int32_t favour = 2;
        if (d < -50)
            number = 80, favour = worse;
        else if (d < -30)
            number = 82, favour = worse;
        else if (d > 50)
            number = 84, favour = better;
        else if (d > 30)
            number = 86, favour = better;
        if (number != 0) {
            AddComment(colour ? kBlack : kWhite, number + colour, SString(), favour);
            added = true;
        }
    }
    return added;
}

// Counts knights and bishops that have left their home squares. A captured piece counts as well,
// since only the home square is examined.
int PositionTutor::DevelopmentCount(int colour) const {
    const int rank = colour ? 7 : 0;
    const int knight = Piece::kKnight + (colour ? Piece::kBlack : 0);
    const int bishop = Piece::kBishop + (colour ? Piece::kBlack : 0);
    const auto& board = positionA_->board;
    const int b = board[MakeSquare(1, rank)] != knight ? 1 : 0;
    const int c = board[MakeSquare(2, rank)] != bishop ? 1 : 0;
    const int g = board[MakeSquare(6, rank)] != knight ? 1 : 0;
    const int f = board[MakeSquare(5, rank)] != bishop ? 1 : 0;
    // On each wing one piece counts 1 and both together 3, so the range is 0 to 6. Both knights
    // and the f-bishop out give 1 + 0 + 1 + 2 = 4.
    return b + c * (1 + b) + g + f * (1 + g);
}

// Names the knights and bishops on the edge that have no safe move. The comment goes into their
// owner's list but favours the other side.
void PositionTutor::CommentRimPieces(int colour) {
    const ChessPosition& a = *positionA_;
    const Bitboard pieces =
        PiecesOf(a, Piece::kKnight, colour) | PiecesOf(a, Piece::kBishop, colour);
    Bitboard rim = 0;
    for (int square = 0; square < 64; ++square) {
        if (Has(pieces & evaluators_[0].noSafeMove[colour], square) && IsEdge(square))
            rim |= Bitboard(1) << square;
    }
    if (rim == 0)
        return;
    const std::int32_t number = (colour ? 78 : 76) + (CountBits64(rim) > 1 ? 1 : 0);
    AddComment(colour ? kBlack : kWhite, number, SquaresText(rim),
               colour ? TutorCommentList::kFavoursWhite : TutorCommentList::kFavoursBlack);
}

// Turns a lead in mobility into one comment, preferring an explanation by slow development. Silent
// before ply 6.
bool PositionTutor::CommentMobility() {
    const ChessPosition& a = *positionA_;
    const FeatureEvaluator& ea = evaluators_[0];
    const bool early = a.plyCount >= 6;
    if (!early)
        return false;
    const int white = ea.mobility.white;
    const int black = ea.mobility.black;
    const bool openingPhase =
        (a.castlingRights & (MoveFlag::kWhiteLong | MoveFlag::kWhiteShort)) && a.plyCount < 16;
    const int devWhite = DevelopmentCount(0);
    const int devBlack = DevelopmentCount(1);
    // A side lags only if its count is below 3 and below the other's, so at most one of the two
    // flags is set.
    const bool whiteLags = devWhite < 3 && devWhite < devBlack;
    const bool blackLags = devBlack < 3 && devBlack < devWhite;
    // Each rule: the leading side (0 White, 1 Black), the lead it needs, its extra condition,
    // the comment and whether the other side's rim pieces follow.
    struct Rule {
        int leader, lead;
        bool condition;
        std::int32_t number;
        bool rim;
    };
    const Rule rules[] = {
        {1, 65, openingPhase && whiteLags, 96, true},
        {0, 65, openingPhase && blackLags, 97, true},
        {1, 45, openingPhase && whiteLags, 98, true},
        {0, 45, openingPhase && blackLags, 99, true},
        {0, 65, black > 70, 94, false},
        {1, 65, white > 70, 95, false},
        {0, 45, black > 70, 92, false},
        {1, 45, white > 70, 93, false},
        {1, 65, true, 88, true},
        {0, 65, true, 89, true},
        {1, 45, true, 90, true},
        {0, 45, true, 91, true},
    };
    // The first match wins, so specific rules stand before the plain ones with the same lead. The
    // lead must exceed the limit: exactly 45 matches nothing.
    for (const Rule& rule : rules) {
        const int lead = rule.leader ? black - white : white - black;
        if (lead <= rule.lead || !rule.condition)
            continue;
        // The number's parity picks the list, which need not be the leader's. With White at 100,
        // Black at 50 and no lag, rule 91 goes into Black's list, favours White and brings in
        // Black's rim pieces. At 125 to 75 Black is above 70, so 92 fires and goes into White's
        // list.
        AddComment(rule.number % 2 == 0 ? kWhite : kBlack, rule.number, SString(),
                   rule.leader ? TutorCommentList::kFavoursBlack : TutorCommentList::kFavoursWhite);
        if (rule.rim)
            CommentRimPieces(1 - rule.leader);
        return true;
    }
    return false;
}

bool PositionTutor::IsCentreClosed() const {
    const PawnStructure& pawns = evaluators_[0].pawnStructure;
    const Bitboard centre = ExtendedCentre();
    const Bitboard whiteBlocked = pawns.blocked & pawns.pawns[0] & centre;
    const Bitboard blackBlocked = pawns.blocked & pawns.pawns[1] & centre;
    // A White pawn one rank below a Black one on the same file: square + 1 in this numbering.
    const int facing = CountBits64(whiteBlocked & (blackBlocked >> 1));
    const bool backward = (pawns.backward & centre) != 0;
    // Pawns on d4 against d5 and e4 against e5 make two pairs and close the centre. With one pair
    // it takes a backward pawn of either side inside the same block.
    return facing >= 2 || (facing == 1 && backward);
}

// Returns 0 for no advice or a plan from 1 to 4, the index into the number tables of AddPlans.
// Every plan requires that the enemy's small flag is not set.
int PositionTutor::AdvisePlan(int colour) const {
    const FeatureEvaluator& ea = evaluators_[0];
    if (!PawnStructure::HasCentralPawns(ea.pieces))
        return 0;
    const int enemy = 1 - colour;
    const int own = FileOfSquare(KingSquare(*positionA_, colour));
    const int other = FileOfSquare(KingSquare(*positionA_, enemy));
    const auto queenWing = [](int file) { return file <= 2; };
    const auto kingWing = [](int file) { return file >= 5; };
    const bool enemySmall = enemy ? ea.blackSmall : ea.whiteSmall;
    const bool enemyQueen = CountPieces(*positionA_, Piece::kQueen, enemy) > 0;
    // Kings on opposite wings settle the plan by themselves. The enemy queen decides between 1 and
    // 3 here, and between 2 and 4 in the mirrored case.
    if (queenWing(own) && kingWing(other))
        return enemySmall ? 0 : (enemyQueen ? 1 : 3);
    if (kingWing(own) && queenWing(other))
        return enemySmall ? 0 : (enemyQueen ? 2 : 4);
    const bool sameWing =
        (queenWing(own) && queenWing(other)) || (kingWing(own) && kingWing(other));
    // With both kings on the same wing a plan is given only behind a closed centre. A king on the
    // d- or e-file belongs to neither wing, so it never leads to a plan.
    if (!sameWing || enemySmall || !IsCentreClosed())
        return 0;
    const int w = colour ? ea.wing.black : ea.wing.white;
    const int v = colour ? ea.wing.white : ea.wing.black;
    // The sign of the side's own wing value chooses the plan, unless the opponent's value is
    // stronger in the same direction: 5 against 2 gives 3, 5 against 8 gives 4. Below zero, -3
    // against -6 gives 3 instead of 4.
    if (w > 0)
        return v > 0 && w < v ? 4 : 3;
    if (w < 0)
        return v < 0 && v < w ? 3 : 4;
    return 0;
}

// Plans are offered only in a quiet, undecided position. They go into separate lists, next to
// whatever comment was made before.
void PositionTutor::AddPlans() {
    const Scores& s = scores_;
    if (!s.quiet || s.decidedA)
        return;
    const FeatureEvaluator& ea = evaluators_[0];
    const int white = ea.mobility.white;
    const int black = ea.mobility.black;
    bool added = false;
    // With both small flags set these are the only plans possible, because AdvisePlan returns 0
    // for each side in that case.
    if (ea.whiteSmall && ea.blackSmall) {
        const auto add = [&](int list, std::int32_t number, bool condition) {
            if (condition) {
                AddComment(list, number, SString(), 2);
                added = true;
            }
        };
        add(kWhitePlans, 100, ea.whiteBetterImbalance && white - black > 10);
        add(kWhitePlans, 102, ea.keepPawns.white > 0 && white > black);
        add(kBlackPlans, 101, ea.blackBetterImbalance && black - white > 10);
        add(kBlackPlans, 103, ea.keepPawns.black > 0 && black > white);
    }
    if (added)
        return;
    // Indexed by the result of AdvisePlan. Entry 0 is never read, since a plan of 0 fails the
    // conditions below.
    constexpr std::int32_t kWhitePlanNumbers[] = {0, 172, 174, 168, 170};
    constexpr std::int32_t kBlackPlanNumbers[] = {0, 173, 175, 169, 171};
    if (const int plan = AdvisePlan(0))
        AddComment(kWhitePlans, kWhitePlanNumbers[plan], SString(), 2);
    if (const int plan = AdvisePlan(1))
        AddComment(kBlackPlans, kBlackPlanNumbers[plan], SString(), 2);
}
