#pragma once
// The base of the program's frame windows: a top-level window with a name ("Main" for the main
// frame), a command manager of its kind, a placement stored in the default layout file, a
// status bar, full-screen mode and a close sequence that the frame-window manager and the
// program's busy state may refuse. The frame-window manager lists every frame.
#include "app/settings/framelayout.h"
#include "app/shell/cmessagebar.h"
#include "app/shell/commandmanager.h"
#include "app/shell/commandmenuselecthandler.h"
#include "app/shell/rzdialogbar.h"
#include "app/toolkit/widgets/designmenuagent.h"
#include "app/toolkit/widgets/rzrebar.h"
#include "app/toolkit/widgets/rzstatusbar.h"
#include "framework/base/direntry.h"
#include "framework/base/link.h"
#include "framework/base/sstring.h"
#include "framework/draw/geometry.h"
#include "platform/system/messagequeue.h"
#include "platform/window/gdiobject.h"

#include <array>
#include <memory>
#include <vector>

class CAlphaToolBar;
class CMenuBar;
class Color;
class KeyInputFrameWrap;
class RZPreviewView;
class Window;
struct OperationRequest;
namespace plat {
class CMenu;
}

class RZFrameWnd : public LinkHdl {
public:
    // Most tool bars and menu-bar titles of a frame.
    static constexpr int kMaxToolBars = 10;
    static constexpr int kMaxMenuBarTitles = 10;
    // The button images of the tool bars, normal and large.
    static constexpr unsigned kToolBarBitmap = 1921;
    static constexpr unsigned kLargeToolBarBitmap = 1938;
    // The common frame menu.
    static constexpr unsigned kFrameMenu = 128;
    // Control identifiers of the menu bar, the message bar and the combo bar.
    static constexpr unsigned kMenuBarId = 59418;
    static constexpr unsigned kMessageBarId = 390;
    static constexpr unsigned kComboBarId = 528;
    // The smallest size of the combo bar's band.
    static constexpr int kComboBarMinWidth = 260;
    // The height a tool band adds to its tool bar's buttons.
    static constexpr int kToolBandExtraHeight = 2;
    static constexpr int kComboBarMinHeight = 32;
    // The flag of an operation request that puts the frame's bars into operation mode.
    static constexpr int kShowOperationBars = 8;

    // A frame of the name, not yet created; its default rectangle comes from the work area.
    explicit RZFrameWnd(const SString& name);
    // Leaves the manager's list and destroys the window when it still exists.
    virtual ~RZFrameWnd();
    RZFrameWnd(const RZFrameWnd&) = delete;
    RZFrameWnd& operator=(const RZFrameWnd&) = delete;

    // Starts the tool bars' choice (InitToolBarVisibility) and reads the frame's group of the
    // layout file over it (none: the defaults), creates the window (hidden, unless the frame
    // shows when made) with the title, its bars (CreateBars), the command manager and the client
    // window. False when the window could not be made; a bar that cannot be made is left out.
    bool CreateFrameParts(const SString& title, const DirEntry& layoutFile);
    // Whether the window shows, titled, as soon as it is made (unless it opens maximised),
    // before its bars and client window; false here (the frame-window manager shows the
    // frame).
    virtual bool ShowsWhenMade() const { return false; }
    // The window; null before Create and after it was destroyed.
    plat::HWND GetHwnd() const { return hwnd_; }
    // The frame's name; its layout group is the name followed by "Frame".
    const SString& GetName() const { return name_; }
    // Sets the window's title.
    void SetTitle(const SString& title);
    // The window text (the title, else the frame's name) and the frame's icon.
    virtual void SetIconAndTitle(const SString& title);
    // Rewrites the title from what the frame shows; false (nothing changed) here.
    virtual bool UpdateTitle() { return false; }
    // The frame's icon.
    static constexpr unsigned kDefaultIcon = 5121;
    virtual unsigned GetIconResourceId() const { return kDefaultIcon; }
    unsigned GetIconId() const { return iconId; }
    // The window class the frame was created with (set by PreCreateWindow).
    const std::string& GetWindowClassName() const { return windowClassName; }
    // The sides bars may dock at.
    void EnableDocking(plat::DWORD sides);
    plat::DWORD GetDockingSides() const { return dockingSides; }

