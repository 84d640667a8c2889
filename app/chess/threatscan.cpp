/*
 * Answers tactical questions about a chess position: what a move threatens, which pieces stand to
 * be lost, and which arrows show it. Most questions follow one path: the position is cloned, the
 * move is played on the clone or its side to move is switched, and attackers are counted or an
 * exchange is evaluated there, so the caller's position stays as it was. Squares are file * 8 +
 * rank, and a piece code holds the kind in its low three bits and black in bit 8. Kinds run king
 * 1, queen 2, knight 3, bishop 4, rook 5, pawn 6. Material estimates share one value table, while
 * the arrow methods combine the capture and control helpers into lists.
 */
#include "app/chess/threatscan.h"

#include <algorithm>

#include "app/chess/attacktests.h"
#include "app/chess/directattacks.h"
#include "app/chess/movelist.h"
#include "app/chess/movenode.h"
#include "app/chess/position.h"
#include "app/chess/scoredmovelist.h"
#include "app/chess/see.h"

// Masking with 7 drops the colour bit, so a full piece code works as well as a bare kind: 5 and 13
// both give the rook's 44. An empty square gives 0.
int ExchangeValueOfKind(int kind) {
    static constexpr int kValues[8] = {0, 90, 80, 31, 34, 44, 11, 0};
    return kValues[kind & 7];
}

namespace {

// A copy of the position with the move completed and played.
std::unique_ptr<ChessPosition> PlayedOnCopy(const Position& position, const Move& move) {
    std::unique_ptr<ChessPosition> copy(static_cast<ChessPosition*>(position.Clone()));
    if (copy == nullptr)
        return nullptr;
    MoveNode node;
    node.from = move.from;
    node.to = move.to;
    node.promotion = move.promotion;
    // The node so far holds just the squares and the promotion, so the move is completed against
    // the copy before DoMove plays it.
    Position::CompleteMove(*copy, node);
    copy->DoMove(node);
    return copy;
}

const ChessPosition* AsChess(const Position& position) {
    return dynamic_cast<const ChessPosition*>(&position);
}

} // namespace

ThreatScan::ThreatScan(const Position& source) : position(source.Clone()) {}

// Playing the move hands the turn to the opponent, so IsInCheck on the copy asks about the
// opponent's king. This also covers checks discovered by the move.
bool ThreatScan::GivesCheck(const Move& move) const {
    if (!position->HasMoveRules())
        return false;
    const auto after = PlayedOnCopy(*position, move);
    return after != nullptr && after->IsInCheck();
}

bool ThreatScan::IsRecapture(const Move& earlier, const Move& move) const {
    const bool captured = earlier.captured != 0 || (earlier.special & MoveFlag::kCapture) != 0;
    // The held position is the one between the two moves: the piece that made the earlier capture
    // must still stand on the shared square. The range test comes first because it guards the
    // board index.
    return earlier.to == move.to && captured && move.to < 64 && position->GetBoard()[move.to] != 0;
}

bool ThreatScan::IsOnlyLegalMove(const Move& move) const {
    const std::unique_ptr<MoveList> legal(position->NewMoveList(true, true));
    if (legal == nullptr || legal->GetCount() != 1)
        return false;
    const CompactMove& only = legal->At(0);
    if (only.from != move.from || only.to != move.to)
        return false;
    // The promotion choice is compared just when the single legal move is a promotion; otherwise
    // the field carries no meaning and a difference in it is ignored.
    return (only.special & MoveFlag::kPromotion) == 0 || only.promotion == move.promotion;
}

// Tells whether a queen, knight, bishop or rook leaves a square where such a piece starts the
// game. For example, a white knight from square 8 has rank 0 and file 1, which gives true. Kings
// and pawns give false.
bool ThreatScan::LeavesStartSquare(const Move& move) const {
    const ChessPosition* chess = AsChess(*position);
    if (chess == nullptr)
        return false;
    Move completed = move;
    // The move may arrive without its piece filled in, and the switch below depends on that field.
    ChessPosition::CompleteMove(*chess, completed);
    const int homeRank = chess->sideToMove == 0 ? 0 : 7;
    if ((completed.from & 7) != homeRank)
        return false;
    const int file = completed.from >> 3;
    switch (completed.piece & 7) {
    case 2:
        return file == 3;
    case 3:
        return file == 1 || file == 6;
    case 4:
        return file == 2 || file == 5;
    case 5:
        return file == 0 || file == 7;
    default:
        return false;
    }
}

