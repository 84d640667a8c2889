#pragma once
// EvaluationProfileModel: what the evaluation profile pane of the play window shows and where:
// one evaluation per ply (600 at most), the options of the chart, the current move, and the
// layout of the last drawing (the plies shown, the scales, the columns). Data changes only
// restart an 800 ms redraw timer, so that a burst of engine reports redraws the chart once;
// reports of depth 6 or less do not even restart it. The play window's evaluation profile pane
// draws from it; the play kernel feeds it as its evaluation history.
#include "app/chess/evaluationarr.h"
#include "app/game/clock/clocktimer.h"
#include "app/play/quarn/evalhistorydisplay.h"

#include <cstdint>
#include <functional>
#include <memory>

class GameCursor;

class EvaluationProfileModel : public EvalHistoryDisplay {
public:
    // The redraw timer's period.
    static constexpr unsigned kRedrawMs = 800;
    // Reports of this depth or less restart no redraw.
    static constexpr int kShallowDepth = 6;
    // Plies shown at least and at most, and the zoom's half width.
    static constexpr int kLeastPlies = 40;
    static constexpr int kZoomHalf = 30;
    // The largest evaluation scale, the gauge's full scale, and the left margin.
    static constexpr std::int32_t kLargestScale = 1600;
    static constexpr int kLeft = 6;

    struct Layout {
        int first = 0;
        int last = 0;
        int left = kLeft;
        int middle = 0;
        int height = 0;
        int gaugeWidth = 0;
        int plotWidth = 1;
        int barWidth = 1;
        std::int32_t scale = 200;
        std::int32_t timeScale = 20;
        std::int32_t depthScale = 10;
    };
    struct Options {
        bool bars = true;
        bool timeLines = true;
        bool depthLines = true;
        bool zoom = false;
        bool clickNavigation = true;
    };

    // The model redraws on the timer (a window timer in the program, a hand-fired one in
    // tests) by calling redraw.
    explicit EvaluationProfileModel(std::unique_ptr<ClockTimer> timer);

    // All entries empty, perspective off, current ply and side 0; a redraw scheduled.
    void Clear() override;
    void SetPerspective(bool blackGood) override;
    // (Re)starts the redraw timer when the pane is visible.
    void ScheduleRedraw();
    void SetCurrent(int ply, int side);
    // Entries n to 599 empty (n below 0 counts as 0).
    void Truncate(int n);
    // Takes the score unless the ply is above 599 or the stored entry holds a value of greater
    // depth; a taken score deeper than 6 schedules a redraw when asked. True when taken.
    bool SetEntry(int ply, const EvalScore& score, bool redraw);
    // Every main-line ply with an engine evaluation; the current ply and side from the cursor
    // when asked.
    void RebuildFromGame(GameCursor& cursor, bool setCurrent) override;
    // The current line's evaluations up to its length, the current ply and side from the cursor.
    void RebuildFromLine(GameCursor& cursor);
    // Truncates at the cursor's ply + k and stores the score there when it holds one.
    void AppendAtOffset(GameCursor& cursor, const EvalScore& score, int k);
    // Keeps bit 6 of the play window's display flags.
    void SetDisplayFlag(std::uint32_t flags) { displayFlag = (flags & 0x40) != 0; }

    // The layout of a chart of the client size for a line of lineLength plies; timeAt gives the
    // hundredths a move at a ply took (0 when unknown). The scales keep their values when no
    // entry of the shown plies gives one.
    const Layout& ComputeLayout(int lineLength, int width, int height,
                                const std::function<std::int32_t(int ply)>& timeAt);
    // The column of the ply in the last layout.
    int ColumnX(int ply) const;
    // The ply under a click at x in the last layout; negative for none.
    int PlyAtX(int x) const;

    // EvalHistoryDisplay: the kernel's evaluations.
    bool RecordEvaluation(int ply, const EvalScore& score) override {
        return SetEntry(ply, score, true);
    }
    bool IsVisible() const override { return isVisible ? isVisible() : false; }
    void StartRedrawTimer() override { ScheduleRedraw(); }

    const EvaluationArr& GetEntries() const { return entries; }
    const Layout& GetLayout() const { return layout; }
    Options options;
    bool GetPerspective() const { return perspective; }
    int GetCurrentPly() const { return currentPly; }
    int GetCurrentSide() const { return currentSide; }
    bool GetDisplayFlag() const { return displayFlag; }
    ClockTimer& GetTimer() { return *timer; }
    // The pane tells whether it is shown, and draws when the timer expires.
    std::function<bool()> isVisible;
    std::function<void()> redraw;

private:
    EvaluationArr entries;
    Layout layout;
    std::unique_ptr<ClockTimer> timer;
    bool perspective = false;
    int currentPly = 0;
    int currentSide = 0;
    bool displayFlag = false;
};
