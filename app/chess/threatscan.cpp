#include "app/chess/threatscan.h"

#include <algorithm>

#include "app/chess/attacktests.h"
#include "app/chess/directattacks.h"
#include "app/chess/movelist.h"
#include "app/chess/movenode.h"
#include "app/chess/position.h"
#include "app/chess/scoredmovelist.h"
#include "app/chess/see.h"

int ExchangeValueOfKind(int kind) {
    static constexpr int kValues[8] = {0, 90, 80, 31, 34, 44, 11, 0};
    return kValues[kind & 7];
}

namespace {

// A copy of the position with the move completed and played.
std::unique_ptr<ChessPosition> PlayedOnCopy(const Position& position, const Move& move) {
    std::unique_ptr<ChessPosition> copy(static_cast<ChessPosition*>(position.Clone()));
    if (copy == nullptr) return nullptr;
    MoveNode node;
    node.from = move.from;
    node.to = move.to;
    node.promotion = move.promotion;
    Position::CompleteMove(*copy, node);
    copy->DoMove(node);
    return copy;
}

const ChessPosition* AsChess(const Position& position) { return dynamic_cast<const ChessPosition*>(&position); }

}  // namespace

ThreatScan::ThreatScan(const Position& source) : position(source.Clone()) {}

bool ThreatScan::GivesCheck(const Move& move) const {
    if (!position->HasMoveRules()) return false;
    const auto after = PlayedOnCopy(*position, move);
    return after != nullptr && after->IsInCheck();
}

bool ThreatScan::IsRecapture(const Move& earlier, const Move& move) const {
    const bool captured = earlier.captured != 0 || (earlier.special & MoveFlag::kCapture) != 0;
    return earlier.to == move.to && captured && move.to < 64 && position->GetBoard()[move.to] != 0;
}

bool ThreatScan::IsOnlyMove(const Move& move) const {
    const std::unique_ptr<MoveList> legal(position->NewMoveList(true, true));
    if (legal == nullptr || legal->GetCount() != 1) return false;
    const CompactMove& only = legal->At(0);
    if (only.from != move.from || only.to != move.to) return false;
    return (only.special & MoveFlag::kPromotion) == 0 || only.promotion == move.promotion;
}

bool ThreatScan::LeavesStartSquare(const Move& move) const {
    const ChessPosition* chess = AsChess(*position);
    if (chess == nullptr) return false;
    Move completed = move;
    ChessPosition::CompleteMove(*chess, completed);
    const int homeRank = chess->sideToMove == 0 ? 0 : 7;
    if ((completed.from & 7) != homeRank) return false;
    const int file = completed.from >> 3;
    switch (completed.piece & 7) {
        case 2: return file == 3;
        case 3: return file == 1 || file == 6;
        case 4: return file == 2 || file == 5;
        case 5: return file == 0 || file == 7;
        default: return false;
    }
}

bool MoveAttacksSquare(int square, const Move& move, const Position& position) {
    const int mover = position.GetSideToMove();
    const auto after = PlayedOnCopy(position, move);
    if (after == nullptr) return false;
    const DirectAttacksPtr attacks(*after);
    return (attacks.AllAttackers(square, mover) & (Bitboard{1} << move.to)) != 0;
}

bool IsCaptureProfitable(const Position& position, const Move& move, int square, int target) {
    const ChessPosition* chess = AsChess(position);
    if (chess == nullptr) return false;
    const Board& board = position.GetBoard();
    if (chess->GetPieceValue(board[move.from] & 7) < chess->GetPieceValue(board[target] & 7)) return true;
    const auto after = PlayedOnCopy(position, move);
    if (after == nullptr) return false;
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
    if (from == to) return 0;
    const int sf = (df > 0) - (df < 0);
    const int sr = (dr > 0) - (dr < 0);
    const bool straight = df == 0 || dr == 0;
    const bool diagonal = df == dr || df == -dr;
    if ((straight && lines) || (diagonal && diagonals)) return sf * 8 + sr;
    return 0;
}

// True when the next step from the square along (file step, rank step) stays on the board.
bool StepOnBoard(int square, int step) {
    const int sf = step >= 6 ? 1 : (step <= -6 ? -1 : 0);
    const int sr = step - sf * 8;
    const int file = (square >> 3) + sf;
    const int rank = (square & 7) + sr;
    return file >= 0 && file < 8 && rank >= 0 && rank < 8;
}