bool MoveAttacksSquare(int square, const Move& move, const Position& position) {
    // Read before the move is played, since the copy afterwards has the other side to move.
    const int mover = position.GetSideToMove();
    const auto after = PlayedOnCopy(position, move);
    if (after == nullptr)
        return false;
    const DirectAttacksPtr attacks(*after);
    // Masking with the destination keeps the moved piece alone, so an attack discovered from
    // another piece does not count.
    return (attacks.AllAttackers(square, mover) & (Bitboard{1} << move.to)) != 0;
}

// Judges a skewer or pin: the moved piece attacks the piece on square, and target stands behind
// it. The question is whether taking target would pay once the front piece has gone.
bool IsCaptureProfitable(const Position& position, const Move& move, int square, int target) {
    const ChessPosition* chess = AsChess(position);
    if (chess == nullptr)
        return false;
    const Board& board = position.GetBoard();
    // A cheaper piece attacking a dearer one gains even if it is recaptured, so no exchange has to
    // be worked out.
    if (chess->GetPieceValue(board[move.from] & 7) < chess->GetPieceValue(board[target] & 7))
        return true;
    const auto after = PlayedOnCopy(position, move);
    if (after == nullptr)
        return false;
    // The front piece is lifted off to open the line, and the turn goes back to the mover as if
    // the opponent had passed. The en-passant file is cleared because it belonged to the turn that
    // was skipped.
    after->board[square] = 0;
    after->ToggleSideToMove();
    after->enPassantFile = 0;
    return ExchangeValueOfMoveByScan(*after, move.to, target) > 0;
}

namespace {

// The unit step from one square towards another on a common line or diagonal, 0 when none.
int StepTowards(int from, int to, bool lines, bool diagonals) {
    const int df = (to >> 3) - (from >> 3);
    const int dr = (to & 7) - (from & 7);
    if (from == to)
        return 0;
    const int sf = (df > 0) - (df < 0);
    const int sr = (dr > 0) - (dr < 0);
    const bool straight = df == 0 || dr == 0;
    const bool diagonal = df == dr || df == -dr;
    // Adding the result to a square index moves one square along the line. From 0 to 18 both
    // differences are 2, so the step is 9; from 10 to 42 the rank is equal and the step is 8.
    if ((straight && lines) || (diagonal && diagonals))
        return sf * 8 + sr;
    return 0;
}

// True when the next step from the square along (file step, rank step) stays on the board.
bool StepOnBoard(int square, int step) {
    // Splits the index step back into file and rank parts. Step 7 becomes file +1 and rank -1,
    // while step 1 stays on the file. Without this check, 7 + 1 would slip from the end of one
    // file to the start of the next.
    const int sf = step >= 6 ? 1 : (step <= -6 ? -1 : 0);
    const int sr = step - sf * 8;
    const int file = (square >> 3) + sf;
    const int rank = (square & 7) + sr;
    return file >= 0 && file < 8 && rank >= 0 && rank < 8;
}

// True when the square lies strictly between the two on their common line or diagonal.
bool IsStrictlyBetween(int first, int second, int square) {
    const int step = StepTowards(first, second, true, true);
    if (step == 0)
        return false;
    // A non-zero step means the squares are aligned, so the walk is sure to reach second and stop.
    // Between 0 and 27 it tests 9 and 18.
    for (int s = first + step; s != second; s += step) {
        if (s == square)
            return true;
    }
    return false;
}

} // namespace

// Looks through the piece on square, along the line from the move's destination, and returns the
// full code of the first piece behind it, or 0. Both pieces must have the same colour. With check
// set, the capture of the rear piece must also pass IsCaptureProfitable.
int FindPieceBehind(int square, const Move& move, const Position& position, bool check) {
    const ChessPosition* chess = AsChess(position);
    if (chess == nullptr || (move.special & MoveFlag::kCastlingMask) != 0)
        return 0;
    const Board& board = position.GetBoard();
    const int moved = board[move.from];
    if (!chess->IsSlidingKind(moved))
        return 0;
    const int kind = moved & 7;
    // A queen gets both kinds of line, a rook the straight ones and a bishop the diagonals, so a
    // step the moved piece cannot make comes back as 0.
    const bool lines = kind == 2 || kind == 5;
    const bool diagonals = kind == 2 || kind == 4;
    const int step = StepTowards(move.to, square, lines, diagonals);
    if (step == 0)
        return 0;
    int s = move.to;
    while (s != square) {
        s += step;
        // The board is the one before the move, so the origin square still shows the moving piece
        // and has to be treated as empty. Any other piece before square blocks the view.
        if (s != square && s != move.from && board[s] != 0)
            return 0;
    }
    while (StepOnBoard(s, step)) {
        s += step;
        if (s == move.from || board[s] == 0)
            continue;
        // The first piece met behind decides the result: an enemy of the front piece, or an empty
        // front square, means there is nothing to pin or skewer.
        if ((board[s] & 8) != (board[square] & 8) || board[square] == 0)
            return 0;
        if (check && !IsCaptureProfitable(position, move, square, s))
            return 0;
        return board[s];
    }
    return 0;
}

