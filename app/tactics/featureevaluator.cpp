/*
 * Breaks a chess position down into separate positional features, each a White and Black pair of
 * points from that side's own view, higher being better for it. Evaluate drives everything: it
 * copies the position, generates moves and attack tables for both sides, collects piece sets and
 * pawn structure, and then runs the feature methods. Those methods take no position of their own
 * but read this shared state, so they give meaningful results only after these steps. They mostly
 * add to totals cleared at the start. ScoreLinePiece is the exception, working on the position
 * handed to it.
 */
#include "app/tactics/featureevaluator.h"

#include <cmath>

#include "app/chess/attacktests.h"
#include "app/chess/movelist.h"
#include "app/chess/position.h"
#include "app/chess/see.h"

namespace {

// Piece codes fill the low three bits and Black adds 8, so a black rook is 5 | 8 = 13. Zero is an
// empty square.
constexpr int kKing = 1, kQueen = 2, kKnight = 3, kBishop = 4, kRook = 5, kPawn = 6;

Bitboard Bit(int square) {
    return Bitboard(1) << square;
}
// The file is the high part: e4 is 4 * 8 + 3 = 35, so square >> 3 gives the file and square & 7
// the rank.
int Sq(int file, int rank) {
    return file * 8 + rank;
}
bool OnBoard(int file, int rank) {
    return file >= 0 && file < 8 && rank >= 0 && rank < 8;
}
// A rank seen from the side (0 = own first rank).
int Rel(int rank, int colour) {
    return colour ? 7 - rank : rank;
}

} // namespace

FeatureEvaluator::FeatureEvaluator() = default;
FeatureEvaluator::~FeatureEvaluator() = default;

// Zero means White and any other value Black, so callers may pass a colour index (0, 1) or a
// colour bit (0, 8). The other counting helpers follow the same convention.
int FeatureEvaluator::CountMinors(int side) const {
    const int c = side ? 8 : 0;
    return pieces.counts[kKnight | c] + pieces.counts[kBishop | c];
}
int FeatureEvaluator::CountMajors(int side) const {
    const int c = side ? 8 : 0;
    return pieces.counts[kQueen | c] + pieces.counts[kRook | c];
}
SquareMask FeatureEvaluator::OfficersOf(int side) const {
    const int c = side ? 8 : 0;
    return pieces.masks[kQueen | c] | pieces.masks[kRook | c] | pieces.masks[kBishop | c] |
           pieces.masks[kKnight | c];
}

// Material stops being small with two queens, with a queen and two other officers, or with four
// pawns beside either two rooks and two minors or one rook and three minors. A queen and one rook
// is still small; a queen, rook and knight is not.
bool FeatureEvaluator::HasSmallMaterial(int side) const {
    const int c = side ? 8 : 0;
    const int queens = pieces.counts[kQueen | c], rooks = pieces.counts[kRook | c];
    const int minors = CountMinors(side), pawns = pieces.counts[kPawn | c];
    if (queens >= 2 || (queens == 1 && rooks + minors >= 2))
        return false;
    if (rooks >= 2 && minors >= 2 && pawns >= 4)
        return false;
    if (rooks == 1 && minors >= 3 && pawns >= 4)
        return false;
    return true;
}

bool FeatureEvaluator::HasQueenAndMaterial(int side) const {
    return pieces.counts[kQueen | (side ? 8 : 0)] > 0 && !HasSmallMaterial(side);
}