// True when the square lies strictly between the two on their common line or diagonal.
bool IsStrictlyBetween(int first, int second, int square) {
    const int step = StepTowards(first, second, true, true);
    if (step == 0) return false;
    for (int s = first + step; s != second; s += step) {
        if (s == square) return true;
    }
    return false;
}

}  // namespace

int FindPieceBehind(int square, const Move& move, const Position& position, bool check) {
    const ChessPosition* chess = AsChess(position);
    if (chess == nullptr || (move.special & MoveFlag::kCastlingMask) != 0) return 0;
    const Board& board = position.GetBoard();
    const int moved = board[move.from];
    if (!chess->IsSlidingKind(moved)) return 0;
    const int kind = moved & 7;
    const bool lines = kind == 2 || kind == 5;
    const bool diagonals = kind == 2 || kind == 4;
    const int step = StepTowards(move.to, square, lines, diagonals);
    if (step == 0) return 0;
    int s = move.to;
    while (s != square) {
        s += step;
        if (s != square && s != move.from && board[s] != 0) return 0;
    }
    while (StepOnBoard(s, step)) {
        s += step;
        if (s == move.from || board[s] == 0) continue;
        if ((board[s] & 8) != (board[square] & 8) || board[square] == 0) return 0;
        if (check && !IsCaptureProfitable(position, move, square, s)) return 0;
        return board[s];
    }
    return 0;
}

std::int16_t MoveThreatClass::Classify(int first, int second, const Move& move, const Position& position) {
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

// Number of attackers of a square by one colour and the exchange value of the cheapest.
struct SquareControl {
    int count = 0;
    int least = 0;
};

SquareControl ControlOf(const Board& board, int square, bool byBlack) {
    SquareControl control;
    control.count = CountAttackers(board, square, byBlack);
    const int cheapest = LeastValuableAttackerSquare(board, square, byBlack);
    if (cheapest < 64) control.least = ExchangeValueOfKind(board[cheapest]);
    return control;
}

}  // namespace

std::int16_t EstimateMoveLoss(const Position& position, const Move& move) {
    const Board& board = position.GetBoard();
    const int m = ExchangeValueOfKind(board[move.from]);
    const int c = ExchangeValueOfKind(board[move.to]);
    const int x = m - c;
    const auto after = PlayedOnCopy(position, move);
    if (after == nullptr) return 0;
    const bool enemyIsBlack = after->sideToMove == 1;
    const SquareControl e = ControlOf(after->board, move.to, enemyIsBlack);
    const SquareControl d = ControlOf(after->board, move.to, !enemyIsBlack);
    int gain = 0;
    if (e.count == 0) {
        gain = c;
    } else if (d.count < e.count) {
        if (d.count == 0)
            gain = -x;
        else if (e.least - d.least > x)
            gain = c;
        else
            gain = std::min(c, std::max(-x, e.least - x - d.least));
    } else if (x > e.least) {
        gain = e.least - x;
    } else if (e.count == 1) {
        gain = e.least > m ? c : e.least - m + c;
    } else {
        gain = (e.least <= d.least || e.least >= m) ? c : std::max(-x, c - m - d.least + e.least);
    }
    return static_cast<std::int16_t>(-10 * gain);
}

void ScoreAllMoves(const Position& position, ScoredMoveList& scored) {
    const std::unique_ptr<MoveList> legal(position.NewMoveList(true, true));
    if (legal == nullptr) return;
    for (int i = 0; i < legal->GetCount(); ++i) {
        const Move move(legal->At(i));
        scored.Add(move, EstimateMoveLoss(position, move));
    }
}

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

MaterialWatch::MaterialWatch() { Reset(); }

void MaterialWatch::Reset() {
    white = black = previousWhite = previousBlack = 0;
    plyStamp = -99;
    word = 0;
    changed = 0;
}

void MaterialWatch::Update(const Board& board, int ply, bool restart) {
    if (restart) {
        plyStamp = static_cast<std::int16_t>(ply);
        changed = 0;
        return;
    }
    if (ply <= plyStamp + 2) return;
    previousWhite = white;
    previousBlack = black;
    changed = 1;
    int whiteTotal = 0;
    int blackTotal = 0;
    for (int s = 0; s < 64; ++s) {
        const int piece = board[s];
        if (piece == 0) continue;
        ((piece & 8) ? blackTotal : whiteTotal) += ExchangeValueOfKind(piece);
    }
    white = static_cast<std::int16_t>(whiteTotal);
    black = static_cast<std::int16_t>(blackTotal);
}
