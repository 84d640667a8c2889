#include "platform/window/window.h"

#include "platform/system/programtext.h"
#include "platform/system/realwindows.h"
#include "platform/window/accessibility.h"
#include "platform/window/gdi_qt.h"
#include "platform/window/gdiobject_qt.h"
#include "platform/window/guiapp.h"
#include "platform/window/managerframe_qt.h"
#include "platform/window/picturememory_qt.h"
#include "platform/window/screen.h"
#include "platform/window/screensurface.h"
#include "platform/window/screenview_qt.h"
#include "platform/window/syscolor.h"

#include <QAbstractEventDispatcher>
#include <QAccessible>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPainter>
#include <QPointer>
#include <QRegion>
#include <QResizeEvent>
#include <QThread>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace plat {

namespace {

// Non-client sizes of the layer's frames.
constexpr int CaptionHeight = 23;
constexpr int SizingFrame = 4;
constexpr int ThinBorder = 1;
// The screen that maximized windows fill when the window system names none.
constexpr int ScreenWidth = 1280;
constexpr int ScreenHeight = 1024;
// How long the window system shows a flashed caption's attention look.
constexpr int FlashAlertMs = 1000;
// The greatest size Qt takes for a window: no limit.
constexpr int UnlimitedSize = (1 << 24) - 1;

class ScreenWindow;

// What the layer knows of one real window.
struct WindowState {
    std::string className;
    DWORD threadId = 0;
    HWND parent = nullptr;
    HWND owner = nullptr; // the window a top-level window was created for (none for a child)
    DWORD style = 0;
    DWORD exStyle = 0;
    UINT id = 0;
    std::string text;
    QRect rect;       // the whole window, in the parent's client coordinates or on the screen
    QRect normalRect; // the rectangle to restore after maximize or minimize
    bool visible = false;
    bool enabled = true;
    bool maximized = false;
    bool minimized = false;
    // Whether the window manager was last asked to maximise the screen's view, or last said it
    // had: a frame maximised on a display is the manager's to fill the work area with.
    bool screenMaximized = false;
    // The program placed the view before the window manager's frame around such a view was
    // known: the place is fitted to that frame once the view shows.
    bool managerFrameFitPending = false;
    bool flashed = false; // the caption shows the inverted look of FlashWindow
    bool redraw = true;
    bool erasePending = false;
    bool showQuietly = false; // the next show leaves the activation where it is (SW_SHOWNA)
    QRegion invalid;          // client area that needs painting
    HBITMAP backing = nullptr;
    std::vector<HWND> children; // bottom to top
    std::unique_ptr<ScreenWindow> screen;
    // For a top-level window: the window outside it that had the keyboard when the keyboard
    // came into it, which gets the keyboard back when the window goes with it.
    HWND focusBefore = nullptr;
};

struct Windows {
    std::recursive_mutex mutex;
    std::map<HWND, std::unique_ptr<WindowState>> states;
    HWND focus = nullptr;
    HWND capture = nullptr;
    HCURSOR cursor = nullptr;
    bool keys[256] = {};
};

Windows& All() {
    static Windows* windows = new Windows; // outlives windows destroyed during exit
    return *windows;
}

// Registered window classes by lower-case name.
struct Classes {
    std::mutex mutex;
    std::map<std::string, WNDPROC> procedures;
};

Classes& AllClasses() {
    static Classes* classes = new Classes;
    return *classes;
}

std::string ClassKey(const std::string& name) {
    std::string key = name;
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return key;
}

WNDPROC ClassProcedure(const std::string& className) {
    auto& classes = AllClasses();
    const std::lock_guard lock(classes.mutex);
    const auto found = classes.procedures.find(ClassKey(className));
    return found == classes.procedures.end() ? &DefWindowProc : found->second;
}

WindowState* Find(HWND hwnd) {
    auto& all = All();
    const auto found = all.states.find(hwnd);
    return found == all.states.end() ? nullptr : found->second.get();
}

bool HasCaption(DWORD style, DWORD exStyle) {
    return (style & WS_CAPTION) == WS_CAPTION || (exStyle & WS_EX_TOOLWINDOW);
}

QMargins Frame(DWORD style, DWORD exStyle) {
    int side = 0;
    if (style & WS_THICKFRAME)
        side = SizingFrame;
    else if (style & WS_BORDER)
        side = ThinBorder;
    const bool caption = HasCaption(style, exStyle);
    return QMargins(side, side + (caption ? CaptionHeight : 0), side, side);
}

// A top-level window of the pop-up style, or one without caption and system menu, is a
// pop-up: a menu, a drop-down list, a tool tip.
bool IsPopup(const WindowState& state) {
    if (state.style & WS_POPUP)
        return true;
    return !(state.style & WS_CHILD) && !HasCaption(state.style, state.exStyle) &&
           !(state.style & WS_SYSMENU);
}

// How the screen shows a top-level window: as a window of its own, as a dialog, or as a pop-up
// that the window manager leaves alone.
enum class ScreenKind { Window, Dialog, Popup };

ScreenKind ScreenKindOf(const WindowState& state) {
    if (IsPopup(state))
        return ScreenKind::Popup;
    return (state.exStyle & WS_EX_DLGMODALFRAME) ? ScreenKind::Dialog : ScreenKind::Window;
}

QRect ClientOf(const WindowState& state) {
    const QRect inner = state.rect.marginsRemoved(Frame(state.style, state.exStyle));
    return QRect(inner.topLeft(), QSize(std::max(0, inner.width()), std::max(0, inner.height())));
}

// A maximized window's rectangle: caption and client fill the screen's work area, the
// borders lie beyond its edges.
QRect MaximizedRect(const WindowState& state) {
    RECT area{0, 0, ScreenWidth, ScreenHeight};
    SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0);
    const QMargins frame = Frame(state.style, state.exStyle);
    const int side = frame.left();
    return QRect(QPoint(area.left, area.top), QPoint(area.right - 1, area.bottom - 1))
        .marginsAdded(QMargins(side, side, side, side));
}

LPARAM PackPoint(int x, int y) {
    return static_cast<LPARAM>((static_cast<std::uint32_t>(y & 0xFFFF) << 16) |
                               static_cast<std::uint32_t>(x & 0xFFFF));
}

// The backing's size: the client area's, at least one pixel.
QSize BackingSize(const WindowState& state) {
    return ClientOf(state).size().expandedTo(QSize(1, 1));
}

// A picture of the size that has never been drawn on: white.
QImage WhitePicture(QSize size) {
    // Made white at once: a bitmap made black first would cost a second pass over every pixel.
    QImage fresh = NewPicture(size.width(), size.height(), QImage::Format_ARGB32_Premultiplied);
    fresh.fill(QColor(255, 255, 255));
    return fresh;
}

// Whether the window has no backing or one of its client area's size.
bool BackingFits(const WindowState& state) {
    const QImage* image = BitmapImage(state.backing);
    return !image || image->size() == BackingSize(state);
}

// Keeps the backing image, once the window has one, the size of the client area, keeping
// what fits.
void FitBacking(WindowState& state) {
    if (BackingFits(state))
        return;
    const QImage* image = BitmapImage(state.backing);
    QImage fresh = WhitePicture(BackingSize(state));
    {
        QPainter painter(&fresh);
        painter.drawImage(0, 0, *image);
    }
    DeleteObject(state.backing);
    state.backing = NewScreenBitmap(std::move(fresh));
}

// Follows a new size of the window. A window that shows keeps what fits until its repaint (a
// size change marks the whole window); one that cannot show (it or a window it lies in is
// hidden) lets its backing go instead, and gets one again when it is next drawn on: a frame
// measured and laid out before it shows would otherwise carry the megabytes of a backing that
// its view covers from the start.
void ResizeBacking(HWND hwnd, WindowState& state) {
    if (BackingFits(state))
        return;
    if (IsWindowVisible(hwnd)) {
        FitBacking(state);
        return;
    }
    DeleteObject(state.backing);
    state.backing = nullptr;
}

