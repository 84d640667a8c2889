/*
 * Computes the pawn facts of a position by visiting the pawns of each colour and setting a pawn's
 * bit in the sets it qualifies for. PawnView turns the board so that both colours run through the
 * same code as if moving up the ranks; results are stored under real squares, so one set holds
 * both colours and is split again with pawns[]. Build fills the record from ready piece masks, and
 * FromPosition makes those masks first. The non-static queries read the stored sets and so need a
 * filled record, while the static ones work straight from a board or its masks.
 */
#include "app/tactics/pawnstructure.h"

#include "app/chess/position.h"
#include "app/tactics/plainchess.h"

namespace {

// A piece code is its kind plus 8 for Black, hence 6 and 6 + 8 = 14; both also index
// PieceBoards::masks.
constexpr int kWhitePawn = 6;
constexpr int kBlackPawn = 14;

// The view of one side: rank counted from its own first rank.
struct PawnView {
    Bitboard own, enemy;
    int colour; // 0 White, 1 Black

    bool Own(int f, int r) const { return Has(own, f, r); }
    bool Enemy(int f, int r) const { return Has(enemy, f, r); }
    // Files and ranks of this view mapped to board squares.
    int Square(int f, int r) const { return f * 8 + (colour == 0 ? r : 7 - r); }
    bool Has(Bitboard set, int f, int r) const {
        // The range tests come before the shift and answer false off the board, so callers may ask
        // for f - 1 on the a-file or r + 1 on the last rank without testing first.
        return f >= 0 && f < 8 && r >= 0 && r < 8 && (set & (Bitboard(1) << Square(f, r)));
    }
    // Pawn balance of a square from this side's view (own attackers minus enemy attackers).
    int Control(int f, int r) const {
        // With White pawns on d3 and Black pawns on d5 and f5, White's balance of e4 is 1 - 2 =
        // -1.
        return Own(f - 1, r - 1) + Own(f + 1, r - 1) - Enemy(f - 1, r + 1) - Enemy(f + 1, r + 1);
    }
    // A balance of 0 counts as safe, so a square no pawn attacks passes too.
    bool Safe(int f, int r) const { return Control(f, r) >= 0; }
    bool AnyOnFileAbove(Bitboard set, int f, int r) const {
        for (int rr = r + 1; rr < 8; ++rr) {
            if (Has(set, f, rr))
                return true;
        }
        return false;
    }
    bool OwnOnFile(int f) const {
        for (int r = 0; r < 8; ++r) {
            if (Own(f, r))
                return true;
        }
        return false;
    }
};

} // namespace

