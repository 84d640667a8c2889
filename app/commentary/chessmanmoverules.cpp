/*
 * Chooses a remark for a chess move by trying board patterns in a fixed order and writing the
 * text, arrows and square marks of the one that fits. FirstMoveRule and PieceRule both switch on
 * the kind of the moving piece and chain helpers with ||, so a helper that returns true keeps the
 * later ones from adding text. The helpers share nothing but the explanation they are given. They
 * read the position before the move from it, and ask for the position after the move only where a
 * pattern depends on the new board.
 */
#include "app/commentary/chessmanmoverules.h"

#include "app/chess/attacktests.h"
#include "app/chess/position.h"
#include "app/commentary/chesspatterns.h"
#include "app/commentary/pawnstructuretracker.h"

#include <cstdlib>

namespace {

// Messages and sentences of the first-move and piece rules.
constexpr int kMovePieceAgain = 260;
constexpr int kCastleAgainstKing = 280;
constexpr int kCastleSafe = 281;
constexpr int kCastleShortWeak = 282;
constexpr int kCastleLongWeak = 283;
constexpr int kKingToCentre = 284;
constexpr int kKingAside = 285;
constexpr int kQueenActive = 286;
constexpr int kQueenEarly = 287;
constexpr int kDevelopFirst = 288;
constexpr int kDevelopMore = 289;
constexpr int kKnightToEdge = 290;
constexpr int kKnightDeveloped = 291;
constexpr int kKnightLate = 292;
constexpr int kBishopDeveloped = 293;
constexpr int kBishopLate = 294;
constexpr int kBlocksPawn = 295;
constexpr int kRookOpenFile = 296;
constexpr int kRookHalfOpenFile = 297;
constexpr int kRookClosedFile = 298;
constexpr int kCentrePawnsFirst = 299;
constexpr int kCentreDoubleStep = 300;
constexpr int kFianchettoPrepared = 301;
constexpr int kQueenNearKing = 304;
constexpr int kKnightOnE5 = 305;
constexpr int kRookOpenFileLater = 306;
constexpr int kRookSeventh = 309;
// Message() takes the numbers above, while these and kUnpins go to Sentence() with a list of the
// sides, pieces and squares to name; kNewPawnTargets is the only one passed no list.
constexpr int kOutpost = 222;
constexpr int kBlockadeOwnHalf = 223;
constexpr int kBlockade = 224;
constexpr int kNewPawnTargets = 225;
constexpr int kSupportedAdvance = 226;
constexpr int kPassedSixth = 227;
constexpr int kPawnLever = 228;
constexpr int kKingMarch = 230;
constexpr int kAttacksPiece = 231;
constexpr int kLessMobile = 235;
constexpr int kMoreMobile = 236;
constexpr int kUnpins = 885;

// The rank index of the side's n-th rank (1 to 8).
int RankOf(int side, int n) {
    // Rank indices start at 0 on White's side, so Black's count is mirrored: the second rank is 1
    // for White and 8 - 2 = 6 for Black.
    return side == 0 ? n - 1 : 8 - n;
}

// One remaining wing is enough here, while HasBothCastlingRights compares with the whole mask and
// fails as soon as one right is gone.
bool HasCastlingRight(const ChessPosition& position, int side) {
    const int rights = side == 0 ? Castling::kWhiteLong | Castling::kWhiteShort
                                 : Castling::kBlackLong | Castling::kBlackShort;
    return (position.castlingRights & rights) != 0;
}

bool HasBothCastlingRights(const ChessPosition& position, int side) {
    const int rights = side == 0 ? Castling::kWhiteLong | Castling::kWhiteShort
                                 : Castling::kBlackLong | Castling::kBlackShort;
    return (position.castlingRights & rights) == rights;
}

int EnemyKing(const ChessPosition& position, int side) {
    return side == 0 ? position.blackKingSquare : position.whiteKingSquare;
}

} // namespace

