// The coach's hints: which square, piece or move of the position after the user's move is
// worth a word, judged from the engine's main line and from how the attacks on the board
// changed through the move.
#include "app/chess/bitboard.h"
#include "app/chess/board.h"
#include "app/chess/directattacks.h"
#include "app/chess/movenode.h"
#include "app/chess/position.h"
#include "app/play/quarn/chatter.h"
#include "app/play/quarn/coach.h"

#include <memory>

namespace {

// Numbers outside the board, such as the 255 used for "no square", give an empty set, which also
// avoids an undefined shift by 64 or more.
Bitboard SquareBit(int square) {
    return square >= 0 && square < 64 ? Bitboard{1} << square : 0;
}

// The squares the piece on the square attacks.
Bitboard PieceAttacks(const DirectAttacksImpl& table, int square, int piece) {
    const int colour = piece & Piece::kBlack;
    switch (piece & 7) {
    case Piece::kKing:
        return table.KingAttacks(square);
    case Piece::kQueen:
        return table.QueenAttacks(square);
    case Piece::kKnight:
        return table.KnightAttacks(square);
    case Piece::kBishop:
        return table.BishopAttacks(square, colour);
    case Piece::kRook:
        return table.RookAttacks(square);
    case Piece::kPawn:
        return table.PawnAttacks(square, colour);
    default:
        return 0;
    }
}

// The squares the side (0 White, 1 Black) attacks.
Bitboard SideAttacks(const DirectAttacksImpl& table, const ChessPosition& position, int side) {
    Bitboard attacked = 0;
    for (int square = 0; square < 64; ++square) {
        const int piece = position.board[square];
        // Empty squares are ruled out first: 0 has no black bit and would otherwise count as
        // White.
        if (piece != 0 && ((piece & Piece::kBlack) != 0) == (side == 1))
            attacked |= PieceAttacks(table, square, piece);
    }
    return attacked;
}

// The target squares of the side's moves in a line whose first move is that side's; with
// capturesOnly, of those moves that capture in the line's position.
Bitboard LineTargets(const ChessPosition& start, const std::vector<Move>& line, bool capturesOnly) {
    // Example: a knight takes on e5, the other side plays d6, the knight returns to f3. All
    // targets are e5 and f3, captures only e5; d6 belongs to the other side.
    Bitboard targets = 0;
    // The moves are played on a copy, so the caller's position stays as it is.
    const std::unique_ptr<ChessPosition> walk(start.CloneChess());
    for (std::size_t i = 0; i < line.size(); ++i) {
        Move move = line[i];
        // Each later move presumes the ones before it, so the walk ends at the first unusable move
        // and keeps the targets gathered so far.
        if (move.from >= 64 || move.to >= 64 || !walk->IsLegal(move))
            break;
        // Must come before the capture test, which reads the move's special and captured fields.
        ChessPosition::CompleteMove(*walk, move);
        const bool capture =
            (move.special & (MoveFlag::kCapture | MoveFlag::kEnPassant)) != 0 || move.captured != 0;
        if (i % 2 == 0 && (!capturesOnly || capture))
            targets |= SquareBit(move.to);
        walk->DoMove(move);
    }
    return targets;
}

bool IsNullRecord(const Move& move) {
    return move.IsNull() || move.special == MoveFlag::kNullMove;
}

// True when the squares share neither row nor column: 0 and 9 do not, while 0 and 7 share a row.
// Squares on one diagonal count as off line.
bool SquaresOffLine(int first, int second) {
    return first / 8 != second / 8 && first % 8 != second % 8;
}

} // namespace