// A window gets its backing when it is first drawn on, not when it is made: a window that a
// child covers from the start (a frame under its view) never needs the megabytes.
void EnsureBacking(WindowState& state) {
    if (state.backing)
        FitBacking(state);
    else
        state.backing = NewScreenBitmap(WhitePicture(BackingSize(state)));
}

// Whether a visible child covers the whole client area. Child windows are opaque, so none of
// the window's own pixels shows then: it is neither painted nor composed until it shows.
bool HiddenUnderChild(const WindowState& state) {
    const QRect client(QPoint(0, 0), ClientOf(state).size());
    for (HWND child : state.children) {
        const WindowState* childState = Find(child);
        if (childState && childState->visible && ClientOf(*childState).contains(client))
            return true;
    }
    return false;
}

// Whether the window is to get a WM_PAINT: it may redraw, part of it is marked and that part
// can show.
bool WaitsForPaint(const WindowState& state) {
    return state.redraw && !state.invalid.isEmpty() && !HiddenUnderChild(state);
}

// The client area of the window with its visible children drawn over it.
QImage Compose(HWND hwnd) {
    WindowState* state = Find(hwnd);
    if (!state)
        return {};
    const QSize size = ClientOf(*state).size();
    // The backing's own pixels, shared rather than copied while no child is drawn over them; a
    // window never drawn on shows what a new backing holds.
    const QImage backing =
        state->backing ? *BitmapImage(state->backing) : WhitePicture(BackingSize(*state));
    QImage result = backing.size() == size ? backing : backing.copy(QRect(QPoint(0, 0), size));
    QPainter painter;
    for (HWND child : state->children) {
        WindowState* childState = Find(child);
        if (!childState || !childState->visible)
            continue;
        if (!painter.isActive())
            painter.begin(&result);
        painter.drawImage(ClientOf(*childState).topLeft(), Compose(child));
    }
    return result;
}

// Paints what Compose makes straight onto the painter, with the window's client area at the
// origin and nothing outside the clip: each window's pixels and then its visible children over
// them, so the screen gets no intermediate picture (nor the copy of the backing that drawing
// children into one takes).
void PaintComposed(QPainter& painter, HWND hwnd, QPoint origin, const QRect& clip) {
    WindowState* state = Find(hwnd);
    if (!state)
        return;
    const QRect area = QRect(origin, ClientOf(*state).size()).intersected(clip);
    if (area.isEmpty())
        return;
    painter.setClipRect(area);
    if (!HiddenUnderChild(*state)) {
        if (state->backing)
            painter.drawImage(origin, *BitmapImage(state->backing));
        else
            painter.fillRect(area, Qt::white);
    }
    for (HWND child : state->children) {
        WindowState* childState = Find(child);
        if (childState && childState->visible)
            PaintComposed(painter, child, origin + ClientOf(*childState).topLeft(), area);
    }
}

QPoint ClientOriginOnScreen(HWND hwnd) {
    QPoint origin;
    for (WindowState* state = Find(hwnd); state; state = Find(state->parent)) {
        origin += ClientOf(*state).topLeft();
        if (!(state->style & WS_CHILD))
            break;
    }
    return origin;
}

// The topmost visible enabled window at a client point of a window.
HWND ChildAt(HWND hwnd, QPoint point, QPoint* local) {
    WindowState* state = Find(hwnd);
    for (auto child = state->children.rbegin(); child != state->children.rend(); ++child) {
        WindowState* childState = Find(*child);
        if (childState && childState->visible && childState->enabled &&
            ClientOf(*childState).contains(point))
            return ChildAt(*child, point - ClientOf(*childState).topLeft(), local);
    }
    *local = point;
    return hwnd;
}

WPARAM MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    WPARAM flags = 0;
    if (buttons & Qt::LeftButton)
        flags |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        flags |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        flags |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier)
        flags |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        flags |= MK_CONTROL;
    return flags;
}

// A mouse event says which modifier keys are held as it happens; the key state follows it. A
// release the layer never read (the key let go while a window that is gone had the keyboard,
// such as Alt after Alt+N closed a message box) would otherwise leave the key held for every
// later click and drag.
void FollowModifiers(Qt::KeyboardModifiers modifiers) {
    SetKeyDown(VK_SHIFT, modifiers.testFlag(Qt::ShiftModifier));
    SetKeyDown(VK_CONTROL, modifiers.testFlag(Qt::ControlModifier));
    SetKeyDown(VK_MENU, modifiers.testFlag(Qt::AltModifier));
}

UINT ButtonMessage(Qt::MouseButton button, UINT left, UINT right, UINT middle) {
    if (button == Qt::RightButton)
        return right;
    if (button == Qt::MiddleButton)
        return middle;
    return left;
}

// The virtual key of a Qt key; 0 for keys the layer does not know.
int VirtualKey(int key) {
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
        return key;
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 0x70 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace:
        return 0x08;
    case Qt::Key_Tab:
        return 0x09;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 0x0D;
    case Qt::Key_Shift:
        return 0x10;
    case Qt::Key_Control:
        return 0x11;
    case Qt::Key_Alt:
        return 0x12;
    case Qt::Key_Escape:
        return 0x1B;
    case Qt::Key_Space:
        return 0x20;
    case Qt::Key_PageUp:
        return 0x21;
    case Qt::Key_PageDown:
        return 0x22;
    case Qt::Key_End:
        return 0x23;
    case Qt::Key_Home:
        return 0x24;
    case Qt::Key_Left:
        return 0x25;
    case Qt::Key_Up:
        return 0x26;
    case Qt::Key_Right:
        return 0x27;
    case Qt::Key_Down:
        return 0x28;
    case Qt::Key_Insert:
        return 0x2D;
    case Qt::Key_Delete:
        return 0x2E;
    default:
        return 0;
    }
}

// Alt without Ctrl makes a system key (menus and their mnemonics); with Ctrl it makes an
// ordinary key whose context bit says that Alt is held, so that Ctrl+Alt shortcuts reach the
// keyboard commands as the other shortcuts do.
bool IsSystemKey(Qt::KeyboardModifiers modifiers) {
    return (modifiers & Qt::AltModifier) && !(modifiers & Qt::ControlModifier);
}

// A key message's data: the mark of keyboard input, a repeat count of one, the context bit
// while Alt is held, and the previous-state and transition bits of a release.
LPARAM KeyData(Qt::KeyboardModifiers modifiers, bool down) {
    return kKeyboardInputBit | 1 | ((modifiers & Qt::AltModifier) ? (1 << 29) : 0) |
           (down ? 0 : (3u << 30));
}

// Keyboard input taken from the queue goes to the window that has the focus then, when that
// window lies in the same top-level window as the one the input was posted to: the window
// system hands over several keys at once, and a Tab among them moves the focus only when the
// program handles it.
HWND FocusForKeyboardInput(HWND posted) {
    const HWND focus = GetFocus();
    const HWND root = GetAncestor(posted, GA_ROOT);
    return focus && root && GetAncestor(focus, GA_ROOT) == root ? focus : posted;
}

void FollowScreen(HWND hwnd, const QRect& client);
void FollowScreenState(HWND hwnd, Qt::WindowStates states);
void FitToShownManagerFrame(HWND hwnd);

// The window system's flags of a view of the kind. A pop-up bypasses the window manager: no
// decoration, no placement of its own and no activation, so that it shows exactly where the
// layer puts it and the window that opened it keeps the keyboard. A dialog has the dialog's
// window type, and its title bar asks only for closing (no minimize, no maximize). Qt's
// offscreen platform, which has no window manager, moves a window with a frame by frame
// margins of its own; there every view is frameless, so that each window stays where the
// layer puts it.
Qt::WindowFlags ScreenFlags(ScreenKind kind) {
    if (kind == ScreenKind::Popup)
        return Qt::Window | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint;
    Qt::WindowFlags flags = Qt::Window;
    if (kind == ScreenKind::Dialog)
        flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        flags |= Qt::FramelessWindowHint;
    return flags;
}