    // Data a worker thread hands to the frame on the user-interface thread; the receiver of
    // the thread callback owns it.
    struct FrameCallbackData {
        virtual ~FrameCallbackData() = default;
    };
    // Posts the data to the frame's entry of the application's thread callbacks; without an
    // entry (or application) the data is freed and the answer is false.
    bool PostCallbackData(std::unique_ptr<FrameCallbackData> data);
    void SetCallbackIndex(int index) { callbackIndex = index; }

    // The optional agent that titles and fills the design submenus (owned).
    void SetDesignMenuAgent(std::unique_ptr<DesignMenuAgent> agent);
    DesignMenuAgent* GetDesignMenuAgent() const { return designMenuAgent.get(); }
    // The handler that shows the help text of a hovered menu item in the info line; list
    // controls borrow it for their own menus.
    CommandMenuSelectHandler* GetMenuSelectHandler() const { return menuSelectHandler.get(); }

    // The print preview: started in the frame (its bars give way), ended by the close
    // command of the preview, by closing the frame or by closing down.
    void ShowPreview();
    void ClosePreview();
    // The frame's active view: the print preview while one is shown, else null.
    RZPreviewView* GetActiveView() const { return previewView.get(); }

    // One row of the frame's message table: the message and its handler.
    struct MessageMapEntry {
        plat::UINT message;
        plat::LRESULT (RZFrameWnd::*handler)(plat::UINT, plat::WPARAM, plat::LPARAM);
    };
    // The messages the frame handles itself; Handle dispatches through it, everything else
    // gets the default processing.
    static const std::vector<MessageMapEntry>& GetMessageMap();

    // --- client area ---
    // Makes the key adapter around the frame's window and the client window in it; the
    // adapter hands its keys to the client window.
    virtual void CreateClientArea();
    // The client window in the parent: a plain client-area window (FrameFirstChildWin)
    // without frame here.
    virtual std::unique_ptr<Window> CreateFirstChild(Window* parent);
    // The client window and the key adapter; null before CreateFrameParts and after closing.
    Window* GetClientWindow() const { return clientWindow.get(); }
    KeyInputFrameWrap* GetKeyWrap() const { return keyWrap.get(); }
    // Hook called after the frame's size changed and its parts were laid out.
    virtual void OnFrameSized() {}

    // Makes the frame's command manager (the application-wide commands here).
    virtual std::unique_ptr<CommandManager> CreateCommandManager();
    // The command manager; null before Create.
    CommandManager* GetCommandManager() const { return commandManager_.get(); }

    // The default rectangle on a work area: 96 % of its size (at least 624 x 480), centred
    // on it, measured from the screen origin.
    static CRectangle GetDefaultRect(const plat::RECT& workArea);
    // The rectangle the frame shows at (the stored or default one).
    const CRectangle& GetFrameRect() const { return frameRect; }
    // Whether the stored placement is maximised.
    bool IsStoredMaximized() const { return maximized; }
    // Reads the frame's group of the layout file and moves the rectangle whole into the work
    // area.
    void LoadFrameSettings(const DirEntry& layoutFile);
    // The window rectangle the frame is created with; maximize tells whether it opens
    // maximised. The stored placement here.
    virtual CRectangle GetFrameRect(bool& maximize) const;
    // Writes the frame's group unless the placement is marked not to be saved.
    void SaveFrameSettings(const DirEntry& layoutFile);
    // Shows the frame at its stored placement, maximised when it was.
    virtual void ShowFrame();
    // Marks the frame as arranged beside another: its placement is then not saved (after
    // tiling, so the size before it stays).
    void SetArranged(bool on) { placementNotSaved = on; }
    // Drops out of full screen back to a maximised frame, then redraws it.
    virtual void ShowMaximized();

    // Full-screen mode: the frame covers the whole screen; its normal placement returns when
    // the mode ends.
    bool IsFullScreen() const { return fullScreen; }
    // The window rectangle of full-screen mode: its client area covers the screen.
    const CRectangle& GetFullScreenRect() const { return fullScreenRect; }
    void SetFullScreen(bool on);
    void ToggleFullScreen() { SetFullScreen(!fullScreen); }

