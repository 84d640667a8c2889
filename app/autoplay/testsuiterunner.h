#pragma once
// TestSuiteRunner: an engine solves the positions of a test suite, a database whose games each
// start from a set-up position whose first move names the solution (or, marked "?", "??" or
// "?!", the move to avoid). The engine deepens its search of each position until the time rule
// ends it; the position counts as solved from the moment the engine last switched to a solution
// (a mate found for the side to move solves whatever the move). Each result is merged into the
// result record kept in the text after the game, which collects every engine ever run on it.
#include "app/autoplay/testresultrecord.h"
#include "app/chess/evalscore.h"
#include "app/chess/move.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class AnalysisEngine;
class Database;
class RZGame;

class TestSuiteRunner {
public:
    // Medal bits of a test game: this engine did not solve it; no engine of the record did.
    static constexpr std::uint16_t kMedalUnsolved = 0x8000;
    static constexpr std::uint16_t kMedalUnsolvedByAll = 0x2000;
    // The language key of the text after the game that holds the result record.
    static constexpr int kRecordKey = 7;
    // Database::LoadGame's mode of a whole game.
    static constexpr int kLoadWholeGame = 1;
    // The deepest search a position gets.
    static constexpr int kMaxDepth = 99;
    // The most solution moves and moves to avoid.
    static constexpr int kMaxMoves = 4;

    // Milliseconds of a steady clock; tests inject their own.
    using Clock = std::function<std::uint32_t()>;
    // What the run tells its window while it goes on; each is optional.
    struct Observer {
        // Game n, a test position, is about to be searched.
        std::function<void(int n, const RZGame& game)> positionStarts;
        // A position was run: its line with the result (the summary then counts it).
        std::function<void(const SString& line)> positionDone;
    };

    // The engine (not owned) searches; testTime seconds per position, extraPly plies the
    // engine must search on while keeping a solution.
    TestSuiteRunner(AnalysisEngine& engine, std::int32_t testTime, std::int32_t extraPly,
                    Clock clock = Clock());

    // The title the results are stored under: the name (apostrophes become back-quotes), "-",
    // the hash in MB and "MB", then "/" and the machine's name when it has one.
    static SString MakeTitle(const SString& engineName, std::uint32_t hashKB,
                             const SString& machineName);
    void SetTitle(const SString& value) { title = TestResultRecord::MakeEntryName(value); }
    void SetObserver(Observer value) { observer = std::move(value); }
    // What ends the engine's running search at once, called when the position's time runs
    // out while a depth is still being searched; unset, every depth runs to its end.
    void SetSearchCut(std::function<void()> cut) { searchCut = std::move(cut); }

    // Takes a line's first move as a solution, or as a move to avoid when its symbol is 2, 4
    // or 6 ("?", "??", "?!"); each list keeps at most four.
    void ReadSolutionMoves(const Move& first, int symbol);
    void ClearSolutionMoves();
    // A new position: not solved, its time starting now.
    void BeginPosition();
    // The engine reports its depth, score (for the side to move) and current move (null:
    // none).
    void OnEngineOutput(int depth, const EvalScore& score, const Move* move);
    // The one-second look: whether the time rule ends the position at the current depth.
    bool OnTimer(int currentDepth);

    // Runs game n of the database: false when it is no test position (a header that is not a
    // game's, a game without set-up position or moves). The result is merged into its record
    // and the game replaced, unless aborted.
    bool SolvePosition(int n, Database& database);
    // Every position from the first one on; the number run.
    int Run(Database& database, int first);

    bool IsSolved() const { return solved; }
    std::int32_t GetSolutionTime() const { return solutionTime; }
    std::int32_t GetSolutionDepth() const { return solutionDepth; }
    std::int32_t GetHoldDepth() const { return holdDepth; }
    // The number of the position run last (an aborted run's position); 0 before the first.
    int GetLastPosition() const { return lastPosition; }
    int GetPositionsRun() const { return positionsRun; }
    int GetPositionsSolved() const { return positionsSolved; }
    // The running summary line.
    SString Summary() const;
    // The lines of the run: one per position and the summary.
    const std::vector<SString>& GetLines() const { return lines; }
    void Abort() { aborted = true; }
    bool IsAborted() const { return aborted; }

private:
    std::uint32_t Now() const;
    bool IsSolution(const Move& move) const;
    // Searches the position deeper and deeper until the time rule ends it.
    void Search(const RZGame& game);
    // The milliseconds left of the position's time: the time rule ends it once a whole second
    // past the limit has passed.
    std::uint32_t RemainingMilliseconds() const;
    void StoreResult(RZGame& game);

    AnalysisEngine& engine;
    std::int32_t testTime;
    std::int32_t extraPly;
    Clock clock;
    Observer observer;
    std::function<void()> searchCut;
    SString title;
    bool solved = false;
    bool aborted = false;
    bool positionDone = false;
    std::uint32_t startTick = 0;
    std::int32_t solutionTime = -1;
    std::int32_t solutionDepth = 0;
    std::int32_t holdDepth = -1;
    int lastPosition = 0;
    int positionsRun = 0;
    int positionsSolved = 0;
    std::int32_t timeSum = 0;
    std::int32_t solvedTimeSum = 0;
    std::int32_t depthSum = 0;
    std::vector<Move> bestMoves;
    std::vector<Move> avoidMoves;
    std::vector<SString> lines;
};