// The screen's view of a top-level window: shows the composed client area whenever the
// window system asks (expose, map, a new screen) and whenever the window's pixels change;
// turns the screen's input into messages posted to the window under the pointer or with the
// focus, and moves and sizes made from outside (window manager, user) into the window's own
// rectangle.
class ScreenWindow : public ScreenSurface {
public:
    ScreenWindow(HWND owner, ScreenKind kind) : hwnd(owner), popup(kind == ScreenKind::Popup) {
        setFlags(ScreenFlags(kind));
        // The window manager's maximise and restore (its title bar, a double click) reach the
        // window's own state.
        connect(this, &QWindow::windowStateChanged, this,
                [this](Qt::WindowState) { FollowScreenState(hwnd, windowStates()); });
    }
    ~ScreenWindow() override {
        if (turnedToLast == hwnd)
            turnedToLast = nullptr;
    }
    // The window's object in the accessibility tree (accessibility.h), which the tree's root,
    // the application, lists among its top-level windows.
    QAccessibleInterface* accessibleRoot() const override {
        return QAccessible::queryAccessibleInterface(const_cast<ScreenWindow*>(this));
    }

protected:
    void Paint(QPainter& painter) override {
        const WindowState* state = Find(hwnd);
        if (state)
            PaintComposed(painter, hwnd, QPoint(0, 0),
                          QRect(QPoint(0, 0), ClientOf(*state).size()));
    }
    void moveEvent(QMoveEvent*) override { FollowScreen(hwnd, geometry()); }
    void resizeEvent(QResizeEvent*) override { FollowScreen(hwnd, geometry()); }
    void exposeEvent(QExposeEvent* event) override {
        ScreenSurface::exposeEvent(event);
        if (isExposed())
            FitToShownManagerFrame(hwnd);
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (Blocked()) {
            BringOwnedWindowForward();
            return;
        }
        Activate();
        PostMouse(ButtonMessage(event->button(), WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN),
                  event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (!Blocked())
            PostMouse(ButtonMessage(event->button(), WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP),
                      event);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        if (!Blocked())
            PostMouse(ButtonMessage(event->button(), WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK,
                                    WM_MBUTTONDBLCLK),
                      event);
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (!Blocked())
            PostMouse(WM_MOUSEMOVE, event);
    }
    void wheelEvent(QWheelEvent* event) override {
        // A sideways scroll turns the wheel by nothing up or down: a wheel message of delta 0
        // would read as a turn towards the user.
        if (Blocked() || event->angleDelta().y() == 0)
            return;
        const QPoint global = ClientOriginOnScreen(hwnd) + event->position().toPoint();
        const WPARAM flags = MouseFlags(event->buttons(), event->modifiers()) |
                             (static_cast<WPARAM>(event->angleDelta().y() & 0xFFFF) << 16);
        PostMessage(Target(event->position().toPoint()), WM_MOUSEWHEEL, flags,
                    PackPoint(global.x(), global.y()));
    }
    void keyPressEvent(QKeyEvent* event) override { PostKey(event, true); }
    void keyReleaseEvent(QKeyEvent* event) override { PostKey(event, false); }
    // The window manager gives a window the keyboard when the user turns to it (its title bar,
    // the task list, a key): that is its activation as well. Qt's offscreen platform has no
    // window manager and hands the focus around on its own; there only clicks count.
    void focusInEvent(QFocusEvent*) override {
        if (!offscreen)
            Activate();
    }
    // The window manager's close of a disabled window (the owner of a modal dialog) brings the
    // dialog forward instead: as on Windows, such a window takes no input until the dialog
    // ends, and closing it would take the windows the dialog's caller still works on.
    void closeEvent(QCloseEvent* event) override {
        event->ignore(); // the window's procedure decides
        if (Blocked()) {
            BringOwnedWindowForward();
            return;
        }
        PostMessage(hwnd, WM_CLOSE, 0, 0);
    }

private:
    // A disabled top-level window (the owner of a modal dialog) takes no mouse input, as on
    // Windows: its menu bar, buttons and panes stay still until the dialog ends. A window that
    // holds the mouse still gets it.
    bool Blocked() const {
        const WindowState* state = Find(hwnd);
        return !popup && !GetCapture() && state && !state->enabled;
    }
    // A click on a disabled window brings forward the enabled window it owns (the modal dialog
    // it waits for, owned by the window or one of its panes), which may lie hidden behind it.
    void BringOwnedWindowForward() {
        for (const auto& [owned, state] : All().states) {
            if (state->owner && GetAncestor(state->owner, GA_ROOT) == hwnd && state->visible &&
                state->enabled && state->screen) {
                state->screen->raise();
                state->screen->requestActivate();
                return;
            }
        }
    }
    // The top-level window the user turns to (a click into it, or the keyboard the window
    // manager gives it) becomes the active one: the earlier one hears that it was deactivated
    // (0), this one that it was activated (1), before the click itself. Pop-ups (menus) are
    // passed over: they belong to the window that opened them. An owned window (a palette or
    // dialog of a frame) stands for its owner: turning to it keeps its frame the active one.
    void Activate() {
        if (popup)
            return;
        const HWND turnedTo = OwnerRoot(hwnd);
        if (turnedToLast == turnedTo)
            return;
        if (turnedToLast)
            PostMessage(turnedToLast, WM_ACTIVATE, 0, 0);
        turnedToLast = turnedTo;
        PostMessage(turnedTo, WM_ACTIVATE, 1, 0);
    }
    // The ownerless top-level window above a window: up through its parents and owners.
    static HWND OwnerRoot(HWND window) {
        while (const WindowState* state = Find(window)) {
            const HWND above = state->parent ? state->parent : state->owner;
            if (!above || !Find(above))
                break;
            window = above;
        }
        return window;
    }

    HWND Target(QPoint point) {
        QPoint local;
        return GetCapture() ? GetCapture() : ChildAt(hwnd, point, &local);
    }
    void PostMouse(UINT message, QMouseEvent* event) {
        FollowModifiers(event->modifiers());
        QPoint local;
        HWND target = GetCapture();
        if (target)
            local = event->position().toPoint() + ClientOriginOnScreen(hwnd) -
                    ClientOriginOnScreen(target);
        else
            target = ChildAt(hwnd, event->position().toPoint(), &local);
        PostMessage(target, message, MouseFlags(event->buttons(), event->modifiers()),
                    PackPoint(local.x(), local.y()));
    }
    // A key without a virtual-key code of its own (punctuation such as '/', '.' or '-') still
    // types its character.
    void PostKey(QKeyEvent* event, bool down) {
        const int key = VirtualKey(event->key());
        const QString text = event->text();
        const bool typed = down && text.size() == 1 && text[0].unicode() < 256;
        if (key == 0 && !(typed && text[0].unicode() >= 0x20))
            return;
        [[maybe_unused]] static const bool retargeted =
            (SetKeyboardTargetResolver(&FocusForKeyboardInput), true);
        HWND target = GetFocus() ? GetFocus() : hwnd;
        const Qt::KeyboardModifiers modifiers = event->modifiers();
        const bool system = IsSystemKey(modifiers);
        const LPARAM data = KeyData(modifiers, down);
        const UINT message =
            system ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
        if (key != 0)
            PostMessage(target, message, static_cast<WPARAM>(key), data);
        if (typed)
            PostMessage(target, system ? WM_SYSCHAR : WM_CHAR, text[0].unicode(), data);
    }

    bool popup;
    bool offscreen = QGuiApplication::platformName() == QLatin1String("offscreen");
    // The top-level window the user turned to last.
    static inline HWND turnedToLast = nullptr;

public:
    const HWND hwnd;
};

// Where the screen's view of a top-level window lies: its client area, at least one pixel.
QRect ScreenGeometry(const WindowState& state) {
    const QRect client = ClientOf(state);
    return client.isEmpty() ? QRect(client.topLeft(), QSize(1, 1)) : client;
}

// Places the view. A window without a sizing frame keeps the size the layer gives it, and the
// window system is told so: its least and greatest sizes are that size, and the window manager
// then offers no sizing (no handle with grips along the bottom edge, no maximize). The limits
// are lifted while the view moves, so that neither the old ones nor the new ones bound it.
void PlaceScreen(QWindow& screen, const QRect& geometry, bool fixedSize) {
    const QSize least = fixedSize ? geometry.size() : QSize(0, 0);
    const QSize greatest = fixedSize ? geometry.size() : QSize(UnlimitedSize, UnlimitedSize);
    if (screen.minimumSize() != least || screen.maximumSize() != greatest) {
        screen.setMinimumSize(QSize(0, 0));
        screen.setMaximumSize(QSize(UnlimitedSize, UnlimitedSize));
    }
    screen.setGeometry(geometry);
    screen.setMinimumSize(least);
    screen.setMaximumSize(greatest);
}

} // namespace