// Recomputes every feature from scratch, so one object can be reused for many positions. The order
// matters: the move tables, piece sets and pawn structure must be complete before the feature
// methods below read them.
void FeatureEvaluator::Evaluate(const ChessPosition& source) {
    noSafeMove[0] = noSafeMove[1] = 0;
    keepPawns = kingSafety = centreControl = piecePlacement = mobility = pins = pawnScore = wing =
        Pair();
    blackSmall = whiteSmall = blackQueen = whiteQueen = false;
    whiteBetterImbalance = blackBetterImbalance = false;
    // Mobility adds to these entries, so values left from the previous position would otherwise
    // pile up.
    for (auto& m : squareMobility)
        m = 0;
    // The working copy is kept between calls and only overwritten. A change of variant needs a
    // fresh clone, which takes its type from the source.
    if (!position || position->GetVariant() != source.GetVariant())
        position.reset(source.CloneChess());
    else
        position->AssignChess(source);
    const int toMove = position->GetSideToMove();
    // Both sides need a move list, so the opponent is treated as if it were to move in the second
    // pass. The en passant file is dropped there because that right belongs to the real side to
    // move alone.
    for (int pass = 0; pass < 2; ++pass) {
        const int colour = pass == 0 ? toMove : toMove ^ 1;
        if (pass == 1) {
            position->SetSideToMove(colour);
            position->enPassantFile = 0;
        }
        if (!moves[colour])
            moves[colour].reset(position->NewMoveList(false, true));
        moves[colour]->Generate(*position, true);
        // Table entries run parallel to the move list: Mobility uses the same index for moveValues
        // and for the move itself.
        BuildMoveTable(*position, *moves[colour], tables[colour]);
    }
    // Undoes the changed side to move and the cleared en passant file before anything else reads
    // the position.
    position->AssignChess(source);
    position->ValidateEnPassant();
    // The pawn structure is built from these piece sets, and the material tests below read their
    // counts, so they come first.
    pieces.Build(*position);
    MaterialCount material;
    material.Compute(*position);
    materialPair.white = material.white;
    materialPair.black = material.black;
    pawnStructure.Build(*position, pieces);
    blackSmall = HasSmallMaterial(8);
    whiteSmall = HasSmallMaterial(0);
    blackQueen = pieces.counts[kQueen | 8] > 0 && !blackSmall;
    whiteQueen = pieces.counts[kQueen] > 0 && !whiteSmall;

    // Piece imbalance.
    const int m = materialPair.white - materialPair.black;
    // Positive differences favour White. Queens and rooks count alike as majors here, so a queen
    // against a rook gives a difference of 0 and is told apart only by the queen test below.
    const int dj = CountMajors(0) - CountMajors(8), dn = CountMinors(0) - CountMinors(8);
    // Stays -1 when neither side has the better imbalance, for instance with equal minors but
    // unequal majors. Otherwise 0 names White and 1 Black.
    int better = -1;
    if (dn == 0) {
        if (dj == 0) {
            const bool wq = pieces.counts[kQueen] > 0, bq = pieces.counts[kQueen | 8] > 0;
            if (wq != bq)
                better = wq ? 0 : 1;
        }
    } else if (dj == 0) {
        const int more = dn > 0 ? 0 : 1;
        const int c = more ? 8 : 0, o = more ? 0 : 8;
        // An extra minor piece does not count when its owner has no pawns and at most one major
        // while the opponent still has pawns.
        if (!(CountMajors(more ? 8 : 0) <= 1 && pieces.counts[kPawn | c] == 0 &&
              pieces.counts[kPawn | o] > 0))
            better = more;
    } else if (std::abs(dj) <= 2) {
        // When one side has more majors and the other more minors, the majors win unless the
        // material balance is at least 50 against them. With White ahead in majors, m = -49 still
        // favours White and m = -50 favours Black.
        if (dj > 0 && dn > 0)
            better = 0;
        else if (dj > 0)
            better = m < -49 ? 1 : 0;
        else if (dn > 0)
            better = m > 49 ? 0 : 1;
        else
            better = 1;
    }
    whiteBetterImbalance = better == 0;
    blackBetterImbalance = better == 1;

    // The side ahead by more than 50 is rewarded for the pawns it still has: 8 pawns give 20, 4
    // give 0 and none gives -20. The other side's value stays 0.
    if (m > 50)
        keepPawns.white = 5 * pieces.counts[kPawn] - 20;
    else if (m < -50)
        keepPawns.black = 5 * pieces.counts[kPawn | 8] - 20;

    KingSafety(0);
    KingSafety(1);
    // Centre control.
    for (int s : {Sq(3, 3), Sq(3, 4), Sq(4, 3), Sq(4, 4)}) {
        // On the four central squares every attacker counts, at double rate if the opponent does
        // not attack the square. Two white attackers against one black give White 4 and Black 2.
        const int w = tables[0].attackCounts[s], b = tables[1].attackCounts[s];
        if (w > 0)
            centreControl.white += (b == 0 ? 4 : 2) * w;
        if (b > 0)
            centreControl.black += (w == 0 ? 4 : 2) * b;
    }
    // On c4, c5, f4 and f5 the number of attackers is ignored: 2 points for sole control, 1 when
    // both sides attack.
    for (int s : {Sq(2, 3), Sq(2, 4), Sq(5, 3), Sq(5, 4)}) {
        const int w = tables[0].attackCounts[s], b = tables[1].attackCounts[s];
        if (w > 0)
            centreControl.white += b == 0 ? 2 : 1;
        if (b > 0)
            centreControl.black += w == 0 ? 2 : 1;
    }
    Placement(0);
    Placement(1);
    Mobility(0);
    Mobility(1);
    // Pins and skewers.
    std::unique_ptr<ChessPosition> copy(position->CloneChess());
    // Exchanges on this copy are tried for either side, so no en passant right may carry over.
    copy->enPassantFile = 0;
    for (int s = 0; s < 64; ++s) {
        const int piece = copy->GetBoard()[s];
        const int kind = piece & 7;
        if (kind != kQueen && kind != kRook && kind != kBishop)
            continue;
        // ScoreLinePiece takes the side to move as the owner of the line piece, so it is set anew
        // for each piece.
        copy->SetSideToMove(piece & 8 ? 1 : 0);
        pins.Of(piece & 8 ? 1 : 0) += ScoreLinePiece(*copy, s);
    }
    pawnScore.white = ScorePawnStructure(0);
    pawnScore.black = ScorePawnStructure(1);
    WingIndicator();
}