void PawnStructure::Build(const ChessPosition& position, const PieceBoards& boards) {
    (void)position;
    *this = PawnStructure();
    pawns[0] = boards.masks[kWhitePawn];
    pawns[1] = boards.masks[kBlackPawn];
    for (int colour = 0; colour < 2; ++colour) {
        const PawnView v{pawns[colour], pawns[colour ^ 1], colour};
        const Bitboard all = pawns[0] | pawns[1];
        for (int f = 0; f < 8; ++f) {
            for (int r = 0; r < 8; ++r) {
                if (!v.Own(f, r))
                    continue;
                const int square = v.Square(f, r);
                const Bitboard bit = Bitboard(1) << square;
                const bool dark = ((square >> 3) + (square & 7)) % 2 == 0;
                ++colourCounts[colour * 2 + (dark ? 1 : 0)];
                // A pawn on its starting rank adds 0, one on its sixth rank (r = 5) adds 4.
                advancement[colour] += r - 1;
                const bool undef = r > 0 && !v.Own(f - 1, r - 1) && !v.Own(f + 1, r - 1);
                const bool side = v.Own(f - 1, r) || v.Own(f + 1, r);
                const bool neighbours = v.OwnOnFile(f - 1) || v.OwnOnFile(f + 1);
                if (r == 1)
                    unmoved |= bit;
                if (v.Control(f, r) < 0)
                    outnumbered |= bit;
                if (r >= 1 && r <= 6 && (v.Enemy(f - 1, r + 1) || v.Enemy(f + 1, r + 1)))
                    contact |= bit;
                // A pawn of either colour directly ahead blocks, unless an enemy pawn can be
                // captured diagonally.
                if (r < 7 && v.Has(all, f, r + 1) && !v.Enemy(f - 1, r + 1) &&
                    !v.Enemy(f + 1, r + 1))
                    blocked |= bit;
                // An own pawn ahead also denies the property, so of two doubled pawns just the
                // front one can be passed.
                if (r < 7 && !v.AnyOnFileAbove(all, f, r) && !v.AnyOnFileAbove(v.enemy, f - 1, r) &&
                    !v.AnyOnFileAbove(v.enemy, f + 1, r))
                    passed |= bit;
                if (undef)
                    undefended |= bit;
                // A neighbour can still come to the defence by one step from r - 2, or by the
                // double step from its starting rank when r is 4. The squares it enters must be
                // safe by pawn control; pieces are not considered. For a White pawn on e5 and a
                // helper on d2, both d3 and d4 have to be safe.
                if (undef && r >= 3) {
                    bool canDefend = false;
                    for (int d : {-1, 1}) {
                        if (f + d < 0 || f + d > 7)
                            continue;
                        if (v.Own(f + d, r - 2) && v.Safe(f + d, r - 1))
                            canDefend = true;
                        if (r == 4 && v.Own(f + d, r - 3) && v.Safe(f + d, r - 2) &&
                            v.Safe(f + d, r - 1))
                            canDefend = true;
                    }
                    if (!canDefend)
                        undefendable |= bit;
                }
                if (undef && r < 7 && !v.AnyOnFileAbove(all, f, r)) {
                    bool ownBeside = false, enemyAhead = false;
                    for (int d : {-1, 1}) {
                        for (int rr = 0; rr <= r; ++rr)
                            ownBeside |= v.Own(f + d, rr);
                        for (int rr = r + 2; rr < 8; ++rr)
                            enemyAhead |= v.Enemy(f + d, rr);
                    }
                    // Walks up the file until an enemy-controlled square makes the pawn backward
                    // or an own neighbour is level with the walk. White d3 and c4 against Black
                    // e5: d4 has balance -1, so d3 is backward. With the Black pawn on e6, d4 has
                    // balance 0 and c4 ends the walk first. Isolated pawns can qualify too, so the
                    // two sets may overlap.
                    if (!ownBeside && enemyAhead) {
                        for (int rr = r + 1; rr <= 6; ++rr) {
                            if (v.Control(f, rr) < 0) {
                                backward |= bit;
                                break;
                            }
                            if (v.Own(f - 1, rr) || v.Own(f + 1, rr))
                                break;
                        }
                    }
                }
                if (side)
                    sideBySide |= bit;
                for (int rr = 0; rr < 8; ++rr) {
                    if (rr != r && v.Own(f, rr))
                        doubled |= bit;
                }
                if (!neighbours)
                    isolated |= bit;
                if (r >= 1 && r <= 6) {
                    bool link = false;
                    for (int d : {-1, 1}) {
                        for (int dr = -1; dr <= 1; ++dr)
                            link |= v.Own(f + d, r + dr);
                        // Linked is wider than defended: besides pawns standing within one rank of
                        // each other, it admits a neighbour that can still reach r - 1 over safe
                        // squares.
                        if (r >= 3) {
                            link |= v.Own(f + d, r - 2) && v.Safe(f + d, r - 1);
                            link |= r == 4 && !v.Own(f + d, r - 2) && v.Own(f + d, r - 3) &&
                                    v.Safe(f + d, r - 1) && v.Safe(f + d, r - 2);
                        }
                        if (r <= 4) {
                            link |= v.Own(f + d, r + 2) && v.Safe(f + d, r + 1);
                            link |= r == 1 && !v.Own(f + d, r + 2) && v.Own(f + d, r + 3) &&
                                    v.Safe(f + d, r + 1) && v.Safe(f + d, r + 2);
                        }
                    }
                    if (link)
                        linked |= bit;
                }
                if (r >= 5 && (v.Own(f - 1, r - 1) || v.Own(f + 1, r - 1)))
                    advancedDefended |= bit;
            }
        }
        // An island starts at a file with own pawns whose left neighbour has none: pawns on a, b
        // and d give 2.
        bool previous = false;
        for (int f = 0; f < 8; ++f) {
            const bool has = v.OwnOnFile(f);
            if (has && !previous)
                ++islands[colour];
            previous = has;
        }
    }
    // Free pairs: two linked, not passed pawns on neighbouring files m and m + 1 facing no
    // pawn on their files, the enemy holding both outer files.
    for (int colour = 0; colour < 2; ++colour) {
        const Bitboard own = pawns[colour], enemy = pawns[colour ^ 1];
        auto file = [](Bitboard set, int f) {
            return f >= 0 && f < 8 ? FileOf(set, f) : Bitboard(0);
        };
        // The limits 1 and 5 keep both outer files on the board: m = 1 looks at a to d, m = 5 at e
        // to h.
        for (int m = 1; m <= 5; ++m) {
            const int e = m - 1, d = m + 1, n = m + 2;
            const Bitboard pair = file(own & linked, m) | file(own & linked, d);
            if (file(own & linked, m) && file(own & linked, d) && !file(own & linked, e) &&
                !file(own & linked, n) && !(pair & passed) && file(enemy, e) && file(enemy, n) &&
                !file(enemy, m) && !file(enemy, d))
                freePair |= pair;
        }
    }
}