QWindow* ScreenViewOf(HWND hwnd) {
    auto& all = All();
    const std::lock_guard lock(all.mutex);
    const WindowState* state = Find(hwnd);
    return state ? state->screen.get() : nullptr;
}

HWND WindowOfScreenView(const QWindow* view) {
    const auto* screen = dynamic_cast<const ScreenWindow*>(view);
    return screen ? screen->hwnd : nullptr;
}

namespace {

// Whether the window, shown on a display with a window manager, is maximised by the manager: a
// window of its own (not a dialog) with a sizing frame. Qt's offscreen platform has no manager.
bool IsManagerMaximizable(const WindowState& state, ScreenKind kind) {
    return kind == ScreenKind::Window && (state.style & WS_THICKFRAME) &&
           QGuiApplication::platformName() != QLatin1String("offscreen");
}

// The window manager's frame around the views of the windows it maximises (its title bar,
// borders and the handle along the foot), as the manager announces it (_NET_FRAME_EXTENTS,
// through Qt) around the latest such view shown, or as it answered when asked about the first
// before it showed; null before either.
QMargins& LastManagerFrame() {
    static QMargins frame;
    return frame;
}

// The manager's frame around the window's view when it is not maximised: the one around the
// view itself once it shows so, before that the one last seen around such a view; null when
// neither is known. A maximised view's frame (openbox leaves out its borders) is not taken.
QMargins KnownManagerFrame(const WindowState& state) {
    const QWindow* view = state.screen.get();
    if (view && view->isExposed() && !state.screenMaximized &&
        !view->windowStates().testFlag(Qt::WindowMaximized)) {
        const QMargins shown = view->frameMargins();
        if (!shown.isNull())
            LastManagerFrame() = shown;
    }
    return LastManagerFrame();
}

// How far a place must move along one axis so that the manager's frame lies inside the work
// area at each end where the layer's own frame does: the manager's border may be wider there
// (openbox's handle along the foot). The far end comes first, the near one (the title bar)
// wins.
int ShiftOnAxis(int ownLow, int ownHigh, int managerLow, int managerHigh, int areaLow,
                int areaHigh) {
    int shift = 0;
    if (ownHigh <= areaHigh && managerHigh > areaHigh)
        shift = areaHigh - managerHigh;
    if (ownLow >= areaLow && managerLow + shift < areaLow)
        shift = areaLow - managerLow;
    return shift;
}

// How far the view at the client rectangle must move so that the manager's frame around it
// lies in the work area wherever the layer's own frame around it does; none while the
// manager's frame is unknown. A place beyond the work area stays beyond it.
QPoint ShiftForManagerFrame(const WindowState& state, const QRect& client,
                            const QMargins& managerFrame) {
    if (managerFrame.isNull())
        return QPoint();
    RECT area{0, 0, ScreenWidth, ScreenHeight};
    SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0);
    const QRect own = client.marginsAdded(Frame(state.style, state.exStyle));
    const QRect framed = client.marginsAdded(managerFrame);
    return QPoint(ShiftOnAxis(own.left(), own.left() + own.width(), framed.left(),
                              framed.left() + framed.width(), area.left, area.right),
                  ShiftOnAxis(own.top(), own.top() + own.height(), framed.top(),
                              framed.top() + framed.height(), area.top, area.bottom));
}

// Places the view of a window the window manager maximises. Maximised, the manager fills the
// work area with the window and its own frame (title bar and borders), which the layer's
// rectangle, reaching beyond the work area's edges with borders of its own, would put beyond
// the screen and under the desktop's panels; the manager's restore then brings back the normal
// rectangle, where the view is placed before it is maximised. While the manager keeps it
// maximised, the places it gives come back through FollowScreen.
void PlaceManagerMaximizable(HWND hwnd, WindowState& state) {
    QWindow& screen = *state.screen;
    if (!state.maximized && state.screenMaximized) {
        state.screenMaximized = false;
        screen.setWindowStates(Qt::WindowNoState);
    }
    if (state.maximized && state.screenMaximized) {
        // A place the layer gives a window the manager keeps maximised (the program maximising
        // it once more) is not the view's: the window keeps the manager's place.
        if (screen.isVisible())
            state.rect = screen.geometry().marginsAdded(Frame(state.style, state.exStyle));
        ResizeBacking(hwnd, state);
        return;
    }
    QRect& normal = state.maximized ? state.normalRect : state.rect;
    QRect client = normal.marginsRemoved(Frame(state.style, state.exStyle));
    // A place the view already has came from the window system (the manager's placement, the
    // user's drag): it is the user's, and stays. A place the program gives is fitted.
    if (client != screen.geometry()) {
        // Before any such view showed, the manager is asked for its frame around this one.
        if (LastManagerFrame().isNull() && !screen.isVisible())
            LastManagerFrame() = AskManagerFrame(screen);
        const QMargins managerFrame = KnownManagerFrame(state);
        state.managerFrameFitPending = managerFrame.isNull();
        const QPoint shift = ShiftForManagerFrame(state, client, managerFrame);
        normal.translate(shift);
        client.translate(shift);
    }
    PlaceScreen(screen, client.isEmpty() ? QRect(client.topLeft(), QSize(1, 1)) : client, false);
    if (state.maximized) {
        state.screenMaximized = true;
        screen.setWindowStates(Qt::WindowMaximized);
    }
}

// Shows the screen's view of a visible top-level window on the application's thread.
void SyncScreen(HWND hwnd, WindowState& state) {
    if ((state.style & WS_CHILD) || QCoreApplication::instance() == nullptr ||
        QThread::currentThread() != QCoreApplication::instance()->thread())
        return;
    const ScreenKind kind = ScreenKindOf(state);
    if (!state.screen && state.visible) {
        state.screen = std::make_unique<ScreenWindow>(hwnd, kind);
        // An owned window (a dialog, a game's training question) stays in front of its owner's
        // top-level window: the window manager keeps a transient above the window it is for.
        if (kind != ScreenKind::Popup && state.owner)
            if (WindowState* root = Find(GetAncestor(state.owner, GA_ROOT)); root && root->screen)
                state.screen->setTransientParent(root->screen.get());
    }
    if (!state.screen)
        return;
    if (kind == ScreenKind::Popup)
        state.screen->setGeometry(ScreenGeometry(state));
    else if (IsManagerMaximizable(state, kind))
        PlaceManagerMaximizable(hwnd, state);
    else
        PlaceScreen(*state.screen, ScreenGeometry(state), !(state.style & WS_THICKFRAME));
    state.screen->setTitle(QString::fromStdString(ProgramTextToUtf8(state.text)));
    // A window shown without activation tells the window manager so (a user time of 0): it
    // neither gets the keyboard nor comes to the front of the windows the user works in.
    if (state.visible && !state.screen->isVisible())
        state.screen->setProperty("_q_showWithoutActivating", state.showQuietly);
    state.screen->setVisible(state.visible);
}

// Schedules the screen's view of the window's top-level window to show the new pixels.
void ScheduleScreenUpdate(HWND hwnd) {
    WindowState* state = Find(hwnd);
    while (state && (state->style & WS_CHILD))
        state = Find(state->parent);
    if (state && state->screen)
        state->screen->update();
}