// A square on which an earlier move ended cannot still hold the piece that began the game there,
// so one match in the history settles the question.
bool PieceMoveRules::MovedBefore(const MoveExplanation& e) {
    for (const Move& move : e.history)
        if (move.to == e.move.from)
            return true;
    return false;
}

bool PieceMoveRules::FirstMoveRule(const MoveExplanation& e) {
    if (!e.fromInitialPosition || MovedBefore(e)) {
        // The score is taken before the move. From 9 on the side counts as developed enough, and
        // the rule returns false without text.
        if (ChessPatterns::DevelopmentScore(e.position, e.Mover()) >= 9)
            return false;
        e.text.Message(kMovePieceAgain);
        return true;
    }
    switch (Piece::KindOf(e.move.piece)) {
    case Piece::kKing:
        return KingRule(e);
    case Piece::kQueen:
        // A concrete threat or unpinning goes first; the general queen text is written only when
        // ThreatOnPieceRule found nothing. The bishop and rook cases follow the same order.
        return ThreatOnPieceRule(e) || DevelopmentRule(e);
    case Piece::kKnight:
        return KnightRule(e);
    case Piece::kBishop:
        return ThreatOnPieceRule(e) || BishopRule(e);
    case Piece::kRook:
        return ThreatOnPieceRule(e) || RookRule(e);
    case Piece::kPawn:
        return PawnOpeningRule(e);
    default:
        return false;
    }
}

// Judges castling by comparing the pawn shields of both wings, and any other king move by its
// target file. When the opponent has less than 1800 in pieces, king and pawns not counted, king
// safety gets no remark.
bool PieceMoveRules::KingRule(const MoveExplanation& e) {
    const int side = e.Mover();
    if (ChessPatterns::PieceMaterial(e.position, 1 - side, false) < 1800)
        return false;
    const int shield = ChessPatterns::PawnShield(e.position, ChessPatterns::kKingSide, side);
    const int queenShield = ChessPatterns::PawnShield(e.position, ChessPatterns::kQueenSide, side);
    const int enemyFile = FileOfSquare(EnemyKing(e.position, side));
    // Castling is inferred from the opponent having no right left, so a king that lost its rights
    // by walking counts as well.
    const bool enemyCastled = !HasCastlingRight(e.position, 1 - side);
    const bool both = HasBothCastlingRights(e.position, side);
    int message = 0;
    if (e.move.special & (MoveFlag::kWhiteShort | MoveFlag::kBlackShort)) {
        // Kings on opposite wings take precedence over the shields. Otherwise f2, g3, h2 against
        // a2, b2, c2 gives 13 - 15 = -2 and kCastleSafe; without the g-pawn it is 10 - 15 = -5 and
        // kCastleShortWeak, but only if the other wing was still available too.
        if (enemyFile <= 2 && enemyCastled)
            message = kCastleAgainstKing;
        else
            message = shield - queenShield > -3 ? kCastleSafe
                      : both                    ? kCastleShortWeak
                                                : kCastleSafe;
    } else if (e.move.special & (MoveFlag::kWhiteLong | MoveFlag::kBlackLong)) {
        // Mirror of the short case: a king side ahead by 3 or more, such as 15 - 10 = 5, speaks
        // against castling long, again only with both rights left.
        if (enemyFile >= 6 && enemyCastled)
            message = kCastleAgainstKing;
        else
            message = shield - queenShield < 3 ? kCastleSafe : both ? kCastleLongWeak : kCastleSafe;
    } else {
        // A plain king move is remarked on only if some wing still has a shield of 8, for example
        // one pawn at home and one a step forward, 5 + 3.
        if (shield < 8 && queenShield < 8)
            return false;
        const int file = FileOfSquare(e.move.to);
        message = file == 3 || file == 4 ? kKingToCentre : kKingAside;
    }
    // Every path to this line has replaced the initial 0, so a real message number is sent.
    e.text.Message(message);
    return true;
}

