#pragma once
// EvaluationProfile: the evaluation profile pane of the product's play window. The play
// kernel's evaluation feed records the engine's evaluation of each ply into it; it draws one
// bar per ply around a middle axis, green upwards (White better), red downwards, yellow where
// the value reached the chart's limit, over the plies of the game's line. It redraws a second
// after the last recording, and it hands its evaluations to the profile's printing.
#include "app/chess/evaluationarr.h"
#include "app/play/quarn/evalhistorydisplay.h"
#include "app/toolkit/panes/ingridwindow.h"
#include "framework/window/timer.h"

#include <functional>

class GameCursor;

class EvaluationProfile : public InGridWindow, public EvalHistoryDisplay {
public:
    // The delay of the redraw after a recording.
    static constexpr unsigned long kRedrawMs = 1000;
    // The title of the pane.
    static constexpr std::int32_t kMsgTitle = 50099;

    // A pane on the parent for the game of the cursor the source answers (none: no plies).
    EvaluationProfile(Window* parent, std::function<GameCursor*()> cursorSource);
    ~EvaluationProfile() override;

    // ---- EvalHistoryDisplay ----
    // Stores the evaluation unless the ply lies beyond the profile or the stored one was
    // searched deeper.
    bool RecordEvaluation(int ply, const EvalScore& score) override;
    bool IsVisible() const override { return Window::IsVisible(); }
    void StartRedrawTimer() override { redraw.Start(); }

    // The evaluations and the plies of the game's line (what the printing takes).
    const EvaluationArr& GetEvaluations() const { return evaluations; }
    int GetPlies() const;
    // Forgets every evaluation (a new game).
    void Clear() override;

    void ArrangeClient() override {}
    // The axis and the bars over the client area.
    void PaintClient() override;

private:
    long OnRedraw(void*);

    std::function<GameCursor*()> cursor;
    EvaluationArr evaluations;
    Timer redraw;
};