void Place(HWND hwnd, const QRect& rect, bool repaint) {
    WindowState* state = Find(hwnd);
    const QRect before = state->rect;
    const QSize clientBefore = ClientOf(*state).size();
    state->rect = rect;
    ResizeBacking(hwnd, *state);
    SyncScreen(hwnd, *state);
    const QRect client = ClientOf(*state);
    if (before.topLeft() != rect.topLeft())
        SendMessage(hwnd, WM_MOVE, 0, PackPoint(client.left(), client.top()));
    if (client.size() != clientBefore) {
        SendMessage(hwnd, WM_SIZE, 0, PackPoint(client.width(), client.height()));
        InvalidateRect(hwnd, nullptr, 1);
    } else if (repaint) {
        InvalidateRect(hwnd, nullptr, 1);
    }
}

// Takes a place that the window system gave a window's screen view (the window manager's
// placement, a user's drag or resize) into the window: its rectangle, WM_MOVE and WM_SIZE,
// its backing image and, for a new size, a repaint. Places the layer gave the view itself
// change nothing, nor does a size reported for a window without a sizing frame.
void FollowScreen(HWND hwnd, const QRect& client) {
    WindowState* state = Find(hwnd);
    if (!state || !state->screen || client == ScreenGeometry(*state))
        return;
    QRect placed = client.marginsAdded(Frame(state->style, state->exStyle));
    // A window without a sizing frame has the size the layer gives it, which the window manager
    // is told it cannot change: another size reported is an old one, sent before the layer's
    // latest size reached the window system, and taking it would undo that size.
    if (!(state->style & WS_THICKFRAME))
        placed.setSize(state->rect.size());
    if (placed != state->rect)
        Place(hwnd, placed, false);
}

// Takes the window manager's maximise or restore of a window's view into the window: restored,
// it is no longer maximised (its place comes through FollowScreen); maximised, it keeps the
// rectangle it had as the one to restore.
void FollowScreenState(HWND hwnd, Qt::WindowStates states) {
    WindowState* state = Find(hwnd);
    if (!state || !state->screen)
        return;
    const bool maximized = states.testFlag(Qt::WindowMaximized);
    state->screenMaximized = maximized;
    if (state->maximized == maximized || state->minimized)
        return;
    if (maximized)
        state->normalRect = state->rect;
    state->maximized = maximized;
}

// Fits the place the program gave a window before the manager's frame around such a view was
// known, once its view shows framed. A maximised window is the manager's to place.
void FitToShownManagerFrame(HWND hwnd) {
    WindowState* state = Find(hwnd);
    if (!state || !state->screen || !IsManagerMaximizable(*state, ScreenKindOf(*state)))
        return;
    const QMargins managerFrame = KnownManagerFrame(*state);
    if (!state->managerFrameFitPending || managerFrame.isNull())
        return;
    state->managerFrameFitPending = false;
    if (state->maximized || state->minimized)
        return;
    const QPoint shift = ShiftForManagerFrame(*state, ClientOf(*state), managerFrame);
    if (!shift.isNull())
        Place(hwnd, state->rect.translated(shift), false);
}

} // namespace

namespace {

bool HasRealWindows() {
    auto& all = All();
    const std::lock_guard lock(all.mutex);
    return !all.states.empty();
}

void PumpPlatformEvents() {
    QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread() && HasRealWindows())
        QCoreApplication::processEvents();
}

// Qt's event dispatcher waits for the screen's events (and Qt's own timers and posted events)
// and takes them in; a timer of its own ends the wait at the latest after the milliseconds.
bool WaitForScreenEvents(int milliseconds) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread())
        return false;
    if (milliseconds <= 0) {
        QCoreApplication::processEvents();
        return true;
    }
    static QPointer<QTimer> ceiling;
    if (!ceiling) {
        ceiling = new QTimer(app);
        ceiling->setSingleShot(true);
        ceiling->setTimerType(Qt::PreciseTimer);
    }
    ceiling->start(milliseconds);
    // The window manager maps the windows just shown meanwhile.
    ScreenSurface::PaintShownAhead();
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    ceiling->stop();
    return true;
}

// The dispatcher keeps a wake that comes before its wait begins, so none is lost.
void WakeScreenWait() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(app->thread()))
        dispatcher->wakeUp();
}

bool TakePaintMessage(DWORD threadId, HWND filter, MSG* msg) {
    auto& all = All();
    const std::lock_guard lock(all.mutex);
    for (const auto& [hwnd, state] : all.states) {
        if (state->threadId == threadId && (!filter || filter == hwnd) && WaitsForPaint(*state)) {
            *msg = MSG{};
            msg->hwnd = hwnd;
            msg->message = WM_PAINT;
            return true;
        }
    }
    return false;
}

// The window's own parts: its children, its state, its backing image.
void DestroyOwnParts(HWND hwnd) {
    SendMessage(hwnd, WM_DESTROY, 0, 0);
    NotifyWinEvent(EVENT_OBJECT_DESTROY, hwnd, OBJID_CLIENT, CHILDID_SELF);
    WindowState* state = Find(hwnd);
    if (!state)
        return;
    const std::vector<HWND> children = state->children;
    for (HWND child : children)
        DestroyWindow(child);
    auto& all = All();
    std::unique_ptr<WindowState> gone;
    {
        const std::lock_guard lock(all.mutex);
        const auto found = all.states.find(hwnd);
        gone = std::move(found->second);
        all.states.erase(found);
        if (WindowState* parent = Find(gone->parent))
            std::erase(parent->children, hwnd);
        if (all.focus == hwnd)
            all.focus = nullptr;
        if (all.capture == hwnd)
            all.capture = nullptr;
    }
    if (gone->backing)
        DeleteObject(gone->backing);
    if (gone->parent)
        InvalidateRect(gone->parent, nullptr, 1);
}

// The window outside the top-level window that gets the keyboard back when the window goes
// or hides while the keyboard is in it; null when it keeps none.
HWND KeyboardToGiveBack(HWND hwnd) {
    const HWND focus = GetFocus();
    if (!focus || (GetWindowStyle(hwnd) & WS_CHILD) || GetAncestor(focus, GA_ROOT) != hwnd)
        return nullptr;
    const WindowState* state = Find(hwnd);
    return state ? state->focusBefore : nullptr;
}

// A top-level window that goes or hides with the keyboard (a modeless page that took it when
// it opened) gives it back to the window that had it before, as the window system's
// activation of the window below does; otherwise no window that shows would have it.
void GiveKeyboardBack(HWND giveBack) {
    const HWND focus = GetFocus();
    const bool stranded = focus == nullptr || !IsWindowVisible(focus);
    if (giveBack && stranded && Find(giveBack) && IsWindowVisible(giveBack))
        SetFocus(giveBack);
}

void DestroyRealWindowParts(HWND hwnd) {
    const HWND giveBack = KeyboardToGiveBack(hwnd);
    DestroyOwnParts(hwnd);
    GiveKeyboardBack(giveBack);
}

// The key state changes as the thread reads the key messages of its real windows, not when
// the screen reports the keys: a shortcut typed quickly (Ctrl released before its letter is
// read) still sees the modifiers that were held when its letter went down.
void MessageTaken(const MSG& msg) {
    const bool down = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
    const bool up = msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP;
    if ((down || up) && IsRealWindow(msg.hwnd))
        SetKeyDown(static_cast<int>(msg.wParam), down);
}

// Installed with the first real window, so that the message queue paints, pumps and destroys
// real windows and reads their keys.
const RealWindowCalls WindowCalls{HasRealWindows,         IsRealWindow,       TakePaintMessage,
                                  DestroyRealWindowParts, PumpPlatformEvents, MessageTaken,
                                  WaitForScreenEvents,    WakeScreenWait};

} // namespace

