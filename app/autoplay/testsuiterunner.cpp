/*
 * Runs an engine over the games of a test suite and records whether, when and at what depth it
 * found each solution. Run walks the game numbers and hands each to SolvePosition, which gathers
 * the solution moves, calls Search and merges the outcome into the game before replacing it.
 * Search deepens ply by ply, passing each result to OnEngineOutput, which updates the solved
 * state, and then to OnTimer, which decides from that state and the clock whether to stop.
 * Solution times are in hundredths of a second, testTime in whole seconds.
 */
#include "app/autoplay/testsuiterunner.h"

#include "app/analysis/analysisengine.h"
#include "app/chess/gamecursor.h"
#include "app/chess/gameheader.h"
#include "app/chess/headerrecord.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/moveline.h"
#include "app/chess/movenode.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/database.h"
#include "app/engines/searchclock.h"

#include <algorithm>
#include <chrono>
#include <memory>

namespace {

// Move symbols of a move to avoid: "?", "??", "?!".
constexpr int kAvoidSymbols[] = {2, 4, 6};
// The least seconds a solution must stand before the extra plies can end the position.
constexpr std::uint32_t kLeastSeconds = 5;
// A solved position's line: "Solved in" its time and depth, "Solved" the count so far.
constexpr std::int32_t kSuiteMsgSolvedIn = 50046;
constexpr std::int32_t kSuiteMsgSolvedCount = 50047;

// Keeps the low 32 bits, so the count wraps after about 49 days; unsigned differences of two
// readings stay right across a wrap.
std::uint32_t SteadyMilliseconds() {
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

// The low byte is what kAvoidSymbols is compared with, so higher bits must be masked off: 0x0104
// gives 4, a move to avoid.
int MoveSymbolOf(MoveNode& node) {
    std::int32_t symbols = 0;
    node.GetSymbols(symbols);
    return symbols & 0xFF;
}

// The position's line: the players' short names, then the tournament with its year.
SString SuitePositionLine(int n, const GameHeader& header) {
    SString line = SString(n) + ". " + header.GetShortTitle();
    const SString tournament = header.tournament.GetDisplayNameWithYear();
    if (tournament.Len() > 0)
        line += SString(",  ") + tournament;
    return line;
}

} // namespace

TestSuiteRunner::TestSuiteRunner(AnalysisEngine& engine, std::int32_t testTime,
                                 std::int32_t extraPly, Clock clock)
    : engine(engine), testTime(testTime), extraPly(extraPly), clock(std::move(clock)) {}

SString TestSuiteRunner::MakeTitle(const SString& engineName, std::uint32_t hashKB,
                                   const SString& machineName) {
    // The division drops the remainder: 65536 KB gives "64MB", 1536 KB gives "1MB".
    SString title = TestResultRecord::MakeEntryName(engineName) + "-" +
                    SString(static_cast<int>(hashKB / 1024)) + "MB";
    if (machineName.Len() > 0)
        title += SString("/") + machineName;
    return title;
}

std::uint32_t TestSuiteRunner::Now() const {
    return clock ? clock() : SteadyMilliseconds();
}

void TestSuiteRunner::ClearSolutionMoves() {
    bestMoves.clear();
    avoidMoves.clear();
}

// A symbol outside kAvoidSymbols, 0 included, makes the move a solution; a move for a full list is
// dropped silently. Calls add to the lists, so ClearSolutionMoves must come before the next
// position.
void TestSuiteRunner::ReadSolutionMoves(const Move& first, int symbol) {
    const bool avoid = std::find(std::begin(kAvoidSymbols), std::end(kAvoidSymbols), symbol) !=
                       std::end(kAvoidSymbols);
    std::vector<Move>& list = avoid ? avoidMoves : bestMoves;
    if (static_cast<int>(list.size()) < kMaxMoves)
        list.push_back(first);
}

// A solutionTime of -1 means no solution is held, which tells OnEngineOutput to take the time
// anew. Without clearing positionDone, Search would skip its loop.
void TestSuiteRunner::BeginPosition() {
    solutionTime = holdDepth = -1;
    solutionDepth = 0;
    solved = positionDone = false;
    startTick = Now();
}

// Listed solutions take precedence and the moves to avoid are then ignored. With moves to avoid
// alone, any other move solves; with both lists empty, a mate is the one way to solve.
bool TestSuiteRunner::IsSolution(const Move& move) const {
    if (!bestMoves.empty())
        return std::find(bestMoves.begin(), bestMoves.end(), move) != bestMoves.end();
    if (!avoidMoves.empty())
        return std::find(avoidMoves.begin(), avoidMoves.end(), move) == avoidMoves.end();
    return false;
}

void TestSuiteRunner::OnEngineOutput(int depth, const EvalScore& score, const Move* move) {
    if (positionDone || aborted)
        return;
    // Adding 5 rounds to the nearest hundredth: 1234 ms gives 123, 1235 ms gives 124.
    const auto elapsed = static_cast<std::int32_t>((Now() - startTick + 5) / 10);
    const bool mate = score.kind != -1 && (score.kind & 7) == 1;
    // A mate against the side to move has a negative value and falls through to the move test. A
    // solution already held keeps its earlier time.
    if (mate && score.value >= 0) {
        if (solutionTime == -1) {
            solutionTime = elapsed;
            solutionDepth = holdDepth = depth;
        }
        solved = true;
        return;
    }
    if (move == nullptr)
        return;
    // Leaving the solution forgets its time: found at 2 s, dropped at 4 s and found again at 7 s,
    // it counts as solved at 7 s.
    if (!IsSolution(*move)) {
        solutionTime = holdDepth = -1;
        solved = false;
        return;
    }
    if (solutionTime == -1) {
        solutionTime = elapsed;
        solutionDepth = depth;
        // With extraPly 3, a solution first held at depth 8 gives 10, and OnTimer wants a depth
        // above that, 11. An extraPly of 0 or 1 gives 8, so depth 9 is enough.
        holdDepth = extraPly != 0 ? depth + extraPly - 1 : depth;
    }
    solved = true;
}

bool TestSuiteRunner::OnTimer(int currentDepth) {
    const std::uint32_t seconds = (Now() - startTick) / 1000;
    // With testTime 100 the early end needs 11 whole seconds (more than 100 / 10); with testTime
    // 20 kLeastSeconds governs and 6 are needed. Otherwise the position runs until testTime is
    // exceeded.
    if (solved && seconds > kLeastSeconds && holdDepth >= 0 && currentDepth > holdDepth &&
        seconds > static_cast<std::uint32_t>(testTime / 10))
        positionDone = true;
    else
        positionDone = seconds > static_cast<std::uint32_t>(testTime);
    return positionDone;
}

std::uint32_t TestSuiteRunner::RemainingMilliseconds() const {
    // Agrees with OnTimer, which compares whole seconds by "greater than": a testTime of 10 ends
    // at 11000 ms, hence the extra second.
    const std::uint32_t limit = (static_cast<std::uint32_t>(std::max(testTime, 0)) + 1) * 1000;
    const std::uint32_t elapsed = Now() - startTick;
    return elapsed < limit ? limit - elapsed : 0;
}

void TestSuiteRunner::Search(const RZGame& setUp) {
    // The cursor moves on a copy, so the caller's game stays as loaded for StoreResult.
    RZGame game(setUp);
    GameCursor cursor(&game);
    cursor.GotoPly(0);
    const bool blackToMove = cursor.position->IsBlackToMove();
    BeginPosition();
    ChessEngine64::SearchClock& timers = ChessEngine64::GetSearchClock();
    for (int depth = 1; depth <= kMaxDepth && !positionDone && !aborted; ++depth) {
        // A deep search that outlasts the position's time is cut at its end.
        const std::uint64_t cut =
            searchCut ? timers.StartTimer(RemainingMilliseconds(), searchCut) : 0;
        const std::vector<EvaluatedVariation> found =
            engine.Search(*cursor.position, depth, true, 1, nullptr);
        // A timer left running could cut the search of a later depth.
        if (cut != 0)
            timers.StopTimer(cut);
        if (found.empty())
            break;
        // The engine's scores are White's; the mate rule asks for the side to move's.
        EvalScore score = found.front().score;
        if (blackToMove && score.kind != -1)
            score.value = static_cast<std::int16_t>(-score.value);
        OnEngineOutput(depth, score,
                       found.front().moves.empty() ? nullptr : &found.front().moves[0]);
        // A mate found ends the search: deeper plies cannot find more.
        if (solved && score.kind != -1 && (score.kind & 7) == 1 && score.value >= 0)
            break;
        // The time rule is looked at between depths, so a long search depends on the cut above.
        OnTimer(depth);
    }
}

void TestSuiteRunner::StoreResult(RZGame& game) {
    TestResultEntry entry;
    entry.name = title;
    // An unsolved position's time of -1 is stored as 0; the unsolved flag tells it from a solution
    // found at once.
    entry.time = std::max(solutionTime, 0);
    entry.depth = static_cast<std::int16_t>(solutionDepth);
    entry.unsolved = !solved;
    MoveAnnoBlock& block = game.body.GetGameAnnotations();
    bool solvedByAny = false;
    const SString record = TestResultRecord::UpdateResultRecord(
        block.GetText(TestSuiteRunner::kRecordKey), entry, testTime, false, solvedByAny);
    block.SetText(record, 0, TestSuiteRunner::kRecordKey);
    auto medals = static_cast<std::uint16_t>(block.GetMedals());
    // Each bit is set or cleared afresh, so a rerun can take back an earlier mark, while the other
    // medal bits are kept.
    medals = solved ? medals & ~kMedalUnsolved : medals | kMedalUnsolved;
    medals = solvedByAny ? medals & ~kMedalUnsolvedByAll : medals | kMedalUnsolvedByAll;
    block.SetMedals(medals);
    game.header.SetExtraWord(medals);
}

bool TestSuiteRunner::SolvePosition(int n, Database& database) {
    GameHeader header;
    if (database.ReadHeader(n, &header) != 0 || header.record.Kind() != HeaderRecord::KindGame)
        return false;
    RZGame game;
    if (database.LoadGame(n, &game, TestSuiteRunner::kLoadWholeGame) != 0)
        return false;
    GameCursor cursor(&game);
    if (cursor.StartsFromInitialPosition() || game.body.mainLine.GetCount() < 1)
        return false;
    ClearSolutionMoves();
    MoveNode& first = game.body.mainLine.At(0);
    ReadSolutionMoves(Move(first), MoveSymbolOf(first));
    if (LineList* variations = first.variations)
        for (int i = 0; i < variations->GetCount(); ++i) {
            MoveLine& line = variations->At(i);
            if (line.GetCount() > 0)
                ReadSolutionMoves(Move(line.At(0)), MoveSymbolOf(line.At(0)));
        }
    lastPosition = n;
    SString line = SuitePositionLine(n, game.header);
    if (observer.positionStarts)
        observer.positionStarts(n, game);
    Search(game);
    if (solved) {
        ++positionsSolved;
        line += SString("   ") + GetPlainMessageText(kSuiteMsgSolvedIn) + " " +
                TestResultRecord::FormatHundredths(solutionTime) + "/" + SString(solutionDepth) +
                "; " + GetPlainMessageText(kSuiteMsgSolvedCount) + ": " + SString(positionsSolved);
        depthSum += solutionDepth;
        solvedTimeSum += solutionTime;
        timeSum += solutionTime;
    } else if (!aborted) {
        line += SString("   > ") + SString(testTime) + "s.";
        timeSum += testTime * 100;
    }
    lines.push_back(line);
    // An aborted position keeps its line and counts as run, but its unfinished result does not
    // reach the database.
    if (!aborted) {
        StoreResult(game);
        database.ReplaceGame(n, &game);
    }
    return true;
}

int TestSuiteRunner::Run(Database& database, int first) {
    positionsRun = positionsSolved = 0;
    timeSum = solvedTimeSum = depthSum = 0;
    // Game numbers start at 1, so a smaller first is raised. The aborted flag is not cleared here:
    // after Abort, another Run adds just a summary line.
    for (int n = std::max(first, 1); n <= database.GetGameCount() && !aborted; ++n)
        if (SolvePosition(n, database)) {
            ++positionsRun;
            if (observer.positionDone)
                observer.positionDone(lines.back());
        }
    lines.push_back(Summary());
    return positionsRun;
}

SString TestSuiteRunner::Summary() const {
    return TestResultRecord::FormatSummary(positionsRun, positionsSolved, solvedTimeSum, depthSum);
}