// Sorts a move by its effect on an attack from second against first. The first matching test wins:
// 6 lands on first, 5 leaves second, 4 steps between them, 1 attacks second. Failing these, 3
// means the king stands behind first on the moved piece's line, 2 another piece there, and 0 none
// of this. The piece field is non-zero just for 2 and 3.
std::int16_t MoveThreatClass::Classify(int first, int second, const Move& move,
                                       const Position& position) {
    piece = 0;
    if (move.to == first) {
        code = 6;
    } else if (move.from == second) {
        code = 5;
    } else if (IsStrictlyBetween(first, second, move.to)) {
        code = 4;
    } else if (MoveAttacksSquare(second, move, position)) {
        code = 1;
    } else {
        piece = static_cast<std::uint8_t>(FindPieceBehind(first, move, position, false));
        code = piece == 0 ? 0 : ((piece & 7) == 1 ? 3 : 2);
    }
    return code;
}

namespace {

SquareControl ControlOf(const Board& board, int square, bool byBlack) {
    SquareControl control;
    control.count = CountAttackers(board, square, byBlack);
    const int cheapest = LeastValuableAttackerSquare(board, square, byBlack);
    // An index of 64 or more means no attacker was found, and least then keeps its default.
    if (cheapest < 64)
        control.least = ExchangeValueOfKind(board[cheapest]);
    return control;
}

} // namespace

// Estimates the material a move loses on its destination square from attacker counts and cheapest
// attackers alone, without searching the captures. The result is minus ten times the gain, so
// lower is better: a queen taking a pawn nobody guards gains 11 and scores -110.
std::int16_t EstimateMoveLoss(const Position& position, const Move& move) {
    const Board& board = position.GetBoard();
    const int m = ExchangeValueOfKind(board[move.from]);
    const int c = ExchangeValueOfKind(board[move.to]);
    // The net cost if the moved piece is taken back and nothing follows. A rook taking a pawn
    // risks 44 - 11 = 33.
    const int x = m - c;
    const auto after = PlayedOnCopy(position, move);
    if (after == nullptr)
        return 0;
    // The copy has the opponent to move, so its side to move is the side that may recapture.
    const bool enemyIsBlack = after->sideToMove == 1;
    const SquareControl e = ControlOf(after->board, move.to, enemyIsBlack);
    const SquareControl d = ControlOf(after->board, move.to, !enemyIsBlack);
    int gain = 0;
    // Nobody can recapture, so the captured value is kept in full.
    if (e.count == 0) {
        gain = c;
    } else if (d.count < e.count) {
        // Fewer defenders than attackers: with none, the moved piece is simply lost for what it
        // took. With some, the estimate lies between that loss and keeping the captured value.
        if (d.count == 0)
            gain = -x;
        else if (e.least - d.least > x)
            gain = c;
        else
            gain = std::min(c, std::max(-x, e.least - x - d.least));
    } else if (x > e.least) {
        // Even after taking back the cheapest attacker the mover stays behind. A rook that takes a
        // pawn guarded by a knight, with one defender of its own, ends at 31 - 33 = -2 and scores
        // 20.
        gain = e.least - x;
    } else if (e.count == 1) {
        // A single attacker dearer than the moved piece is assumed not to recapture; otherwise one
        // swap is counted.
        gain = e.least > m ? c : e.least - m + c;
    } else {
        gain = (e.least <= d.least || e.least >= m) ? c : std::max(-x, c - m - d.least + e.least);
    }
    return static_cast<std::int16_t>(-10 * gain);
}

