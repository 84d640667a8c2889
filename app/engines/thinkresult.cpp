#include "app/engines/thinkresult.h"

#include "app/chess/movelist.h"
#include "app/engines/evaluatedvariationvector.h"

namespace ChessEngine64 {

namespace {

// Flag bits of an extended line move that open and close a sub-variation.
constexpr std::int32_t kThinkResultSubLineStart = 0x100;
constexpr std::int32_t kThinkResultSubLineEnd = 0x200;

// The squares a Chess960 king keeps when it castles: c1, c8, g1, g8.
bool IsKeptCastlingSquare(int square) {
    return square == 16 || square == 23 || square == 48 || square == 55;
}

std::int32_t EngineMoveFlags(const EngMove&) {
    return 0;
}
std::int32_t EngineMoveFlags(const EngMoveEx& move) {
    return move.flags;
}

bool IsValidEngineMoveIn(const Position& position, const EngMove& move) {
    return move.from != move.to ||
           (position.GetVariant() == Variant::kChess960 && IsKeptCastlingSquare(move.from));
}

} // namespace

ThinkResult::ThinkResult() : root(CreatePosition(Variant::kClassical)) {}

ThinkResult::ThinkResult(const ThinkResult& other)
    : bestMove(other.bestMove), ponderMove(other.ponderMove), time(other.time),
      root(other.root->Clone()) {}

ThinkResult& ThinkResult::operator=(const ThinkResult& other) {
    if (this != &other) {
        bestMove = other.bestMove;
        ponderMove = other.ponderMove;
        time = other.time;
        root.reset(other.root->Clone());
    }
    return *this;
}

bool ThinkResult::SetPosition(const Position& position) {
    root.reset(position.Clone());
    return true;
}

void ThinkResult::DoMove(const Move& move) {
    root->DoMove(move);
}

void ThinkResult::ClearMoves() {
    bestMove = Move();
    ponderMove = Move();
    time = 0;
}

bool ThinkResult::IsValidEngineMove(const EngMove& move) const {
    return IsValidEngineMoveIn(*root, move);
}

bool ThinkResult::ConvertEngineMove(const Position& position, const EngMove& engineMove,
                                    bool acceptNull, Move& out) {
    const ChessPosition* chess = position.AsChessPosition();
    if (chess == nullptr)
        return false;
    if (!IsValidEngineMoveIn(position, engineMove)) {
        if (!acceptNull || !position.IsNullMoveAllowed())
            return false;
        out = Move();
        ChessPosition::CompleteMove(*chess, out);
        out.special = MoveFlag::kNullMove;
        return true;
    }
    out = Move(engineMove.from, engineMove.to, engineMove.promotion);
    ChessPosition::CompleteMove(*chess, out);
    out.marker &= ~1u;
    // The position's own test checks squares and king safety only; the engine is outside
    // input, so the move must also be one of the generated legal moves.
    const std::unique_ptr<MoveList> legalMoves(position.NewMoveList(true, true));
    return position.IsLegal(out) && legalMoves->IndexOf(out) >= 0;
}

bool ThinkResult::ConvertEngineMove(const Position& position, const EngMoveEx& engineMove,
                                    bool acceptNull, Move& out) {
    if (!ConvertEngineMove(position, engineMove.move, acceptNull, out))
        return false;
    out.marker = static_cast<std::uint8_t>((out.marker & ~1u) | (engineMove.flags & 1));
    return true;
}

void ThinkResult::PlayConverted(Position& position, const Move& move) {
    if (move.from == move.to)
        position.DoNullMove();
    else
        position.DoMove(move);
}

template <class Line>
EvaluatedVariation ThinkResult::LineToVariation(const EngTLineInfo<Line>& line,
                                                bool acceptNull) const {
    EvaluatedVariation variation;
    variation.score = EvalScoreFromEngEval(line.eval, line.depth.depth);
    std::unique_ptr<Position> scratch(root->Clone());
    int nesting = 0;
    for (const auto& lineMove : line.line.moves) {
        const std::int32_t flags = EngineMoveFlags(lineMove);
        if (flags & kThinkResultSubLineStart)
            ++nesting;
        const bool inSubLine = nesting > 0;
        if (flags & kThinkResultSubLineEnd)
            --nesting;
        if (inSubLine)
            continue;
        Move move;
        if (!ConvertEngineMove(*scratch, lineMove, acceptNull, move))
            break;
        PlayConverted(*scratch, move);
        variation.moves.push_back(move);
    }
    return variation;
}

EvaluatedVariation ThinkResult::ToEvaluatedVariation(const EngTLineInfo<EngLine>& line,
                                                     bool acceptNull) const {
    return LineToVariation(line, acceptNull);
}

EvaluatedVariation ThinkResult::ToEvaluatedVariation(const EngTLineInfo<EngLineEx>& line,
                                                     bool acceptNull) const {
    return LineToVariation(line, acceptNull);
}

EvalScore ThinkResult::MakeScore(std::int32_t value, std::int32_t type, std::int32_t depth) {
    return EvalScoreFromReplyType(type, value, depth);
}

} // namespace ChessEngine64