// The tests run from the most concrete finding to the weakest, and the first that applies speaks
// and returns, so their order decides which hint is given. If none applies, nothing is said.
void Coach::GiveHint(ChessEngine64::EngineWrapper* engine, Chatter& chatter, const Move& record,
                     bool broad, const HintText& text) {
    const ChessPosition* after = host.GetHintPosition();
    if (engine == nullptr || after == nullptr)
        return;
    // The user has already moved, so this is the side that answers; the attacks and line targets
    // below are computed for it.
    const int side = after->GetSideToMove();
    const Move last = host.GetHintLastMove();
    EvaluatedVariation main;
    host.GetEngineMainLine(*engine, main);
    const std::vector<Move>& line = main.moves;
    const auto pieceOn = [&](int square) {
        return square < 64 ? after->board[square] : std::uint8_t{0};
    };
    const auto say = [&](int situation, std::uint8_t piece, std::uint8_t square, const Move& move) {
        PhraseContext context;
        context.side = side;
        context.piece = piece;
        context.square = square;
        context.move = move;
        context.threat = move;
        chatter.SayCoachSituation(situation, context);
    };

    // The engine's best answer lands where the user's piece went: that piece is lost.
    if (!IsNullRecord(last) && !line.empty() && line.front().to == last.to) {
        if (broad) {
            say(2, pieceOn(last.to), last.to, Move());
            host.MarkHintSquare(last.to, kMarkPiece);
        } else {
            say(4, 0, last.to, Move());
        }
        return;
    }

    // What the moved piece no longer guards, and what the engine's side newly attacks.
    std::unique_ptr<ChessPosition> before(after->CloneChess());
    // Without a last move both positions stay equal, so nothing counts as newly attacked further
    // down.
    if (!IsNullRecord(last))
        before->UndoMove(MoveNode(last));
    const std::unique_ptr<DirectAttacksImpl> tableBefore(CreateDirectAttacks(*before));
    const std::unique_ptr<DirectAttacksImpl> tableAfter(CreateDirectAttacks(*after));
    Bitboard released = 0;
    if (!IsNullRecord(last) && last.from < 64 && last.to < 64) {
        const int moved = after->board[last.to];
        // The piece is read separately in each position because a promotion changes it: a pawn's
        // attacks from the old square are compared with the new piece's attacks from the new one.
        released = PieceAttacks(*tableBefore, last.from, before->board[last.from]) &
                   ~PieceAttacks(*tableAfter, last.to, moved);
    }
    if ((released & SquareBit(record.to)) != 0) {
        if (broad) {
            say(record.to < 64 ? 11 : 12, 0, record.to, Move());
            host.MarkHintSquare(record.to, kMarkSquare);
        } else {
            say(12, 0, 255, Move());
        }
        return;
    }

    const Bitboard lineTargets = LineTargets(*after, line, false);
    // Comparing the whole side's attacks also finds lines the user's move opened, such as a rook's
    // file that the moved piece had blocked.
    const Bitboard newlyAttacked =
        SideAttacks(*tableAfter, *after, side) & ~SideAttacks(*tableBefore, *before, side);
    // A square must be both newly attacked and used by the engine's line. The moved piece's own
    // square is left out here.
    const Bitboard focus =
        newlyAttacked & lineTargets & ~(IsNullRecord(last) ? 0 : SquareBit(last.to));

    // The search takes seconds, so it runs only once a coach dialog has been completed; otherwise
    // the cheaper tests below go on.
    if (focus == 0 && dialogDone) {
        GiveSearchedHint(engine, chatter, record, broad, text, *after, side);
        return;
    }

    // This set does not leave out last.to, so it can hold that one square even when focus is
    // empty.
    const Bitboard captures = LineTargets(*after, line, true) & newlyAttacked;
    if (captures != 0) {
        const int square = LowestSquare(captures);
        say(7, pieceOn(square), static_cast<std::uint8_t>(square), Move());
        if (broad)
            host.MarkHintSquare(square, kMarkPiece);
        return;
    }
    if (focus != 0) {
        const int square = LowestSquare(focus);
        if (broad) {
            say(8, 0, static_cast<std::uint8_t>(square), Move());
            host.MarkHintSquare(square, kMarkSquare);
        } else {
            // Example: for square 28, a record from 10 shares neither row nor column and gives 9;
            // one from 12 shares the column and gives 10. A record without a from square also
            // gives 10.
            say(record.from < 64 && SquaresOffLine(square, record.from) ? 9 : 10, 0, 255, Move());
        }
        return;
    }
    constexpr std::uint8_t kTellingFlags =
        MoveFlag::kEnPassant | MoveFlag::kPromotion | MoveFlag::kCapture;
    // A quiet or empty record gives nothing to talk about.
    if (IsNullRecord(record) || (record.special & kTellingFlags) == 0)
        return;
    // Tested before the capture case, so a promotion that also captures is spoken of as a
    // promotion.
    if (record.special & MoveFlag::kPromotion)
        say(8, 0, record.to, Move());
    else
        say(7, pieceOn(record.to), record.to, Move());
    if (broad) {
        say(3, 0, 255, record);
        host.ShowHintMove(record, kMarkPiece);
    }
}

void Coach::GiveSearchedHint(ChessEngine64::EngineWrapper* engine, Chatter& chatter,
                             const Move& record, bool broad, const HintText& text,
                             const ChessPosition& after, int side) {
    // Spoken and shown before the search, because SearchHintLines returns only when the search is
    // over.
    chatter.SayCoachSituation(13, PhraseContext());
    if (text)
        text(chatter.InsertProgramName());
    host.SuspendEngineWindows();
    const std::vector<EvaluatedVariation> lines =
        host.SearchHintLines(*engine, kHintLines, kHintSeconds);
    host.ResumeEngineWindows();
    Move best;
    if (!lines.empty() && !lines.front().moves.empty())
        best = lines.front().moves.front();
    // With fewer than two lines there is no rival move, so the best one counts as clear. Scores of
    // 30 and -60 differ by 90 and are clear; a difference of exactly 80 is not.
    bool clear = true;
    if (lines.size() == 2) {
        const int difference = lines[0].score.ToScore() - lines[1].score.ToScore();
        clear = difference > kUnclearWithin || difference < -kUnclearWithin;
    }
    PhraseContext context;
    context.side = side;
    const std::uint8_t from = record.from;
    // The record has not been played in this position, so its piece still stands on the from
    // square.
    context.piece = from < 64 ? after.board[from] : 0;
    // The record is confirmed only if it is the search's first move and no second line comes
    // close; an unclear best move leads to the remark below even when the moves match.
    if (best == record && clear) {
        if (broad) {
            ChessPosition::CompleteMove(after, best);
            context.piece = 0;
            context.move = context.threat = best;
            chatter.SayCoachSituation(3, context);
            host.ShowHintMove(best, kMarkPiece);
        } else {
            chatter.SayCoachSituation(1, context);
        }
        return;
    }
    // A subtle hint hides the square behind 255 and gets situation 5; a broad one for a record
    // from square 12 names it and gets 6.
    context.square = broad ? from : 255;
    chatter.SayCoachSituation(context.square == 255 ? 5 : 6, context);
    if (broad)
        host.ShowHintMove(record, kMarkSquare);
}