void PawnStructure::FromPosition(const ChessPosition& position) {
    PieceBoards boards;
    boards.Build(position);
    Build(position, boards);
}

int PawnStructure::PawnControl(const ChessPosition& position, int square) {
    const Board& board = position.GetBoard();
    const int f = square >> 3, r = square & 7;
    // Off-board squares read as 0, the empty code, and match neither pawn.
    auto at = [&](int ff, int rr) {
        return ff >= 0 && ff < 8 && rr >= 0 && rr < 8 ? board[ff * 8 + rr] : 0;
    };
    int control = 0;
    for (int d : {-1, 1}) {
        control += at(f + d, r - 1) == kWhitePawn;
        control -= at(f + d, r + 1) == kBlackPawn;
    }
    return control;
}

bool PawnStructure::IsInContact(int square, int side) const {
    const int colour = side ? 1 : 0;
    const PawnView v{pawns[colour], pawns[colour ^ 1], colour};
    const int f = square >> 3;
    // Ranks are mirrored for Black, as in PawnView. The square itself need not hold a pawn.
    const int r = colour == 0 ? (square & 7) : 7 - (square & 7);
    return r >= 1 && r <= 6 && (v.Enemy(f - 1, r + 1) || v.Enemy(f + 1, r + 1));
}

bool PawnStructure::IsProtectedFree(int square, int side) const {
    const int colour = side ? 1 : 0;
    const PawnView v{pawns[colour], pawns[colour ^ 1], colour};
    const int f = square >> 3;
    const int r = colour == 0 ? (square & 7) : 7 - (square & 7);
    if (r < 1 || r > 6 || !(v.Own(f - 1, r - 1) || v.Own(f + 1, r - 1)))
        return false;
    // Unlike the passed set, this ignores own pawns ahead and accepts a square without a pawn, so
    // it also suits a square a pawn might move to.
    return !v.AnyOnFileAbove(v.enemy, f, r) && !v.AnyOnFileAbove(v.enemy, f - 1, r) &&
           !v.AnyOnFileAbove(v.enemy, f + 1, r);
}

bool PawnStructure::IsInFrontOfWeakPawn(int square, int side) const {
    const int colour = side ? 1 : 0;
    const int r = colour == 0 ? (square & 7) : 7 - (square & 7);
    if (r < 2 || r > 5)
        return false;
    // Squares run up the files, so one rank ahead is +1 for White and -1 for Black. The rank
    // limits above keep this inside the file: for White on d4 (27) it is d5 (28).
    const int ahead = square + (colour == 0 ? 1 : -1);
    const Bitboard bit = Bitboard(1) << ahead;
    return (pawns[colour ^ 1] & bit) && ((backward | isolated) & bit);
}

bool PawnStructure::HasCentralPawns(const PieceBoards& boards) {
    // Pawns of both colours are merged, so one White pawn on d4 and one Black pawn on e5 are
    // enough.
    const Bitboard all = boards.masks[kWhitePawn] | boards.masks[kBlackPawn];
    return FileOf(all, 3) && FileOf(all, 4);
}