// Appends to the list without clearing it, so the caller should pass an empty one. Without a move
// list nothing is added.
void ScoreAllMoves(const Position& position, ScoredMoveList& scored) {
    const std::unique_ptr<MoveList> legal(position.NewMoveList(true, true));
    if (legal == nullptr)
        return;
    for (int i = 0; i < legal->GetCount(); ++i) {
        const Move move(legal->At(i));
        scored.Add(move, EstimateMoveLoss(position, move));
    }
}

// Sorts the scores of the legal moves and measures the move against the first entry. A move that
// is not in the list gives 0 for both the result and outScore.
int MoveLossBehindBest(const Position& position, const Move& move, int& outScore) {
    const auto scored = std::make_unique<ScoredMoveList>();
    ScoreAllMoves(position, *scored);
    scored->Sort();
    const int index = scored->Find(move);
    if (index < 0 || scored->count == 0) {
        outScore = 0;
        return 0;
    }
    outScore = scored->scores[index];
    return outScore - scored->scores[0];
}

MaterialWatch::MaterialWatch() {
    Reset();
}

void MaterialWatch::Reset() {
    white = black = previousWhite = previousBlack = 0;
    // Far enough below real plies that the first ordinary Update passes the ply test and takes a
    // count.
    plyStamp = -99;
    word = 0;
    changed = 0;
}

// A restart stamps the ply and keeps the totals. Other calls count material once the ply is more
// than two past the stamp: with stamp 10, ply 12 is ignored and ply 13 is counted. The stamp does
// not move then, so later plies are counted too.
void MaterialWatch::Update(const Board& board, int ply, bool restart) {
    if (restart) {
        plyStamp = static_cast<std::int16_t>(ply);
        changed = 0;
        return;
    }
    if (ply <= plyStamp + 2)
        return;
    previousWhite = white;
    previousBlack = black;
    // Marks that new totals were taken, not that they differ; the comparison is left to the
    // current and previous pairs.
    changed = 1;
    int whiteTotal = 0;
    int blackTotal = 0;
    for (int s = 0; s < 64; ++s) {
        const int piece = board[s];
        if (piece == 0)
            continue;
        ((piece & 8) ? blackTotal : whiteTotal) += ExchangeValueOfKind(piece);
    }
    white = static_cast<std::int16_t>(whiteTotal);
    black = static_cast<std::int16_t>(blackTotal);
}

