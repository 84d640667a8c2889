#pragma once
// The base of the program's frame windows: a top-level window with a name ("Main" for the main
// frame), a command manager of its kind, a placement stored in the default layout file, a
// status bar, full-screen mode and a close sequence that the frame-window manager and the
// program's busy state may refuse. The frame-window manager lists every frame.
#include "app/settings/framelayout.h"
#include "app/shell/commandmanager.h"
#include "app/shell/rzstatusbar.h"
#include "framework/base/direntry.h"
#include "framework/base/sstring.h"
#include "framework/draw/geometry.h"
#include "platform/system/messagequeue.h"
#include "platform/window/gdiobject.h"

#include <memory>

class Color;
class Window;

class RZFrameWnd {
public:
    // A frame of the name, not yet created; its default rectangle comes from the work area.
    explicit RZFrameWnd(const SString& name);
    // Leaves the manager's list and destroys the window when it still exists.
    virtual ~RZFrameWnd();
    RZFrameWnd(const RZFrameWnd&) = delete;
    RZFrameWnd& operator=(const RZFrameWnd&) = delete;

    // Creates the window (hidden) with the title, makes the command manager and reads the
    // frame's group of the layout file (none: the defaults). False when the window could not
    // be made.
    bool Create(const SString& title, const DirEntry& layoutFile);
    // The window; null before Create and after it was destroyed.
    plat::HWND GetHwnd() const { return hwnd_; }
    // The frame's name; its layout group is the name followed by "Frame".
    const SString& GetName() const { return name_; }
    // Sets the window's title.
    void SetTitle(const SString& title);

    // Makes the frame's command manager (the application-wide commands here).
    virtual std::unique_ptr<CommandManager> CreateCommandManager();
    // The command manager; null before Create.
    CommandManager* GetCommandManager() const { return commandManager_.get(); }

    // The default rectangle on a work area: 96 % of its size (at least 624 x 480), centred
    // on it, measured from the screen origin.
    static CRectangle GetDefaultRect(const plat::RECT& workArea);
    // The rectangle the frame shows at (the stored or default one).
    const CRectangle& GetFrameRect() const { return layout_.rect; }
    // Whether the stored placement is maximised.
    bool IsStoredMaximized() const { return layout_.maximized; }
    // Reads the frame's group of the layout file and moves the rectangle whole into the work
    // area.
    void LoadFrameSettings(const DirEntry& layoutFile);
    // Writes the frame's group unless the placement is marked not to be saved.
    void SaveFrameSettings(const DirEntry& layoutFile);
    // Shows the frame at its stored placement, maximised when it was.
    void RestorePlacement();
    // Marks the placement as not to be saved (after tiling, so the size before it stays).
    void SetPlacementNotSaved(bool on) { placementNotSaved_ = on; }
    // Leaves full-screen mode, shows the frame maximised and repaints it.
    void Maximize();

    // Full-screen mode: the frame covers the whole screen; its normal placement returns when
    // the mode ends.
    bool IsFullScreen() const { return fullScreen_; }
    void SetFullScreen(bool on);
    void ToggleFullScreen() { SetFullScreen(!fullScreen_); }

    // The status bar's message pane: sets its text and repaints the bar at once (the text is
    // kept for a frame without a status bar).
    void SetInfoText(const SString& text);
    const SString& GetInfoText() const { return infoText_; }

    // --- status bar ---
    // Whether the frame has a status bar (true in the base).
    virtual bool HasStatusBar() const { return true; }
    // Creates the status bar at the frame's bottom with one pane per indicator number; false
    // when the bar could not be made.
    bool CreateStatusBar(const unsigned* indicatorIds, int count);
    // CreateStatusBar with the standard panes: the message pane and the indicators 40044 and
    // 40325.
    virtual void CreateDefaultStatusBar();
    // Shows or hides the status bar when it exists, and lays the frame out again.
    void ShowStatusBar(bool show);
    // Whether the status bar exists and is shown.
    bool IsStatusBarVisible() const;
    // The status bar (its window is null when the frame has none).
    RZStatusBar& GetStatusBar() { return statusBar; }
    // A framework window around the status bar, made on the first call (its children, such
    // as a progress bar, lie in the bar); null without a status bar.
    Window* GetStatusBarWindow();
    // Sets the status bar's background colour when the bar exists.
    virtual void SetStatusBarColor(const Color& color);
    // The status prompt of a command number: the tool tip (else the text) of the command in
    // the frame's command manager; the edition's display name when that is empty.
    virtual void GetMessageString(unsigned commandId, SString& out) const;
    // Places the status bar at the bottom; the rest of the client area is the frame's inside.
    virtual void RecalcLayout(bool notify = true);

    // Closing: refused while a dialog is open over the frame.
    virtual bool CanClose();
    // Refused while a dialog is open over the frame, or (with a beep and message 2791) while
    // the program is busy; otherwise the close-allowed flag.
    virtual bool QueryClose();
    void SetCloseAllowed(bool on) { closeAllowed_ = on; }
    // Whether CanClose and QueryClose refuse while a dialog of this frame is open.
    virtual bool UsesDialogLock() const { return true; }
    // Leaves the manager's list, stores the settings into the layout file and hides the
    // window.
    void CloseDown(const DirEntry& layoutFile);
    // CloseDown, then destroys the window (the manager's closing of all frames).
    void CloseWithLayout(const DirEntry& layoutFile);
    // Called by the manager before the frame leaves its list.
    virtual void OnBeforeRemove() {}
    // Brings the frame's contents up to date (nothing in the base).
    virtual void Refresh() {}
    // Shows the options dialog; answers whether it was confirmed (none in the base).
    virtual bool ShowOptions() { return false; }
    // Takes the window design kind and repaints.
    virtual void ApplyDesignTexture(int design);
    // Repaints the bars and the status line.
    virtual void RedrawBars();
    // Rebuilds the tool-bar bitmaps (none in the base) and repaints.
    virtual void RefreshToolBarButtons() { RedrawBars(); }
    // The design kind applied last.
    int GetDesign() const { return design_; }

protected:
    // Handles the frame's window messages; unknown ones go to the default processing.
    virtual plat::LRESULT Handle(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam);
    // Paints the client area's background.
    virtual void Paint();
    // Called when the window was destroyed (the main frame ends the message loop here).
    virtual void OnDestroyed() {}

private:
    static plat::LRESULT WindowProc(plat::HWND hwnd, plat::UINT message, plat::WPARAM wParam,
                                    plat::LPARAM lParam);
    void OnClose();
    bool IsLocked() const;
    CRectangle GetWindowRectangle() const;

    SString name_;
    plat::HWND hwnd_ = nullptr;
    std::unique_ptr<CommandManager> commandManager_;
    FrameLayout layout_;
    CRectangle fullScreenSavedRect_;
    bool fullScreenWasMaximized_ = false;
    SString infoText_;
    plat::CWnd frameWnd_;
    RZStatusBar statusBar;
    std::unique_ptr<Window> statusBarWindow;
    bool statusBarBeforeFullScreen_ = true;
    int design_ = 0;
    bool fullScreen_ = false;
    bool closeAllowed_ = true;
    bool closing_ = false;
    bool placementNotSaved_ = false;
};

// The frame that holds the platform window (the window itself or a parent); null when none.
RZFrameWnd* GetFrameOfCWnd(plat::HWND window);
