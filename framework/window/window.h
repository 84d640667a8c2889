#pragma once
// Window: the base of every window of the system. It wraps one platform window, which it
// creates itself or adopts, draws on itself as an output device, and hears about what
// happens to its platform window through virtual operations that the message router calls.
#include "framework/base/link.h"
#include "framework/base/sstring.h"
#include "framework/draw/outputdevice.h"
#include "framework/window/inputevent.h"
#include "platform/window/window.h"

#include <cstdint>
#include <memory>

class CFrameWnd;
namespace plat {
struct AccessibleQuery;
}
class DragDataSource;
class DropData;
class DropEvent;
class ImageList;
class RZOleDropTarget;
class ToolTip;

// The class library's window object of the platform layer.
using CWnd = plat::CWnd;

// Style flags of the window constructors.
inline constexpr int WinStyleBorder = 0x1;
inline constexpr int WinStyleSizeable = 0x10;
inline constexpr int WinStyleTitle = 0x20;
inline constexpr int WinStyleMinMax = 0x40;
inline constexpr int WinStyleSysMenu = 0x100;
inline constexpr int WinStyleFirstPane = 0x800;
// Window kinds of the constructors.
inline constexpr int WinKindTool = 0;
inline constexpr int WinKindWork = 2;
inline constexpr int WinKindChild = 4;
inline constexpr int WinKindToolWindow = 0x8000;
inline constexpr int WinKindAcceptFiles = 0x200000;

// Platform structures handed to the processing operations.
using DRAWITEMSTRUCT = plat::DRAWITEMSTRUCT;
using MINMAXINFO = plat::MINMAXINFO;

class Window : public OutputDevice {
public:
    // A window without a platform window, to be completed by SetAsWrap or SetAsParentWrap.
    explicit Window(CFrameWnd* frame = nullptr);
    // Creates the platform window under the parent's (top-level or child by kind).
    Window(Window* parent, int style, int kind, CFrameWnd* frame = nullptr);
    // The same under a bare platform parent; the framework parent stays null.
    Window(CWnd* parent, int style, int kind, CFrameWnd* frame = nullptr);
    // Leaves the router, gives the context back and destroys an owned platform window.
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // ---- Output device ----
    // The client-area size; (0, 0) without a platform window.
    Size GetOutputSizePixel() const override;