namespace {

bool InsideBoard(int file, int rank) {
    return file >= 0 && file < 8 && rank >= 0 && rank < 8;
}

// Counts one attacker into the control record of its colour.
void CountInto(SquareControl& control, int piece) {
    ++control.count;
    control.least = std::min(control.least, ExchangeValueOfKind(piece));
}

// A slider of the kind moves along lines (rook, queen) or diagonals (bishop, queen).
bool SlidesAlong(int piece, bool diagonal) {
    const int kind = piece & 7;
    return kind == 2 || kind == (diagonal ? 4 : 5);
}

// Walks one direction from the square: the first piece counts when it reaches the square, and
// sliders of the same colour behind it (a battery) count too.
void CountLine(const Board& board, int square, int df, int dr, SquareControl controls[2]) {
    const bool diagonal = df != 0 && dr != 0;
    int file = (square >> 3) + df;
    int rank = (square & 7) + dr;
    int lineColour = -1;
    for (int distance = 1; InsideBoard(file, rank); ++distance, file += df, rank += dr) {
        const int piece = board[file * 8 + rank];
        if (piece == 0)
            continue;
        const int colour = (piece & 8) ? 1 : 0;
        // A line stays with the colour of its first slider. An enemy piece behind it ends the
        // walk, since it cannot join that battery.
        if (lineColour >= 0 && colour != lineColour)
            return;
        if (SlidesAlong(piece, diagonal)) {
            CountInto(controls[colour], piece);
            lineColour = colour;
            continue;
        }
        if (lineColour < 0 && distance == 1) {
            const int kind = piece & 7;
            // The direction runs from the square out to the pawn, so the sign looks reversed: a
            // white pawn on 27 attacks 36 and is found from there at rank step -1.
            const bool pawnReaches = kind == 6 && diagonal && dr == (colour == 0 ? -1 : 1);
            if (kind == 1 || pawnReaches)
                CountInto(controls[colour], piece);
        }
        // A piece that does not slide along this line blocks whatever stands behind it, whether or
        // not it was counted itself.
        return;
    }
}

// Appends a square to a list, dropping it when the list is full.
void Append(SquareArray& list, int square) {
    if (list.count < SquareArray::kCapacity)
        list.squares[list.count++] = static_cast<std::uint8_t>(square);
}

// A copy of the position with the side to move, the en-passant file cleared when that changed.
std::unique_ptr<ChessPosition> WithSideToMove(const Position& position, int side) {
    const ChessPosition* chess = AsChess(position);
    if (chess == nullptr)
        return nullptr;
    std::unique_ptr<ChessPosition> copy(chess->CloneChess());
    if (copy != nullptr && copy->sideToMove != side) {
        copy->ToggleSideToMove();
        copy->enPassantFile = 0;
    }
    return copy;
}

// True when the king of the side not to move stands attacked, so that move generation on the
// position is not to be trusted and the board-only exchange is used.
bool OtherSideInCheck(const ChessPosition& position) {
    // The king looked for belongs to the side that has just moved. If it is not on the board, the
    // answer is false.
    const int kingCode = position.sideToMove == 0 ? 9 : 1;
    for (int s = 0; s < 64; ++s) {
        if (position.board[s] == kingCode)
            return IsSquareAttacked(position.board, s, position.sideToMove == 1);
    }
    return false;
}

// The exchange on the square with the side to move capturing first; above 0 when it wins.
int SquareExchange(const ChessPosition& position, int square) {
    return OtherSideInCheck(position) ? QuickExchangeValueOfSquare(position, square)
                                      : ExchangeValueOfSquare(position, square);
}

// The four bytes of a move as one key.
std::uint32_t MoveKey(const CompactMove& move) {
    // From fills the low byte, then to, special and promotion. NewThreatArrows reads the target
    // back from the second byte, so this layout must stay in step with it. The cast keeps a large
    // promotion byte from shifting into the sign bit of an int.
    return move.from | (move.to << 8) | (move.special << 16) |
           (static_cast<std::uint32_t>(move.promotion) << 24);
}

// True when a piece of the colour attacks the square, under Cambodian rules in that variant.
bool IsAttackedInVariant(const Position& position, int square, bool byBlack) {
    const ChessPosition* chess = AsChess(position);
    if (chess != nullptr && chess->GetVariant() == Variant::kOukChatrang)
        return IsSquareAttackedOuk(chess->board, square, byBlack, chess->castlingRights);
    return IsSquareAttacked(position.GetBoard(), square, byBlack);
}

// True when the piece of the side on the square is lost to the other side capturing first.
bool IsLostOn(const Position& position, int square, int side) {
    // The plain attack test comes first and spares the copy and the exchange for pieces nobody
    // attacks.
    if (!IsAttackedInVariant(position, square, side == 0))
        return false;
    const auto copy = WithSideToMove(position, 1 - side);
    return copy != nullptr && SquareExchange(*copy, square) > 0;
}

} // namespace

// Counts by geometry alone: eight line directions, then the knight jumps. Pins and checks are not
// considered, so a pinned piece still counts as a guard. Both output records are overwritten.
void CountSquareControl(const Board& board, SquareControl& white, SquareControl& black,
                        int square) {
    SquareControl controls[2];
    for (int df = -1; df <= 1; ++df) {
        for (int dr = -1; dr <= 1; ++dr) {
            if (df != 0 || dr != 0)
                CountLine(board, square, df, dr, controls);
        }
    }
    static constexpr int kKnightSteps[8][2] = {{1, 2},   {2, 1},   {2, -1}, {1, -2},
                                               {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}};
    for (const auto& step : kKnightSteps) {
        const int file = (square >> 3) + step[0];
        const int rank = (square & 7) + step[1];
        if (!InsideBoard(file, rank))
            continue;
        const int piece = board[file * 8 + rank];
        if ((piece & 7) == 3)
            CountInto(controls[(piece & 8) ? 1 : 0], piece);
    }
    white = controls[0];
    black = controls[1];
}