    // The status bar's message pane: sets its text and repaints the bar at once (the text is
    // kept for a frame without a status bar).
    void SetInfoText(const SString& text);
    const SString& GetInfoText() const { return infoText_; }

    // --- bars ---
    // What the frame has (all in the base).
    virtual bool HasMenuBar() const { return true; }
    virtual bool HasToolBars() const { return true; }
    // The menu the menu bar shows.
    virtual unsigned GetMenuResourceId() const { return kFrameMenu; }
    // The rebar, the menu bar and the message bar; null when the frame has none.
    RZReBar* GetReBar() const { return reBar.get(); }
    CMenuBar* GetMenuBar() const { return menuBar.get(); }
    CMessageBar* GetMessageBar() const { return messageBar.get(); }
    // Shows or hides the menu bar's band.
    void ShowMenuBar(bool show);
    // Whether the menu bar exists and is shown.
    bool IsMenuBarVisible() const;
    // Keys of a window of this frame before they are dispatched: Tab and Shift+Tab move the
    // focus through the frame's controls; with a shown menu bar, the bar takes the keys of its
    // keyboard mode, Alt shows its underlines, and Alt with a letter or digit (without Ctrl)
    // opens the drop-down it marks. Whether the message was used up.
    bool PreTranslateMessage(plat::MSG& msg);
    // Tab (Shift+Tab backwards) on a window that does not take it itself: the focus goes to
    // the frame's next control that takes the keyboard. Whether it moved.
    bool TabThroughFrame(plat::MSG& msg);
    // Writes the menu-bar titles into the menu bar's buttons (only with rebar and menu bar).
    virtual void UpdateTexts();
    // Sets a menu-bar title (at most 10; empty ones keep the menu's own text).
    void SetMenuBarTitle(int index, const SString& title);
    // The menu-bar title set at the index; empty when none is (or outside the ten).
    SString GetMenuBarTitle(int index) const {
        return index >= 0 && index < kMaxMenuBarTitles ? menuBarTitles[index] : SString();
    }
    // Hooks: after the menu bar loaded its menu; for every submenu about to be shown.
    virtual void OnMenuBarLoaded() {}
    virtual void PrepareSubMenu(plat::CMenu*) {}
    // Adjusts a popup of the frame's menu as it is prepared (after PrepareSubMenu): nothing
    // here; frames take out the items they do not offer.
    virtual void AdjustPopup(plat::CMenu*) {}
    // Gives the submenus of the menu their titles by the command of their first item, and
    // prepares them, down the whole tree.
    virtual void LocalizeMenu(plat::CMenu* menu);
    // Looks up a submenu's title from the command id of its first item. Only the design menu
    // (40006) and the arrange menu (40166) are known; any other gets "No Popup Title yet".
    // "keeptitle" leaves the submenu's text as it is.
    virtual SString GetPopupTitle(unsigned firstItemId);
    // The text of the menu item at the position (at most 1024 characters).
    virtual SString GetMenuItemString(plat::CMenu* menu, unsigned position);
    // Rewrites the item at the position with the text of GetMenuItemString.
    void RefreshMenuItemText(plat::CMenu* menu, unsigned position);
    // A drop-down of the menu bar is about to open: localized, prepared and updated from the
    // command objects.
    void OnMenuBarPopup(plat::CMenu* dropDown);
    // Enables, checks and titles every item of the menu from its command.
    void UpdateMenuItems(plat::CMenu* menu);

