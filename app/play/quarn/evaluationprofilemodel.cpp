/*
 * Keeps one score per ply and turns the stored scores into the geometry of the chart. Scores enter
 * singly through SetEntry or in bulk from the annotations of a cursor's moves. ScheduleRedraw
 * starts the timer, whose callback calls redraw. ComputeLayout stores its result, and ColumnX and
 * PlyAtX read that stored layout, so it has to run before them whenever the size, the line or the
 * zoomed ply changes.
 */
#include "app/play/quarn/evaluationprofilemodel.h"

#include "app/chess/gamecursor.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/movenode.h"
#include "app/chess/position.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

EvaluationProfileModel::EvaluationProfileModel(std::unique_ptr<ClockTimer> timer)
    : timer(std::move(timer)) {
    // The parameter of the same name is empty after the move, hence this->timer. The callback
    // captures this, so the model has to stay at its address.
    this->timer->ChangeTimeout(kRedrawMs);
    this->timer->SetCallback([this] {
        // Stopping first gives one redraw per start and lets redraw itself start the timer again.
        this->timer->Stop();
        if (redraw)
            redraw();
    });
}

void EvaluationProfileModel::Clear() {
    entries.Clear();
    perspective = false;
    currentPly = currentSide = 0;
    ScheduleRedraw();
}

void EvaluationProfileModel::SetPerspective(bool blackGood) {
    perspective = blackGood;
}

void EvaluationProfileModel::ScheduleRedraw() {
    if (IsVisible())
        timer->Start();
}

void EvaluationProfileModel::SetCurrent(int ply, int side) {
    currentPly = ply;
    currentSide = side;
    ScheduleRedraw();
}

void EvaluationProfileModel::Truncate(int n) {
    for (int ply = std::max(n, 0); ply < EvaluationArr::kSize; ++ply)
        entries.GetEntry(ply) = EvalScore();
    ScheduleRedraw();
}

bool EvaluationProfileModel::SetEntry(int ply, const EvalScore& score, bool redraw) {
    if (ply < 0 || ply >= EvaluationArr::kSize)
        return false;
    EvalScore& stored = entries.GetEntry(ply);
    // Equal depth replaces: with depth 12 stored, 11 is refused, 12 and 13 are taken.
    if (stored.kind != -1 && stored.depth > score.depth)
        return false;
    stored = score;
    // Here redraw is the parameter, which hides the callback member of that name.
    if (redraw && score.depth > kShallowDepth)
        ScheduleRedraw();
    return true;
}

void EvaluationProfileModel::RebuildFromGame(GameCursor& cursor, bool setCurrent) {
    entries.Clear();
    // Inside a variation (depth not 0) no ply is read and the profile stays empty.
    const int plies = cursor.GetDepth() == 0 ? cursor.GetLineLength() : 0;
    for (int ply = 0; ply < plies && ply < EvaluationArr::kSize; ++ply) {
        MoveAnnoBlock* block = cursor.GetMove(ply).GetAnnotations();
        if (block != nullptr && block->HasEngineEval())
            SetEntry(ply, block->GetEngineEval(), false);
    }
    if (setCurrent)
        SetCurrent(cursor.GetPly(),
                   cursor.position != nullptr ? cursor.position->GetSideToMove() : 0);
}

void EvaluationProfileModel::RebuildFromLine(GameCursor& cursor) {
    const int length = cursor.GetLineLength();
    // Unlike RebuildFromGame, this keeps the entries below length; an annotation replaces one only
    // when it is at least as deep.
    Truncate(length);
    for (int ply = 0; ply < length && ply < EvaluationArr::kSize; ++ply) {
        MoveAnnoBlock* block = cursor.GetMove(ply).GetAnnotations();
        if (block != nullptr && block->HasEngineEval())
            SetEntry(ply, block->GetEngineEval(), true);
    }
    SetCurrent(cursor.GetPly(), cursor.position != nullptr ? cursor.position->GetSideToMove() : 0);
}