// Adds points to the side owning the king; most terms are penalties. Without a king on the board
// the feature stays 0.
void FeatureEvaluator::KingSafety(int colour) {
    const int c = colour ? 8 : 0;
    const int enemy = colour ^ 1;
    const Bitboard kingMask = pieces.masks[kKing | c];
    if (!kingMask)
        return;
    const int king = LowestSquare(kingMask);
    const int kf = king >> 3, kr = king & 7;
    std::int32_t& total = kingSafety.Of(colour);
    const Board& board = position->GetBoard();
    // 1. Checks the opponent has available (none counted when already in check).
    if (!IsSquareAttacked(board, king, enemy == 1) && moves[enemy]) {
        std::unique_ptr<ChessPosition> scratch(position->CloneChess());
        for (int i = 0; i < moves[enemy]->GetCount(); ++i) {
            // Each move is tried on a freshly restored board, so no undo is needed. The side and
            // en passant file are then set to match the conditions under which the opponent's list
            // is used.
            scratch->AssignChess(*position);
            scratch->SetSideToMove(enemy);
            scratch->enPassantFile = 0;
            const CompactMove& move = moves[enemy]->At(i);
            if (!scratch->IsLegal(move))
                continue;
            scratch->DoMove(move);
            const int attackers = CountAttackers(scratch->GetBoard(), king, enemy == 1);
            // A single check costs 2, and 2 more if the king's side does not attack the checking
            // piece. A double check costs a flat 8.
            if (attackers == 1) {
                total -= 2;
                scratch->SetSideToMove(enemy);
                const int checker = LeastValuableAttackerOf(*scratch, king);
                // The test against 64 keeps a lookup that found no checker from being used as a
                // square.
                if (checker < 64 && !IsSquareAttacked(scratch->GetBoard(), checker, colour == 1))
                    total -= 2;
            } else if (attackers >= 2) {
                total -= 8;
            }
        }
    }
    // 2. Attacks around the king.
    for (int df = -1; df <= 1; ++df) {
        for (int dr = -1; dr <= 1; ++dr) {
            if (!OnBoard(kf + df, kr + dr))
                continue;
            const int s = Sq(kf + df, kr + dr);
            const int b = tables[enemy].attackCounts[s], w = tables[colour].attackCounts[s];
            if (b > 0) {
                // The king's own square is included. Attackers in the majority weigh double,
                // softened by the defenders: 3 against 1 costs 4 * 3 - 2 * 1 = 10, while 2 against
                // 2 costs only 4.
                total -= w < b ? 4 * b - 2 * w : 2 * b;
                if (tables[enemy].squareValues[s] >= 0)
                    total -= 1;
            }
        }
    }
    // 3. Shelter.
    const int pawn = kPawn | c, bishop = kBishop | c;
    // Ranks are given from the side's own view, 0 being its first rank, so the same shelter
    // patterns serve both colours.
    auto has = [&](int f, int r, int piece) { return board[Sq(f, colour ? 7 - r : r)] == piece; };
    // The shelter is scored only while the king's own side has more than small material.
    if (!HasSmallMaterial(c)) {
        const int rel = Rel(kr, colour);
        // For White these are a1, a2, b1 and c1, and on the other wing h1, h2, g1 and f1.
        const bool queenWing = (kf == 0 && rel <= 1) || (kf <= 2 && rel == 0);
        const bool kingWing = (kf == 7 && rel <= 1) || (kf >= 5 && rel == 0);
        if (queenWing || kingWing) {
            // The three files run from the edge inwards, so one set of formulas covers both wings.
            const int a = queenWing ? 0 : 7, b = queenWing ? 1 : 6, cc = queenWing ? 2 : 5;
            total +=
                has(a, 1, pawn) * 3 + has(b, 1, pawn) * 3 + has(cc, 1, pawn) * 2 + has(a, 2, pawn);
            // A knight pawn moved one step gives 2 with a bishop behind it or in the corner, but
            // -1 without. White pawns on f2, g3 and h2 with a bishop on g2 make 2 + 3 + 2 = 7, and
            // 4 if that bishop is gone.
            if (has(b, 2, pawn))
                total += 1 + ((has(b, 1, bishop) || has(a, 0, bishop)) ? 1 : -2);
            total += has(cc, 2, pawn);
            // A knight pawn missing from both squares costs 5, or 3 if a bishop fills the gap; the
            // edge pawn below costs 3 or 2 in the same way.
            if (!has(b, 1, pawn) && !has(b, 2, pawn))
                total += -5 + ((has(b, 1, bishop) || has(a, 0, bishop)) ? 2 : 0);
            if (!has(a, 1, pawn) && !has(a, 2, pawn))
                total += -3 + ((has(a, 1, bishop) || has(b, 2, bishop)) ? 1 : 0);
        } else {
            // Elsewhere the penalty grows as the king advances: 5 on the second rank, 8 beyond it.
            // On the first rank a pawn directly in front reduces 3 to 1, so a king on e1 behind e2
            // loses 1.
            total -= 3;
            if (rel == 1)
                total -= 2;
            else if (rel >= 2)
                total -= 5;
            else if (has(kf, 1, pawn))
                total += 2;
            else if (has(kf, 2, pawn))
                total += 1 + (has(kf, 1, bishop) ? 1 : 0);
        }
    }
    // 4. Open files when the opponent has heavy pieces.
    const int e = enemy ? 8 : 0;
    // Covers the king's file and its neighbours; a king on the edge has only two. A file without
    // pawns costs most, and one lacking just the opponent's pawns costs less. Pawnless files all
    // around a g1 king cost 4 + 5 + 4 = 13.
    if (pieces.counts[kQueen | e] + pieces.counts[kRook | e] > 0) {
        const Bitboard all = pieces.masks[kPawn] | pieces.masks[kPawn | 8];
        const Bitboard enemyPawns = pieces.masks[kPawn | e];
        for (int f = kf - 1; f <= kf + 1; ++f) {
            if (f < 0 || f > 7)
                continue;
            const bool own = f == kf;
            if (!FileOf(all, f))
                total -= own ? 5 : 4;
            else if (!FileOf(enemyPawns, f))
                total -= own ? 3 : 2;
        }
    }
    // 5. Castling.
    const int shortBit = colour ? 8 : 2, longBit = colour ? 4 : 1;
    // Each remaining right is worth 1, and 2 more when the matching castling move is in the
    // generated list. The move flags use the same bits as the rights, so they compare directly.
    for (int bit : {shortBit, longBit}) {
        if (!(position->castlingRights & bit))
            continue;
        total += 1;
        if (moves[colour]) {
            for (int i = 0; i < moves[colour]->GetCount(); ++i) {
                if ((moves[colour]->At(i).special & MoveFlag::kCastlingMask) == bit)
                    total += 2;
            }
        }
    }
    // 6. Enemy knights by distance.
    Bitboard knights = pieces.masks[kKnight | e];
    while (knights) {
        const int s = LowestSquare(knights);
        knights &= knights - 1;
        const double df = (s >> 3) - kf, dr = (s & 7) - kr;
        // The cast drops the fraction. A knight two files and one rank away gives 0.5 * 2.24, cut
        // to 1, so -2; from distance 6 on the penalty is gone, and at 8 or more it becomes a
        // point.
        total += -3 + static_cast<int>(0.5 * std::sqrt(df * df + dr * dr));
    }
}