// Extends a text the caller has already written, hence the leading dash. A score below 4 gives
// kDevelopFirst, 4 to 6 gives kDevelopMore, and 7 or more adds nothing.
bool PieceMoveRules::DevelopmentReminder(const MoveExplanation& e) {
    const int score = ChessPatterns::DevelopmentScore(e.position, e.Mover());
    if (score >= 7)
        return false;
    e.text.Text(" - ").Message(score >= 4 ? kDevelopMore : kDevelopFirst);
    return true;
}

bool PieceMoveRules::DevelopmentRule(const MoveExplanation& e) {
    if (e.ply > 19)
        return false;
    // Two more moves from the new square than from the old one are enough for the favourable text.
    e.text.Message(ChessPatterns::MobilityGain(e.position, e.move) >= 2 ? kQueenActive
                                                                        : kQueenEarly);
    // The result is dropped on purpose: the queen message is already written, so the rule answers
    // true with or without the reminder.
    DevelopmentReminder(e);
    return true;
}

bool PieceMoveRules::KnightRule(const MoveExplanation& e) {
    const int file = FileOfSquare(e.move.to);
    // The ply test comes first, so from ply 20 on a knight going to the edge gets the late text.
    // Edge means the a- or h-file only, not the first or last rank.
    e.text.Message(e.ply >= 20              ? kKnightLate
                   : file == 0 || file == 7 ? kKnightToEdge
                                            : kKnightDeveloped);
    return true;
}

// Answers true in every case; the ply only decides whether the short late text stands alone or the
// developing text may gain a remark about a pawn.
bool PieceMoveRules::BishopRule(const MoveExplanation& e) {
    if (e.ply > 29) {
        e.text.Message(kBishopLate);
        return true;
    }
    e.text.Message(kBishopDeveloped);
    const int side = e.Mover();
    const Board& board = e.position.board;
    const int to = e.move.to;
    const int pawn = ChessPatterns::PieceCode(Piece::kPawn, side);
    const auto pawnOn = [&](int file, int n) {
        return board[MakeSquare(file, RankOf(side, n))] == pawn;
    };
    const auto at = [&](int file, int n) { return to == MakeSquare(file, RankOf(side, n)); };
    // RankOf makes one test serve both sides: White's bishop on b2 behind a pawn on b3, Black's on
    // b7 behind a pawn on b6.
    if ((at(1, 2) && pawnOn(1, 3)) || (at(6, 2) && pawnOn(6, 3))) {
        e.text.Text(": ").Text("fianchetto");
        return true;
    }
    // A bishop on d3 or e3 shuts in its own pawn on d2 or e2, with ranks mirrored for Black. The
    // bishop has one target square, so at most one pass writes.
    for (int file : {3, 4}) {
        if (!at(file, 3) || !pawnOn(file, 2))
            continue;
        const int blocked = MakeSquare(file, RankOf(side, 2));
        e.text.Text(", ").Message(kBlocksPawn).Text(SString(" ") + SquareToText(blocked));
        e.MarkSquare(blocked, 3);
    }
    return true;
}

