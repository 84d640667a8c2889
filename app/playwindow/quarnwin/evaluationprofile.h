#pragma once
// EvaluationProfile: the evaluation profile pane of the product's play window. The play
// kernel's evaluation feed records the engine's evaluation of each ply into it; it draws one
// bar per ply around a middle axis, green upwards (White better), red downwards, yellow where
// the value reached the chart's limit, over the plies of the game's line. It redraws a second
// after the last recording, and it hands its evaluations to the profile's printing. Its
// context menu switches the bars and a line per side of the search depth reached, and closes
// the pane; a click with another button takes the game to the clicked ply.
#include "app/chess/evaluationarr.h"
#include "app/panegrid/panes/ingridwindow.h"
#include "app/play/quarn/evalhistorydisplay.h"
#include "framework/window/timer.h"

#include <functional>
#include <memory>

class RZPopupMenu;

class GameCursor;

class EvaluationProfile : public InGridWindow, public EvalHistoryDisplay {
public:
    // The delay of the redraw after a recording.
    static constexpr unsigned long kRedrawMs = 1000;
    // The title of the pane.
    static constexpr std::int32_t kMsgTitle = 50099;
    // The context menu's switches (the close item is the pane's own close command) and their
    // texts.
    static constexpr unsigned long kBarsCommand = 11;
    static constexpr unsigned long kTimeLinesCommand = 12;
    static constexpr unsigned long kDepthLinesCommand = 13;
    static constexpr unsigned long kZoomCommand = 14;
    static constexpr std::int32_t kMsgBars = 50362;
    static constexpr std::int32_t kMsgTimeLines = 50364;
    static constexpr std::int32_t kMsgDepth = 89;
    static constexpr std::int32_t kMsgZoom = 50363;
    static constexpr std::int32_t kMsgClose = 2;
    // The colours of White's and Black's depth and time lines.
    static constexpr ColorName kWhiteDepthColour = ColorBlue;
    static constexpr ColorName kBlackDepthColour = ColorBlack;
    static constexpr ColorName kWhiteTimeColour = ColorCyan;
    static constexpr ColorName kBlackTimeColour = ColorMagenta;

    struct Options {
        bool bars = true;
        bool timeLines = true;
        bool depthLines = true;
        bool zoom = false;
    };
    // The plies the zoom shows on either side of the current one.
    static constexpr int kZoomHalf = 30;
    // The plies the chart shows: from first to last (the line's length), fewer when zoomed.
    struct Shown {
        int first = 0;
        int last = 0;
    };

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
    // The axis, the bars and the depth lines over the client area, as the options ask.
    void PaintClient() override;

    // All plies of the line, or with the zoom those within kZoomHalf of the current one.
    Shown GetShown();
    // The context menu: the four switches, checked while on, a separator and the close item.
    std::unique_ptr<RZPopupMenu> CreateContextMenu() const;
    void ShowContextMenu(const Point& point) override;
    // A switch flips its option and the chart is drawn again; the close command closes the
    // pane.
    bool ProcessMenuCommand(unsigned long command) override;
    const Options& GetOptions() const { return options; }

    // The ply of a click at x of the pane: the position after the move whose bar stands
    // nearest, the first shown ply at the left margin, the last at most; negative without
    // plies.
    int PlyAtX(int x);
    // The right button opens the context menu; another one takes the game to PlyAtX.
    void MouseButtonDown(const MouseEvent& event) override;
    // Takes the game to a ply (the play window binds its kernel); unset, clicks do nothing.
    std::function<void(int ply)> gotoPly;
    // The hundredths the move of a ply took (the play window binds its kernel's clock); unset,
    // no time line is drawn.
    std::function<std::int32_t(int ply)> moveTime;

private:
    long OnRedraw(void*);
    // The width of a ply's column for the shown plies.
    double Step(const Shown& shown);
    // One bar per evaluated shown ply around the axis at middle.
    void PaintBars(const Shown& shown, double step, int middle);
    // The line of one side (0 White, 1 Black) through the values of its shown plies (negative:
    // none), the largest value of both sides at the top.
    void PaintSideLine(int side, const Shown& shown, double step,
                       const std::function<std::int32_t(int ply)>& value, ColorName colour);
    // The search depth of the ply's evaluation; negative without one.
    std::int32_t DepthAt(int ply) const;

    std::function<GameCursor*()> cursor;
    EvaluationArr evaluations;
    Options options;
    Timer redraw;
};
