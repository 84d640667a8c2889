/*
 * Turns each clock report into two things for the 3-D model: a numbered event with the raw time,
 * and a short text for its display. The show methods send the event first, store the text and the
 * shown time where the report changes them, and then call Refresh, which passes both texts on and
 * draws. The side to move is only stored when it is set and travels with the next event. Create is
 * the way in that also starts the render window; until that has succeeded, drawing requests have
 * no effect.
 */
#include "app/clocks/windows/directxchessclockwindow.h"

#include "app/clocks/windows/dxclockwin.h"
#include "app/core/texts/messagecatalog.h"
#include "app/game/d3clocks/d3frameclock.h"
#include "app/looks/boardsettings/d3sceneryparams.h"
#include "framework/window/commandids.h"
#include "framework/window/toolbar.h"

#include <cstdio>

namespace {

constexpr std::int32_t kShortFlagFallenMessage = 80;

} // namespace

// The hour is tested first: 1:05:09 gives "1:05" and drops the seconds. Without hours, 7 minutes 4
// seconds gives "7:04", and 35 minutes gives "0 :35", again without seconds.
SString ShortClockText(const Time& time) {
    if (time.GetTime() < 0)
        return GetPlainMessageText(kShortFlagFallenMessage);
    char text[32];
    const int h = time.GetHour(), m = time.GetMin(), s = time.GetSec();
    if (h != 0)
        std::snprintf(text, sizeof text, "%d:%02d", h, m);
    else if (m < 20)
        std::snprintf(text, sizeof text, "%d:%02d", m, s);
    else
        std::snprintf(text, sizeof text, "0 :%d", m);
    return SString(text);
}

std::unique_ptr<ChessClockWindow>
DirectXChessClockWindow::Create(Window* parent, const Texture& background, bool analogue) {
    auto window = std::make_unique<DirectXChessClockWindow>(parent, analogue);
    const std::filesystem::path root(D3SceneryParams::GetDesignRoot().GetFull().GetStr());
    // The constructor has already made the render window, but only Start gives it a device. On
    // failure the unique_ptr destroys the whole window, so the caller gets null and has nothing to
    // clean up.
    if (!window->renderWindow->Start(root))
        return nullptr;
    window->SetBackground(background);
    window->Refresh();
    return window;
}

DirectXChessClockWindow::DirectXChessClockWindow(Window* parent, bool analogueModel)
    : ChessClockWindow(parent), analogue(analogueModel) {
    toolBar = std::make_unique<ToolBar>(this, 0);
    CommandIds ids;
    ids.Add(kNearerCommand, GetMessageText(kNearerText), Bitmap(), GetMessageText(kNearerText));
    ids.Add(kFartherCommand, GetMessageText(kFartherText), Bitmap(), GetMessageText(kFartherText));
    toolBar->AddCommandIds(ids);
    toolBar->SetToolTipText(kNearerCommand, GetMessageText(kNearerText));
    toolBar->SetToolTipText(kFartherCommand, GetMessageText(kFartherText));
    renderWindow = std::make_unique<DxClockWin>(this, analogue);
    renderWindow->Show();
}

// Defined here because the header only forward declares the render window and the tool bar, and
// unique_ptr needs the full types to delete them.
DirectXChessClockWindow::~DirectXChessClockWindow() = default;

SString DirectXChessClockWindow::SideText(const Time& time, bool overtime) const {
    // Outside overtime a time of zero or below stays at "0:00", so the flag-fallen text appears
    // only in overtime, and there only for a negative time.
    if (!overtime && time.GetTime() <= 0)
        return SString("0:00");
    return ShortClockText(time);
}

void DirectXChessClockWindow::SendEvent(int code, const Time& time) {
    D3ClockEvent event;
    event.flags = code;
    event.time = std::int32_t(time.GetTime());
    // The side comes from the last SetSideToMove, so a change of side has to be set before the
    // time is shown to go out with that event.
    event.side = sideToMove;
    renderWindow->SendEvent(event);
}

void DirectXChessClockWindow::ShowWhiteTime(const Time& time) {
    SendEvent(kWhiteTimeEvent, time);
    whiteText = SideText(time, whiteOvertime);
    whiteShown = time;
    // The plain time methods mark the clock as counting down; the elapsed methods below do the
    // same work but clear this mark.
    countingDown = true;
    Refresh();
}

void DirectXChessClockWindow::ShowBlackTime(const Time& time) {
    SendEvent(kBlackTimeEvent, time);
    blackText = SideText(time, blackOvertime);
    blackShown = time;
    countingDown = true;
    Refresh();
}

void DirectXChessClockWindow::ShowWhiteMoveTime(const Time& time) {
    // Move times go to the model as events only; the stored texts and shown times stay as they
    // were.
    SendEvent(kWhiteMoveTimeEvent, time);
    Refresh();
}

void DirectXChessClockWindow::ShowBlackMoveTime(const Time& time) {
    SendEvent(kBlackMoveTimeEvent, time);
    Refresh();
}

void DirectXChessClockWindow::ShowWhiteElapsed(const Time& time) {
    SendEvent(kWhiteElapsedEvent, time);
    whiteText = SideText(time, whiteOvertime);
    whiteShown = time;
    countingDown = false;
    Refresh();
}

void DirectXChessClockWindow::ShowBlackElapsed(const Time& time) {
    SendEvent(kBlackElapsedEvent, time);
    blackText = SideText(time, blackOvertime);
    blackShown = time;
    countingDown = false;
    Refresh();
}

void DirectXChessClockWindow::SetBackground(const Texture& texture) {
    ChessClockWindow::SetBackground(texture);
    // Resize ends with Refresh, so the layout and the picture are both renewed.
    Resize();
}

void DirectXChessClockWindow::Refresh() {
    renderWindow->SetTexts(whiteText, blackText);
    renderWindow->Refresh();
}

void DirectXChessClockWindow::Resize() {
    const Size size = GetOutputSizePixel();
    if (size.Height() <= kHideToolBarAt) {
        toolBar->Hide();
    } else {
        toolBar->SetPosSizePixel(Point(0, size.Height() - kToolBarHeight),
                                 Size(size.Width(), kToolBarHeight));
        toolBar->Show();
    }
    // A window 200 high gives the render window 176, with the tool bar below it from y 176. The
    // clamp at 0 prevents a negative height.
    renderWindow->SetPosSizePixel(
        Point(0, 0), Size(size.Width(), std::max(0L, long(size.Height()) - kToolBarHeight)));
    Refresh();
}

bool DirectXChessClockWindow::ProcessCommandMsg(unsigned long command) {
    if (command == kNearerCommand || command == kFartherCommand) {
        renderWindow->Zoom(command == kNearerCommand ? DxClockWin::kNearer : DxClockWin::kFarther);
        Refresh();
        return true;
    }
    // Commands other than the two zoom commands are left to the base class.
    return ChessClockWindow::ProcessCommandMsg(command);
}