// Returns a bit set seen from the owner of the piece, or from side on an empty square. 32 means
// nobody reaches the square, 8 that the enemy does, 16 that the owner also does. The verdict is 1
// for a piece likely lost, 4 for outnumbered, 2 for holding.
int ClassifySquareControl(const Board& board, const SquareControl& white,
                          const SquareControl& black, int square, int side) {
    if (white.count == 0 && black.count == 0)
        return 32;
    const int piece = board[square];
    const int owner = piece == 0 ? side : ((piece & 8) ? 1 : 0);
    const SquareControl& own = owner == 0 ? white : black;
    const SquareControl& enemy = owner == 0 ? black : white;
    if (enemy.count == 0)
        return 2;
    int bits = 8;
    if (own.count > 0)
        bits |= 16;
    const int value = piece == 0 ? 0 : ExchangeValueOfKind(piece);
    // A piece is at risk when unguarded or when a cheaper enemy attacks it, whatever the counts. A
    // guarded knight attacked by one pawn has 11 < 31 and gives 8 + 16 + 1 = 25.
    if (piece != 0 && (own.count == 0 || enemy.least < value))
        bits |= 1;
    else if (enemy.count > own.count)
        bits |= 4;
    else
        bits |= 2;
    return bits;
}

// A capture that wins or trades evenly by kind counts as holding even if the piece can be retaken.
// Bits 1 and 4 are cleared and 2 is set, so 25 becomes 26. King moves are left unchanged.
int UpgradeFavourableCapture(int classBits, int movingKind, int capturedKind) {
    const int moving = movingKind & 7;
    const int captured = capturedKind & 7;
    bool favourable = false;
    switch (moving) {
    case 2:
        favourable = captured == 1 || captured == 2;
        break;
    case 5:
        favourable = captured == 1 || captured == 2 || captured == 5;
        break;
    case 6:
        favourable = captured != 0;
        break;
    case 3:
    case 4:
        favourable = captured != 0 && captured != 6;
        break;
    default:
        break;
    }
    return favourable ? ((classBits & ~5) | 2) : classBits;
}

std::int16_t ExchangeValueOfCapture(const ChessPosition& position, int from, int to) {
    return Position::StaticExchange(position, from, to);
}

// Takes the scan route instead of StaticExchange; AttackerArrows picks it when the side not to
// move is in check.
std::int16_t QuickExchangeValueOfCapture(const ChessPosition& position, int from, int to) {
    return ExchangeValueOfMoveByScan(position, from, to);
}

std::int16_t QuickExchangeValueOfSquare(const ChessPosition& position, int square) {
    return ExchangeValueOfSquareByScan(position, square);
}

// Maps each legal capture side could make if it were to move to the exchange value on its target.
// Captures on the same square share that value. The map is not cleared first, and existing keys
// are overwritten.
void CollectCaptureThreats(std::map<std::uint32_t, int>& threats, const Position& position,
                           int side) {
    const auto copy = WithSideToMove(position, side);
    if (copy == nullptr)
        return;
    const std::unique_ptr<MoveList> legal(copy->NewMoveList(true, true));
    if (legal == nullptr)
        return;
    for (int i = 0; i < legal->GetCount(); ++i) {
        const CompactMove& move = legal->At(i);
        const int target = copy->board[move.to];
        // The piece is looked up on the destination itself, so an en-passant capture, whose
        // destination is empty, is left out.
        if (target == 0 || ((target & 8) ? 1 : 0) == side)
            continue;
        threats[MoveKey(move)] = SquareExchange(*copy, move.to);
    }
}

void ClassifyPieceSafety(const Position& position, SquareArray& listA, SquareArray& listB,
                         SquareArray& listC) {
    const Board& board = position.GetBoard();
    for (int s = 0; s < 64; ++s) {
        if (board[s] == 0)
            continue;
        SquareControl white;
        SquareControl black;
        CountSquareControl(board, white, black, s);
        const int bits = ClassifySquareControl(board, white, black, s, position.GetSideToMove());
        // B takes pieces likely lost, A attacked pieces that hold, and C outnumbered ones. Testing
        // 10 demands both 8 and 2, so a piece the enemy does not attack goes into no list.
        if (bits & 1)
            Append(listB, s);
        else if ((bits & 10) == 10)
            Append(listA, s);
        else if (bits & 4)
            Append(listC, s);
    }
}