    // The tool bars: index 0 to 9; the switchable ones (below GetOptionalToolBarCount) are
    // the user's to show and hide, the main tool bar holds the stop button.
    virtual int GetStandardToolBarIndex() const { return 0; }
    virtual int GetOptionalToolBarCount() const { return GetStandardToolBarIndex(); }
    virtual int GetToolBarCount() const { return GetOptionalToolBarCount() + 1; }
    virtual bool IsSwitchableToolBar(int index) const { return index < GetOptionalToolBarCount(); }
    // The user's choice starts as: every switchable tool bar shown.
    virtual void InitToolBarVisibility();
    // The button images: normal or, with the large-button setting, large.
    virtual unsigned GetToolBarBitmapId() const;
    // Makes tool bar `index` with the buttons of the command numbers (0: separator) and adds
    // it to the rebar; nothing without a rebar. False when it could not be made.
    bool CreateToolBar(unsigned bitmapId, int index, const unsigned* commandIds, int count);
    // The main tool bar: the stop button (40012).
    virtual void CreateMainToolBar();
    // Hook for further bars, called after the message bar.
    virtual void CreateExtraBars() {}
    // The tool bar of the index; null when it does not exist.
    CAlphaToolBar* GetToolBar(int index) const;
    // The index of the tool bar among the frame's; -1 when it is not one of them.
    int IndexOfToolBar(const CAlphaToolBar* toolBar) const;
    // The band of the bar's window; -1 when none or without a rebar.
    int FindBand(plat::HWND bar) const;
    // Shows or hides the band of tool bar `index`, storing the choice when asked; nothing when
    // the tool bar or its band does not exist.
    void ShowToolBar(int index, bool show, bool remember);
    // Whether a switchable tool bar of the frame exists (the Toolbars command's work).
    bool HasSwitchableToolBar() const;
    // Shows the switchable tool bars the user chose; hides them all (the choice stays).
    void ShowToolBars();
    void HideToolBars();
    // Flips the visibility of the tool bar and stores it.
    void ToggleToolBar(int index);
    // The user's choice for the tool bar (set without showing or hiding it); its name in the
    // bar menu.
    bool IsToolBarChosen(int index) const;
    void SetToolBarChosen(int index, bool chosen);
    void SetToolBarName(int index, const SString& name);
    // The tool bar's name in the bar menu; empty outside the tool bars.
    SString GetToolBarName(int index) const {
        return index >= 0 && index < kMaxToolBars ? toolBarNames[std::size_t(index)] : SString();
    }
    // Whether the optional tool bars appear together as one group.
    bool AreToolBarsShown() const { return toolBarsShown; }
    // Enables and checks every tool button as its command says (on activation, after a
    // command ran, and whenever the program's state changed).
    void UpdateToolBarButtons();
    // Switches the tool bars' button images to GetToolBarBitmapId.
    virtual void UpdateToolBarBitmaps();
    // Sizes tool bar `index` and its band to its buttons (after the button images changed), so
    // that the bands beside it move; nothing without the bar or its band.
    void FitToolBarBand(int index);
    // The number of entries of the frame's bar array.
    virtual int GetBarCount() const { return GetToolBarCount(); }
    // The number of control bars the frame hides and shows as a group.
    virtual int GetControlBarCount() const { return GetOptionalToolBarCount(); }
    // Reloads every tool bar of the frame: button images, button states and the shown bars
    // as the user chose them.
    void RebuildToolBars();

    // The combo bar: a band of the rebar holding one drop-down list; hidden unless the user
    // chose it (layout key "ComboBar").
    virtual bool HasComboBar() const { return true; }
    // Makes the combo bar (replacing one that exists) when there is a rebar and the frame wants
    // one, shown as the user chose; a failure is reported under "Combo" and leaves the frame
    // without one.
    virtual void CreateComboBar();
    // Shows or hides the combo bar's band when the bar exists.
    void ShowComboBar(bool show);
    // Whether the combo bar exists and is shown.
    bool IsComboBarVisible() const;
    // Takes the combo bar and its band away.
    void RemoveComboBar();
    // The combo bar; null when the frame has none.
    CComboBar* GetComboBar() const { return comboBar.get(); }
    // The user's choice for the combo bar.
    bool IsComboBarChosen() const { return comboBarVisible; }

    // The message bar's main text (detail cleared); both texts, repainted at once.
    void SetMessageText(const SString& text);
    void SetMessageTexts(const SString& main, const SString& detail);

    // Operation mode: while a long operation of the frame runs, the menu bar, the switchable
    // tool bars and the combo bar give way to the operation's tool bar and the message bar
    // with the operation's text (only for requests with flag 8).
    virtual void SetOperationMode(bool enter, const OperationRequest& request);
    // Hook called first when operation mode starts.
    virtual void OnEnterOperationMode() {}
    // The tool bar shown in operation mode; null outside it.
    CAlphaToolBar* GetOperationToolBar() const { return operationToolBar; }

