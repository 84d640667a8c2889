/*
 * Measures how often each side's moves agree with the engine's lines. OnEngineLines keeps the
 * latest lines; once activated, OnGameAction works out side, recapture and thinking time of a
 * server move, and CountMove compares it with those lines. The counters per side feed the quote in
 * the window title and the reports in the session's text. The lines must therefore still belong to
 * the position before the move.
 */
#include "app/playwindow/watchwin/livecontrol.h"

#include "app/analysis/cheating/cheatinganalyzer.h"
#include "app/chess/gamecursor.h"
#include "app/chess/packedmove.h"
#include "app/chess/position.h"
#include "app/chess/threatscan.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/game/kernel/gameaction.h"
#include "app/online/models/sessiongamekernel.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The low three bits decide, so a kind of 9 counts as mate like a kind of 1.
bool IsMate(const EvalScore& score) {
    return score.kind != -1 && (score.kind & 7) == 1;
}

bool SameMove(const Move& a, const Move& b) {
    return a.from == b.from && a.to == b.to && a.promotion == b.promotion;
}

} // namespace

LiveControl::LiveControl(WatchSession& session) : session(session) {
    Reset();
}

LiveControl::~LiveControl() {
    // Restores the setting that Activate replaced; without activation nothing is written.
    if (active && writeSetting)
        writeSetting(savedSetting);
}

void LiveControl::Reset() {
    // One empty line stands in until the engine reports; CountMove ignores it because it has no
    // moves.
    lines.assign(1, EvaluatedVariation());
    lastEvaluation = EvalScore();
    for (int side = 0; side < 2; ++side) {
        counted[side] = matching[side] = 0;
        lossSquares[side] = 0;
        lossCount[side] = 0;
        lastClock[side] = -1;
    }
}

void LiveControl::Activate() {
    // Read before the 0 is written, or the user's value would be lost.
    if (readSetting)
        savedSetting = readSetting();
    if (writeSetting)
        writeSetting(0);
    session.ShowText(SString("Live Control activated"));
    active = true;
}

void LiveControl::OnEngineLines(const std::vector<EvaluatedVariation>& current) {
    lines = current;
}

void LiveControl::OnGameAction(const GameAction& action) {
    if (!active || action.GetKind() != GameAction::kServerMove || !action.GetServerMove())
        return;
    SessionGameKernel* kernel = session.GetKernel();
    if (!kernel || !kernel->GetCursor().position)
        return;
    const ServerMoveRecord& record = *action.GetServerMove();
    const Move move = PackedMove::ToMove(record.from, record.to, record.promotion);
    // The cursor must not have made the move yet: the side to move here is taken as the mover.
    const Position& before = *kernel->GetCursor().position;
    const int side = before.IsBlackToMove() ? 1 : 0;
    const Move last = kernel->GetLastMove();
    const bool recapture = last.from != last.to && ThreatScan(before).IsRecapture(last, move);
    // The mover's thinking time: what his clock lost since his previous move.
    std::int32_t thinking = 0;
    // A clock falling from 60000 to 59400 gives 600. The first move has no earlier clock and keeps
    // 0.
    if (lastClock[side] >= 0)
        thinking = lastClock[side] - record.clockTime;
    lastClock[side] = record.clockTime;
    CountMove(side, move, recapture, thinking);
}

int LiveControl::CountMove(int side, const Move& move, bool recapture, std::int32_t thinking) {
    if (lines.empty() || lines[0].moves.empty() || lines[0].score.depth < kMinimumDepth)
        return 0;
    const bool black = side == 1;
    const int score = lines[0].score.ToScoreForSide(black);
    // Without an earlier evaluation the score is compared with itself, so the change is 0.
    const int previous = lastEvaluation.kind == -1 ? score : lastEvaluation.ToScoreForSide(black);
    const int change = score - previous;
    // Stored before the return below, so the next change is measured from this score even when the
    // move is not counted.
    lastEvaluation = lines[0].score;
    if (std::abs(score) >= kDecidedScore && !IsMate(lastEvaluation))
        return 0;
    // Recaptures and quick moves stay out of the quote but still enter the loss sums below.
    if (!recapture && thinking > kQuickMoveHundredths) {
        ++counted[side];
        if (IsAmongBestLines(side, move))
            ++matching[side];
        if (counted[side] % kReportEvery == 0)
            Report(side);
        else
            ShowQuote(side);
    }
    const int loss = std::clamp(change, -kMostLoss, 0);
    lossSquares[side] += static_cast<std::int64_t>(loss) * loss;
    ++lossCount[side];
    return loss;
}

bool LiveControl::IsAmongBestLines(int side, const Move& move) const {
    const bool black = side == 1;
    const int best = lines[0].score.ToScoreForSide(black);
    // A best score of 200 allows 50, one of 40 allows the minimum of 30. The first line outside
    // ends the search, which relies on the lines being ordered best first.
    const int tolerance = std::max(std::abs(best) / 4, 30);
    for (const EvaluatedVariation& line : lines) {
        if (line.moves.empty() || std::abs(line.score.ToScoreForSide(black) - best) > tolerance)
            return false;
        if (SameMove(line.moves[0], move))
            return true;
    }
    return false;
}

void LiveControl::OnResult() {
    if (!active)
        return;
    Report(0);
    Report(1);
}

SString LiveControl::QuoteText(int side) const {
    // Rounds to the nearest percent: 2 of 3 gives (400 + 3) / 6 = 67. No counted moves give 0
    // instead of a division by zero.
    const int percent =
        counted[side] == 0 ? 0 : (matching[side] * 200 + counted[side]) / (2 * counted[side]);
    return SString("Enginequote ") + GetPlainMessageText(side == 0 ? kMsgWhite : kMsgBlack) +
           SString("=") + SString(percent) + SString("% (") + SString(matching[side]) +
           SString("/") + SString(counted[side]) + SString(" ") + GetPlainMessageText(kMsgMoves) +
           SString(")");
}

void LiveControl::SetTitle(const SString& text) {
    if (setTitle)
        setTitle(text);
    else if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->SetMainWindowTitle(text);
}

void LiveControl::ShowQuote(int side) {
    SetTitle(QuoteText(side));
}

void LiveControl::Report(int side) {
    SString text = QuoteText(side);
    // Set before the additions below, so the title keeps the short quote.
    SetTitle(text);
    if (counted[side] > kPrecisionAfter) {
        int bv = 0;
        // A statement of its own, so that bv is filled in before the text uses it.
        const SString precision = GetPrecisionText(lossCount[side], lossSquares[side], bv);
        text += SString(", ") + precision + SString(" (bv=") + SString(bv) + SString(")");
    }
    if (counted[side] > kSuspicionAfter && suspicion && suspicion(side) > 1)
        text += SString("?!");
    session.ShowText(text);
}
