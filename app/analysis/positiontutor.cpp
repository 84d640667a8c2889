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

constexpr int kDecided = 350;
constexpr int kExchangeBalance = 85;
constexpr int kLostMove = 250;

bool HasMove(const MoveNode& node) {
    return node.from != 0 || node.to != 0;
}

bool IsMaterialChanging(const MoveNode& node) {
    constexpr int kMaterialBits = MoveFlag::kEnPassant | MoveFlag::kPromotion | MoveFlag::kCapture;
    return HasMove(node) && (node.special & kMaterialBits) != 0;
}

bool IsQuietMove(const Move& move) {
    constexpr int kMaterialBits = MoveFlag::kEnPassant | MoveFlag::kPromotion | MoveFlag::kCapture;
    return (move.special & kMaterialBits) == 0;
}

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
    std::unique_ptr<MoveList> list(position.NewMoveList(true, true));
    std::vector<CompactMove> moves;
    for (int i = 0; list && i < list->GetCount(); ++i)
        moves.push_back(list->At(i));
    return moves;
}

// The move's text as played from the position, without a move number.
SString MoveText(const ChessPosition& position, const CompactMove& move) {
    MoveNode node{Move(move)};
    Position::CompleteMove(position, node);
    NotationSymbols writer;
    return writer.FormatMoveAt(position, node, 0x8000);
}

// Pieces of the kind and colour on the board.
int CountPieces(const ChessPosition& position, int kind, int colour) {
    int count = 0;
    for (int square = 0; square < 64; ++square) {
        const int piece = position.board[square];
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

PositionTutor::~PositionTutor() {
    if (delay_)
        delay_->Stop();
}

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

bool PositionTutor::GetCommentLists(std::vector<TutorCommentList>& out) const {
    out.clear();
    for (const TutorCommentList& list : lists_) {
        if (list.summary.Len() != 0)
            out.push_back(list);
    }
    return true;
}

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
    target.favour = favour;
}

void PositionTutor::AddForMover(std::int32_t base, const SString& detail, std::int32_t favour) {
    AddComment(mover_ ? kBlack : kWhite, base + mover_, detail, favour);
}

void PositionTutor::SetPosition(GameCursor& cursor, bool delayed) {
    const ChessPosition* current = cursor.position ? cursor.position->AsChessPosition() : nullptr;
    if (positionA_ && current && positionA_->IsEqual(*current))
        return;
    if (delay_)
        delay_->Stop();
    ClearLists();
    prepared_ = false;
    positionA_.reset(current ? current->CloneChess() : nullptr);
    const int ply = cursor.GetPly();
    if (!current || current->GetVariant() != Variant::kClassical || ply == 0)
        return;

    lastMove_ = cursor.GetLastMove();
    positionB_.reset(current->CloneChess());
    positionB_->UndoMove(lastMove_);
    mover_ = positionB_->IsBlackToMove() ? 1 : 0;

    firstVisit_ = true;
    for (int p = 0; p <= ply - 2; ++p) {
        const MoveNode& move = cursor.GetMove(p);
        if (move.from == lastMove_.to || move.to == lastMove_.to)
            firstVisit_ = false;
    }
    previousMove_ = ply >= 2 ? cursor.GetMove(ply - 2) : MoveNode();

    positionC_.reset(positionB_->CloneChess());
    if (IsMaterialChanging(lastMove_)) {
        for (int p = ply - 2; p >= 0 && IsMaterialChanging(cursor.GetMove(p)); --p)
            positionC_->UndoMove(cursor.GetMove(p));
    }
    nextMove_ = cursor.GetLineLength() > ply ? cursor.GetMove(ply) : MoveNode();
    GameEndDetector detector;
    gameState_ = detector.Check(cursor, true);
    prepared_ = true;

    if (!delayed)
        Assess();
    else if (delay_)
        delay_->Start(kDelayMs);
}

void PositionTutor::ComputeScores() {
    Scores& s = scores_;
    s.bestA = candidatesA_.BestScore();
    s.bestB = candidatesB_.BestScore();
    s.lastInB = candidatesB_.ScoreOfMove(Move(lastMove_));
    s.nextInA = HasMove(nextMove_) ? candidatesA_.ScoreOfMove(Move(nextMove_)) : 0;
    s.threat = candidatesA_.GetThreat();
    s.loss = s.bestB + s.bestA;
    s.agree55 = std::abs(s.bestA + s.lastInB) < 56;
    s.agree35 = std::abs(s.bestA + s.lastInB) < 36;
    s.nextAgrees = HasMove(nextMove_) && std::abs(s.bestA - s.nextInA) < 56;
    s.decidedA = std::abs(s.bestA) >= kDecided;
    s.decidedB = std::abs(s.bestB) >= kDecided;
    const auto& entries = candidatesA_.GetEntries();
    const bool bestQuiet = entries.empty() || IsQuietMove(entries.front().move);
    s.quiet = bestQuiet && (!HasMove(nextMove_) || !IsMaterialChanging(nextMove_) ||
                            s.bestA - s.nextInA > kExchangeBalance);
}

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
        const bool whiteMates = mate && (scores_.bestA > 0) == whiteToMove;
        if (scores_.decidedA && whiteMates) {
            AddComment(kWhite, 54, SString(), TutorCommentList::kFavoursWhite);
        } else if (scores_.decidedA && mate) {
            AddComment(kBlack, 55, SString(), TutorCommentList::kFavoursBlack);
        } else if (!AddCheckComments()) {
            if (IsMateScore(scores_.threat) && scores_.threat > 0) {
                if (!whiteToMove)
                    AddComment(kWhite, 56, SString(), TutorCommentList::kFavoursWhite);
                else
                    AddComment(kBlack, 57, SString(), TutorCommentList::kFavoursBlack);
            } else {
                bool exchangeContinues = false;
                if (!AddExchangeComments(exchangeContinues))
                    AddPositionComments(exchangeContinues);
            }
        }
    }
    AppEvent event(kAssessedEvent);
    BroadcastAppEvent(event);
}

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

