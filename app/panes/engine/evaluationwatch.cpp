/*
 * Turns successive engine scores into signal codes by measuring each against the last score kept
 * for the position before. NewPosition makes that last score the reference and checks that the ply
 * follows the watched one; OnEngineUpdate then hands each new score to Judge, which compares,
 * calls one of the links and sets the pane's signal.
 */
#include "app/panes/engine/evaluationwatch.h"

#include "app/chess/gamecursor.h"
#include "app/chess/position.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/localenginemanager.h"
#include "app/panes/engine/engineoutputwindow.h"

#include <cstdlib>

namespace {
// An alarm's jump must also exceed this share of the old score's size.
constexpr double kJumpShare = 0.4;
} // namespace

EvaluationWatch::EvaluationWatch(EngineOutputWindow* pane, LocalEngineManager* manager)
    : pane(pane), manager(manager) {
    Reset();
}

void EvaluationWatch::Reset() {
    ply = kNoPly;
    blackToMove = consecutive = suspended = false;
    lastJump = 0;
    previous = EvalScore();
    current = EvalScore();
    alarmLink = Link();
    calmLink = Link();
}

void EvaluationWatch::SoftReset() {
    consecutive = suspended = false;
    lastJump = 0;
    alarmLink = Link();
    calmLink = Link();
}

void EvaluationWatch::NewPosition(const GameCursor& cursor) {
    const std::int32_t newPly = cursor.GetPly();
    blackToMove = cursor.position && cursor.position->IsBlackToMove();
    // Only one step forward counts: from ply 11 to 12 the scores are compared, but not after going
    // back to 10 or staying at 11.
    consecutive = newPly == ply + 1;
    ply = newPly;
    if (!consecutive)
        current = EvalScore();
    previous = current;
    suspended = false;
    alarmLink = Link();
    calmLink = Link();
}

void EvaluationWatch::OnEngineUpdate(ChessEngine64::EngineWrapper* wrapper) {
    if (disabled || !wrapper || !manager || manager->GetWindowEngine(pane) != wrapper ||
        !wrapper->IsSearching())
        return;
    EvalScore evaluation;
    if (wrapper->GetScore(evaluation))
        Judge(evaluation);
}

int EvaluationWatch::Judge(const EvalScore& evaluation) {
    if (disabled)
        return kIdle;
    lastJump = 0;
    int code = kIdle;
    // An alarm shows only in a pane of several lines; it is recorded and told all the same.
    bool shown = true;
    if (consecutive && evaluation.kind != -1 && !suspended && previous.kind != -1) {
        const std::int32_t before = previous.ToScore();
        const std::int32_t jump = evaluation.ToScore() - before;
        const bool against = blackToMove ? jump < -threshold : jump > threshold;
        // With threshold 80 and white to move, a jump of 90 from 100 is an alarm, as 40 < 90. From
        // 300 the share is 120, so the same jump gives only a warning, being above 40.
        if (against && kJumpShare * std::abs(before) < std::abs(jump)) {
            code = kAlarm;
            shown = pane && pane->IsMultiLine();
            // Set before the link is called, so that its handler can already read the jump.
            lastJump = jump;
            alarmLink.Call(this);
        } else {
            calmLink.Call(this);
            const std::int32_t half = threshold / 2;
            code = (blackToMove ? jump < -half : jump > half) ? kWarning : kFine;
        }
    }
    if (pane && shown)
        pane->SetSignalState(code);
    // Only the latest score is replaced; the reference stays until NewPosition, so later scores of
    // this position are measured against the same one.
    current = evaluation;
    return code;
}
