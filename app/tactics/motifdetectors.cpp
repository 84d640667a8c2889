/*
 * Recognises tactical motifs around a key move, the opponent's reply and the mover's next move,
 * and records each as a numbered kind with a move, a score and up to a few squares. The geometric
 * helpers answer line and attack questions on a given board; the detectors combine them with
 * static exchanges, legal move lists and, for checks, a short search. The detectors share one
 * context, holding the position before the key move and the one after the reply, and try further
 * moves on clones so that those two stay unchanged. Results go straight into the record through
 * Write, except in Defence, which gathers entries locally and merges one at the end.
 */
#include "app/tactics/motifdetectors.h"

#include <algorithm>
#include <cstdlib>

#include "app/chess/board.h"
#include "app/chess/movelist.h"
#include "app/chess/position.h"
#include "app/chess/see.h"
#include "app/tactics/combinationfinder.h"
#include "app/tactics/pawnstructure.h"
#include "app/tactics/plainchess.h"
#include "app/tactics/tacticssearch.h"

namespace {

// One past the last square index 63, so it can mean "no square" without clashing with a real one.
constexpr int kMotifNoSquare = 64;

int MotifSign(int value) {
    return (value > 0) - (value < 0);
}

// The unit step from a towards b as file and rank steps; false when not on one line.
bool MotifStep(int a, int b, int& df, int& dr) {
    // A line needs a zero file or rank difference, or two of equal size. Differences of 3 and -3
    // give the step 1, -1, while 2 and 1 fail. On failure df and dr keep their old values, so
    // callers must test the result first.
    const int fileDelta = FileOfSquare(b) - FileOfSquare(a);
    const int rankDelta = RankOfSquare(b) - RankOfSquare(a);
    if (a == b || (fileDelta != 0 && rankDelta != 0 && std::abs(fileDelta) != std::abs(rankDelta)))
        return false;
    df = MotifSign(fileDelta);
    dr = MotifSign(rankDelta);
    return true;
}

// Counts king steps. For two squares on one line this is also the number of unit steps between
// them, which lets OnLine compare distances.
int MotifDistance(int a, int b) {
    return std::max(std::abs(FileOfSquare(a) - FileOfSquare(b)),
                    std::abs(RankOfSquare(a) - RankOfSquare(b)));
}

// The piece may move along a step of this kind (the pawn forward only).
bool MotifStepFits(int piece, int df, int dr) {
    const bool diagonal = df != 0 && dr != 0;
    switch (Piece::KindOf(piece)) {
    case Piece::kRook:
        return !diagonal;
    case Piece::kBishop:
        return diagonal;
    case Piece::kQueen:
        return true;
    case Piece::kPawn:
        // Accepts both the straight and the diagonal forward steps, so pushes and captures fit
        // alike. Knights and kings fall to the default, hence they never have a line in OnLine.
        return dr == (Piece::ColourOf(piece) == 0 ? 1 : -1);
    default:
        return false;
    }
}

// Yields 3 squares in a corner, 5 on an edge and 8 elsewhere; the square itself is left out.
std::vector<int> MotifNeighbours(int square) {
    std::vector<int> squares;
    for (int df = -1; df <= 1; ++df) {
        for (int dr = -1; dr <= 1; ++dr) {
            const int f = FileOfSquare(square) + df, r = RankOfSquare(square) + dr;
            if ((df || dr) && f >= 0 && f < 8 && r >= 0 && r < 8)
                squares.push_back(MakeSquare(f, r));
        }
    }
    return squares;
}

int MotifKingSquare(const ChessPosition& position, int colour) {
    return colour == 0 ? position.whiteKingSquare : position.blackKingSquare;
}

// The exchange the side to move starts with its cheapest capture on the square, or -30000
// when it cannot capture there.
int MotifCaptureValue(const ChessPosition& position, int square) {
    const int piece = position.GetBoard()[square];
    // The value -30000 lies below real exchange results, so an empty square or a piece of the side
    // to move loses every comparison for a maximum.
    if (piece == 0 || Piece::ColourOf(piece) == position.GetSideToMove())
        return -30000;
    const int attacker = LeastValuableAttackerOf(position, square);
    return attacker == kMotifNoSquare ? -30000
                                      : Position::StaticExchange(position, attacker, square);
}

// The square lies on the move's line beyond its origin, at any distance, by the geometry of
// the moving piece.
bool MotifOnRay(const ChessPosition& position, const CompactMove& move, int square) {
    // The piece is read from the move's origin, so the position must be one in which the move has
    // not been played yet. Pieces standing in the way are not considered.
    const int piece = position.GetBoard()[move.from];
    int df = 0, dr = 0, sf = 0, sr = 0;
    if (!MotifStep(move.from, move.to, df, dr) || !MotifStep(move.from, square, sf, sr))
        return false;
    return df == sf && dr == sr && MotifStepFits(piece, df, dr);
}

bool MotifPromotesTo(const CompactMove& move, int kind) {
    return (move.special & MoveFlag::kPromotion) && move.promotion == kind;
}

} // namespace