// Ranks are mirrored for Black throughout, so "above" and "ahead" mean towards the opponent for
// either colour.
void FeatureEvaluator::Placement(int colour) {
    const int c = colour ? 8 : 0, e = colour ? 0 : 8;
    std::int32_t& total = piecePlacement.Of(colour);
    const Board& board = position->GetBoard();
    const int down = colour ? 1 : -1; // towards the own side
    auto rel = [&](int s) { return Rel(s & 7, colour); };
    for (int s = 0; s < 64; ++s) {
        const int piece = board[s];
        if (piece == 0 || (piece & 8) != c)
            continue;
        const int kind = piece & 7, f = s >> 3, r = s & 7;
        if (kind == kKnight || kind == kBishop) {
            // Below a backward enemy pawn.
            const int above = r - down;
            if (above >= 0 && above < 8 && board[Sq(f, above)] == (kPawn | e) &&
                (pawnStructure.backward & Bit(Sq(f, above))))
                total += 8;
            if (rel(s) == 0)
                total -= 3;
            const bool inner = f >= 1 && f <= 6 && r >= 1 && r <= 6;
            if (inner) {
                // Both flags concern enemy pawns ahead of the piece: the first on the neighbouring
                // files, from where they could advance to drive it away, the second on the piece's
                // own file.
                bool noEnemyPawn = true, noOwnFile = true;
                for (int ff : {f - 1, f + 1}) {
                    for (int rr = 0; rr < 8; ++rr) {
                        if (OnBoard(ff, rr) && board[Sq(ff, rr)] == (kPawn | e) &&
                            Rel(rr, colour) > rel(s))
                            noEnemyPawn = false;
                    }
                }
                for (int rr = 0; rr < 8; ++rr) {
                    if (board[Sq(f, rr)] == (kPawn | e) && Rel(rr, colour) > rel(s))
                        noOwnFile = false;
                }
                // The three steps add up, the first row being for bishops. A knight that no enemy
                // attacks or can chase with a pawn gets 3, defended by its own pawn 3 + 4 = 7, and
                // with no enemy pawn ahead on its file 12. A bishop reaches 4 at most.
                const int steps[2][3] = {{1, 1, 2}, {3, 4, 5}};
                const int* add = steps[kind == kKnight ? 1 : 0];
                if (noEnemyPawn && tables[colour ^ 1].attackCounts[s] == 0) {
                    total += add[0];
                    const bool defended =
                        (OnBoard(f - 1, r + down) && board[Sq(f - 1, r + down)] == (kPawn | c)) ||
                        (OnBoard(f + 1, r + down) && board[Sq(f + 1, r + down)] == (kPawn | c));
                    if (defended) {
                        total += add[1];
                        if (noOwnFile)
                            total += add[2];
                    }
                }
            }
        }
        if (kind == kBishop) {
            const int trapRank = colour ? 6 : 1; // a2/h2 for White
            if (r == trapRank && (f == 0 || f == 7)) {
                const int pf = f == 0 ? 1 : 6;
                // For White, a bishop on a2 shut in by its own pawn on b3, or on h2 by one on g3.
                if (board[Sq(pf, r - down)] == (kPawn | c))
                    total -= 15;
            }
        }
        if (kind == kKnight) {
            if (ExtendedCentre(Bit(s)))
                total += 2;
            if (CentreSquares(Bit(s)))
                total += 3;
            if (EdgeSquares(Bit(s)))
                total -= 2;
            // The home corners cost 6 on top of the back rank's 3 charged above.
            if (s == Sq(0, colour ? 7 : 0))
                total -= 6;
            if (s == Sq(7, colour ? 7 : 0))
                total -= 6;
        }
    }
    // Rooks and queens near the enemy king.
    const Bitboard enemyKing = pieces.masks[kKing | e];
    // Applies once the enemy king stands on its own first three ranks. The seventh rank is worth
    // more than the eighth, and a rook more than a queen.
    if (enemyKing && Rel(LowestSquare(enemyKing) & 7, colour) >= 5) {
        for (int s = 0; s < 64; ++s) {
            const int piece = board[s];
            if (piece == (kRook | c))
                total += rel(s) == 6 ? 5 : rel(s) == 7 ? 4 : 0;
            else if (piece == (kQueen | c))
                total += rel(s) == 6 ? 2 : rel(s) == 7 ? 1 : 0;
        }
    }
    const Bitboard allPawns = pieces.masks[kPawn] | pieces.masks[kPawn | 8];
    const Bitboard ownPawns = pieces.masks[kPawn | c], enemyPawns = pieces.masks[kPawn | e];
    for (int f = 0; f < 8; ++f) {
        const Bitboard rooks = FileOf(pieces.masks[kRook | c], f);
        if (!rooks)
            continue;
        // Bonuses are multiplied by the rooks on the file, so doubled rooks each earn them. One
        // rook on a fully open file, with enemy pawns elsewhere, gets 4 + 1 + 3 = 8.
        const int n = CountBits64(rooks);
        if (!FileOf(allPawns, f))
            total += 4 * n;
        if (enemyPawns) {
            // The most advanced rook of the file, and the pawns behind it.
            int top = colour ? 7 : 0;
            for (int r = 0; r < 8; ++r) {
                if (rooks & Bit(Sq(f, r)))
                    top = colour ? std::min(top, r) : std::max(top, r);
            }
            bool ownBelow = false, enemyBelow = false, weakBelow = false;
            for (int r = 0; r < 8; ++r) {
                if (Rel(r, colour) >= Rel(top, colour))
                    continue;
                if (ownPawns & Bit(Sq(f, r)))
                    ownBelow = true;
                if (enemyPawns & Bit(Sq(f, r))) {
                    enemyBelow = true;
                    if ((pawnStructure.backward | pawnStructure.isolated) & Bit(Sq(f, r)))
                        weakBelow = true;
                }
            }
            if (!ownBelow) {
                total += n;
                if (!enemyBelow)
                    total += 3 * n;
                else if (weakBelow)
                    total += 2 * n;
            }
        }
        const Bitboard passed = FileOf(ownPawns & pawnStructure.passed, f);
        if (passed) {
            // Within one file the square order is the rank order, so lowest and highest swap roles
            // for Black. The rearmost rook is compared with the foremost passed pawn, and standing
            // behind it earns 5 for each rook.
            const int lowestRook = colour ? HighestSquare(rooks) : LowestSquare(rooks);
            const int highestPassed = colour ? LowestSquare(passed) : HighestSquare(passed);
            if (Rel(lowestRook & 7, colour) < Rel(highestPassed & 7, colour))
                total += 5 * n;
        }
    }
}