    // Blinks an inactive frame's title bar now and again at 1 s, back to normal at 2 s; the
    // blinking ends as soon as the frame is activated.
    virtual void FlashCaption();
    // The steps of the current flashing; whether a next step is waiting.
    int GetFlashCount() const { return flashCount; }
    bool IsFlashing() const { return flashTimer != 0; }
    // Gives the frame's keyboard window the key filter of what the frame shows; called first
    // each time the frame is activated. Nothing in the base.
    virtual void InstallKeyHandler() {}
    // Called when the frame gains or loses activation.
    virtual void OnFrameActivated();
    virtual void OnFrameDeactivated();
    bool IsActive() const { return active; }
    // Whether the program lets the screen saver start while the frame is active.
    virtual bool AllowScreenSaver() const { return true; }
    // Posts WM_CLOSE to the frame (the command 57602).
    virtual void OnFileClose();

    // The bar menu of a right click on a bar at the screen point: an item per switchable
    // tool bar (40013 on, checked when shown), the large-buttons item (40031) between
    // separators when there are such tool bars, the menu-bar item (40032) and, with a combo
    // bar, its item (40030), checked while it is shown. Not offered while a long operation
    // runs.
    void OnBarMenu(Point screenPoint);
    // For each item of the most recent bar menu, the index of the tool bar it toggles.
    const std::vector<int>& GetBarMenuToolBars() const { return barMenuToolBars; }
    // Hides the menu bar after the user confirmed (message 783), or shows it again.
    void ToggleMenuBarCommand();
    // The program-wide large tool-bar buttons switch (40031 flips it).
    static bool UsesLargeToolBarButtons() { return largeToolBarButtons; }
    static void SetLargeToolBarButtons(bool on) { largeToolBarButtons = on; }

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
    // Places the rebar at the top and the status bar at the bottom.
    virtual void RecalcLayout(bool notify = true);
    // The height of the rebar's bands (0 without a rebar).
    int CalcFixedLayout() const;
    // Runs a command of the frame: its own (40002, 40003, 57602, 59393) or the first command of
    // the command manager with the number. Whether one ran.
    virtual bool OnCmdMsg(unsigned commandId);

    // Closing: refused while a dialog is open over the frame.
    virtual bool CanClose();
    // Refused while a dialog is open over the frame, or (with a beep and message 2791) while
    // the program is busy; otherwise the close-allowed flag.
    virtual bool QueryClose();
    void SetCloseAllowed(bool on) { closeAllowed = on; }
    // Whether the frame is closing: set while a close request asks whether the frame may close
    // and while the frame closes down; its bars are not refilled meanwhile, and a close request
    // that comes meanwhile is ignored.
    bool IsClosing() const { return closing_; }
    // True when an open dialog of this frame makes CanClose and QueryClose say no.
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
    // Takes the window design kind and repaints; OnDesignTextureApplied is its last step.
    virtual void ApplyDesignTexture(int design);
    // Hook called when the design has been applied.
    virtual void OnDesignTextureApplied(int) {}
    // The window style of the frame (an overlapped window).
    virtual plat::DWORD GetFrameStyle() const { return plat::WS_OVERLAPPEDWINDOW; }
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
    // Gives the frame another name: its layout group and the names of its reports follow it.
    void Rename(const SString& name) { name_ = name; }
    // A frame kind's own settings in its group of the layout file, written after the base's
    // (and skipped with them) and read after them; nothing in the base.
    virtual void SaveOwnSettings(const DirEntry& /*layoutFile*/) {}
    virtual void LoadOwnSettings(const DirEntry& /*layoutFile*/) {}

