#pragma once
// What one engine reports during one search, as the rest of the program asks about it. This is
// the part shared by every engine kind: the position being searched, the best and ponder
// moves, and the conversion of engine moves and lines into checked moves of that position.
#include "app/chess/evalscore.h"
#include "app/chess/gamecursor.h"
#include "app/chess/move.h"
#include "app/chess/position.h"
#include "app/engines/enginfo.h"
#include "app/tactics/evaluatedvariation.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace ChessEngine64 {

class EvaluatedVariationVector;
struct SearchReplyRecord;

// Node counts and depths of a search; every field is -1 when the engine did not report it.
struct SearchStatistics {
    std::int64_t nodes = -1;
    std::int32_t tablebaseHits = -1;
    std::int32_t secondaryHits = -1;
    std::int16_t depth = -1;
    std::int16_t selectiveDepth = -1;
};

// One summary of a search: nodes and depth only where reported.
struct SearchSummary {
    std::int64_t nodes = 0;
    std::int32_t time = 0;     // hundredths of a second
    std::int64_t nodeRate = 0; // the engine's own nodes per second; 0 when it reports none
    std::int32_t tablebaseHits = 0;
    std::int32_t depth = 0;
    EvalScore score;
    bool valid = false;
};

// History values indexed by piece code and target square; White king..pawn use rows 1 to 6,
// Black's pieces rows 9 to 14.
using HistoryPieceToTable = std::array<std::int16_t, 16 * 64>;
// History values by piece code, origin and target square (16 x 64 x 64).
using HistoryPieceMovesTable = std::vector<std::int16_t>;

// The base of the two result forms: ThinkResult32 (the search reply record of runner engines)
// and ThinkResult64 (the info records of engine libraries and UCI engines). Every getter
// answers false, an empty line or kind -1 when its form has nothing of that kind.
class ThinkResult {
public:
    // Searches the classical start position.
    ThinkResult();
    ThinkResult(const ThinkResult& other);
    ThinkResult& operator=(const ThinkResult& other);
    virtual ~ThinkResult() = default;

    // --- the interface both forms answer ---
    // Copies the base fields and, from a result of the same form, its collected data.
    virtual void CopyFrom(const ThinkResult& other);
    // 1 for ThinkResult32, 2 for ThinkResult64.
    virtual int GetKind() const { return 0; }
    // Forgets all engine output of the search (the base fields stay).
    virtual void Clear() {}
    // True when the main line starts with an actual move.
    virtual bool HasBestMove() const { return false; }
    // That move as a legal move of the root position.
    virtual bool GetBestMove(Move& move) const;
    // Takes the main line's second move as ponder move, for after the first has been played.
    virtual bool PreparePonderMove() { return false; }
    // Takes best and ponder move from the main line's first two moves; returns whether the
    // best move could be set.
    virtual bool SetBestAndPonderFromResult();
    // The engine's current sample line.
    virtual bool GetSampleLine(EvaluatedVariation& line) const;
    // Builds the sample lines into the cursor's game as a tree rooted at the search position;
    // true when at least one move went in.
    virtual bool GetSampleTree(GameCursor& cursor) const;
    // The refutation line.
    virtual bool GetRefutationLine(EvaluatedVariation& line) const;
    // The main line; the ponder move becomes its second move.
    virtual bool GetMainLine(EvaluatedVariation& line);
    // The main line's evaluation; kind -1 without one.
    virtual bool GetScore(EvalScore& score) const;
    // +1 lower bound, -1 upper bound, 0 exact.
    virtual bool GetScoreBound(std::int32_t& bound) const;
    // The engine's own search time of the main line.
    virtual bool GetSearchTime(std::int32_t& time) const;
    // The root move under search, with its index and how many root moves there are.
    virtual bool GetCurrentMove(Move& move, std::int32_t& number, std::int32_t& count) const;
    // Node counts and depths; true when any was reported.
    virtual bool GetStats(SearchStatistics& stats) const;
    // One summary of the search; answers its valid flag.
    virtual bool GetSummary(SearchSummary& summary) const;
    // Every line of the search (multi-line output).
    virtual bool GetLines(EvaluatedVariationVector& list) const;
    // The refutation lines of a multi-line search.
    virtual bool GetRefutationLines(EvaluatedVariationVector& list) const;
    // The engine's history values; zeros and false when it reported none.
    virtual bool GetHistoryPieceTo(HistoryPieceToTable& table) const;
    virtual bool GetHistoryPieceMoves(HistoryPieceMovesTable& table) const;
    virtual std::int32_t GetDepth() const { return 0; }
    virtual std::int64_t GetNodes() const { return 0; }
    virtual std::int64_t GetNodeRate() const { return 0; }
    virtual std::int32_t GetTablebaseHits() const { return 0; }
    virtual std::int32_t GetSecondaryHits() const { return 0; }
    // The engine's reported hash fill, or -1 when it sent none.
    virtual std::int32_t GetHashUsage() const { return -1; }
    // With several lines of output, promotes line `index` to main line.
    virtual void SelectLine(int index);
    // Swaps the output for a single-move line; used for book and tablebase moves.
    virtual bool SetSingleMove(const EngMove& move, std::int32_t value, int mode);
    // Merges a search reply record.
    virtual bool Update(const SearchReplyRecord& record, bool sort);
    virtual bool HasNodeCounts() const { return false; }
    virtual bool HasProgress() const { return false; }
    virtual bool HasLineData() const { return false; }
    // A move list with evaluations was reported.
    virtual bool HasMoveList() const { return false; }
    // A current line was reported.
    virtual bool HasCurrentLine() const { return false; }