// Scores moves by piece and safety, then adds points for centre lines not blocked by pawns. It
// also fills the per-square mobility and the set of pieces lacking a safe move.
void FeatureEvaluator::Mobility(int colour) {
    const int c = colour ? 8 : 0, e = colour ? 0 : 8;
    // Starts with all queens, rooks, bishops and knights; each safe move found removes its piece.
    // Whatever remains has either no move at all or only losing ones.
    noSafeMove[colour] = OfficersOf(c);
    if (moves[colour]) {
        const Board& board = position->GetBoard();
        for (int i = 0; i < tables[colour].moveCount; ++i) {
            const CompactMove& move = moves[colour]->At(i);
            // Indexed by piece code: queen 1, knight 4, bishop 3, rook 2, while kings and pawns
            // score nothing. A safe knight move gives 5, an unsafe one just 1.
            static const int kWeight[8] = {0, 0, 1, 4, 3, 2, 0, 0};
            const int weight = kWeight[board[move.from] & 7];
            const bool safe = tables[colour].moveValues[i] >= 0;
            if (weight > 0) {
                const int points = safe ? weight + 1 : 1;
                mobility.Of(colour) += points;
                squareMobility[colour * 64 + move.from] += points;
            }
            if (safe)
                noSafeMove[colour] &= ~Bit(move.from);
        }
    }
    // Lines through the centre.
    const Board& board = position->GetBoard();
    // Squares are written as White sees them and mirrored for Black.
    auto pawnOn = [&](int piece, std::initializer_list<const char*> squares) {
        for (const char* s : squares) {
            int f = s[0] - 'a', r = s[1] - '1';
            if (colour)
                r = 7 - r;
            if (board[Sq(f, r)] == piece)
                return true;
        }
        return false;
    };
    const int own = kPawn | c, enemy = kPawn | e;
    const int minors = CountMinors(c), majors = CountMajors(c);
    std::int32_t& total = mobility.Of(colour);
    // The tests are nested: an own pawn on one of these squares rules out all three bonuses, and
    // one on c3 or f3 the last two. If everything is clear each minor earns 3 + 4 + 2 = 9 and each
    // major 2 + 1 + 3 = 6.
    if (!pawnOn(own, {"d2", "d3", "e2", "e3"})) {
        if (!pawnOn(enemy, {"c4", "d4", "e4", "f4"}))
            total += 3 * minors + 2 * majors;
        if (!pawnOn(own, {"c3", "f3"})) {
            if (!pawnOn(enemy, {"b4", "d4", "e4", "g4"}))
                total += 4 * minors + majors;
            if (!pawnOn(own, {"b3", "g3"}) && !pawnOn(enemy, {"a4", "c4", "f4", "h4"}))
                total += 2 * minors + 3 * majors;
        }
    }
}