    // ---- Operations the router calls ----
    // Paints the area (client coordinates, inclusive edges).
    virtual void Paint(const CRectangle& area);
    // The client area changed its size.
    virtual void Resize();
    // A hook for tests of subclasses; nothing by default.
    virtual void Test();
    // The platform window moved.
    virtual void Move();
    // The user closes the window; false keeps it open.
    virtual bool Close();
    // The window became active / inactive.
    virtual void Activate();
    virtual void Deactivate();
    // Called after each background erase the window did itself.
    virtual void OnBackgroundErased();
    // Called after ChangePosPixel and SetPosSizePixel.
    virtual void OnMoved();
    // Called after a theme change.
    virtual void OnThemeChanged();
    // The window got / lost the keyboard focus.
    virtual void OnSetFocus();
    virtual void OnLoseFocus();
    // The platform window text.
    virtual SString GetText();
    // Mouse input.
    virtual void MouseButtonDown(const MouseEvent& event);
    virtual void MouseButtonUp(const MouseEvent& event);
    virtual void MouseMove(const MouseEvent& event);
    // True when the wheel turn was handled.
    virtual bool MouseWheel(const MouseEvent& event);
    // A double click on the caption.
    virtual void CaptionDClick();
    // Keyboard input; true when handled.
    virtual bool KeyInput(const KeyEvent& event);
    // A command of a menu or control; calls ProcessMenuCommand by default.
    virtual bool ProcessCommandMsg(unsigned long command);
    // A notification of a control; false by default.
    virtual bool ProcessNotifyMsg(unsigned wParam, long lParam);
    // What the window is for screen readers (WM_GETOBJECT): the query holds the answer of the
    // platform window's own class (a control's role, name and items, a plain pane named by
    // its text), which a window that draws its own contents fills in or changes. False (the
    // default) leaves it as it is.
    virtual bool DescribeAccessible(plat::AccessibleQuery& query);
    // One of the actions the window named in DescribeAccessible, asked by a screen reader
    // (WM_ACCESSIBLEACTION): the AccessibleAction, on the item at the index of the query's
    // items (-1: the window itself); whether it was done. False by default.
    virtual bool DoAccessibleAction(int action, int item);
    // A menu item was selected; the menu-select handler decides.
    virtual bool ProcessMenuSelect(unsigned value);
    // Sets the pointer by name from the resources, else the system cursor of that name.
    virtual void ChangePointer(const char* name);
    // Sets the pointer from the cursor resource of that number.
    virtual void ChangePointer(unsigned id, bool setNow);
    // Drag and drop: the effect the window would take; 0 by default.
    virtual unsigned long QueryDrop(const DropEvent& event);
    // Drag and drop: takes the drop; false by default.
    virtual bool Drop(const DropEvent& event);
    // Starts a drag of data rendered by the link; the effect of the drop.
    virtual unsigned long ExecuteDrag(unsigned short format, const Link& render);
    // Starts a drag of the data; the effect of the drop.
    virtual unsigned long ExecuteDrag(const DropData& data);
    // Switches painting and background erasing on or off.
    virtual void ChangeUpdateMode(bool on);
    // Sees every routed message first; relays it to the tool tip.
    virtual void OnProcessMsg(unsigned message, unsigned wParam, long lParam);
    // The application became active / inactive.
    virtual void ActivateApp();
    virtual void DeactivateApp();
    // A menu loop starts / ends.
    virtual void HandleEnterMenuLoop();
    virtual void HandleExitMenuLoop();
    // The visual-style background hook: true when it erased the background.
    virtual bool EraseVisualStyleBackground(plat::HDC dc);
    // Whether the window wants the visual-style background hook.
    virtual bool HasVisualStyleBackground() const;
    // This window.
    virtual Window* GetPWindow();
    // The frame the window belongs to (not owned).
    virtual CFrameWnd* GetPFrame();
    // A menu command; false by default.
    virtual bool ProcessMenuCommand(unsigned long command);
    // Owner drawing; false by default.
    virtual bool ProcessDrawItem(DRAWITEMSTRUCT* item);
    // Control colours; false by default.
    virtual bool ProcessCtlColorMsg(plat::HDC dc);
    // System key up; false by default.
    virtual bool ProcessSysKeyUp();
    // A system command; false by default.
    virtual bool ProcessSysCommand();
    // Size limits; false by default.
    virtual bool ProcessMinMaxInfo(MINMAXINFO* info);
    // Closes the theme handle and calls OnThemeChanged; false so the platform sees it too.
    virtual bool ProcessThemeChanged();
    // Paints what the platform asks for through Paint.
    virtual void ProcessPaint();
    // Creates the class library's window object.
    virtual void CreateNewWindow(int kind);
    // Initialises the members and creates the platform window.
    virtual void InitWindow(CWnd* parent, int style, int kind);
    // Creates the platform window by style and kind.
    virtual void CreateWin(CWnd* parent, int style, int kind);
    // Focus gain or loss: OnSetFocus / OnLoseFocus; false.
    virtual bool ProcessFocusMsg(unsigned message, unsigned wParam, long lParam);
    // A drag left the window.
    virtual void OnDragLeavesWindow();
    // Whether the router may call ProcessPaint.
    virtual bool OwnPaintingAllowed() const;
    // Whether the router may call ProcessKeyMsg.
    virtual bool OwnKeyInputAllowed() const;

    // ---- Wrapping ----
    // Adopts an existing platform window (not owned) and routes its messages.
    void SetAsWrap(CWnd* existing);
    // Adopts an existing platform window only as a parent of framework children.
    void SetAsParentWrap(CWnd* existing);