// Includes the landing square but not the origin. For a rook going from rank 0 to rank 4 on one
// file, ranks 1 to 4 are on the line and rank 5 is not.
bool OnLine(const ChessPosition& position, const CompactMove& move, int square) {
    return MotifOnRay(position, move, square) &&
           MotifDistance(move.from, square) <= MotifDistance(move.from, move.to);
}

// Leaves out both end squares. Adjacent squares, equal squares and squares not on one line all
// give an empty set. The loop relies on MotifStep having confirmed the line, since otherwise it
// would never meet b.
Bitboard SquaresBetween(int a, int b) {
    int df = 0, dr = 0;
    Bitboard squares = 0;
    if (!MotifStep(a, b, df, dr))
        return 0;
    for (int f = FileOfSquare(a) + df, r = RankOfSquare(a) + dr; MakeSquare(f, r) != b;
         f += df, r += dr)
        squares |= Bitboard(1) << MakeSquare(f, r);
    return squares;
}

// The move is played on a clone, so the given position stays usable; the caller owns the result.
std::unique_ptr<ChessPosition> PositionAfterMove(const ChessPosition& position,
                                                 const CompactMove& move) {
    std::unique_ptr<ChessPosition> next(position.CloneChess());
    next->DoMove(move);
    return next;
}

// Gives the other side the move with the board unchanged, which shows what the side that just
// moved threatens to do next.
std::unique_ptr<ChessPosition> PositionAfterPass(const ChessPosition& position) {
    std::unique_ptr<ChessPosition> next(position.CloneChess());
    next->SetSideToMove(position.GetSideToMove() ^ 1);
    // An en passant right lasts for the immediate answer alone, so it must not survive the pass.
    next->enPassantFile = 0;
    return next;
}

std::vector<CompactMove> LegalMovesOf(const ChessPosition& position) {
    std::unique_ptr<MoveList> list(position.NewMoveList(false, true));
    list->Generate(position, true);
    std::vector<CompactMove> moves;
    for (int i = 0; i < list->GetCount(); ++i)
        moves.push_back(list->At(i));
    return moves;
}

// The promotion field is compared only when the flag says it has a meaning; otherwise differing
// leftovers there do not make two moves unequal.
bool SameCompactMove(const CompactMove& a, const CompactMove& b) {
    return a.from == b.from && a.to == b.to && a.special == b.special &&
           (!(a.special & MoveFlag::kPromotion) || a.promotion == b.promotion);
}

// Ignores the special flags, unlike SameCompactMove. This lets callers look for a move built from
// two squares and zeros, which then matches an ordinary move or capture but not a promotion.
bool ContainsMove(const std::vector<CompactMove>& moves, const CompactMove& move) {
    for (const CompactMove& m : moves) {
        if (m.from == move.from && m.to == move.to && m.promotion == move.promotion)
            return true;
    }
    return false;
}