    // Makes the rebar, menu bar, status bar, main tool bar, message bar and extra bars, and
    // shows the tool bars the user chose.
    virtual void CreateBars();
    // Hook called first in CreateFrameParts.
    virtual void OnBeforeCreateFrame() {}
    // What the frame's window is made with.
    struct CreateStruct {
        std::string className;
        plat::DWORD style = 0;
        plat::DWORD exStyle = 0;
        CRectangle rect;
    };
    // Registers the frame's window class (no cursor, brush or icon) and takes the client edge
    // out of the extended style; false when the class cannot be registered.
    virtual bool PreCreateWindow(CreateStruct& create);
    // Creates the frame's window, hidden, at the frame rectangle with the style; the menu is
    // the menu bar's, the window has none. False when the window could not be made.
    bool LoadFrame(unsigned menuId, plat::DWORD style);

private:
    static plat::LRESULT WindowProc(plat::HWND hwnd, plat::UINT message, plat::WPARAM wParam,
                                    plat::LPARAM lParam);
    plat::LRESULT OnCloseMsg(plat::UINT, plat::WPARAM, plat::LPARAM);
    plat::LRESULT OnActivateMsg(plat::UINT, plat::WPARAM wParam, plat::LPARAM);
    plat::LRESULT OnCommandMsg(plat::UINT, plat::WPARAM wParam, plat::LPARAM);
    plat::LRESULT OnSysCommandMsg(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam);
    plat::LRESULT OnDestroyMsg(plat::UINT, plat::WPARAM, plat::LPARAM);
    plat::LRESULT OnPaintMsg(plat::UINT, plat::WPARAM, plat::LPARAM);
    plat::LRESULT OnGetMinMaxInfoMsg(plat::UINT, plat::WPARAM, plat::LPARAM lParam);
    plat::LRESULT OnSizeMsg(plat::UINT, plat::WPARAM, plat::LPARAM);
    plat::LRESULT OnKeyMsg(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam);
    void OnClose();
    void CreateMenuBar();
    void CreateMessageBar();
    long OnMenuBarPopupLink(void* dropDown);
    long OnBarMenuLink(void* screenPoint);
    long OnComboBarMenuLink(void* screenPoint);
    bool OnBarMenuCommand(unsigned commandId);
    long OnFlashStep(void*);
    static void FlashTimerProc(plat::HWND, plat::UINT, plat::UINT_PTR, plat::DWORD);
    void StopFlashing();
    bool IsLocked() const;
    CRectangle GetWindowRectangle() const;

    SString name_;
    plat::HWND hwnd_ = nullptr;
    std::unique_ptr<CommandManager> commandManager_;
    std::unique_ptr<CommandMenuSelectHandler> menuSelectHandler;
    std::unique_ptr<DesignMenuAgent> designMenuAgent;
    std::string windowClassName;
    unsigned iconId = 0;
    plat::DWORD dockingSides = 0;
    int callbackIndex = -1;
    std::unique_ptr<RZPreviewView> previewView;
    std::unique_ptr<KeyInputFrameWrap> keyWrap;
    std::unique_ptr<Window> clientWindow;
    // The placement and bars stored in the layout file (keys "Rect", "Maxim", "StatBar",
    // "ComboBar").
    CRectangle frameRect;
    bool maximized = true;
    bool statusBarVisible = true;
    bool comboBarVisible = false;
    CRectangle fullScreenRect{0, 0, 0, 0};
    plat::WINDOWPLACEMENT savedPlacement;
    SString infoText_;
    plat::CWnd frameWnd_;
    RZStatusBar statusBar;
    std::unique_ptr<Window> statusBarWindow;
    bool statusBarBeforeFullScreen_ = true;
    std::unique_ptr<RZReBar> reBar;
    std::unique_ptr<CMenuBar> menuBar;
    std::unique_ptr<CMessageBar> messageBar;
    std::unique_ptr<CComboBar> comboBar;
    std::array<std::unique_ptr<CAlphaToolBar>, kMaxToolBars> toolBars;
    std::array<bool, kMaxToolBars> toolBarVisible{};
    std::array<SString, kMaxToolBars> toolBarNames;
    std::array<int, kMaxToolBars> toolBarIds{};
    std::array<SString, kMaxMenuBarTitles> menuBarTitles;
    CAlphaToolBar* operationToolBar = nullptr;
    Link menuBarPopupLink;
    std::vector<int> barMenuToolBars;
    static bool largeToolBarButtons;
    bool toolBarsShown = true;
    bool partsCreated = false;
    bool active = false;
    int flashCount = 0;
    plat::UINT_PTR flashTimer = 0;
    int design_ = 0;
    bool fullScreen = false;
    bool closeAllowed = true;
    bool closing_ = false;
    bool placementNotSaved = false;
};

// The frame that holds the platform window (the window itself or a parent); null when none.
RZFrameWnd* GetFrameOfCWnd(plat::HWND window);