bool PieceMoveRules::RookRule(const MoveExplanation& e) {
    if (e.ply > 29)
        return false;
    const int side = e.Mover();
    const int shield = ChessPatterns::PawnShield(e.position, ChessPatterns::kKingSide, side);
    const int queenShield = ChessPatterns::PawnShield(e.position, ChessPatterns::kQueenSide, side);
    const int fromFile = FileOfSquare(e.move.from);
    const int rights = e.position.castlingRights;
    const bool longRight = rights & (Castling::kWhiteLong | Castling::kBlackLong);
    const bool shortRight = rights & (Castling::kWhiteShort | Castling::kBlackShort);
    // More than 8 points means the pawns on the rook's wing are largely in place. The a-file case
    // also wants a king side below 8; the h-file case has no such condition.
    if (fromFile == 0 && longRight && queenShield > 8 && shield < 8) {
        e.text.Message(kKingAside).Text(" (0-0-0)");
        return true;
    }
    if (fromFile == 7 && shortRight && shield > 8) {
        e.text.Message(kKingAside).Text(" (0-0)");
        return true;
    }
    const int to = e.move.to;
    // This test must precede the look at the square in front. Squares of one file have consecutive
    // numbers, so one step from the own first rank is sure to stay on the same file and on the
    // board.
    if (RankOfSquare(to) != RankOf(side, 1))
        return false;
    const int front = to + (side == 0 ? 1 : -1);
    // A pawn of either colour directly in front ends the rule, so kRookClosedFile below speaks of
    // a file whose pawns stand further up.
    if (Piece::KindOf(e.position.board[front]) == Piece::kPawn)
        return false;
    const int file = FileOfSquare(to);
    // The open test has to come first, because IsHalfOpenFile looks at own pawns only and
    // therefore also holds for an open file.
    e.text.Message(ChessPatterns::IsOpenFile(e.position.board, file)             ? kRookOpenFile
                   : ChessPatterns::IsHalfOpenFile(e.position.board, side, file) ? kRookHalfOpenFile
                                                                                 : kRookClosedFile);
    return true;
}

bool PieceMoveRules::PawnOpeningRule(const MoveExplanation& e) {
    const int side = e.Mover();
    const Board& board = e.position.board;
    const int file = FileOfSquare(e.move.from);
    const int pawn = ChessPatterns::PieceCode(Piece::kPawn, side);
    const int bishop = ChessPatterns::PieceCode(Piece::kBishop, side);
    const int home = RankOf(side, 2);
    const bool centreHome =
        board[MakeSquare(3, home)] == pawn || board[MakeSquare(4, home)] == pawn;
    const bool bishopC = board[MakeSquare(2, RankOf(side, 1))] == bishop;
    const bool bishopF = board[MakeSquare(5, RankOf(side, 1))] == bishop;
    const bool centrePawn = file == 3 || file == 4;
    // A wing pawn move draws the reminder while the d- or e-pawn is still at home. The b- and
    // g-pawns are exempt as long as the bishop beside them has not left, since they may be
    // clearing its diagonal. A first move a2-a3 has score 0 and is caught.
    if (ChessPatterns::DevelopmentScore(e.position, side) <= 9 && !centrePawn && centreHome &&
        !(file == 1 && bishopC) && !(file == 6 && bishopF)) {
        e.text.Message(kCentrePawnsFirst);
        return true;
    }
    const int steps = std::abs(RankOfSquare(e.move.to) - RankOfSquare(e.move.from));
    if (centrePawn && steps == 2) {
        const int ahead = side == 0 ? 1 : -1;
        // Enemy pawns that could take the pawn stand one rank ahead of it: after e2-e4, rank index
        // 3, these are pawns on d5 and f5, index 4. With one there, kCentreDoubleStep is not
        // written.
        const int rank = RankOfSquare(e.move.to) + ahead;
        const int enemy = ChessPatterns::PieceCode(Piece::kPawn, 1 - side);
        const bool attacked = (file > 0 && board[MakeSquare(file - 1, rank)] == enemy) ||
                              (file < 7 && board[MakeSquare(file + 1, rank)] == enemy);
        if (!attacked) {
            e.text.Message(kCentreDoubleStep);
            return true;
        }
    }
    // Only the single step counts: b2-b4 passes the exemption above but ends without text.
    if (steps == 1 && ((file == 1 && bishopC) || (file == 6 && bishopF))) {
        e.text.Message(kFianchettoPrepared);
        return true;
    }
    return false;
}