// En passant needs its own test because the pawn lands on an empty square. The position must be
// the one before the move.
bool IsCaptureMove(const ChessPosition& position, const CompactMove& move) {
    return position.GetBoard()[move.to] != 0 || (move.special & MoveFlag::kEnPassant);
}

// Tests attack by geometry and blockers alone: pins, the side to move and what stands on the
// target play no part, so a piece also "attacks" squares held by its own side, that is, it guards
// them.
bool PieceAttacks(const ChessPosition& position, int from, int to) {
    const int piece = position.GetBoard()[from];
    const int fileDelta = FileOfSquare(to) - FileOfSquare(from);
    const int rankDelta = RankOfSquare(to) - RankOfSquare(from);
    switch (Piece::KindOf(piece)) {
    case Piece::kPawn:
        return std::abs(fileDelta) == 1 && rankDelta == (Piece::ColourOf(piece) == 0 ? 1 : -1);
    case Piece::kKnight:
        // A product of 2 arises only from steps of 1 and 2, the knight's jump.
        return std::abs(fileDelta * rankDelta) == 2;
    case Piece::kKing:
        return from != to && std::abs(fileDelta) <= 1 && std::abs(rankDelta) <= 1;
    case Piece::kRook:
    case Piece::kBishop:
    case Piece::kQueen: {
        int df = 0, dr = 0;
        if (!MotifStep(from, to, df, dr))
            return false;
        const bool diagonal = df != 0 && dr != 0;
        if ((Piece::KindOf(piece) == Piece::kRook && diagonal) ||
            (Piece::KindOf(piece) == Piece::kBishop && !diagonal))
            return false;
        const Bitboard between = SquaresBetween(from, to);
        for (int s = 0; s < 64; ++s) {
            if ((between >> s) & 1 && position.GetBoard()[s] != 0)
                return false;
        }
        return true;
    }
    default:
        return false;
    }
}

// The stop flag is taken by reference so that a change made during a long loop can be noticed. The
// mover is the side to move before the key move, and its colour is the one all detectors work for.
MotifDetectors::MotifDetectors(TacticsSearch& search, const std::int32_t& stop,
                               CombinationResult& record, const MotifContext& context)
    : search(search), stop(stop), record(record), context(context),
      mover(context.before->GetSideToMove()) {}

void MotifDetectors::Write(int kind, const CompactMove& move, int score,
                           std::initializer_list<int> details) {
    record.WriteMotif(kind, move, score, true, details);
    // DoubleAttack compares this counter before and after its work to learn whether anything was
    // recorded.
    ++writes;
}