HWND CreateWindowEx(DWORD exStyle, const std::string& className, const std::string& title,
                    DWORD style, int x, int y, int width, int height, HWND parent, UINT id) {
    if ((parent && !Find(parent)) || ((style & WS_CHILD) && !parent))
        return nullptr;
    InstallRealWindowCalls(&WindowCalls);
    const HWND hwnd = CreateMessageWindow(ClassProcedure(className));
    auto state = std::make_unique<WindowState>();
    state->className = className;
    state->threadId = GetCurrentThreadId();
    // Only child windows lie inside their parent; an owned top-level window stands alone.
    state->parent = (style & WS_CHILD) ? parent : nullptr;
    state->owner = (style & WS_CHILD) ? nullptr : parent;
    state->style = style & ~WS_VISIBLE;
    state->exStyle = exStyle;
    state->id = id;
    state->text = title;
    state->rect = QRect(x, y, std::max(0, width), std::max(0, height));
    state->normalRect = state->rect;
    {
        auto& all = All();
        const std::lock_guard lock(all.mutex);
        if (WindowState* parentState = Find(state->parent))
            parentState->children.push_back(hwnd);
        all.states[hwnd] = std::move(state);
    }
    SendMessage(hwnd, WM_CREATE, 0, 0);
    if (style & WS_VISIBLE)
        ShowWindow(hwnd, SW_SHOW);
    return hwnd;
}

BOOL RegisterClass(const WNDCLASS& windowClass) {
    if (windowClass.lpszClassName.empty() || !windowClass.lpfnWndProc)
        return 0;
    auto& classes = AllClasses();
    const std::lock_guard lock(classes.mutex);
    return classes.procedures.emplace(ClassKey(windowClass.lpszClassName), windowClass.lpfnWndProc)
                   .second
               ? 1
               : 0;
}

BOOL IsClassRegistered(const std::string& className) {
    auto& classes = AllClasses();
    const std::lock_guard lock(classes.mutex);
    return classes.procedures.count(ClassKey(className)) ? 1 : 0;
}

std::string GetClassName(HWND hwnd) {
    auto& all = All();
    const std::lock_guard lock(all.mutex);
    const WindowState* state = Find(hwnd);
    return state ? state->className : std::string();
}

BOOL IsDialogWindow(HWND hwnd) {
    auto& all = All();
    const std::lock_guard lock(all.mutex);
    const WindowState* state = Find(hwnd);
    return state && !(state->style & WS_CHILD) && ScreenKindOf(*state) == ScreenKind::Dialog;
}

BOOL IsRealWindow(HWND hwnd) {
    auto& all = All();
    const std::lock_guard lock(all.mutex);
    return Find(hwnd) ? 1 : 0;
}

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    (void)lParam;
    switch (message) {
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        BeginPaint(hwnd, &paint);
        EndPaint(hwnd, &paint);
        return 0;
    }
    case WM_ERASEBKGND: {
        RECT client;
        GetClientRect(hwnd, &client);
        const HBRUSH brush = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
        FillRect(reinterpret_cast<HDC>(wParam), client, brush);
        DeleteObject(brush);
        return 1;
    }
    case WM_SETREDRAW:
        SetRedraw(hwnd, wParam != 0);
        return 0;
    default:
        return 0;
    }
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return proc ? proc(hwnd, message, wParam, lParam) : 0;
}

BOOL ShowWindow(HWND hwnd, int command) {
    WindowState* state = Find(hwnd);
    if (!state)
        return 0;
    const bool wasVisible = state->visible;
    QRect rect = state->rect;
    state->showQuietly = command == SW_SHOWNA;
    switch (command) {
    case SW_HIDE:
        state->visible = false;
        break;
    case SW_SHOWMAXIMIZED:
        if (!state->maximized && !state->minimized)
            state->normalRect = state->rect;
        state->maximized = true;
        state->minimized = false;
        rect = MaximizedRect(*state);
        state->visible = true;
        break;
    case SW_SHOWMINIMIZED:
        if (!state->maximized && !state->minimized)
            state->normalRect = state->rect;
        state->minimized = true;
        state->maximized = false;
        state->visible = true;
        break;
    case SW_RESTORE:
        if (state->maximized || state->minimized)
            rect = state->normalRect;
        state->maximized = state->minimized = false;
        state->visible = true;
        break;
    default:
        state->visible = true;
        break;
    }
    if (wasVisible != state->visible)
        SendMessage(hwnd, WM_SHOWWINDOW, state->visible ? 1 : 0, 0);
    if (rect != state->rect)
        Place(hwnd, rect, true);
    SyncScreen(hwnd, *state);
    state->showQuietly = false;
    if (state->visible && !wasVisible)
        InvalidateRect(hwnd, nullptr, 1);
    if (state->parent && wasVisible != state->visible)
        InvalidateRect(state->parent, nullptr, 1);
    if (wasVisible != state->visible)
        NotifyWinEvent(state->visible ? EVENT_OBJECT_SHOW : EVENT_OBJECT_HIDE, hwnd, OBJID_CLIENT,
                       CHILDID_SELF);
    if (wasVisible && command == SW_HIDE)
        GiveKeyboardBack(KeyboardToGiveBack(hwnd));
    return wasVisible ? 1 : 0;
}

BOOL IsWindowVisible(HWND hwnd) {
    for (WindowState* state = Find(hwnd); state; state = Find(state->parent)) {
        if (!state->visible)
            return 0;
    }
    return Find(hwnd) ? 1 : 0;
}

BOOL IsZoomed(HWND hwnd) {
    WindowState* state = Find(hwnd);
    return state && state->maximized ? 1 : 0;
}

BOOL IsIconic(HWND hwnd) {
    WindowState* state = Find(hwnd);
    return state && state->minimized ? 1 : 0;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    if (!Find(hwnd))
        return 0;
    Place(hwnd, QRect(x, y, std::max(0, width), std::max(0, height)), repaint != 0);
    return 1;
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
    WindowState* state = Find(hwnd);
    if (!state)
        return 0;
    if (!(flags & SWP_NOZORDER) && insertAfter == HWND_TOP)
        BringWindowToTop(hwnd);
    QRect rect = state->rect;
    if (!(flags & SWP_NOMOVE))
        rect.moveTo(x, y);
    if (!(flags & SWP_NOSIZE))
        rect.setSize(QSize(std::max(0, width), std::max(0, height)));
    Place(hwnd, rect, false);
    return 1;
}

BOOL GetClientRect(HWND hwnd, RECT* rect) {
    WindowState* state = Find(hwnd);
    if (!state || !rect)
        return 0;
    const QRect client = ClientOf(*state);
    *rect = RECT{0, 0, client.width(), client.height()};
    return 1;
}

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
    WindowState* state = Find(hwnd);
    if (!state || !rect)
        return 0;
    QPoint origin = state->rect.topLeft();
    if ((state->style & WS_CHILD) && state->parent)
        origin += ClientOriginOnScreen(state->parent);
    *rect = RECT{origin.x(), origin.y(), origin.x() + state->rect.width(),
                 origin.y() + state->rect.height()};
    return 1;
}

BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement) {
    WindowState* state = Find(hwnd);
    if (!state || !placement)
        return 0;
    const QRect normal = state->maximized || state->minimized ? state->normalRect : state->rect;
    placement->flags = 0;
    placement->showCmd = static_cast<UINT>(state->maximized   ? SW_SHOWMAXIMIZED
                                           : state->minimized ? SW_SHOWMINIMIZED
                                                              : SW_SHOWNORMAL);
    placement->rcNormalPosition = RECT{normal.left(), normal.top(), normal.left() + normal.width(),
                                       normal.top() + normal.height()};
    return 1;
}

BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* placement) {
    WindowState* state = Find(hwnd);
    if (!state || !placement)
        return 0;
    const RECT& normal = placement->rcNormalPosition;
    const QRect rect(normal.left, normal.top,
                     std::max(0, static_cast<int>(normal.right - normal.left)),
                     std::max(0, static_cast<int>(normal.bottom - normal.top)));
    const int command = static_cast<int>(placement->showCmd);
    if (state->maximized || state->minimized) {
        // The normal rectangle is where the window returns to; it is placed there first when
        // it shows normally.
        state->normalRect = rect;
        if (command == SW_SHOWNORMAL || command == SW_RESTORE)
            ShowWindow(hwnd, SW_RESTORE);
        else
            ShowWindow(hwnd, command);
        return 1;
    }
    Place(hwnd, rect, true);
    if (command == SW_SHOWMAXIMIZED || command == SW_SHOWMINIMIZED)
        ShowWindow(hwnd, command);
    else if (command != SW_HIDE && state->visible)
        ShowWindow(hwnd, SW_SHOWNORMAL);
    return 1;
}

BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle) {
    (void)menu;
    if (!rect)
        return 0;
    const QMargins frame = Frame(style, exStyle);
    rect->left -= frame.left();
    rect->top -= frame.top();
    rect->right += frame.right();
    rect->bottom += frame.bottom();
    return 1;
}

BOOL ClientToScreen(HWND hwnd, POINT* point) {
    if (!Find(hwnd) || !point)
        return 0;
    const QPoint origin = ClientOriginOnScreen(hwnd);
    point->x += origin.x();
    point->y += origin.y();
    return 1;
}

BOOL ScreenToClient(HWND hwnd, POINT* point) {
    if (!Find(hwnd) || !point)
        return 0;
    const QPoint origin = ClientOriginOnScreen(hwnd);
    point->x -= origin.x();
    point->y -= origin.y();
    return 1;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    WindowState* state = Find(hwnd);
    if (!state)
        return 0;
    const bool wasDisabled = !state->enabled;
    if (state->enabled != (enable != 0)) {
        state->enabled = enable != 0;
        SendMessage(hwnd, WM_ENABLE, enable ? 1 : 0, 0);
        NotifyWinEvent(EVENT_OBJECT_STATECHANGE, hwnd, OBJID_CLIENT, CHILDID_SELF);
    }
    return wasDisabled ? 1 : 0;
}

BOOL IsWindowEnabled(HWND hwnd) {
    WindowState* state = Find(hwnd);
    return state && state->enabled ? 1 : 0;
}

HWND SetParent(HWND hwnd, HWND parent) {
    WindowState* state = Find(hwnd);
    if (!state || (parent && !Find(parent)) || parent == hwnd)
        return nullptr;
    const HWND old = state->parent;
    {
        auto& all = All();
        const std::lock_guard lock(all.mutex);
        if (WindowState* oldState = Find(old))
            std::erase(oldState->children, hwnd);
        if (WindowState* newState = Find(parent))
            newState->children.push_back(hwnd);
        state->parent = parent;
    }
    if (parent) {
        state->style |= WS_CHILD;
        state->screen.reset();
    } else {
        state->style &= ~WS_CHILD;
        SyncScreen(hwnd, *state);
    }
    if (old)
        InvalidateRect(old, nullptr, 1);
    if (parent)
        InvalidateRect(parent, nullptr, 1);
    return old;
}

HWND GetParent(HWND hwnd) {
    WindowState* state = Find(hwnd);
    return state ? state->parent : nullptr;
}

HWND GetAncestor(HWND hwnd, UINT flags) {
    if (flags != GA_ROOT || !Find(hwnd))
        return nullptr;
    HWND top = hwnd;
    while (HWND parent = GetParent(top))
        top = parent;
    return top;
}

DWORD GetWindowStyle(HWND hwnd) {
    WindowState* state = Find(hwnd);
    return state ? state->style | (state->visible ? WS_VISIBLE : 0) : 0;
}

DWORD SetWindowStyle(HWND hwnd, DWORD style) {
    WindowState* state = Find(hwnd);
    if (!state)
        return 0;
    const DWORD before = state->style | (state->visible ? WS_VISIBLE : 0);
    const DWORD kept = WS_VISIBLE | WS_CHILD;
    state->style = (state->style & WS_CHILD) | (style & ~kept);
    return before;
}

int GetDlgCtrlID(HWND hwnd) {
    WindowState* state = Find(hwnd);
    return state ? static_cast<int>(state->id) : 0;
}

BOOL GetCursorPos(POINT* point) {
    if (!point)
        return 0;
    const QPoint position = QCursor::pos();
    *point = POINT{position.x(), position.y()};
    return 1;
}

HWND GetDlgItem(HWND parent, int id) {
    auto& all = All();
    const std::lock_guard lock(all.mutex);
    WindowState* state = Find(parent);
    if (!state)
        return nullptr;
    for (HWND child : state->children) {
        const WindowState* childState = Find(child);
        if (childState && static_cast<int>(childState->id) == id)
            return child;
    }
    return nullptr;
}

BOOL EnumWindows(WNDENUMPROC callback, LPARAM lParam) {
    std::vector<HWND> topLevel;
    {
        auto& all = All();
        const std::lock_guard lock(all.mutex);
        for (const auto& [hwnd, state] : all.states)
            if (state->parent == nullptr)
                topLevel.push_back(hwnd);
    }
    // Handles grow as windows are made; the callback may make or destroy windows.
    for (const HWND hwnd : topLevel)
        if (Find(hwnd) != nullptr && !callback(hwnd, lParam))
            return 0;
    return 1;
}

HWND GetWindow(HWND hwnd, UINT command) {
    auto& all = All();
    const std::lock_guard lock(all.mutex);
    const WindowState* state = Find(hwnd);
    if (command == GW_CHILD)
        return state && !state->children.empty() ? state->children.front() : nullptr;
    const WindowState* parentState = state ? Find(state->parent) : nullptr;
    if (!parentState || (command != GW_HWNDNEXT && command != GW_HWNDPREV))
        return nullptr;
    const auto& siblings = parentState->children;
    const auto at = std::find(siblings.begin(), siblings.end(), hwnd);
    if (command == GW_HWNDPREV)
        return at == siblings.begin() ? nullptr : *(at - 1);
    return at + 1 == siblings.end() ? nullptr : *(at + 1);
}

BOOL SetWindowText(HWND hwnd, const std::string& text) {
    WindowState* state = Find(hwnd);
    if (!state)
        return 0;
    state->text = text;
    SyncScreen(hwnd, *state);
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, hwnd, OBJID_CLIENT, CHILDID_SELF);
    // A control shows its text: it paints again.
    if (state->style & WS_CHILD)
        InvalidateRect(hwnd, nullptr, 1);
    return 1;
}

std::string GetWindowText(HWND hwnd) {
    WindowState* state = Find(hwnd);
    return state ? state->text : std::string();
}

BOOL FlashWindow(HWND hwnd, BOOL invert) {
    WindowState* state = Find(hwnd);
    if (!state)
        return 0;
    const bool wasFlashed = state->flashed;
    state->flashed = invert != 0 && !state->flashed;
    // On a desktop the window system draws the attention look of its own.
    if (state->flashed && state->screen)
        state->screen->alert(FlashAlertMs);
    return wasFlashed ? 1 : 0;
}

BOOL IsWindowFlashed(HWND hwnd) {
    WindowState* state = Find(hwnd);
    return state && state->flashed ? 1 : 0;
}

BOOL BringWindowToTop(HWND hwnd) {
    WindowState* state = Find(hwnd);
    if (!state)
        return 0;
    if (WindowState* parent = Find(state->parent)) {
        std::erase(parent->children, hwnd);
        parent->children.push_back(hwnd);
        InvalidateRect(state->parent, nullptr, 1);
    } else if (state->screen) {
        state->screen->raise();
    }
    return 1;
}

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    WindowState* state = Find(hwnd);
    if (!state)
        return 0;
    const QRect client(QPoint(0, 0), ClientOf(*state).size());
    const QRect area =
        rect ? QRect(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1)) &
                   client
             : client;
    if (area.isEmpty())
        return 1;
    auto& all = All();
    const std::lock_guard lock(all.mutex);
    state->invalid += area;
    state->erasePending = state->erasePending || erase != 0;
    return 1;
}

BOOL UpdateWindow(HWND hwnd) {
    WindowState* state = Find(hwnd);
    if (!state)
        return 0;
    if (WaitsForPaint(*state))
        SendMessage(hwnd, WM_PAINT, 0, 0);
    return 1;
}