    // ---- Visibility and placement ----
    // Shows the window with the stored show command.
    void Show();
    // Hides the window.
    void Hide();
    // The window's own idea of its visibility.
    bool IsVisible() const { return visible; }
    // Show maximized, minimized or restored now, or at the next Show when hidden.
    void Maximize();
    void Minimize();
    void Restore();
    // The platform window's outer size, its frame included. The output device's conversion of a
    // size to pixels stays callable beside it under the same name.
    Size GetSizePixel() const;
    using OutputDevice::GetSizePixel;
    // The client rectangle; all zero without a platform window.
    CRectangle GetClientRect() const;
    // The stored position.
    Point GetPosPixel() const { return position; }
    // The recorded screen position.
    Point GetScreenPixel() const { return Point(screenPosition.x, screenPosition.y); }
    // Moves the window; calls OnMoved.
    void ChangePosPixel(const Point& point);
    // Resizes the whole window.
    void ChangeSizePixel(const Size& size);
    // Moves and resizes; calls OnMoved.
    void SetPosSizePixel(const Point& point, const Size& size);
    // Resizes so that the client area gets the size.
    void ChangeOutputSizePixel(const Size& size);
    // Brings the window to the top of the z-order.
    void ToTop();
    // Re-parents the platform window under the new parent (null: none).
    void ChangeParent(Window* parent);
    // Whether the window is the parent, the parent's parent, and so on.
    bool IsAParentWin(Window* window);
    // Whether the window is visible and its rectangle contains the screen point.
    bool ScreenPosIsInside(const Point& point) const;
    // Client to screen coordinates and back.
    Point OutputToScreenPixel(const Point& point) const;
    Point ScreenToOutputPixel(const Point& point) const;
    plat::CRect OutputToScreenPixel(const plat::CRect& rect) const;
    plat::CRect ScreenToOutputPixel(const plat::CRect& rect) const;
    // Makes the next size change call Resize even when the size stays.
    void SetResizeMarker() { resizeMarker = true; }
    // Scrolls the client contents.
    void Scroll(short dx, short dy);

    // ---- Painting ----
    // Marks the whole client area for painting, with background erase.
    void Invalidate();
    // Marks the rectangle (edges as they are) for painting, with background erase.
    void Invalidate(const CRectangle& rect);
    // Paints what is marked at once.
    void Update();

    // ---- Text, state and identity ----
    // Sets the text with every "~" turned into "&".
    void SetText(const SString& text);
    // Enables or disables the platform window.
    void Enable(bool on);
    // The class library's window object.
    CWnd* GetPCWnd() const { return cWnd; }
    // The platform window; null without one.
    plat::HWND GetHWND() const;
    // The framework parent (not owned).
    Window* GetParent() const { return parent; }
    // The kind passed at creation.
    int GetWinImpType() const { return kind; }
    // The procedure the router replaced.
    plat::WNDPROC GetOldWindowProc() const { return oldWindowProc; }
    // Whether the platform window is one the framework made and draws itself (a board, a
    // pane), not a control of a platform class.
    static bool IsOwnDrawnWindow(plat::HWND hwnd);
    // Whether KeyInput took the key of the last key message (ProcessKeyMsg answers false for a
    // taken key that the previous procedure sees too).
    bool TookLastKey() const { return keyTaken; }
    // Stores the procedure the router replaced.
    void StoreOldWindowProc(plat::WNDPROC procedure) { oldWindowProc = procedure; }
    // The tool tip (owned), null when none.
    ToolTip* GetPToolTip() const { return toolTip; }
    // Hands out the next control number (100, 101, ...).
    int GetControlIdCnt() { return nextControlId++; }
    // Background bitmaps tile from the screen origin (on) or the window's corner (off).
    void SetAlignBGBMP(bool on) { alignBackgroundBitmap = on; }
    // Whether button presses move the focus.
    void SetGrabFocusOnMBDown(bool on) { grabFocusOnButtonDown = on; }

    // ---- Focus ----
    // Gives this window the keyboard focus.
    void GrabFocus();
    // Whether this window has the focus.
    bool HasFocus() const;
    // Gives the focus to the nearest platform parent of the owning chain.
    void ParentGrabFocus();

    // ---- Pointer and hour glass ----
    // Stores and sets the cursor; the cursor before.
    plat::HCURSOR ChangeCursor(plat::HCURSOR cursor);
    // The standard arrow, stored and set.
    void ResetArrowPointer();
    // Counts wait requests; the wait cursor shows while the count is above 0.
    static void ShowHourGlass(bool on);
    // Whether the count is above 0.
    static bool IsHourGlass() { return nWait > 0; }
    // The count.
    static int GetNWait() { return nWait; }