// Explains why capture x works after the reply, given that its target already stood there before
// the key move. The result is true when kind 13, 8 or 12 was written; the other kinds are recorded
// without changing it.
bool MotifDetectors::LineOpening(const CompactMove& x, int v) {
    const ChessPosition& before = *context.before;
    const ChessPosition& after = *context.afterReply;
    const CompactMove& key = context.key;
    const CompactMove& reply = context.reply;
    if (v < context.sacrifice || !(x.special & 0xd0) || x.to == key.to ||
        before.GetBoard()[x.to] == 0)
        return false;
    bool fired = false;
    const bool legalBefore = ContainsMove(context.legalBefore, x);
    int g = 0;
    // A capture that was impossible before must owe its line to a square vacated since: the key
    // move's origin or the reply's origin. The follow-up test confirms that the piece can really
    // stop on that square.
    if (!legalBefore) {
        // The sacrifice opened the line: the key move's origin lies on it.
        const CompactMove toKeyOrigin(x.from, key.from, 0, 0);
        if (OnLine(after, x, key.from) && ContainsMove(context.followUps, toKeyOrigin)) {
            // True when the reply's origin is off the line or its piece stayed on the line, so the
            // reply itself did not clear the way. Kind 9 is left for a reply that stepped off the
            // line.
            const bool replyOff = !OnLine(after, x, reply.from) || OnLine(after, x, reply.to);
            Write(replyOff ? 3 : 9, x, v, {key.from});
        }
        const CompactMove toReplyOrigin(x.from, reply.from, 0, 0);
        if (MotifOnRay(after, x, reply.from) && ContainsMove(context.followUps, toReplyOrigin)) {
            Write(5, x, v, {reply.from});
            if (OnLine(after, x, reply.from))
                Write(4, x, v, {reply.from});
        }
    } else {
        // The same capture is valued before the key move. With a sacrifice of 300, a value of 300
        // writes kind 13 and returns true, a value of 100 returns false, and 0 or less goes on to
        // ask what changed.
        g = Position::StaticExchange(before, x.from, x.to);
        if (g >= context.sacrifice) {
            Write(13, x, g, {x.to});
            fired = true;
        }
        if (g > 0)
            return fired;
        if (v > 0) {
            // Defenders whose line to the target the reply's piece now blocks.
            for (int s = 0; s < 64; ++s) {
                // Keeps opposing pieces that guarded the target before and no longer do. The
                // reply's own piece is excluded here because its departure is handled further
                // down.
                const int piece = before.GetBoard()[s];
                if (piece == 0 || Piece::ColourOf(piece) == mover || s == reply.from ||
                    !PieceAttacks(before, s, x.to) || PieceAttacks(after, s, x.to))
                    continue;
                if ((SquaresBetween(s, x.to) >> reply.to) & 1) {
                    Write(7, x, v, {s});
                    Write(6, x, v, {reply.to});
                }
            }
        }
    }
    // The reply can land where its own side had a piece only after the key move removed that
    // piece, so this finds a captured guard.
    const int captured = before.GetBoard()[reply.to];
    if (captured != 0 && Piece::ColourOf(captured) != mover &&
        PieceAttacks(before, reply.to, x.to)) {
        // The key move took a defender of the target.
        Write(8, x, v, {reply.to});
        fired = true;
        if (OnLine(after, x, key.from))
            Write(3, x, v, {key.from});
    }
    if (PieceAttacks(before, reply.from, x.to) && !PieceAttacks(after, reply.to, x.to)) {
        // The reply drew a defender of the target away.
        Write(5, x, v, {reply.from});
        // An occupied square here means the reply's piece was drawn away by a capture on a square
        // that already held a piece, which adds kind 12.
        if (before.GetBoard()[reply.to] != 0) {
            Write(12, x, v, {reply.to});
            fired = true;
        }
        if (OnLine(after, x, key.from))
            Write(3, x, v, {key.from});
    }
    return fired;
}

// Looks for x creating two threats at once. Taking the piece that replied must win something,
// while a move elsewhere may be even, with v equal to 0.
bool MotifDetectors::DoubleAttack(const CompactMove& x, int v) {
    if (v < 0 || (x.to == context.reply.to && v <= 0))
        return false;
    const std::unique_ptr<ChessPosition> afterX = PositionAfterMove(*context.afterReply, x);
    const int before = writes;
    // A side in check cannot pass, so its real answers are tried one by one; without check a pass
    // exposes the threats directly.
    if (afterX->IsInCheck())
        DoubleAttackAfterCheck(*afterX, x);
    else
        DoubleAttackAfterPass(*afterX, x);
    return writes > before;
}