void ShowWindowNow(HWND hwnd) {
    UpdateWindow(hwnd);
    WindowState* state = Find(hwnd);
    while (state && (state->style & WS_CHILD))
        state = Find(state->parent);
    if (!state || !state->screen || !state->screen->isExposed())
        return;
    state->screen->update();
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(state->screen.get(), &request);
}

void UpdateThreadWindows() {
    std::vector<HWND> marked;
    {
        auto& all = All();
        const std::lock_guard lock(all.mutex);
        const DWORD thread = GetCurrentThreadId();
        for (const auto& [hwnd, state] : all.states)
            if (state->threadId == thread && WaitsForPaint(*state))
                marked.push_back(hwnd);
    }
    // A window's paint may destroy or mark others: each is looked up again when its turn comes.
    for (HWND hwnd : marked)
        UpdateWindow(hwnd);
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint) {
    WindowState* state = Find(hwnd);
    if (!state || !paint)
        return nullptr;
    QRegion marked;
    bool erase = false;
    {
        auto& all = All();
        const std::lock_guard lock(all.mutex);
        marked = state->invalid;
        erase = state->erasePending;
        state->invalid = QRegion();
        state->erasePending = false;
    }
    const QRect area = marked.boundingRect();
    paint->hdc = GetDC(hwnd);
    paint->rcPaint = RECT{area.left(), area.top(), area.right() + 1, area.bottom() + 1};
    paint->fErase = 0;
    if (erase) {
        // The background is erased within the marked part only: a window that fills its whole
        // client area there (as most do) must not wipe what the paint will not draw again.
        paint->hdc->clip = marked;
        paint->fErase =
            SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(paint->hdc), 0) ? 0 : 1;
        paint->hdc->clip.reset();
    }
    return paint->hdc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
    if (!paint)
        return 0;
    ReleaseDC(hwnd, paint->hdc);
    return 1;
}

HDC GetDC(HWND hwnd) {
    WindowState* state = Find(hwnd);
    if (!state)
        return nullptr;
    EnsureBacking(*state);
    const HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, state->backing);
    return dc;
}

int ReleaseDC(HWND hwnd, HDC dc) {
    if (!dc)
        return 0;
    DeleteDC(dc);
    ScheduleScreenUpdate(hwnd);
    return 1;
}

void SetRedraw(HWND hwnd, BOOL on) {
    if (WindowState* state = Find(hwnd))
        state->redraw = on != 0;
}

namespace {

// Moves the whole picture by (dx, dy); what it uncovers turns white.
void MoveContent(QImage& image, int dx, int dy) {
    const QImage before = image.copy();
    image.fill(QColor(255, 255, 255));
    QPainter painter(&image);
    painter.drawImage(dx, dy, before);
}

// Moves the rows by dy in place (scrolling up and down shifts one block of memory); the
// rows it uncovers turn white.
void MoveRows(QImage& image, int dy) {
    const int height = image.height();
    const int moved = height - std::abs(dy);
    if (moved <= 0) {
        image.fill(QColor(255, 255, 255));
        return;
    }
    const qsizetype line = image.bytesPerLine();
    uchar* bits = image.bits();
    if (dy > 0)
        std::memmove(bits + dy * line, bits, static_cast<std::size_t>(moved * line));
    else
        std::memmove(bits, bits - dy * line, static_cast<std::size_t>(moved * line));
    const int first = dy > 0 ? 0 : moved;
    QPainter painter(&image);
    painter.fillRect(QRect(0, first, image.width(), std::abs(dy)), QColor(255, 255, 255));
}

} // namespace

BOOL ScrollWindow(HWND hwnd, int dx, int dy) {
    WindowState* state = Find(hwnd);
    if (!state)
        return 0;
    EnsureBacking(*state);
    QImage* image = BitmapImage(state->backing);
    if (dx == 0)
        MoveRows(*image, dy);
    else
        MoveContent(*image, dx, dy);
    const QRect all(QPoint(0, 0), image->size());
    const QRegion uncovered = QRegion(all) - QRegion(all.translated(dx, dy));
    for (const QRect& part : uncovered) {
        const RECT rect{part.left(), part.top(), part.right() + 1, part.bottom() + 1};
        InvalidateRect(hwnd, &rect, 1);
    }
    ScheduleScreenUpdate(hwnd);
    return 1;
}

BOOL SaveWindowImage(HWND hwnd, const std::string& pngPath) {
    const QImage image = Compose(hwnd);
    return !image.isNull() && image.save(QString::fromStdString(pngPath), "PNG") ? 1 : 0;
}

HWND SetFocus(HWND hwnd) {
    auto& all = All();
    const HWND old = all.focus;
    if (old == hwnd || (hwnd && !Find(hwnd)))
        return old;
    all.focus = hwnd;
    // The keyboard comes into another top-level window: it remembers where from.
    if (old && hwnd && Find(old) && GetAncestor(old, GA_ROOT) != GetAncestor(hwnd, GA_ROOT))
        if (WindowState* root = Find(GetAncestor(hwnd, GA_ROOT)))
            root->focusBefore = old;
    if (old)
        SendMessage(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    if (hwnd) {
        SendMessage(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
        NotifyWinEvent(EVENT_OBJECT_FOCUS, hwnd, OBJID_CLIENT, CHILDID_SELF);
    }
    return old;
}

HWND GetFocus() {
    return All().focus;
}

HWND SetCapture(HWND hwnd) {
    return std::exchange(All().capture, Find(hwnd) ? hwnd : nullptr);
}

BOOL ReleaseCapture() {
    All().capture = nullptr;
    return 1;
}

HWND GetCapture() {
    return All().capture;
}

HCURSOR LoadCursor(std::uintptr_t name) {
    switch (name) {
    case IDC_ARROW:
    case IDC_WAIT:
    case IDC_CROSS:
    case IDC_SIZEWE:
    case IDC_SIZENS:
    case IDC_SIZEALL:
        return reinterpret_cast<HCURSOR>(name);
    default:
        return nullptr;
    }
}

HCURSOR SetCursor(HCURSOR cursor) {
    return std::exchange(All().cursor, cursor);
}

HCURSOR GetCursor() {
    return All().cursor;
}

short GetKeyState(int virtualKey) {
    if (virtualKey < 0 || virtualKey > 255)
        return 0;
    return All().keys[virtualKey] ? static_cast<short>(0x8000) : 0;
}

void SetKeyDown(int virtualKey, bool down) {
    if (virtualKey >= 0 && virtualKey <= 255)
        All().keys[virtualKey] = down;
}

std::string GetKeyName(int virtualKey) {
    if ((virtualKey >= '0' && virtualKey <= '9') || (virtualKey >= 'A' && virtualKey <= 'Z'))
        return std::string(1, static_cast<char>(virtualKey));
    if (virtualKey >= 0x60 && virtualKey <= 0x69)
        return "Num " + std::to_string(virtualKey - 0x60);
    if (virtualKey >= 0x70 && virtualKey <= 0x87)
        return "F" + std::to_string(virtualKey - 0x6F);
    switch (virtualKey) {
    case 0x08:
        return "Backspace";
    case 0x09:
        return "Tab";
    case 0x0D:
        return "Enter";
    case 0x10:
        return "Shift";
    case 0x11:
        return "Ctrl";
    case 0x12:
        return "Alt";
    case 0x1B:
        return "Esc";
    case 0x20:
        return "Space";
    case 0x21:
        return "Page Up";
    case 0x22:
        return "Page Down";
    case 0x23:
        return "End";
    case 0x24:
        return "Home";
    case 0x25:
        return "Left";
    case 0x26:
        return "Up";
    case 0x27:
        return "Right";
    case 0x28:
        return "Down";
    case 0x2D:
        return "Insert";
    case 0x2E:
        return "Delete";
    default:
        return {};
    }
}

} // namespace plat

namespace plat {

BOOL CWnd::OnWndMsg(UINT, WPARAM, LPARAM, LRESULT*) {
    return 0;
}

BOOL CWnd::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT*) {
    return 0;
}

} // namespace plat
