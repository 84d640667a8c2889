/*
 * Answers a game check from two sources: the engine wrapper for timed evaluations, the tactics
 * object for tactical lines and exchange gains. Positions come from the cursor, and without one
 * the searches yield no lines and a gain of 0. Cancel sets a flag that Analyse tests before,
 * during and after its wait.
 */
#include "app/analysis/gamecheck/wrappergamecheckengine.h"

#include "app/chess/gamecursor.h"
#include "app/chess/position.h"
#include "app/core/events/pumpingwait.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/evaluatedvariationvector.h"

#include <chrono>

namespace {

// How long one wait for the engine pumps messages, in milliseconds.
constexpr std::uint32_t kPumpSliceMs = 5;

} // namespace

void WrapperGameCheckEngine::Analyse(GameCursor& cursor, int count, int hundredths,
                                     ChessEngine64::EvaluatedVariationVector& lines) {
    lines.Tidy();
    if (cancelled || !cursor.position ||
        !wrapper.AnalysePosition(*cursor.position, count, kAnalysisDepth))
        return;
    // 300 hundredths become 3000 ms.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(hundredths * 10);
    while (wrapper.IsSearching() && !cancelled && std::chrono::steady_clock::now() < end)
        WaitPumpingMessages(kPumpSliceMs, false);
    // Time ran out or the check was cancelled, so the search is ended before its lines are read.
    if (wrapper.IsSearching())
        wrapper.Stop();
    if (cancelled || !wrapper.GetLines(lines))
        return;
    // Scores arrive from White's view: 35 becomes -35 when Black is to move.
    if (cursor.position->IsBlackToMove())
        for (EvaluatedVariation& line : lines.lines)
            line.score.value = static_cast<std::int16_t>(-line.score.value);
}

void WrapperGameCheckEngine::SearchTactics(GameCursor& cursor,
                                           ChessEngine64::EvaluatedVariationVector& lines) {
    lines.Tidy();
    if (!cursor.position || !cursor.position->IsChessPosition())
        return;
    std::vector<EvaluatedVariation> found;
    tactics.SearchLines(*cursor.position->AsChessPosition(), kTacticsDepth, kTacticsTimeMs,
                        kTacticsLines, found);
    for (EvaluatedVariation& line : found)
        lines.Add(std::move(line));
}

int WrapperGameCheckEngine::ExchangeGain(GameCursor& cursor, int ply) {
    const ChessPosition* position = cursor.position ? cursor.position->AsChessPosition() : nullptr;
    if (!position)
        return 0;
    const MoveNode& move = cursor.GetMove(ply);
    const CompactMove played(move.from, move.to, move.special, move.promotion);
    // The search after the move speaks for the opponent, hence the minus: -850 there and 50 before
    // the move give a gain of 800.
    return -tactics.SearchAfterMove(*position, played, 1, 0) - tactics.Evaluate(*position);
}

int WrapperGameCheckEngine::GetSearchDepth() const {
    return wrapper.GetSearchDepth();
}

void WrapperGameCheckEngine::Cancel() {
    // Set before stopping, so a waiting Analyse returns without lines.
    cancelled = true;
    if (wrapper.IsSearching())
        wrapper.Stop();
}
