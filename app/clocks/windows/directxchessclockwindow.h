#pragma once
// DirectXChessClockWindow: the clock drawn as a 3-D model of a real chess clock that the user
// turns and zooms with the mouse. Its render window (DxClockWin) fills the window above a tool
// bar with the zoom commands; the clock's times go to the model as clock events and as the
// short texts the digital model shows. Where no 3-D device can be made, the reports are shown
// and no window is made: the caller shows another clock instead.
#include "app/clocks/windows/chessclockwindow.h"

#include <memory>

class DxClockWin;
class ToolBar;
struct D3ClockEvent;

// The short clock text: "h:mm" with hours, "m:ss" under 20 minutes, "0 :m" from 20 minutes;
// the flag-fallen text for a negative time.
SString ShortClockText(const Time& time);

class DirectXChessClockWindow : public ChessClockWindow {
public:
    // What the device test reports, first and on the second failure.
    static constexpr const char* kNoAcceleratorText = "No 3-D graphics device is available.";
    static constexpr const char* kIncompatibleText =
        "The graphics device cannot draw the 3-D clock.";
    // The tool bar's height and the window height up to which it is hidden.
    static constexpr int kToolBarHeight = 24;
    static constexpr int kHideToolBarAt = 60;
    // The tool bar's commands and their texts.
    static constexpr unsigned kNearerCommand = 1175;
    static constexpr unsigned kFartherCommand = 1176;
    static constexpr int kNearerText = 1942;
    static constexpr int kFartherText = 1941;
    // The clock events of the display operations.
    static constexpr int kWhiteTimeEvent = 17;
    static constexpr int kBlackTimeEvent = 18;
    static constexpr int kWhiteMoveTimeEvent = 33;
    static constexpr int kBlackMoveTimeEvent = 34;
    static constexpr int kWhiteElapsedEvent = 5;
    static constexpr int kBlackElapsedEvent = 6;

    // The 3D clock on the parent with the background, in its analogue model when asked; null
    // after the reports when no 3-D device can draw it.
    static std::unique_ptr<ChessClockWindow> Create(Window* parent, const Texture& background,
                                                    bool analogue);
    DirectXChessClockWindow(Window* parent, bool analogue);
    ~DirectXChessClockWindow() override;

    bool HasTextDisplay() override { return false; }
    void ShowWhiteTime(const Time& time) override;
    void ShowBlackTime(const Time& time) override;
    void ShowWhiteMoveTime(const Time& time) override;
    void ShowBlackMoveTime(const Time& time) override;
    void ShowBlackDifference(const Time&, bool) override {}
    void ShowWhiteDifference(const Time&, bool) override {}
    void ShowWhiteElapsed(const Time& time) override;
    void ShowBlackElapsed(const Time& time) override;
    void SetSideToMove(int side) override { sideToMove = side; }
    void ShowTextBoth(const SString&, int) override { Refresh(); }
    void ShowText(const SString&, int, int) override { Refresh(); }
    void FitSize(Size& out, const Size& offered) override { out = offered; }
    void SetBackground(const Texture& texture) override;

    void Resize() override;
    bool ProcessCommandMsg(unsigned long command) override;

    DxClockWin& GetRenderWindow() { return *renderWindow; }
    ToolBar* GetToolBar() const { return toolBar.get(); }
    const SString& GetWhiteText() const { return whiteText; }
    const SString& GetBlackText() const { return blackText; }
    // Hands the texts to the render window and draws the clock.
    void Refresh();

private:
    void SendEvent(int code, const Time& time);
    SString SideText(const Time& time, bool overtime) const;

    SString whiteText, blackText;
    bool analogue;
    std::unique_ptr<DxClockWin> renderWindow;
    std::unique_ptr<ToolBar> toolBar;
};
