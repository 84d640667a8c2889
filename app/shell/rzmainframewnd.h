#pragma once
// The program's main frame: the first frame window, titled with the edition's name. Closing it
// closes the program: its close handler asks whether anything holds the program open (an open
// dialog, automatic play, a frame that refuses), closes every other frame, saves the layouts
// and ends the message loop. During a long operation a close request
// just signals that operation to stop. It is never tiled.
#include "app/shell/rzframewnd.h"

class RZApp;

class RZMainFrameWnd : public RZFrameWnd {
public:
    // Message 762: shown while the program closes.
    static constexpr int kMsgClosing = 762;
    // Message 39: ends the notice that a running operation is asked to stop.
    static constexpr int kMsgStopping = 39;

    // The frame object; the window comes with Create.
    explicit RZMainFrameWnd(RZApp& app);
    // Creates the window with the title at the placement stored in the default layout, shows
    // it (unless it opens maximised), and makes it the frame-window manager's main frame;
    // false when the window cannot be made.
    bool Create(const SString& title);
    // The start's first window shows as soon as it is made.
    bool ShowsWhenMade() const override { return true; }

    // The start window shows no menu bar and no tool bars.
    bool HasMenuBar() const override { return false; }
    bool HasToolBars() const override { return false; }
    // Asked first when the main frame is to close, before anything is checked; false keeps
    // the program open. True here.
    virtual bool QueryCloseFrame() { return true; }
    // Shows the information box "Received '<text>'"; nothing for a null text.
    virtual void ShowReceivedText(const char* text);
    // Whether the main close handler runs (or ran and closed the program).
    bool IsMainClosing() const { return mainClosing; }

protected:
    plat::LRESULT Handle(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnDestroyed() override;
    // The main close handler.
    void OnMainClose();

    RZApp& app_;

private:
    // Whether nothing holds the program open, asked in the fixed order.
    bool MayCloseProgram();

    bool mainClosing = false;
};
