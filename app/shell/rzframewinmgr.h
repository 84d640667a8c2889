#pragma once
// The frame-window manager: the one object that knows every open frame window of the program
// in the order the user activated them, answers which frame is active, counts the dialogs open
// over frames, shows, maximises and tiles frames, carries the window design and broadcasts its
// changes, keeps the application-wide ready flag, runs keyboard shortcuts on the active frame
// and closes every frame at the end so that each stores its placement in the default layout.
#include "app/core/events/appevent.h"
#include "app/core/events/appeventbus.h"
#include "framework/base/direntry.h"
#include "framework/base/link.h"
#include "framework/draw/texture.h"
#include "platform/system/messagequeue.h"
#include "platform/window/gdiobject.h"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class KeyEvent;
class RZFrameWnd;
class Window;
struct OperationRequest;

// The announcement of a change of appearance (event kind 17); the flags say what changed.
class DesignChangeEvent : public AppEvent {
public:
    static constexpr std::int32_t kKind = 17;
    // Bits of the flags word.
    static constexpr std::int32_t kWindowDesign = 2;
    static constexpr std::int32_t kToolBarButtons = 8;
    static constexpr std::int32_t kBoardDesigns = 32;
    static constexpr std::int32_t kEditionSwitched = 0x1000;
    explicit DesignChangeEvent(std::int32_t flags) : AppEvent(kKind, flags) {}
};

class RZFrameWinMgr : public AppEventBusDevice, public LinkHdl {
public:
    // Most frames listed and most dialogs noted at once.
    static constexpr int kMaxFrames = 50;
    static constexpr int kMaxDialogs = 50;
    // The delay after which a deactivation without a following activation counts.
    static constexpr unsigned kDeactivationDelayMs = 500;

    // Becomes the global manager (GetFrameWinMgr) unless one exists; joins the event bus.
    RZFrameWinMgr();
    // Stops the timer and stops being the global manager.
    ~RZFrameWinMgr() override;
    RZFrameWinMgr(const RZFrameWinMgr&) = delete;
    RZFrameWinMgr& operator=(const RZFrameWinMgr&) = delete;

    // --- ready flag ---
    // Stores the ready flag here and in the feedback manager; answers it. While it is false
    // the command state allows busy-safe commands only.
    bool SetReady(bool on);
    // The application-wide ready flag.
    bool IsReady() const { return ready; }

    // --- the frame list ---
    // Makes the frame the main frame and the only listed one, and gives it the design.
    void InitMainFrame(RZFrameWnd* frame);
    // Lists a frame (once, at most 50), gives it the design, shows it at its placement and
    // gives it the focus. A null frame does nothing.
    void AddFrame(RZFrameWnd* frame);
    // Whether another frame may be listed.
    bool CanAddFrame() const { return frameCount() < kMaxFrames; }
    // How many frames are listed (the main frame among them).
    int frameCount() const { return static_cast<int>(frames.size()); }
    // Takes the frame out of the list; when it was active the last remaining frame becomes
    // active and comes to the top.
    virtual void RemoveFrame(RZFrameWnd* frame);
    // The frame gained activation: it becomes active and moves to the end of the list
    // (unless the manager itself is arranging frames).
    void FrameActivated(RZFrameWnd* frame);
    // The frame lost activation: it is no longer active, and the deactivation delay starts.
    void FrameDeactivated(RZFrameWnd* frame);
    // Forgets the active frame when it is this one (a frame that agreed to close).
    void ForgetActiveFrame(RZFrameWnd* frame);
    // The frame's last hook before it leaves the list, then RemoveFrame.
    void FrameClosing(RZFrameWnd* frame);
    // The frame activated last, else the last listed frame; null without frames.
    RZFrameWnd* GetActiveFrame() const;
    RZFrameWnd* GetCurrentFrame() const { return GetActiveFrame(); }
    // The window of the active frame (owner of message boxes); null without a frame.
    plat::HWND GetActiveFrameHandle() const;
    // Where small dialogs that work beside the board put their top-left corner (screen
    // pixels): halfway across the active frame's client area and a sixth of it down, so that
    // the board on its left stays in view; (0, 0) without a frame.
    plat::POINT GetPopupPosition() const;
    // The main frame; null before InitMainFrame.
    RZFrameWnd* GetMainFrame() const { return mainFrame; }
    // The listed frames, the one activated last at the end.
    const std::vector<RZFrameWnd*>& GetFrames() const { return frames; }
    // The listed frame of the window; null when none.
    RZFrameWnd* FindFrameByHandle(plat::HWND window) const;
    // The most recently activated listed frame of the type T or derived from it.
    template <class T> T* FindFrameOfClass() const {
        for (auto it = frames.rbegin(); it != frames.rend(); ++it)
            if (T* frame = dynamic_cast<T*>(*it))
                return frame;
        return nullptr;
    }
    // How many listed frames are of the type T or derived from it.
    template <class T> int CountFramesOfClass() const {
        int count = 0;
        for (RZFrameWnd* frame : frames)
            count += dynamic_cast<T*>(frame) != nullptr;
        return count;
    }
    // Restores the frame when it is minimised and brings it to the top.
    void ActivateFrame(RZFrameWnd* frame);
    // Raises the frame after the event now being handled finishes (posted through the
    // asynchronous caller); nothing for null or without a caller.
    void BringFrameToTopLater(RZFrameWnd* frame);
    // Restarts the deactivation delay unless the active frame holds the window (the boards
    // of many-boards sessions report their deactivation this way).
    void CountDeactivationUnlessActive(Window* window);
    // Repaints every listed frame but the one.
    void UpdateOtherFrames(RZFrameWnd* frame);
    // Lets every listed frame bring its contents up to date.
    virtual void RefreshFrames();
    // Count of times the whole program went to the background.
    int GetDeactivationCount() const { return deactivationCount; }
    void SetDeactivationCount(int count) { deactivationCount = count; }
    // Counts one deactivation of the program (the deactivation delay ran out).
    void CountDeactivation();
    // Whether the deactivation delay is running.
    bool IsDeactivationPending() const { return deactivationTimer != 0; }

