#pragma once
// CheatingAnalyzer: the engine-assistance analysis of one finished game whose moves carry the
// players' thinking times. The scans (book marking, a pre-scan for recaptures, checks and
// forced moves, a quick first scan with the built-in tactics search, and a deep scan with an
// outside engine from the end of the game backwards) leave a set of flags and a best-line
// evaluation on every move and comments in the game; the scores then turn those into per-side
// figures (engine quote, weighted quote, "Deeps", precision) and a level score with its
// verdict, written as a report on the last move.
#include "app/analysis/cheating/cheatinggameresult.h"
#include "app/chess/evalscore.h"
#include "framework/base/sstring.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class AnalysisEngine;
class EvaluatedVariation;
class Position;
class CheatingAnalysisSettings;
class GameCursor;
namespace GameDocument {
class MiniGameKernel;
}
class RZGame;
class TacticsSearch;

// The flags the scans set on a move.
namespace CheatingMoveFlags {
constexpr std::uint32_t Book = 0x1;
constexpr std::uint32_t Recapture = 0x2;
constexpr std::uint32_t QuickBest = 0x4;
constexpr std::uint32_t QuickOnly = 0x8;
constexpr std::uint32_t QuickBad = 0x10;
constexpr std::uint32_t Candidate = 0x20;
constexpr std::uint32_t EngineFirst = 0x40;
constexpr std::uint32_t BestOnly = 0x80;
constexpr std::uint32_t SingleChoice = 0x100;
constexpr std::uint32_t Dubious = 0x200;
constexpr std::uint32_t Mistake = 0x400;
constexpr std::uint32_t Blunder = 0x800;
constexpr std::uint32_t Threat = 0x1000;
constexpr std::uint32_t Reacted = 0x2000;
constexpr std::uint32_t Check = 0x4000;
constexpr std::uint32_t Forced = 0x8000;
} // namespace CheatingMoveFlags

// The precision band of a side's squared evaluation changes: bv = trunc(sqrt(sum / count))
// (integer division first, 0 without moves) and its text, "Very Precise" below 25 up to "Bad"
// from 150.
SString GetPrecisionText(int count, std::int64_t sumOfSquares, int& bv);

class CheatingAnalyzer {
public:
    // Moves beyond this index are not analysed.
    static constexpr int kMaxMoves = 600;
    // A game shorter than this many plies is left alone.
    static constexpr int kMinimumPlies = 6;

    // The time-only score of the side (0 White, 1 Black) of a game the caller owns alone: its
    // main line's thinking times are read and scored, no scan runs and no kernel is touched,
    // so it may run on any thread. The played server games report it.
    static std::int32_t ScoreTimesOnly(RZGame& game, int side);

    // What the scans leave for the scores, per move index of the main line.
    struct ScanData {
        int lineLength = 0;
        bool timesPresent = false;
        bool stopped = false;
        int bookEnd = 0;
        int decidedPly = 0;
        int lowestEvaluation = 99999;
        int highestEvaluation = -99999;
        int gameResult = 3; // 0 Black won, 1 draw, 2 White won, 3 none
        std::array<std::uint32_t, kMaxMoves> flags{};
        std::array<std::int32_t, kMaxMoves> times{}; // hundredths, -1 without a time
        std::array<EvalScore, kMaxMoves> bestLine{};
        std::int64_t lossSquares[2] = {0, 0};
        std::int64_t lossSum[2] = {0, 0};
        int lossCount[2] = {0, 0};
    };

    // On the kernel's game (not owned); reads the thinking times of its main line.
    explicit CheatingAnalyzer(GameDocument::MiniGameKernel& kernel);
    ~CheatingAnalyzer();
    CheatingAnalyzer(const CheatingAnalyzer&) = delete;
    CheatingAnalyzer& operator=(const CheatingAnalyzer&) = delete;

    // The whole analysis with the settings' engine; cancelled tells whether the user
    // cancelled the operation. A game of fewer than 6 plies is left alone; a game without
    // thinking times only gets a comment saying so.
    void Analyse(CheatingAnalysisSettings& settings, CheatingGameResult& result, bool& cancelled);
    // Analyse with the given engine (null: no engine scan) under the engine's name.
    void AnalyseWith(AnalysisEngine* engine, const SString& engineName, int search,
                     CheatingGameResult& result, bool& cancelled);
    // Marks the first n + 1 moves as book (n plies the book knows); "Last Book Move" on move
    // n - 1 when n > 0.
    void ApplyBook(int bookPlies);
    // Asks the analysis to stop at its next test.
    void Stop() { data.stopped = true; }