// For each legal answer y, finds the mover's best winning capture, then keeps the lowest of these
// values, separately for king moves and other answers. The opponent picks the answer, so only what
// survives the best one counts.
void MotifDetectors::DoubleAttackAfterCheck(const ChessPosition& afterX, const CompactMove& x) {
    struct Kept {
        int value = 30000;
        int kind = 0;
        int square = kMotifNoSquare;
        bool discovered = false;
        bool any = false;
    } king, other;
    for (const CompactMove& y : LegalMovesOf(afterX)) {
        if (stop != 0)
            return;
        const bool kingMove = Piece::KindOf(afterX.GetBoard()[y.from]) == Piece::kKing;
        const std::unique_ptr<ChessPosition> afterY = PositionAfterMove(afterX, y);
        // Starting from 0 means an answer that leaves no winning capture pulls its whole group
        // down to 0, and nothing is then written for either group.
        int best = 0, kind = 2, square = kMotifNoSquare;
        bool discovered = false;
        for (const CompactMove& z : LegalMovesOf(*afterY)) {
            if (!IsCaptureMove(*afterY, z))
                continue;
            const int value = Position::StaticExchange(*afterY, z.from, z.to);
            if (value <= best)
                continue;
            best = value;
            square = z.to;
            if (kingMove) {
                // Kind 5 applies when the king has stepped off the capturing line, exposing what
                // stood behind it.
                kind = OnLine(*afterY, z, y.from) ? 5 : 2;
                // The capture is new since the reply and its line runs through the square x left,
                // so x uncovered it.
                discovered =
                    !ContainsMove(context.followUps, z) && OnLine(*context.afterReply, z, x.from);
            } else {
                kind = z.to == y.to ? 6 : OnLine(*afterY, z, y.from) ? 5 : 2;
            }
        }
        Kept& kept = kingMove ? king : other;
        if (!kept.any || best < kept.value)
            kept = Kept{best, kind, square, discovered, true};
    }
    // A group without any answers counts as 30000 so that it does not hold the other one back. If
    // king moves leave at least 300 and other answers 900, the king group alone is written with
    // 300; equal values write both.
    const int otherValue = other.any ? other.value : 30000;
    const int kingValue = king.any ? king.value : 30000;
    if (king.any && king.value > 0 && king.value < 30000 && king.value <= otherValue) {
        Write(king.kind, x, king.value, {king.square});
        if (king.square == context.reply.to)
            Write(6, x, king.value, {king.square});
        if (king.discovered)
            Write(3, x, king.value, {x.from});
    }
    if (other.any && other.value > 0 && other.value < 30000 && kingValue >= other.value)
        Write(other.kind, x, other.value, {other.square});
}

void MotifDetectors::DoubleAttackAfterPass(const ChessPosition& afterX, const CompactMove& x) {
    const std::unique_ptr<ChessPosition> again = PositionAfterPass(afterX);
    // A move that does not take the replying piece must at least attack it; otherwise it does not
    // follow from the reply.
    if (x.to != context.reply.to &&
        !ContainsMove(LegalMovesOf(*again), CompactMove(x.to, context.reply.to, 0, 0)))
        return;
    // The moved piece may take part only while the opponent cannot win it where it stands.
    const bool pieceSafe = ExchangeValueOfSquare(afterX, x.to) >= 0;
    struct Group {
        int targets[4] = {};
        int count = 0;
        int best = -30000, second = -30000;
        void Add(int square, int value) {
            if (count < 4)
                targets[count++] = square;
            // The two highest values are tracked even after the four target slots are full, so a
            // later, larger capture still counts in the score.
            if (value > best) {
                second = best;
                best = value;
            } else if (value > second) {
                second = value;
            }
        }
    } moved, uncovered;
    for (const CompactMove& z : LegalMovesOf(*again)) {
        if (!IsCaptureMove(*again, z))
            continue;
        const int value = Position::StaticExchange(*again, z.from, z.to);
        if (z.from == x.to) {
            // Captures by other pieces count when they were not available after the reply and pass
            // over the square x left, meaning x opened their line.
            if (pieceSafe && value >= 1)
                moved.Add(z.to, value);
        } else if (value > 0 && !ContainsMove(context.followUps, z) && OnLine(*again, z, x.from)) {
            uncovered.Add(z.to, value);
        }
    }
    // The opponent can parry one threat, so the score is the second best. Captures worth 500, 300
    // and 100 give 300.
    if (moved.count >= 2) {
        Write(2, x, moved.second,
              {moved.targets[0], moved.targets[1], moved.targets[2], moved.targets[3]});
        if (x.to != context.reply.to)
            Write(6, x, moved.second, {context.reply.to});
    }
    if (uncovered.count >= 1) {
        // Two uncovered captures score the second best for the same reason. One uncovered capture
        // paired with a threat of the moved piece scores the smaller: 900 and 300 give 300. Alone
        // it keeps its own value.
        const int value = uncovered.count >= 2 ? uncovered.second
                          : moved.count >= 1   ? std::min(uncovered.best, moved.best)
                                               : uncovered.best;
        Write(3, x, value,
              {uncovered.targets[0], uncovered.targets[1], uncovered.targets[2],
               uncovered.targets[3]});
    }
}