    // ---- Mouse capture and position ----
    void CaptureMouse();
    void ReleaseMouse();
    // The position of the last mouse message; (-1, -1) without a mouse event.
    Point GetMousePos() const;

    // ---- Drag and drop ----
    // Switches drops on this window on or off.
    void EnableDrop(bool on);

    // ---- Tool tips ----
    // Sets (empty: removes) the tool tip covering the whole window.
    void SetToolTip(const SString& text);
    // Sets the tool tip of an area with a number.
    void SetToolTip(const SString& text, plat::CRect area, int id);
    // Switches tool tips on with a delay, or off.
    void EnableToolTips(bool on, int delay);

    // ---- Router entry points (the router and the platform call these) ----
    // The window handled the move notification: position recomputed, Move.
    void ProcessMoveMsg();
    // The size notification with a new client size.
    void ProcessSizeMsg(long clientSize);
    // Records visibility from a show notification.
    void SetVisibleFlag(bool on) { visible = on; }
    // Mouse translation (flags word, position word).
    void ProcessButtonDown(unsigned message, unsigned flags, long position);
    void ProcessButtonUp(unsigned message, unsigned flags, long position);
    void ProcessDoubleClick(unsigned message, unsigned flags, long position);
    void ProcessMouseMove(unsigned flags, long position);
    bool ProcessMouseWheel(unsigned flags, long position);
    // Erases the background into the context; true when dealt with.
    bool ProcessEraseBackground(plat::HDC dc);
    // Keyboard translation; true when handled.
    bool ProcessKeyMsg(unsigned message, unsigned wParam, long lParam);
    // Whether the resize marker is set.
    bool HasResizeMarker() const { return resizeMarker; }
    // Clears the resize marker.
    void ClearResizeMarker() { resizeMarker = false; }

    // Drag statics (drag and drop).
    static ImageList* pDragImageList;
    static CWnd* pCWndFocusAfterDrag;
    static CWnd* pCWndBeginDrag;

protected:
    // Creates the mouse event.
    void InitWindowBeforeCreate();
    // For subclasses that created their platform window: routed, arrow, hidden, show 5.
    void InitWindowAfterCreate();
    // Runs the drag of the source with the allowed effects; the effect the platform reports.
    unsigned long ExecuteDrag(DragDataSource& source, unsigned long effects);

    int kind = 0;
    CWnd* cWnd = nullptr;
    Window* parent = nullptr;
    ToolTip* toolTip = nullptr;
    MenuSelectHandler* menuSelectHandler = nullptr; // set by subclasses; not owned
    int nextControlId = 100;
    int showCommand = plat::SW_SHOW;
    bool eraseSuppressed = false; // subclasses that paint everything set this
    bool ownsCWnd = false;
    bool resizeMarker = false;
    bool updateModeOff = false;
    bool grabFocusOnButtonDown = false;
    void* themeHandle = nullptr;
    Point position;
    plat::POINT screenPosition;
    plat::WNDPROC oldWindowProc = nullptr;
    bool keyTaken = false;
    plat::HCURSOR pointer = nullptr;
    std::unique_ptr<MouseEvent> mouseEvent;
    RZOleDropTarget* dropTarget = nullptr;
    bool dropEnabled = false;
    bool visible = false;
    bool alignBackgroundBitmap = true;
    bool initialised = false;
    CFrameWnd* frame = nullptr;

    static int nWait;
    static plat::HCURSOR hNonWaitCursor;

private:
    // Deletes the tool tip; the window's tips are off.
    void SwitchToolTipsOff();
    // Makes the tool tip with the delay, switched on, when there is none.
    void EnsureToolTip(unsigned delay);
    void ClearMembers();
    void FinishCreate();
    void RestoreWhenMinMax();
    void FillMouseEvent(unsigned flags, long position);
    void AfterSizeChange(bool markerBefore, int width);
    std::uint16_t KeyValueOfVirtualKey(unsigned virtualKey) const;
    bool DispatchQueuedChar(unsigned message, unsigned wParam, long lParam, KeyCode code);
};