    // --- dialogs and closing ---
    // Notes a dialog opened (appends its parent, at most 50) or closed (removes the first
    // equal parent).
    virtual void NoteDialog(plat::HWND parent, bool opened);
    // The same as NoteDialog (the dialog bases report through it).
    void DialogOpened(plat::HWND parent, bool opened) { NoteDialog(parent, opened); }
    // The windows with open dialogs, one entry per open dialog.
    const std::vector<plat::HWND>& GetDialogParents() const { return dialogParents; }
    // The number of open dialogs.
    int dialogCount() const { return static_cast<int>(dialogParents.size()); }
    // Whether a dialog is open over the window.
    bool IsDialogOpenOver(plat::HWND window) const;
    // True when no dialog is open and every listed frame agrees to close (asked in order,
    // stopping at the first refusal).
    bool CanCloseAll() const;
    // False while a dialog or message box is open (bringing the one dialog's parent to the
    // top); otherwise whether every frame but the main frame can close (all are asked).
    bool CanCloseAllButMain() const;
    // Posts a close request to every frame but the main frame.
    void CloseAllButMain();
    // Closes every listed frame so that each stores its placement in the default layout.
    virtual void CloseAllFrames();
    // Stores the arrangement of the frames (nothing).
    virtual void SaveArrangement(const DirEntry&) {}

    // --- arranging ---
    // Shows every listed frame at its stored placement.
    void ShowAllFrames();
    // Maximises every listed frame and brings the active one back to the top.
    void MaximizeAllFrames();
    // Whether two frames can be tiled: more than two frames are listed (the main frame is
    // always one of them). The mode plays no part.
    bool CanTileTwo(int mode) const;
    // Whether the frame may be tiled (not the main frame).
    virtual bool CanBeTiled(RZFrameWnd* frame) const;
    // Tiles the frame with a partner (the last listed frame of exactly its type, else the last
    // other frame that is not the main frame); beeps when there is none.
    void TileWithPartner(RZFrameWnd* frame, int mode);
    // Places the two frames on the work area: mode 0 overlapping diagonally at two thirds,
    // 1 side by side, 2 one above the other. Neither stores the tiled placement.
    void TilePair(RZFrameWnd* first, RZFrameWnd* second, int mode);

    // --- operation mode ---
    // Switches every frame into or back from its long-operation state: the owning frame
    // (the request's window, else the active frame) switches its bars; with flag 2 the other
    // frames hide meanwhile and the program is not ready.
    virtual void SetOperationMode(bool starting, const OperationRequest& request);
    // The frame that owns the running operation; null outside operation mode.
    RZFrameWnd* GetOperationFrame() const { return operationFrame; }
    // Whether an operation that hides the other frames runs.
    bool IsHidingFrames() const { return hidingFrames; }
    // The re-entry guard of the switches to the play and lobby frames.
    bool IsSwitching() const { return switchGuard; }
    void SetSwitching(bool on) { switchGuard = on; }

    // Whether the 3D board window shows full screen; that window sets and clears it.
    void SetFullScreen3D(bool on) { fullScreen3D = on; }
    bool IsFullScreen3D() const { return fullScreen3D; }
    // What that window does, while the flag is set, when a dialog opens over the program (it
    // goes back into its frame) and when the last open dialog closes (it returns to the full
    // screen); empty functions do nothing.
    void SetFullScreenDialogHandlers(std::function<void()> leave, std::function<void()> restore) {
        leaveFullScreen3D = std::move(leave);
        restoreFullScreen3D = std::move(restore);
    }