// Without another motif, only a queen promotion with a positive v counts, and v is its score.
// Alongside another motif, a knight promotion counts too and the score is built from the new
// piece, the captured piece and the exchange on the square.
bool MotifDetectors::Promotion(const CompactMove& x, int v, bool otherFired) {
    if (!otherFired) {
        if (!MotifPromotesTo(x, Piece::kQueen) || v < 1)
            return false;
        Write(16, x, v, {x.to});
        return true;
    }
    if (!MotifPromotesTo(x, Piece::kQueen) && !MotifPromotesTo(x, Piece::kKnight))
        return false;
    const std::unique_ptr<ChessPosition> afterX = PositionAfterMove(*context.afterReply, x);
    const int score = FeaturePieceValue(x.promotion) +
                      FeaturePieceValue(context.afterReply->GetBoard()[x.to]) +
                      ExchangeValueOfSquare(*afterX, x.to);
    Write(16, x, score, {x.to});
    return true;
}

// Records a non-promoting pawn move that leaves a passed pawn, then a second motif if that pawn
// stands one step from promotion and cannot be stopped there. The later early returns still give
// true because the first motif is already written.
bool MotifDetectors::Pawn(const CompactMove& b, int c) {
    const ChessPosition& after = *context.afterReply;
    if (Piece::KindOf(after.GetBoard()[b.from]) != Piece::kPawn ||
        (b.special & MoveFlag::kPromotion))
        return false;
    const std::unique_ptr<ChessPosition> afterB = PositionAfterMove(after, b);
    PawnStructure structure;
    structure.FromPosition(*afterB);
    const Bitboard bit = Bitboard(1) << b.to;
    // Both tests are needed, as the passed set is not split by colour here.
    if (!(structure.pawns[mover] & bit) || !(structure.passed & bit))
        return false;
    Write(15, b, c, {b.to});
    const int rank = RankOfSquare(b.to);
    if (rank != 1 && rank != 6)
        return true;
    // Adding or subtracting 1 moves one rank. The rank test then picks the right end for the
    // colour: White on rank 6 reaches 7 and passes, while White on rank 1 reaches 2 and returns.
    const int promotion = b.to + (mover == 0 ? 1 : -1);
    if (RankOfSquare(promotion) != (mover == 0 ? 7 : 0) || afterB->GetBoard()[promotion] != 0)
        return true;
    // The pawn is stopped when the opponent can take it where it stands or on the promotion
    // square without losing by the exchange.
    auto stopped = [](const ChessPosition& position, int square) {
        const int attacker = LeastValuableAttackerOf(position, square);
        return attacker != kMotifNoSquare &&
               Position::StaticExchange(position, attacker, square) >= 0;
    };
    if (stopped(*afterB, b.to))
        return true;
    // The queen is placed by hand instead of playing a move, so the opponent stays on move and can
    // be asked for a capture. Emptying the pawn's square also opens the file behind it for a rook.
    std::unique_ptr<ChessPosition> scratch(afterB->CloneChess());
    Board& board = scratch->GetBoard();
    board[promotion] = static_cast<std::uint8_t>(Piece::kQueen | (mover == 0 ? 0 : Piece::kBlack));
    board[b.to] = 0;
    if (stopped(*scratch, promotion))
        return true;
    Write(16, b, c, {promotion});
    return true;
}