// Follows each line of the piece to the first two enemy pieces on it and scores the pin or skewer
// between them. The piece's owner must be the side to move in the given position.
int FeatureEvaluator::ScoreLinePiece(const ChessPosition& position, int square) {
    const Board& board = position.GetBoard();
    const int piece = board[square];
    const int kind = piece & 7;
    const int mover = position.GetSideToMove() ? 8 : 0;
    static const int kDirs[8][2] = {{1, 0}, {-1, 0}, {0, 1},  {0, -1},
                                    {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    // The first four directions are straight and the last four diagonal: a bishop uses the second
    // half, a rook the first and a queen both.
    const int first = kind == kBishop ? 4 : 0;
    const int last = kind == kRook ? 4 : 8;
    int score = 0;
    for (int d = first; d < last; ++d) {
        int f = (square >> 3) + kDirs[d][0], r = (square & 7) + kDirs[d][1];
        while (OnBoard(f, r) && board[Sq(f, r)] == 0)
            f += kDirs[d][0], r += kDirs[d][1];
        if (!OnBoard(f, r))
            continue;
        const int g = Sq(f, r);
        const int front = board[g];
        // A front piece on the last square of the line has nothing behind it, so the search can
        // stop there.
        const bool edge = !OnBoard(f + kDirs[d][0], r + kDirs[d][1]);
        if ((front & 8) == mover || (front & 7) == kPawn || edge)
            continue;
        f += kDirs[d][0], r += kDirs[d][1];
        while (OnBoard(f, r) && board[Sq(f, r)] == 0)
            f += kDirs[d][0], r += kDirs[d][1];
        if (!OnBoard(f, r))
            continue;
        const int back = board[Sq(f, r)];
        if ((back & 8) == mover || (back & 7) == kPawn)
            continue;
        int o;
        if ((back & 7) == kKing) {
            o = 15000;
        } else {
            std::unique_ptr<ChessPosition> lifted(position.CloneChess());
            // The front piece is taken off so that the exchange on the rear square is judged as if
            // the line were already open.
            lifted->GetBoard()[g] = 0;
            o = Position::StaticExchange(*lifted, square, Sq(f, r));
        }
        if (o < 1)
            continue;
        // The opponent may choose which piece to give up, so the smaller gain counts. A king in
        // front must move, and the gain behind it stands unreduced.
        if ((front & 7) != kKing)
            o = std::min(o, static_cast<int>(Position::StaticExchange(position, square, g)));
        std::unique_ptr<ChessPosition> other(position.CloneChess());
        other->SetSideToMove(position.GetSideToMove() ^ 1);
        // Nothing is scored if the exchange value for the opponent on the line piece's square is
        // not 0. A gain of 40 brings 40 / 4 + 10 = 20 against a king at the back and 40 / 8 + 5 =
        // 10 otherwise.
        if (ExchangeValueOfSquare(*other, square) == 0)
            score += (back & 7) == kKing ? (o >> 2) + 10 : (o >> 3) + 5;
    }
    return score;
}

int FeatureEvaluator::ScorePawnStructure(int colour) const {
    const Bitboard p = pawnStructure.pawns[colour];
    const PawnStructure& s = pawnStructure;
    // The structure sets are masked with this side's pawns before counting.
    auto n = [&](Bitboard set) { return CountBits64(p & set); };
    // Terms overlap on purpose of the weights: a linked passed pawn collects 20 + 10 + 15 = 45,
    // and a doubled isolated one loses 10 + 10 + 25 = 45, before the other terms.
    return 20 * n(s.linked & s.passed) + 10 * n(s.linked) - 20 * n(s.backward) -
           10 * n(s.isolated) - 10 * n(s.doubled) - 25 * n(s.doubled & s.isolated) +
           15 * n(s.passed) + 5 * s.advancement[colour] - 5 * n(s.undefendable & ~s.sideBySide) -
           5 * n(s.blocked) - 3 * n(s.undefended & ~s.sideBySide);
}

// Negative values point to the queen's wing, positive to the king's wing. Without central pawns
// both stay 0.
void FeatureEvaluator::WingIndicator() {
    if (!PawnStructure::HasCentralPawns(pieces))
        return;
    static const int kFileValue[8] = {0, -3, -2, -1, 1, 2, 3, 0};
    const Bitboard white = pieces.masks[kPawn], black = pieces.masks[kPawn | 8];
    // Only the foremost of these ranks holding an inner pawn counts, hence the break. White pawns
    // on c5 and d5 give -2 - 1 = -3, whatever stands on the fourth rank.
    for (int r : {5, 4, 3}) {
        const Bitboard row = RankOf(white, r) & InnerSquares(~Bitboard(0));
        if (row) {
            for (int f = 1; f <= 6; ++f)
                wing.white += (row & Bit(Sq(f, r))) ? kFileValue[f] : 0;
            break;
        }
    }
    for (int r : {2, 3, 4}) {
        const Bitboard row = RankOf(black, r) & InnerSquares(~Bitboard(0));
        if (row) {
            for (int f = 1; f <= 6; ++f)
                wing.black += (row & Bit(Sq(f, r))) ? kFileValue[f] : 0;
            break;
        }
    }
    static const int kCentreValue[4] = {-4, -2, 2, 4};
    for (int i = 0; i < 4; ++i) {
        const int f = 2 + i;
        const bool w = FileOf(white, f) != 0, b = FileOf(black, f) != 0;
        // A file with only one side's pawns counts for the other side, which has it half open. If
        // White alone has a c-pawn and Black alone a d-pawn, Black gets -4 and White -2.
        if (w && !b)
            wing.black += kCentreValue[i];
        else if (b && !w)
            wing.white += kCentreValue[i];
    }
}