void ClassifyTargetSafety(const Position& position, int square, SquareArray& listA,
                          SquareArray& listB, SquareArray& listC) {
    const Board& board = position.GetBoard();
    const int piece = board[square];
    if (piece == 0)
        return;
    SquareArray targets;
    DirectAttacksPtr(position).MoveTargets(square, targets);
    const int mover = position.GetSideToMove();
    for (int i = 0; i < targets.count; ++i) {
        const int target = targets.squares[i];
        // Either end rank is enough for both colours, since a pawn cannot move back to its own
        // first rank. The promotion is tried as a queen.
        const bool promotes = (piece & 7) == 6 && ((target & 7) == 7 || (target & 7) == 0);
        const auto after = PlayedOnCopy(position, Move(square, target, promotes ? 2 : 0));
        if (after == nullptr)
            continue;
        SquareControl white;
        SquareControl black;
        CountSquareControl(after->board, white, black, target);
        int bits = ClassifySquareControl(after->board, white, black, target, mover);
        // The captured piece is read from the board before the move, because on the copy the moved
        // piece already stands there.
        if (board[target] != 0)
            bits = UpgradeFavourableCapture(bits, piece, board[target]);
        if ((bits & 5) == 0)
            Append(listA, target);
        else if (bits & 1)
            Append(listB, target);
        else
            Append(listC, target);
    }
}

// Looks at the first move of the list and writes the opposing pieces that guard its destination.
// It gives 0 unless the mover's side attacks that square. The caller must provide room for up to
// 64 entries.
int ListTargetDefenders(const Position& position, const MoveList& moves, std::uint16_t* out) {
    if (moves.GetCount() == 0)
        return 0;
    const CompactMove& move = moves.At(0);
    const bool moverIsBlack = position.GetSideToMove() == 1;
    Board board(position.GetBoard());
    if (move.to > 63 || !IsSquareAttacked(board, move.to, moverIsBlack))
        return 0;
    // Lifting the moving piece off the local board opens the line behind it, so a slider it was
    // hiding can count as a defender.
    board[move.from] = 0;
    Bitboard defenders = 0;
    FindAttackers(defenders, board, move.to, !moverIsBlack);
    SquareArray squares;
    squares.FromBitboard(defenders);
    int count = 0;
    for (int i = 0; i < squares.count && count < 64; ++i) {
        const int s = squares.squares[i];
        // The kind sits in the low byte and the square in the high byte: a knight on 42 is stored
        // as 3 + 42 * 256 = 10755.
        out[count++] = static_cast<std::uint16_t>((board[s] & 7) + s * 256);
    }
    return count;
}

ThreatArrowList ThreatScan::AttackerArrows(int square, int side, const ArrowStyle& style) const {
    ThreatArrowList arrows;
    Bitboard attackers = 0;
    FindAttackers(attackers, position->GetBoard(), square, side == 1);
    if (attackers == 0)
        return arrows;
    const auto copy = WithSideToMove(*position, side);
    if (copy == nullptr)
        return arrows;
    // The answer holds for the whole loop, because the copy does not change while the attackers
    // are valued one by one.
    const bool quick = OtherSideInCheck(*copy);
    SquareArray squares;
    squares.FromBitboard(attackers);
    for (int i = 0; i < squares.count; ++i) {
        const int from = squares.squares[i];
        const int value = quick ? QuickExchangeValueOfCapture(*copy, from, square)
                                : ExchangeValueOfCapture(*copy, from, square);
        arrows.push_back(
            {static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(square), value > 0, style});
    }
    return arrows;
}

// Draws the attackers without weighing the exchange, so the gain flag stays false. A king's square
// gives an empty list.
ThreatArrowList ThreatScan::PlainAttackerArrows(int square, int side,
                                                const ArrowStyle& style) const {
    ThreatArrowList arrows;
    const Board& board = position->GetBoard();
    if ((board[square] & 7) == 1)
        return arrows;
    Bitboard attackers = 0;
    FindAttackers(attackers, board, square, side == 1);
    SquareArray squares;
    squares.FromBitboard(attackers);
    for (int i = 0; i < squares.count; ++i) {
        arrows.push_back({squares.squares[i], static_cast<std::uint8_t>(square), false, style});
    }
    return arrows;
}

// Shows what the piece on square could capture if the side not to move had the turn. The victims
// therefore belong to the side that is really to move.
ThreatArrowList ThreatScan::CaptureArrows(int square, const ArrowStyle& style) const {
    ThreatArrowList arrows;
    const int victim = position->GetSideToMove();
    const auto copy = WithSideToMove(*position, 1 - victim);
    if (copy == nullptr)
        return arrows;
    const std::unique_ptr<MoveList> legal(copy->NewMoveList(true, true));
    if (legal == nullptr)
        return arrows;
    for (int i = 0; i < legal->GetCount(); ++i) {
        const CompactMove& move = legal->At(i);
        const int target = copy->board[move.to];
        if (move.from != square || target == 0 || ((target & 8) ? 1 : 0) != victim)
            continue;
        const bool gains = Position::StaticExchange(*copy, move.from, move.to) > 0;
        arrows.push_back({move.from, move.to, gains, style});
    }
    return arrows;
}

