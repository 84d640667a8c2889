/*
 * Keeps a private copy of the position an engine searches and turns the engine's raw moves into
 * moves checked against it. A line that becomes a variation is played move by move on a scratch
 * clone, so that each move is tested in the position it belongs to; a line that goes into a game
 * tree is tested on the cursor's position. The root itself changes only through SetPosition,
 * DoMove and assignment. The getters that depend on the engine's form of output are virtual and
 * answer here that nothing was reported, while GetSummary builds its answer by calling them.
 */
#include "app/engines/thinkresult.h"

#include "app/chess/movelist.h"
#include "app/chess/movenode.h"
#include "app/chess/notationsymbols.h"
#include "app/engines/evaluatedvariationvector.h"

namespace ChessEngine64 {

namespace {

// Flag bits of an extended line move that open and close a sub-variation.
constexpr std::int32_t kThinkResultSubLineStart = 0x100;
constexpr std::int32_t kThinkResultSubLineEnd = 0x200;

// The squares a Chess960 king keeps when it castles: c1, c8, g1, g8.
bool IsKeptCastlingSquare(int square) {
    // Squares run up the files, eight to a file: c is file 2, so c1 is 2 * 8 + 0 = 16 and c8 is 16
    // + 7 = 23; g is file 6, which gives 48 and 55.
    return square == 16 || square == 23 || square == 48 || square == 55;
}

// Plain moves have no flag word. Answering 0 lets LineToVariation treat both kinds of line alike
// and find no sub-lines in a plain one.
std::int32_t EngineMoveFlags(const EngMove&) {
    return 0;
}
std::int32_t EngineMoveFlags(const EngMoveEx& move) {
    return move.flags;
}

// In Chess960 a king already on g1 castles without leaving it, so 48 to 48 passes here, while 40
// to 40 does not. Passing says nothing about legality, which ConvertEngineMove tests.
bool IsValidEngineMoveIn(const Position& position, const EngMove& move) {
    return move.from != move.to ||
           (position.GetVariant() == Variant::kChess960 && IsKeptCastlingSquare(move.from));
}

} // namespace

// The root is set from construction on, and the methods dereference it without a null test.
ThinkResult::ThinkResult() : root(CreatePosition(Variant::kClassical)) {}

// The position is cloned, so both results can play moves independently. The game is not owned:
// both point at the same cursor, which has to live as long as either uses it.
ThinkResult::ThinkResult(const ThinkResult& other)
    : bestMove(other.bestMove), ponderMove(other.ponderMove), time(other.time),
      root(other.root->Clone()), game(other.game), ply(other.ply) {}

ThinkResult& ThinkResult::operator=(const ThinkResult& other) {
    if (this != &other) {
        bestMove = other.bestMove;
        ponderMove = other.ponderMove;
        time = other.time;
        root.reset(other.root->Clone());
        game = other.game;
        ply = other.ply;
    }
    return *this;
}

void ThinkResult::CopyFrom(const ThinkResult& other) {
    ThinkResult::operator=(other);
}

bool ThinkResult::SetPosition(const Position& position) {
    // The clone is made before reset deletes the old root, so passing this object's own root
    // position works too.
    root.reset(position.Clone());
    game = nullptr;
    ply = -1;
    return true;
}

bool ThinkResult::SetGame(const GameCursor& cursor) {
    // The search request carries at most 510 plies of history; a longer game is searched as
    // its bare position.
    constexpr int kMostHistoryPlies = 510;
    // A cursor without a position is refused before anything changes, so the earlier root and game
    // stay in place.
    if (cursor.position == nullptr)
        return false;
    const int gamePly = cursor.GetPly();
    // SetPosition wipes game and ply, so both are assigned after it. Ply 510 is stored as 510; at
    // 511 ply stays -1 although game is set, so one does not imply the other.
    SetPosition(*cursor.position);
    game = &cursor;
    if (gamePly <= kMostHistoryPlies)
        ply = static_cast<std::int16_t>(gamePly);
    return true;
}

void ThinkResult::DoMove(const Move& move) {
    root->DoMove(move);
    // A ply of -1 means unknown and has to stay so; a known one follows the root but stops at
    // kMaxPlies.
    if (ply >= 0 && ply < GameCursor::kMaxPlies)
        ++ply;
}

// The notation is worked out in the root position, so this has to run before the move is played
// with DoMove.
void ThinkResult::SetMoveText(Move& move) const {
    constexpr int kMostMoveTextLength = 24;
    constexpr int kWithoutMoveNumber = 0x8000;
    NotationSymbols symbols;
    SString text = symbols.FormatMoveAt(*root, MoveNode(move), kWithoutMoveNumber);
    if (text.Len() > kMostMoveTextLength)
        text = text.Copy(0, kMostMoveTextLength);
    move.text = text;
}

bool ThinkResult::GetBestMove(Move& move) const {
    // The output is emptied although the answer is false, so a caller that reuses a Move does not
    // go on with an old one.
    move = Move();
    return false;
}

bool ThinkResult::SetBestAndPonderFromResult() {
    bestMove = Move();
    ponderMove = Move();
    return false;
}

bool ThinkResult::GetSampleLine(EvaluatedVariation& line) const {
    line.moves.clear();
    return false;
}

bool ThinkResult::GetSampleTree(GameCursor& cursor) const {
    StartTree(cursor);
    return false;
}

void ThinkResult::StartTree(GameCursor& cursor) const {
    cursor.ClearGame();
    cursor.SetStartPosition(*root);
}

void ThinkResult::AddLineToTree(GameCursor& cursor, const EngLineEx& line) const {
    // Symbol codes of the line moves' flag bits 0x70.
    constexpr std::int32_t kSymbolBits = 0x70;
    constexpr int kOnlyMoveCode = 8;
    cursor.GotoStart();
    // A tree that already holds moves gets this line as a further variation at the start. The
    // start ply is read after that, when the cursor stands where the line begins.
    if (cursor.GetLineLength() > 0 && cursor.StartNewVariation() != 0)
        return;
    const int startPly = cursor.GetPly();
    for (const EngMoveEx& lineMove : line.moves) {
        // A sub-line replaces the move just played: in A B (C D) E the cursor steps back over B,
        // and C opens a variation beside it. If only the line's first move has been played, the
        // import ends instead and keeps what is already in the tree.
        if (lineMove.flags & kThinkResultSubLineStart) {
            if (cursor.GetPly() == startPly + 1)
                return;
            if (cursor.GetPly() > startPly) {
                cursor.Back(false);
                if (cursor.StartNewVariation() != 0)
                    return;
            }
        }
        Move move;
        if (cursor.position == nullptr ||
            !ConvertEngineMove(*cursor.position, lineMove.move, false, move) ||
            cursor.AddMove(move, GameCursor::kModeAsk) != 0)
            return;
        // Adding the move has advanced the cursor, so the new move is one ply back.
        const int movePly = cursor.GetPly() - 1;
        if (lineMove.flags & 1)
            cursor.SetMoveAnnotation(movePly, kOnlyMoveCode);
        switch (lineMove.flags & kSymbolBits) {
        case 0x10:
            cursor.SetPositionAnnotation(movePly, 13);
            break;
        case 0x30:
            // A symbol the move already has is kept, such as the one set from bit 0 just above.
            if (cursor.GetMoveSymbol(movePly) == 0)
                cursor.SetMoveAnnotation(movePly, 1);
            break;
        case 0x50:
            if (cursor.GetMoveSymbol(movePly) == 0)
                cursor.SetMoveAnnotation(movePly, 2);
            break;
        default:
            break;
        }
        if (lineMove.flags & kThinkResultSubLineEnd) {
            // In the example E follows B, so after leaving the sub-line the cursor steps forward
            // over the move that was replaced.
            cursor.LeaveVariation();
            cursor.Forward();
        }
    }
}

bool ThinkResult::GetRefutationLine(EvaluatedVariation& line) const {
    line.moves.clear();
    return false;
}

bool ThinkResult::GetMainLine(EvaluatedVariation& line) {
    line = EvaluatedVariation();
    ponderMove = Move();
    return false;
}

bool ThinkResult::GetScore(EvalScore& score) const {
    score = EvalScore();
    return false;
}

bool ThinkResult::GetScoreBound(std::int32_t& bound) const {
    bound = 0;
    return false;
}

bool ThinkResult::GetSearchTime(std::int32_t&) const {
    // The argument is left untouched, so the caller has to go by the answer or set a value
    // beforehand.
    return false;
}

bool ThinkResult::GetCurrentMove(Move& move, std::int32_t& number, std::int32_t& count) const {
    move = Move();
    number = -1;
    count = -1;
    return false;
}

bool ThinkResult::GetStats(SearchStatistics&) const {
    return false;
}

bool ThinkResult::GetSummary(SearchSummary& summary) const {
    bool reported = false;
    // Depth and nodes are written only when nonzero, so values the caller already had there
    // survive; node rate, hits and time are overwritten in any case.
    if (GetDepth() != 0) {
        summary.depth = GetDepth();
        reported = true;
    }
    if (GetNodes() != 0) {
        summary.nodes = GetNodes();
        reported = true;
    }
    summary.nodeRate = GetNodeRate();
    summary.tablebaseHits = GetTablebaseHits();
    summary.time = time;
    GetScore(summary.score);
    // A node rate alone does not make a summary valid: with a rate of 900000, no score and zeros
    // elsewhere the answer is false.
    summary.valid =
        summary.score.kind != -1 || reported || summary.tablebaseHits != 0 || summary.time != 0;
    return summary.valid;
}

bool ThinkResult::GetLines(EvaluatedVariationVector& list) const {
    list.Tidy();
    return false;
}

bool ThinkResult::GetRefutationLines(EvaluatedVariationVector& list) const {
    list.Tidy();
    return false;
}

bool ThinkResult::GetHistoryPieceTo(HistoryPieceToTable& table) const {
    table.fill(0);
    return false;
}

bool ThinkResult::GetHistoryPieceMoves(HistoryPieceMovesTable& table) const {
    table.assign(16 * 64 * 64, 0);
    return false;
}

void ThinkResult::SelectLine(int) {}

bool ThinkResult::SetSingleMove(const EngMove&, std::int32_t, int) {
    return false;
}

bool ThinkResult::Update(const SearchReplyRecord&, bool) {
    return false;
}

bool ThinkResult::GetListMove(int, Move& move) const {
    move = Move();
    return false;
}

EvaluatedVariation ThinkResult::MovesToVariation(const EngMove* moves, int count,
                                                 bool acceptNull) const {
    EvaluatedVariation variation;
    std::unique_ptr<Position> scratch(root->Clone());
    for (int i = 0; i < count; ++i) {
        Move move;
        // Later moves make sense only after the earlier ones, so the first failure ends the line:
        // if the third of five is illegal, two are kept. The score is left for the caller to set.
        if (!ConvertEngineMove(*scratch, moves[i], acceptNull, move))
            break;
        PlayConverted(*scratch, move);
        variation.moves.push_back(move);
    }
    return variation;
}

bool ThinkResult::FirstTwoMoves(const EngMove* moves, int count, Move& first, Move& second) const {
    first = Move();
    second = Move();
    if (count < 1 || !ConvertEngineMove(*root, moves[0], false, first))
        return false;
    if (count >= 2) {
        std::unique_ptr<Position> scratch(root->Clone());
        PlayConverted(*scratch, first);
        // Wipes what the failed conversion may have left behind. A missing or illegal second move
        // does not make the answer false.
        if (!ConvertEngineMove(*scratch, moves[1], false, second))
            second = Move();
    }
    return true;
}

int ThinkResult::CountLegalMoves() const {
    const std::unique_ptr<MoveList> legalMoves(root->NewMoveList(true, true));
    return legalMoves->GetCount();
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
    // The output is filled before legality is tested, so a false answer can come with the rejected
    // move in it; callers have to go by the answer.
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
    // Only bit 0 of the flag word is taken over; the sub-line and symbol bits must not reach the
    // marker.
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
        // The start flag counts before the test and the end flag after it, so both border moves
        // belong to the sub-line, even when one move has both flags. With flags 0, 0x100, 0,
        // 0x200, 0 the first and fifth moves are kept. Skipped moves are not converted, since they
        // do not fit the scratch position.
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
    // The helper takes the type first, this method the value. Both are plain integers, so the
    // compiler would not notice a mix-up.
    return EvalScoreFromReplyType(type, value, depth);
}

} // namespace ChessEngine64