bool PositionTutor::AddExchangeComments(bool& exchangeContinues) {
    if (CommentThreats())
        return true;
    if (scores_.decidedB)
        return false;
    const Scores& s = scores_;
    const bool lastChanges = IsMaterialChanging(lastMove_);
    const bool balanced = std::abs(s.loss) <= kExchangeBalance;
    if (lastChanges && IsMaterialChanging(previousMove_) && balanced && s.agree55) {
        if (s.quiet) {
            exchangeContinues = true;
            return false;
        }
        AddComment(kGeneral, 18, SString(), 2);
        return true;
    }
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

void PositionTutor::AddPositionComments(bool exchangeContinues) {
    const Scores& s = scores_;
    const bool blackToMove = positionA_->IsBlackToMove();
    const bool whiteWinning = blackToMove ? s.bestA < -349 : s.bestA >= kDecided;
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
    bool added = (!exchangeContinues && s.quiet && CommentPieceMove()) ||
                 (s.quiet && CommentEndgameTransition()) || CommentCastlingRights() ||
                 CommentKingSafety();
    if (!added && exchangeContinues)
        AddComment(kGeneral, 18, SString(), 2);
}

bool PositionTutor::CommentCheckingMove() {
    std::unique_ptr<ChessPosition> passed(positionA_->CloneChess());
    passed->SetSideToMove(1 - passed->GetSideToMove());
    passed->enPassantFile = 0;
    const int king = KingSquare(*positionA_, positionA_->GetSideToMove());
    const int checker = FindCheapestCapturer(*passed, king);
    if (checker >= 64 || checker != lastMove_.to)
        return false;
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
    if (CountBits64(targets) < 2)
        return false;
    AddForMover(23, SquaresText(targets));
    return true;
}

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
        if (candidatesB_.FindMove(Move(lastMove_.from, move.to, 0)))
            continue;
        const int gain = MoveExchangeValue(*passed, move);
        if (gain <= 0)
            continue;
        if (gain > best1) {
            best1 = gain;
            first = MoveText(*passed, move);
        }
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
            if (own.count == 1 && FindCheapestCapturer(*passed, opponentKing) == move.from) {
                best2 = gain;
                second = MoveText(*passed, move);
            }
            passed->board[move.to] = target;
        }
    }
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

bool PositionTutor::CommentPieceMove() {
    const int kind = Piece::KindOf(positionB_->board[lastMove_.from]);
    if (kind == Piece::kKing)
        return false;
    return kind == Piece::kPawn ? CommentPassedPawnAdvance() : CommentPieceActivity();
}

bool PositionTutor::CommentPassedPawnAdvance() {
    const int rank = RankOfSquare(lastMove_.to);
    const bool farEnough = mover_ == 0 ? rank >= 5 : rank <= 2;
    if (!farEnough || !scores_.agree35 || !Has(evaluators_[0].pawnStructure.passed, lastMove_.to) ||
        !Has(evaluators_[1].pawnStructure.passed, lastMove_.from))
        return false;
    AddForMover(212, SquareToText(lastMove_.to));
    return true;
}

bool PositionTutor::CommentPieceActivity() {
    const int to = lastMove_.to;
    const int from = lastMove_.from;
    const int side = mover_ ? 8 : 0;
    const int rank = RankOfSquare(to);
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
    const int now = evaluators_[0].squareMobility[mover_ * 64 + to];
    const int before = evaluators_[1].squareMobility[mover_ * 64 + from];
    const int moverFirstRank = mover_ == 0 ? 0 : 7;
    const bool firstDevelopment = firstVisit_ && RankOfSquare(from) == moverFirstRank;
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

bool PositionTutor::CommentCastlingRights() {
    if (scores_.decidedB || positionB_->castlingRights == 0 ||
        (lastMove_.special & MoveFlag::kCastlingMask) != 0)
        return false;
    constexpr std::uint8_t kWhiteRights = MoveFlag::kWhiteLong | MoveFlag::kWhiteShort;
    constexpr std::uint8_t kBlackRights = MoveFlag::kBlackLong | MoveFlag::kBlackShort;
    if (mover_ == 1 && !evaluators_[0].blackSmall && (positionB_->castlingRights & kBlackRights) &&
        !(positionA_->castlingRights & kBlackRights)) {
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

bool PositionTutor::CommentKingSafety() {
    if (positionA_->IsInCheck() || positionB_->IsInCheck() || !scores_.agree35)
        return false;
    const bool castled = (lastMove_.special & MoveFlag::kCastlingMask) != 0;
    bool added = false;
    for (int colour = 0; colour < 2; ++colour) {
        const bool small = colour ? evaluators_[0].blackSmall : evaluators_[0].whiteSmall;
        if (small)
            continue;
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