// Asks whether check b forces an answer that lets the mover win something next to the opposing
// king.
bool MotifDetectors::Check(const CompactMove& b) {
    const ChessPosition& after = *context.afterReply;
    const std::unique_ptr<ChessPosition> afterB = PositionAfterMove(after, b);
    if (!afterB->IsInCheck() || stop != 0)
        return false;
    std::vector<EvaluatedVariation> lines;
    // Half the search time goes to a single line from the opponent's side, which is why the score
    // is negated when written.
    const int score = search.SearchLines(*afterB, 0, context.searchTime / 2, 1, lines);
    if (lines.empty() || lines[0].moves.empty())
        return false;
    const std::unique_ptr<ChessPosition> answered =
        PositionAfterMove(*afterB, CompactMove(lines[0].moves[0]));
    const int king = MotifKingSquare(*answered, mover ^ 1);
    int bestValue = -30000, bestSquare = kMotifNoSquare;
    for (int square : MotifNeighbours(king)) {
        const int value = MotifCaptureValue(*answered, square);
        // The mover is to move in both positions, so the two values compare directly. A square
        // with nothing to take before counts as -30000, so any real capture there is an
        // improvement.
        if (value > bestValue && value > MotifCaptureValue(after, square)) {
            bestValue = value;
            bestSquare = square;
        }
    }
    if (bestValue <= 0)
        return false;
    Write(5, b, -score, {bestSquare});
    return true;
}

// Tries every answer to b and keeps the one that costs the opponent least, along with the motifs
// behind the mover's winning captures. For gains of 500, 200 and 300 the entry for 200 is merged.
// A stop abandons the work with nothing merged.
bool MotifDetectors::Defence(const CompactMove& b) {
    const std::unique_ptr<ChessPosition> afterB = PositionAfterMove(*context.afterReply, b);
    MotifEntry best;
    int bestGain = 30000;
    bool any = false;
    for (const CompactMove& y : LegalMovesOf(*afterB)) {
        if (stop != 0)
            return false;
        const std::unique_ptr<ChessPosition> afterY = PositionAfterMove(*afterB, y);
        MotifEntry local;
        int gain = 0;
        for (const CompactMove& z : LegalMovesOf(*afterY)) {
            if (!IsCaptureMove(*afterY, z))
                continue;
            const int value = Position::StaticExchange(*afterY, z.from, z.to);
            if (value <= 0)
                continue;
            // The first matching test decides the kind, so a capture on the key square outranks
            // one by the moved piece, and that outranks lines opened by b or by the answer.
            int kind = 0;
            if (z.to == context.key.to)
                kind = 6;
            else if (z.from == b.to)
                kind = 2;
            else if (OnLine(*afterY, z, b.from))
                kind = 3;
            else if (OnLine(*afterY, z, y.from))
                kind = 4;
            if (kind != 0)
                local.Write(kind, z, value, true, {z.to});
            // Captures without a kind still raise the gain, so an answer is judged by all it
            // loses. Its entry may therefore hold no motif, and the final test then rejects it.
            gain = std::max(gain, value);
        }
        if (!any || gain < bestGain) {
            any = true;
            bestGain = gain;
            best = local;
        }
    }
    // A gain of 0 means some answer holds everything, so there is no motif to report.
    if (!any || bestGain < 1 || !best.hasMotifs)
        return false;
    record.MergeEntry(best);
    return true;
}