void EvaluationProfileModel::AppendAtOffset(GameCursor& cursor, const EvalScore& score, int k) {
    const int ply = cursor.GetPly() + k;
    // Truncating first empties the target entry, so SetEntry cannot refuse the score for its
    // depth. With the cursor at ply 20 and k = -1, entries 19 to 599 are emptied and the score
    // goes to 19.
    Truncate(ply);
    if (score.kind != -1)
        SetEntry(ply, score, true);
    SetCurrent(cursor.GetPly(), cursor.position != nullptr ? cursor.position->GetSideToMove() : 0);
}

const EvaluationProfileModel::Layout&
EvaluationProfileModel::ComputeLayout(int lineLength, int width, int height,
                                      const std::function<std::int32_t(int ply)>& timeAt) {
    Layout next = layout;
    next.first = 0;
    // Leaves 6 to 15 plies of room before the limits apply: 52 plies give 60, while 10 plies give
    // 20 and so the least, 40.
    next.last = std::clamp(10 * ((lineLength + 15) / 10), kLeastPlies, EvaluationArr::kSize);
    // In a line of 100 plies, current ply 50 shows 20 to 80. At ply 95 the end is cut to 100 and
    // the start moves back to 40; at ply 10 the end moves out and 0 to 60 is shown.
    if (options.zoom) {
        const int c = currentPly;
        if (c > kZoomHalf)
            next.first = c - kZoomHalf;
        if (c + kZoomHalf < next.last)
            next.last = c + kZoomHalf;
        if (next.last < next.first + 2 * kZoomHalf)
            next.last =
                next.first + 2 * kZoomHalf < lineLength ? next.first + 2 * kZoomHalf : lineLength;
        if (next.last - 2 * kZoomHalf < next.first)
            next.first = std::max(next.last - 2 * kZoomHalf, 0);
    }
    // Zoom on an empty line arrives here with 0 and 0.
    if (next.first == next.last)
        next.last = next.first + 1;
    next.left = kLeft;
    next.middle = height / 2;
    next.height = height - 4;
    next.gaugeWidth = (height - 4) * 100 / kLargestScale;
    next.plotWidth = std::max(1, width - next.gaugeWidth - 18);
    // The column step rounded, plus 1, so that neighbouring bars leave no gap: a plot 400 wide for
    // plies 0 to 40 has steps of about 9.76 and bars of 11.
    next.barWidth = static_cast<int>(
        std::floor(static_cast<double>(next.plotWidth) / (next.last - next.first + 1) + 1.5));
    std::int32_t largest = -1;
    std::int32_t deepest = -1;
    // last can be 600, one past the last entry, hence the second bound.
    for (int ply = next.first; ply <= next.last && ply < EvaluationArr::kSize; ++ply) {
        const EvalScore& entry = entries.GetEntry(ply);
        if (entry.kind == -1)
            continue;
        largest = std::max(largest, std::abs(entry.ToScore()));
        deepest = std::max<std::int32_t>(deepest, entry.depth);
    }
    if (largest >= 0) {
        // Twice the largest value, raised to the next hundred: 130 gives k = 3 and scale 300, 40
        // gives k = 1 and so 200, 900 gives k = 19 and is capped at 1600.
        const std::int32_t k = (2 * largest + 100) / 100;
        next.scale = std::min(k < 2 ? 200 : 100 * k, kLargestScale);
    }
    if (deepest >= 0)
        next.depthScale = deepest;
    std::int32_t longest = 0;
    // An empty timeAt ends the loop at once and the time scale becomes 50; a longest time of 120
    // gives 150.
    for (int ply = 0; ply <= lineLength && timeAt; ++ply)
        longest = std::max(longest, timeAt(ply));
    next.timeScale = ((longest + 50) / 50) * 50;
    layout = next;
    return layout;
}

int EvaluationProfileModel::ColumnX(int ply) const {
    return static_cast<int>(std::floor(static_cast<double>(ply - layout.first) * layout.plotWidth /
                                           (layout.last - layout.first + 1) +
                                       layout.left + 0.5));
}

int EvaluationProfileModel::PlyAtX(int x) const {
    if (!options.clickNavigation)
        return -1;
    // ComputeLayout keeps plotWidth at 1 or more, so the division is defined. For plies 0 to 40,
    // left 6 and a plot of 400, x = 206 gives ply 20.
    const int ply =
        layout.first + (x - layout.left) * (layout.last - layout.first) / layout.plotWidth;
    return ply >= 0 ? ply : -1;
}