ThreatArrowList ThreatScan::NewThreatArrows(const Move& move, int side,
                                            const ArrowStyle& style) const {
    ThreatArrowList arrows;
    const auto after = PlayedOnCopy(*position, move);
    if (after == nullptr)
        return arrows;
    std::map<std::uint32_t, int> before;
    std::map<std::uint32_t, int> now;
    CollectCaptureThreats(before, *position, side);
    CollectCaptureThreats(now, *after, side);
    const ThreatScan afterScan(*after);
    Bitboard drawn = 0;
    for (const auto& [key, value] : now) {
        const auto old = before.find(key);
        // A capture counts as new when its key was absent before the move or its value has risen.
        // The key includes the origin square, so captures by the piece that just moved count as
        // new.
        if (old != before.end() && value <= old->second)
            continue;
        const int target = (key >> 8) & 0xFF;
        // Several captures may hit one target, while AttackerArrows already draws its attackers
        // together; the bitboard prevents drawing them twice.
        if (drawn & (Bitboard{1} << target))
            continue;
        drawn |= Bitboard{1} << target;
        const ThreatArrowList found = afterScan.AttackerArrows(target, side, style);
        arrows.insert(arrows.end(), found.begin(), found.end());
    }
    return arrows;
}

// Finds pieces of side whose fate on their square flips between lost and holding through the move,
// and draws the defenders gained. The flag is true when the piece was rescued. If the move merely
// removed a defender, no arrow is added.
ThreatArrowList ThreatScan::ProtectionChangeArrows(const Move& move, int side,
                                                   const ArrowStyle& style) const {
    ThreatArrowList arrows;
    const auto after = PlayedOnCopy(*position, move);
    if (after == nullptr)
        return arrows;
    const Board& board = position->GetBoard();
    for (int s = 0; s < 64; ++s) {
        const int piece = board[s];
        if (piece == 0 || ((piece & 8) ? 1 : 0) != side || (piece & 7) == 1)
            continue;
        // The moved piece and a piece captured by the move have no matching state before and
        // after, so they are skipped.
        if (s == move.from || after->board[s] != piece)
            continue;
        if (!IsAttackedInVariant(*after, s, side == 0))
            continue;
        const bool lostBefore = IsLostOn(*position, s, side);
        const bool lostAfter = IsLostOn(*after, s, side);
        if (lostBefore == lostAfter)
            continue;
        Bitboard defendersBefore = 0;
        Bitboard defendersAfter = 0;
        FindAttackers(defendersBefore, board, s, side == 1);
        FindAttackers(defendersAfter, after->board, s, side == 1);
        SquareArray added;
        added.FromBitboard(defendersAfter & ~defendersBefore);
        for (int i = 0; i < added.count; ++i) {
            arrows.push_back({added.squares[i], static_cast<std::uint8_t>(s), !lostAfter, style});
        }
    }
    return arrows;
}

Variation::Variation(const std::vector<Move>& source, int side) : moves(source), first(side) {}

// Returns the index of the earliest move by side that lands on the square, or -1 when there is
// none.
int Variation::FindMoveTo(int square, int side) const {
    for (std::size_t i = 0; i < moves.size(); ++i) {
        if (IsMoveOf(i, side) && moves[i].to == square)
            return static_cast<int>(i);
    }
    return -1;
}

Bitboard Variation::CaptureTargets(int side) const {
    Bitboard targets = 0;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        // The range test protects the shift, which is undefined for a count of 64 or more.
        if (IsMoveOf(i, side) && (moves[i].special & MoveFlag::kCapture) != 0 && moves[i].to < 64)
            targets |= Bitboard{1} << moves[i].to;
    }
    return targets;
}

// Unlike CaptureTargets, quiet moves count as well; repeated destinations merge into one bit.
Bitboard Variation::TargetSquares(int side) const {
    Bitboard targets = 0;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        if (IsMoveOf(i, side) && moves[i].to < 64)
            targets |= Bitboard{1} << moves[i].to;
    }
    return targets;
}
