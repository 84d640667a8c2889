#pragma once
// The search request of engine libraries and UCI engines: the request kept as the command
// record EngineAnalyse, which the engine's worker serialises (and the UCI driver turns into
// "position" and "go" lines). Times stay in the clock's hundredths.
#include "app/engines/enginerecords.h"
#include "app/engines/thinkdata.h"

class Engine;
class Position;
struct EvalScore;

namespace ChessEngine64 {

class ThinkData64 : public ThinkData {
public:
    // Purposes of a request (the options' purpose field).
    static constexpr std::int32_t kPurposeGame = 0;
    static constexpr std::int32_t kPurposePonder = 1;
    static constexpr std::int32_t kPurposeAnalysis = 2;
    // Option flag: the engine may ponder.
    static constexpr std::int32_t kFlagPonder = 1;

    // An empty request; the wrapper is borrowed.
    explicit ThinkData64(const EngineWrapper& wrapper);

    // Hands the request to an engine library or UCI engine; other engines get nothing.
    void Send(Engine& engine) const;
    void Reset() override;
    void SetLinesAndDepth(std::int32_t lines, std::int32_t depth) override;
    void SetTimesFromClock() override;
    void SetFixedLevel() override;
    void SetLevel() override;
    void SetLinesFromWrapper() override;
    bool AppendMove(const Move& move) override;
    bool SetPosition(GameCursor& cursor) override;
    bool SetPositionFromBoard(const ChessPosition& position) override;
    std::int32_t GetPly() const override { return ply; }
    void SetPly(std::int32_t value) override { ply = value; }
    bool IsLevelReached() const override;
    void SetPonder() override { analyse.options.purpose = kPurposePonder; }
    void SetPlayMode() override;
    bool IsMultiLine() const override { return analyse.options.lines > 1; }
    // Asks for lines scoring at least the evaluation's ranking value; false (nothing changed)
    // for no evaluation or a book evaluation.
    bool SetScoreBound(const EvalScore& score);
    // Leaves the best move out of the root moves of the next search (or limits them to the
    // others), as the engine's description allows; true when the search must restart.
    bool ExcludeRootMove(const Position& position, const Move& best,
                         const EngineDescription& description);

    const EngineAnalyse& Analyse() const { return analyse; }

private:
    // Appends a move as the record carries it; false when kMaxPlies moves are held.
    bool PushMove(std::uint8_t from, std::uint8_t to, std::uint8_t special, std::uint8_t promotion);

    const EngineWrapper& wrapper;
    EngineAnalyse analyse;
    std::int32_t appended = -1;
    std::int32_t ply = -1;
};

} // namespace ChessEngine64