// Looks for an attack by the moved piece first and for a lifted pin second. Text, arrow and mark
// are written together after a successful search, so a false result leaves the explanation
// untouched and the next rule in the chain can write.
bool PieceMoveRules::ThreatOnPieceRule(const MoveExplanation& e) {
    int piece = 0;
    int square = 0;
    if (ChessPatterns::FindNewAttack(e.position, e.move, piece, square, false)) {
        e.text.Sentence(kAttacksPiece, {e.Mover(), piece, square});
        e.AddArrow(e.move.to, square, 3);
        e.MarkSquare(square, 3);
        return true;
    }
    int attacker = 0;
    if (ChessPatterns::FindUnpinningMove(e.position, e.move, piece, square, attacker, false)) {
        e.text.Sentence(kUnpins, {e.Mover(), piece, square});
        // Here the square holds a piece of the mover, and the arrow starts at the enemy piece that
        // pinned it, not at the target of the move.
        e.AddArrow(attacker, square, 3);
        e.MarkSquare(square, 3);
        return true;
    }
    return false;
}

bool PieceMoveRules::OutpostOrBlockade(const MoveExplanation& e) {
    const int side = e.Mover();
    // Both patterns are tested on the new board, so the vacated square and a captured pawn are
    // already taken into account.
    const auto after = e.After();
    if (ChessPatterns::IsOutpost(e.move.to, side, after->board)) {
        e.text.Sentence(kOutpost, {e.move.piece, e.move.to});
        return true;
    }
    int pawn = 0;
    if (ChessPatterns::IsBlockadeSquare(e.move.to, side, after->board, pawn)) {
        // The pawn's rank decides, not the blocker's: White on d4 before a pawn on d5, index 4,
        // gets kBlockade; on d3 before a pawn on d4, index 3, it gets kBlockadeOwnHalf.
        const bool ownHalf = side == 0 ? RankOfSquare(pawn) <= 3 : RankOfSquare(pawn) >= 4;
        e.text.Sentence(ownHalf ? kBlockadeOwnHalf : kBlockade, {e.move.piece, pawn});
        return true;
    }
    return false;
}

// Speaks only at a gain of 4 or more or a loss of 4 or more. Nb1-c3 in the initial position goes
// from 2 moves to 5, a gain of 3, and stays silent. The return line repeats both limits, so they
// must change together with the tests.
bool PieceMoveRules::Mobility(const MoveExplanation& e) {
    const int gain = ChessPatterns::MobilityGain(e.position, e.move);
    if (gain >= 4)
        e.text.Sentence(kMoreMobile, {e.move.piece});
    else if (gain < -3)
        e.text.Sentence(kLessMobile, {e.move.piece});
    return gain >= 4 || gain < -3;
}

bool PieceMoveRules::PieceRule(const MoveExplanation& e) {
    switch (Piece::KindOf(e.move.piece)) {
    case Piece::kKing:
        if (!ChessPatterns::IsKingMarch(e.position, e.move))
            return false;
        e.text.Sentence(kKingMarch, {e.move.piece, e.Mover()});
        return true;
    case Piece::kQueen:
        return QueenPieceRule(e);
    case Piece::kKnight:
        return KnightPieceRule(e);
    case Piece::kBishop:
        // The chain runs from the specific to the general: Mobility fits many moves and would hide
        // the other two if it came earlier.
        return ThreatOnPieceRule(e) || OutpostOrBlockade(e) || Mobility(e);
    case Piece::kRook:
        return RookPieceRule(e);
    case Piece::kPawn:
        return PawnPieceRule(e);
    default:
        return false;
    }
}

bool PieceMoveRules::QueenPieceRule(const MoveExplanation& e) {
    if (ThreatOnPieceRule(e) || Mobility(e))
        return true;
    const int side = e.Mover();
    // The position before the move is enough, since a queen move changes neither its own side's
    // material nor the enemy king's square.
    if (ChessPatterns::PieceMaterial(e.position, side, true) > 2000 &&
        SquareDistance(e.move.to, EnemyKing(e.position, side)) < 5) {
        e.text.Message(kQueenNearKing);
        return true;
    }
    return false;
}

bool PieceMoveRules::KnightPieceRule(const MoveExplanation& e) {
    if (OutpostOrBlockade(e) || Mobility(e))
        return true;
    // Reached only when there was no outpost, no blockade and no large change in mobility.
    if (e.move.to != MakeSquare(4, 4))
        return false;
    e.text.Message(kKnightOnE5);
    return true;
}