    // --- the move list, for ordering moves the engine rates exactly equal ---
    // The number of leading move-list entries whose evaluation equals the first one's; 0
    // without a list.
    virtual int CountLeadingTies() const { return 0; }
    // The move of list entry index as a legal move of the root position; false when it is not.
    virtual bool GetListMove(int index, Move& move) const;
    // List entry index and the first entry change places, evaluations included.
    virtual void SwapWithFirstListEntry(int /*index*/) {}
    // The first list entry, with its evaluation, becomes a one-move main line; the line table
    // is emptied so that the main line answers first.
    virtual void TakeFirstListEntryAsMainLine() {}

    // The result searches the game's position (a bare position for games over 510 plies).
    bool SetGame(const GameCursor& cursor);
    // The game ply of the root position, -1 for a position given without a game.
    std::int16_t GetPly() const { return ply; }
    // The game whose position is searched (not owned), null for a position given without one.
    const GameCursor* GetGame() const { return game; }
    // The move's text: its short notation in the root position.
    void SetMoveText(Move& move) const;

    // The engine searches a copy of the position.
    bool SetPosition(const Position& position);
    // Plays the move on the root position.
    void DoMove(const Move& move);
    // Forgets best move, ponder move and search time.
    void ClearMoves();

    const Position& GetRootPosition() const { return *root; }

    // An engine move is a move when its squares differ, or in Chess960 when the king keeps its
    // square on c1, c8, g1 or g8 (castling).
    bool IsValidEngineMove(const EngMove& move) const;
    // The engine move as a legal move of the position, its mark bit cleared (answer false when
    // it is not legal there). A move from a square to itself is taken as a null move if the
    // caller allows null moves and the player on move is not in check.
    static bool ConvertEngineMove(const Position& position, const EngMove& engineMove,
                                  bool acceptNull, Move& out);
    // As above; bit 0 of the extended move's flag word becomes the move's mark bit.
    static bool ConvertEngineMove(const Position& position, const EngMoveEx& engineMove,
                                  bool acceptNull, Move& out);

    // The line's moves from the root position up to the first one that is not legal (a line
    // starting with an illegal move is empty), with the line's evaluation at its depth. Moves
    // of sub-variations of an extended line are left out.
    EvaluatedVariation ToEvaluatedVariation(const EngTLineInfo<EngLine>& line,
                                            bool acceptNull) const;
    EvaluatedVariation ToEvaluatedVariation(const EngTLineInfo<EngLineEx>& line,
                                            bool acceptNull) const;

    // The evaluation of a score type of the search reply record with its value and depth.
    static EvalScore MakeScore(std::int32_t value, std::int32_t type, std::int32_t depth);

    Move bestMove;
    Move ponderMove;
    std::int32_t time = 0; // search time in hundredths of a second

protected:
    // Plays a converted line move on the position (a pass for a null move).
    static void PlayConverted(Position& position, const Move& move);
    // The moves converted one by one from the root position, up to the first illegal one.
    EvaluatedVariation MovesToVariation(const EngMove* moves, int count, bool acceptNull) const;
    // The first two moves of the line as best (converted in the root position) and ponder
    // (converted after it); false when the first is not a legal move.
    bool FirstTwoMoves(const EngMove* moves, int count, Move& first, Move& second) const;
    // How many legal moves the root position has.
    int CountLegalMoves() const;
    // Empties the cursor's game and starts it from the root position.
    void StartTree(GameCursor& cursor) const;
    // Adds the extended line to the cursor's tree (a new variation at the start when the tree
    // holds moves); sub-variations become variations. Stops early at a move that fails to
    // convert or to go into the tree.
    void AddLineToTree(GameCursor& cursor, const EngLineEx& line) const;

private:
    template <class Line>
    EvaluatedVariation LineToVariation(const EngTLineInfo<Line>& line, bool acceptNull) const;

    std::unique_ptr<Position> root;
    const GameCursor* game = nullptr;
    std::int16_t ply = -1;
};

} // namespace ChessEngine64