    // --- what the scores read ---
    ScanData& GetScanData() { return data; }
    const ScanData& GetScanData() const { return data; }
    // The move's thinking time in hundredths; false (time unchanged) without one.
    bool GetThinkingTime(int move, std::int32_t& time) const;

    // --- evaluation changes ---
    // The flag an evaluation change of a move earns (0 none) and its move symbol.
    static std::uint32_t ClassifyChange(int change, int bestAbsolute, int& symbol);
    // Records an evaluation change of move index ply: its flag and, for a position below 500,
    // the change clamped to ±1000 in the side's loss statistics. Answers the move symbol (0).
    int RecordEvaluationChange(int ply, int change, int bestAbsolute);

    // --- end plies and search times ---
    int GetSideEndPly(int side) const;
    int GetEndPly(int side) const;
    int GetSearchEndPly() const;
    // Seconds of the engine scan's search before move index i, by the depth class.
    int GetSearchSeconds(int move, int search) const;

    // --- scores ---
    double GetMoveWeight(int move) const;
    int GetEngineQuote(int side, int& candidates) const;
    int GetWeightedQuote(int side) const;
    int GetDeeps(int side, int& singleChoices) const;
    int GetDeepRefutes(int side) const;
    int GetAverageLoss(int side) const;
    double GetTimeScore(int side) const;
    double GetQuoteScore(int side) const;
    double GetErrorScore(int side) const;
    // T + Q + R; 0 after a stop.
    double GetLevelScore(int side) const;
    // The verdict of a level score.
    static SString GetVerdict(double level);
    // The side's report lines; level receives the level score.
    SString GetSideReport(int side, double& level) const;
    // The report text of both sides as the last move's comment carries it.
    SString GetReportText(double levels[2]) const;
    // Writes the report on the last move, the medal when a level is above 2.0, and the
    // figures into the result.
    void WriteReport(CheatingGameResult& result);
    // The score of the thinking times alone (server games).
    int GetTimeOnlyScore(int side) const;

    // --- the figures the scores are made of ---
    int CountCountable(int side, int from, int to) const;
    int CountFlagMatches(std::uint32_t mask, int side, bool any, int from, int to) const;
    int CountFlagsExcluding(int side, std::uint32_t need, std::uint32_t exclude, int from,
                            int to) const;
    int Percent(int k, int side, int from, int to) const;
    struct TimeFigures {
        double maxTime = 0; // seconds
        double mean = 0;
        double deviation = 0;
        int count = 0;
    };
    TimeFigures GetTimeFigures(int side) const;
    // Moves of the side in the time window faster than the limit (hundredths).
    int CountFasterThan(int side, std::int32_t limit) const;
    int GetTimeWindowStart(int side) const;
    std::int64_t GetOpeningTime(int side, int& span) const;
    std::int64_t GetTotalTime(int plies) const;

private:
    // Over the game alone, for the scores of its thinking times (no scans).
    explicit CheatingAnalyzer(RZGame& game);
    std::uint32_t Flags(int move) const;
    bool IsSideMove(int move, int side) const { return (move & 1) == side; }
    void ReadTimes();
    void Comment(int ply, const SString& text);
    void PreScan();
    void FirstScan();
    void SetCutOffMarks();
    void EngineScan(AnalysisEngine& engine, const SString& engineName, int search);
    void ThreatSearch(AnalysisEngine& engine, int ply, const EvalScore& best);
    // The engine's lines of the position: that many lines for value seconds, or to value plies
    // with depth; none once the analysis was stopped.
    std::vector<EvaluatedVariation> RunEngine(AnalysisEngine& engine, const Position& position,
                                              int lines, int value, bool depth);

    // The kernel the scans move and refresh; null for the scores of the times alone.
    GameDocument::MiniGameKernel* kernel;
    RZGame& game;
    std::unique_ptr<GameCursor> cursor;
    std::unique_ptr<TacticsSearch> tactics;
    ScanData data;
};