bool PieceMoveRules::RookPieceRule(const MoveExplanation& e) {
    if (ThreatOnPieceRule(e) || OutpostOrBlockade(e))
        return true;
    const int side = e.Mover();
    const int ranks = std::abs(RankOfSquare(e.move.to) - RankOfSquare(e.move.from));
    // The rook must arrive from at least two ranks away, as in d1-d7; a shift along the seventh
    // rank or a single step onto it does not count.
    if (ranks > 1 && RankOfSquare(e.move.to) == RankOf(side, 7)) {
        e.text.Message(kRookSeventh);
        return true;
    }
    const auto after = e.After();
    const int file = FileOfSquare(e.move.to);
    // Only a sideways move can bring the rook to another file, and it must also gain at least one
    // move there.
    if (ranks == 0 && ChessPatterns::MobilityGain(e.position, e.move) > 0) {
        if (ChessPatterns::IsOpenFile(after->board, file)) {
            e.text.Message(kRookOpenFileLater);
            return true;
        }
        if (ChessPatterns::IsHalfOpenFile(after->board, side, file)) {
            e.text.Message(kRookHalfOpenFile);
            return true;
        }
    }
    return Mobility(e);
}

bool PieceMoveRules::PawnPieceRule(const MoveExplanation& e) {
    if (e.move.captured != 0)
        return false;
    const int side = e.Mover();
    const auto after = e.After();
    const int direction = side == 0 ? 1 : -1;
    // A pawn arriving on the third rank guards squares on the fourth; those an enemy knight or
    // bishop can reach are listed and marked. After h2-h3 file index 8 is skipped and only g4 is
    // tested, which a bishop on c8 reaches over a clear diagonal.
    if (RankOfSquare(e.move.to) == RankOf(side, 3)) {
        std::vector<int> targets;
        for (int df : {-1, 1}) {
            const int file = FileOfSquare(e.move.to) + df;
            const int rank = RankOfSquare(e.move.to) + direction;
            if (file < 0 || file > 7 || targets.size() >= 2)
                continue;
            const int square = MakeSquare(file, rank);
            Bitboard sources = 0;
            FindPieceSources(sources, after->board, square,
                             ChessPatterns::PieceCode(Piece::kKnight, 1 - side));
            Bitboard bishops = 0;
            FindPieceSources(bishops, after->board, square,
                             ChessPatterns::PieceCode(Piece::kBishop, 1 - side));
            if (sources | bishops)
                targets.push_back(square);
        }
        if (!targets.empty()) {
            SString list;
            for (int square : targets) {
                list += list.Len() ? ", " : "";
                list += SquareToText(square);
                e.MarkSquare(square, 3);
            }
            e.text.Sentence(kNewPawnTargets).Text(SString(" ") + list);
        }
    }
    PawnLeverContext lever;
    if (ChessPatterns::FindPawnLever(e.position, e.move, lever)) {
        // The lever sentence takes the place of the target list instead of following it.
        e.text.Clear();
        e.text.Sentence(kPawnLever,
                        {lever.file, lever.pawn, lever.colour, lever.square, lever.direction});
    } else if (ChessPatterns::IsSupportedAdvance(e.position, e.move)) {
        if (!e.text.IsEmpty())
            e.text.Text(" - ");
        e.text.Sentence(kSupportedAdvance, {side});
    }
    // The passed pawn is mentioned only when nothing above produced text.
    if (e.text.IsEmpty() && RankOfSquare(e.move.to) == RankOf(side, 6) &&
        HasPassedPawnOnFile(after->board, e.move.to)) {
        e.text.Sentence(kPassedSixth, {side, e.move.to});
    }
    // The branches set no flag; the answer is read from the text itself, so text present before
    // the call would also give true.
    return !e.text.IsEmpty();
}