    // --- start words ---
    // Starting with a pasted game or database: nothing here (false); the product's manager
    // opens the frames.
    virtual bool StartWithPastedGame() { return false; }
    virtual bool StartWithPastedDatabase() { return false; }

    // --- keyboard ---
    // Runs the active frame's command bound to the key; false when none ran or when called
    // again while a key is being dispatched.
    virtual bool ExecuteShortcut(const KeyEvent& event);
    // Runs the command bound to the key in the frame that holds the window.
    bool ExecuteShortcutFor(plat::HWND window, const KeyEvent& event);

    // --- texts of the active frame ---
    // Shows the text in the active frame's status line.
    void SetInfoText(const SString& text);
    // The active frame's message bar: the main text (detail cleared); both texts.
    void SetMessageBarText(const SString& text);
    void SetMessageBarTexts(const SString& text, const SString& secondText);

    // --- design ---
    // Switches the window design: the visual-style switch follows kind 6, the layout
    // settings take the kind, and a design change (flags 2) is broadcast.
    virtual void SetDesign(int kind);
    // The design kind of the frames.
    int GetDesignKind() const { return design; }
    // A copy of the design texture the frames' backgrounds are filled with.
    Texture GetDesignTexture() const { return designTexture; }
    // Handles design changes: flags 2 or 8 give every frame the design, 8 also rebuilds the
    // tool bars. Answers whether the event was handled.
    bool HandleDesignEvent(const AppEvent& event);
    void OnAppEvent(AppEvent& event) override { HandleDesignEvent(event); }
    // Gives every listed frame the design.
    void ApplyDesignToFrames();
    // Lets every listed frame rebuild its tool-bar buttons.
    void RefreshToolBars();
    // Takes the design kind and background texture of the layout settings.
    virtual void UpdateDesignTexture();
    // Gives the layout settings the edition's default design kind.
    virtual void ApplyEditionDesign();
    // The layout settings read the application's main settings file.
    virtual void LoadLayoutParams();
    // The visual-style switch follows the design kind (on for kind 6), then ApplyVisualStyles.
    void SetVisualStyleForDesign(int kind);
    // Hands the visual-style switch to the window framework; when it changed, every listed
    // frame and every window below it hears WM_THEMECHANGED.
    void ApplyVisualStyles();
    // Whether the frames draw with visual styles.
    bool UsesVisualStyles() const { return visualStyles; }
    // How many design changes this manager broadcast.
    int GetDesignBroadcasts() const { return designBroadcasts; }

    // --- layout files ---
    // Where "Default.lay" lives: inside this program's folder under the user's app data.
    virtual DirEntry GetDefaultLayoutPath() const;
    // Whether the path's extension is "lay" or "rzlay" in any case.
    static bool IsLayoutFile(const DirEntry& path);
    // Deletes every layout file of the default layout's folder.
    void DeleteLayoutFiles();
    // Deletes the layout files, then sets design 0.
    virtual void ResetLayouts();
    // Uses the folder instead of the program's application-data folder (tests).
    void SetLayoutFolder(const DirEntry& folder) { layoutFolder = folder; }

private:
    static void OnDeactivationTimer(plat::HWND, plat::UINT, plat::UINT_PTR, plat::DWORD);
    void UpdateQuestionOwner();
    void StartDeactivationDelay();
    void OperationModeOfFrames(bool starting, const OperationRequest& request);
    long BringToTop(void* frame);

    bool keyGuard = false;
    bool ready = true;
    bool switchGuard = false;
    RZFrameWnd* activeFrame = nullptr;
    RZFrameWnd* operationFrame = nullptr;
    bool hidingFrames = false;
    bool fullScreen3D = false;
    std::function<void()> leaveFullScreen3D, restoreFullScreen3D;
    bool visualStyles = false;        // the visual-style setting of the design
    bool appliedVisualStyles = false; // what the frames were told last (without the framework)
    RZFrameWnd* mainFrame = nullptr;
    std::vector<RZFrameWnd*> frames;
    std::vector<plat::HWND> dialogParents;
    bool arranging = false;
    int deactivationCount = 0;
    plat::UINT_PTR deactivationTimer = 0;
    int design = 0;
    Texture designTexture;
    int designBroadcasts = 0;
    std::optional<DirEntry> layoutFolder;
};

// The program's frame-window manager, or null before it exists.
RZFrameWinMgr* GetFrameWinMgr();
// Shows the text in the active frame's status line (nothing without a manager or frame).
void SetActiveFrameInfoText(const SString& text);
// The frames' side of a long operation beginning (true) or ending (false); nothing without a
// manager.
void SetFramesOperationMode(bool starting, const OperationRequest& request);
// The frame that holds the framework window; null for none. Failures are reported (11408).
RZFrameWnd* GetFrameOfWindow(Window* window);