// Compares the position before the key move with the end of the mating line to tell what made the
// mate possible. The line must start with the key move, played from that first position.
void MotifDetectors::MatingPattern(const std::vector<CompactMove>& line, int c) {
    const ChessPosition& before = *context.before;
    // Replay the line; M is the mover's first move that does not land on the key square.
    std::vector<std::unique_ptr<ChessPosition>> positions;
    positions.push_back(std::unique_ptr<ChessPosition>(before.CloneChess()));
    for (const CompactMove& move : line)
        positions.push_back(PositionAfterMove(*positions.back(), move));
    const ChessPosition& final = *positions.back();
    std::size_t m = line.size();
    // Even indices are the mover's moves, and 0 is the key move, so the scan starts at 2. Since
    // positions[i] stands before line[i], the index found also selects the position in which M is
    // played.
    for (std::size_t i = 2; i < line.size(); i += 2) {
        if (line[i].to != context.key.to) {
            m = i;
            break;
        }
    }
    if (m >= line.size())
        return;
    const CompactMove M = line[m];
    const ChessPosition& beforeM = *positions[m];
    const int mated = mover ^ 1;
    if (!ContainsMove(context.legalBefore, M)) {
        // The sacrifice cleared the mating move's line.
        const Bitboard between = SquaresBetween(M.from, M.to);
        for (int s = 0; s < 64; ++s) {
            if (!((between >> s) & 1) || before.GetBoard()[s] == 0)
                continue;
            // Each piece that once stood in the way of M is recorded: kind 5 for the mated side's,
            // kind 9 for the mover's own.
            Write(Piece::ColourOf(before.GetBoard()[s]) == mated ? 5 : 9, M, c, {s});
            if (IsCaptureMove(beforeM, M))
                Write(4, M, c, {s});
        }
    } else {
        // The mating move was there before: how the opponent could have answered it then.
        const std::unique_ptr<ChessPosition> withM = PositionAfterMove(before, M);
        for (const CompactMove& y : LegalMovesOf(*withM)) {
            if (y.to == M.to) {
                // A defender of the mating square: taken, drawn away or cut off since.
                const int defender = withM->GetBoard()[y.from];
                // The guard that could once have taken on the mating square is checked in order:
                // no longer on its square, still there but without a view of the target, or still
                // attacking it.
                if (final.GetBoard()[y.from] != defender)
                    Write(5, M, c, {y.from});
                else if (!PieceAttacks(final, y.from, M.to))
                    Write(7, M, c, {y.from});
                else
                    Write(8, M, c, {y.from});
            } else if ((SquaresBetween(M.from, M.to) >> y.to) & 1) {
                // An interposition that the final position no longer allows.
                Write(final.GetBoard()[y.to] != 0 ? 4 : 6, M, c, {y.to});
            }
        }
    }
    // The mated king: driven away, or hemmed in by its own pieces and guarded lines.
    const int king = MotifKingSquare(final, mated);
    const std::unique_ptr<ChessPosition> withM = PositionAfterMove(before, M);
    // M does not move the opposing king, so a different final square shows that the line drove it
    // there, and the surrounding squares are not examined.
    if (king != MotifKingSquare(*withM, mated)) {
        Write(6, M, c, {king});
        return;
    }
    for (int square : MotifNeighbours(king)) {
        const int piece = final.GetBoard()[square];
        if (piece != 0 && Piece::ColourOf(piece) == mated) {
            // An own piece that was not beside the king at the start arrived during the line and
            // took away a flight square. One that stood there all along is passed over.
            if (withM->GetBoard()[square] == 0 ||
                Piece::ColourOf(withM->GetBoard()[square]) != mated) {
                Write(10, M, c, {square});
                Write(6, M, c, {square});
            }
            continue;
        }
        for (int s = 0; s < 64; ++s) {
            const int guard = final.GetBoard()[s];
            const int kind = Piece::KindOf(guard);
            // For flight squares not held by the king's own side, line pieces of both colours that
            // bear on them are recorded, with the kind chosen by the owner.
            if (guard != 0 &&
                (kind == Piece::kRook || kind == Piece::kBishop || kind == Piece::kQueen) &&
                s != square && PieceAttacks(final, s, square))
                Write(Piece::ColourOf(guard) == mated ? 5 : 9, M, c, {s});
        }
    }
}
