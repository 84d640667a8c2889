/*
 * Builds and runs a top-level frame window: the native window, a rebar with menu, tool, message
 * and combo bars, an optional status bar, and a client window that fills the rest.
 * CreateFrameParts does the building in a fixed order: stored settings, native window, bars,
 * command manager, client area, layout. Window messages arrive at the static WindowProc, which
 * finds the frame through the window's user data and hands them to handlers from a message map;
 * commands go on to OnCmdMsg. Most bar members may be null when their creation failed, so the
 * methods test them before use. Bar choices that are remembered are held apart from what is
 * visible at the moment, which lets operation mode and full screen hide bars and bring them back.
 * Closing first asks CanClose and QueryClose, then stores the settings, and destroys the window
 * last.
 */
#include "app/shell/rzframewnd.h"

#include "app/core/feedback/busyscope.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/feedback/questions.h"
#include "app/core/texts/messagecatalog.h"
#include "app/shell/commands/notbuilt.h"
#include "app/shell/framefirstchildwin.h"
#include "app/shell/keyinputframewrap.h"
#include "app/shell/rzapp.h"
#include "app/shell/rzframewinmgr.h"
#include "app/shell/rzframewndcommandmgr.h"
#include "app/shell/rzpreviewview.h"
#include "app/shell/shellversion.h"
#include "app/toolkit/widgets/framecontrolids.h"
#include "app/toolkit/widgets/rzpopupmenu.h"
#include "framework/draw/color.h"
#include "framework/window/alphatoolbar.h"
#include "framework/window/focuscycle.h"
#include "framework/window/menubar.h"
#include "framework/window/sound.h"
#include "framework/window/window.h"
#include "platform/controls/popupmenu.h"
#include "platform/dialogs/dialog.h"
#include "platform/window/cmdui.h"
#include "platform/window/gdi.h"
#include "platform/window/screen.h"
#include "platform/window/window.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

constexpr const char* kFrameWindowClass = "ArdenixFrameWnd";
// The sunken client edge that frames leave out.
constexpr plat::DWORD kClientEdgeStyle = 0x200;
// Docking on any side of the frame.
constexpr plat::DWORD kDockAnySide = 0xF000;
// The message shown when a frame cannot close while the program is busy.
constexpr std::int32_t kMsgWaitForOperation = 2791;
// The window background of the plain design (212, 208, 200).
constexpr plat::COLORREF kFrameBackground = 212 | (208 << 8) | (200 << 16);
// The indicator panes of the standard status bar after the message pane.
constexpr unsigned kIndicatorPane1 = 40044;
constexpr unsigned kIndicatorPane2 = 40325;
// The command that stops the running operation: the main tool bar's one button.
constexpr unsigned kStopCommand = 40012;
// The frame's own commands: switchable tool bars, menu bar, close, status bar.
constexpr unsigned kToolBarsCommand = 40002;
constexpr unsigned kMenuBarCommand = 40003;
constexpr unsigned kCloseCommand = 57602;
constexpr unsigned kStatusBarCommand = 59393;
// Menu titles of the design and arrange submenus, found by their first commands.
constexpr unsigned kDesignFirstCommand = 40006;
constexpr unsigned kArrangeFirstCommand = 40166;
constexpr std::int32_t kMsgDesignMenu = 987;
constexpr std::int32_t kMsgArrangeMenu = 1657;
// The bar menu's items: the switchable tool bars from the first number on, the large buttons,
// the menu bar; its range ends with the last number.
constexpr unsigned kBarMenuFirstToolBar = 40013;
// Eleven numbers, 40013 to 40023, are kept for tool bars; OnBarMenuCommand turns a number back
// into a list position by subtracting the first one.
constexpr unsigned kBarMenuLastToolBar = 40023;
constexpr unsigned kBarMenuComboBar = 40030;
constexpr unsigned kBarMenuLargeButtons = 40031;
constexpr unsigned kBarMenuMenuBar = 40032;
constexpr std::int32_t kMsgLargeButtons = 763;
constexpr std::int32_t kMsgMenuBar = 685;
constexpr std::int32_t kMsgHideMenuBar = 783;
// Where a failing combo bar is reported.
constexpr const char* kPlaceComboBar = "Combo";
// Where a failing close handler is reported; out of memory goes under its own code.
constexpr std::int32_t kPlaceClose = 1001;
constexpr std::int32_t kCloseOutOfMemoryCode = 1000;
// The virtual key of Alt.
constexpr plat::WPARAM kAltKey = 0x12;
// The system command of the screen saver.
constexpr plat::WPARAM kScreenSaveCommand = 0xF140;
// The longest menu item text read back.
constexpr std::size_t kMaxMenuItemText = 1024;
// The period of the caption flashing.
constexpr unsigned kFlashPeriodMs = 1000;
constexpr plat::UINT_PTR kFlashTimerId = 0x464C;

// The update of one menu item from its command: enabling, check mark and text.
class FrameMenuItemCmdUI : public plat::CCmdUI {
public:
    FrameMenuItemCmdUI(plat::CMenu& menu, int position) : menu(menu), position(position) {
        m_nID = static_cast<plat::UINT>(menu.GetMenuItemID(position));
        m_nIndex = static_cast<plat::UINT>(position);
        m_nIndexMax = static_cast<plat::UINT>(menu.GetMenuItemCount());
    }
    // The flag is the inverse of the argument: enabling an item means clearing its grayed flag.
    void Enable(plat::BOOL on) override { SetFlag(plat::MF_GRAYED, !on); }
    void SetCheck(int check) override { SetFlag(plat::MF_CHECKED, check != 0); }
    // ModifyMenu replaces the state together with the text, so the current state is passed back
    // in; otherwise a new text would lose the check mark or the graying.
    void SetText(const char* text) override { menu.ModifyMenu(position, State(), text); }

private:
    plat::UINT State() const {
        return menu.GetMenuState(static_cast<plat::UINT>(position), plat::MF_BYPOSITION);
    }
    // Reads the state, changes one flag and writes it back, so that Enable and SetCheck called one
    // after the other in the same update keep each other's result.
    void SetFlag(plat::UINT flag, bool on) {
        const plat::UINT state = State();
        menu.SetItemFlags(position, on ? (state | flag) : (state & ~flag));
    }

    plat::CMenu& menu;
    int position;
};
// The update of one tool button from its command: enabling and check mark.
class FrameToolButtonCmdUI : public plat::CCmdUI {
public:
    FrameToolButtonCmdUI(CAlphaToolBar& bar, int id) : bar(bar), id(id) {
        m_nID = static_cast<plat::UINT>(id);
    }
    void Enable(plat::BOOL on) override { bar.EnableButton(id, on != 0); }
    void SetCheck(int check) override { bar.CheckButton(id, check != 0); }
    // A command's text is meant for menu items here; the button ignores it, so the same UpdateUI
    // can serve both.
    void SetText(const char*) override {}

private:
    CAlphaToolBar& bar;
    int id;
};
// Smallest default size of a frame.
constexpr int kMinDefaultWidth = 624;
constexpr int kMinDefaultHeight = 480;

// Gives the screen area left for windows. If the system cannot tell, a 1024 by 768 screen is
// assumed, so callers need no failure path.
plat::RECT WorkArea() {
    plat::RECT area;
    if (!plat::SystemParametersInfo(plat::SPI_GETWORKAREA, 0, &area, 0)) {
        area.left = area.top = 0;
        area.right = 1024;
        area.bottom = 768;
    }
    return area;
}

} // namespace

// Shared by all frames: one choice sets the button size everywhere, which is why OnBarMenuCommand
// asks the window manager for a refresh after changing it.
bool RZFrameWnd::largeToolBarButtons = false;

// Only the object is set up here; the native window comes with CreateFrameParts. The default
// rectangle is computed now so that LoadFrameSettings has a value to start from.
RZFrameWnd::RZFrameWnd(const SString& name)
    : name_(name), menuSelectHandler(std::make_unique<CommandMenuSelectHandler>(*this)),
      frameRect(GetDefaultRect(WorkArea())) {}

// The frame leaves the manager first, so that nobody finds it there while its parts go. The client
// window goes before the key adapter that is its parent. If the native window was already
// destroyed, OnDestroyMsg has cleared hwnd_ and the last block is skipped.
RZFrameWnd::~RZFrameWnd() {
    if (RZFrameWinMgr* manager = GetFrameWinMgr())
        manager->RemoveFrame(this);
    previewView.reset();
    clientWindow.reset();
    keyWrap.reset();
    if (hwnd_ && plat::IsWindow(hwnd_)) {
        // Cleared before DestroyWindow, so that the messages this call sends find no frame and go
        // to DefWindowProc instead of into an object that is being destroyed.
        plat::SetWindowLongPtr(hwnd_, plat::GWLP_USERDATA, 0);
        plat::DestroyWindow(hwnd_);
    }
}

// Takes 96 percent of the work area, at least 624 by 480, and centres it. A work area of 1920 by
// 1040 gives 1843 by 998 after truncation, with left 77 / 2 = 38 and top 42 / 2 = 21, so the
// result is (38, 21, 1881, 1019). Below 650 pixels of width the minimum takes over.
CRectangle RZFrameWnd::GetDefaultRect(const plat::RECT& workArea) {
    const int width = workArea.right - workArea.left;
    const int height = workArea.bottom - workArea.top;
    const int w = std::max(static_cast<int>(width * 0.96), kMinDefaultWidth);
    const int h = std::max(static_cast<int>(height * 0.96), kMinDefaultHeight);
    const int left = (width - w) / 2;
    const int top = (height - h) / 2;
    return CRectangle(left, top, left + w, top + h);
}

// Returns false only when the native window could not be made. A bar that fails just leaves its
// member null and the frame goes on without it. The order matters, because each step reads what
// the earlier ones have set.
bool RZFrameWnd::CreateFrameParts(const SString& title, const DirEntry& layoutFile) {
    OnBeforeCreateFrame();
    // The tool bars' first choice, which the layout's own choice then replaces.
    InitToolBarVisibility();
    // Has to come before the window and the bars: LoadFrame uses the rectangle, and CreateBars
    // reads the stored choices of tool bars and combo bar.
    LoadFrameSettings(layoutFile);
    frameRect = GetFrameRect(maximized);
    if (!LoadFrame(GetMenuResourceId(), GetFrameStyle()))
        return false;
    // The window manager frames a window shown now (on X11 some milliseconds) while the bars
    // and the client window are made: the window then appears about when they are painted
    // instead of that long after. A maximised frame waits for ShowFrame, which first places
    // it at its normal rectangle.
    if (ShowsWhenMade() && !maximized) {
        // The frame's own caption rule; a derived frame's may need the bars made below.
        RZFrameWnd::SetIconAndTitle(title);
        plat::ShowWindow(hwnd_, plat::SW_SHOWNORMAL);
    }
    // The bars are made while there is no command manager yet, so button states cannot be set in
    // here: UpdateToolBarButtons returns at once without a manager.
    CreateBars();
    commandManager_ = CreateCommandManager();
    CreateClientArea();
    SetIconAndTitle(title);
    // Only now do bars and client window both exist, so this is the first layout that can give the
    // client window its place between them.
    RecalcLayout();
    partsCreated = true;
    return true;
}

// Registers the window class when the first frame is made; later frames find it registered. A
// failed registration makes LoadFrame and with it CreateFrameParts fail.
bool RZFrameWnd::PreCreateWindow(CreateStruct& create) {
    windowClassName = kFrameWindowClass;
    if (!plat::IsClassRegistered(windowClassName) &&
        !plat::RegisterClass(plat::WNDCLASS{windowClassName, &RZFrameWnd::WindowProc}))
        return false;
    create.className = windowClassName;
    create.exStyle &= ~kClientEdgeStyle;
    return true;
}

// Creates the native window from frameRect and the given style. The window starts with the frame's
// name as its title; SetIconAndTitle sets the real one later.
bool RZFrameWnd::LoadFrame(unsigned, plat::DWORD style) {
    // The menu is shown by the menu bar: the window itself has none.
    CreateStruct create;
    create.style = style;
    create.rect = frameRect;
    if (!PreCreateWindow(create))
        return false;
    const CRectangle& rect = create.rect;
    hwnd_ = plat::CreateWindowEx(create.exStyle, create.className, name_.GetStr(), create.style,
                                 rect.Left(), rect.Top(), rect.Right() - rect.Left(),
                                 rect.Bottom() - rect.Top(), nullptr, 0);
    if (!hwnd_)
        return false;
    // Set after CreateWindowEx has returned, so messages sent during creation find no frame in
    // WindowProc and get the default treatment. From here on the frame handles its own messages.
    plat::SetWindowLongPtr(hwnd_, plat::GWLP_USERDATA, reinterpret_cast<plat::LONG_PTR>(this));
    // The wrapper object is what the bars and the key adapter get as their parent, so it needs the
    // handle before any of them is made.
    frameWnd_.m_hWnd = hwnd_;
    return true;
}

void RZFrameWnd::SetIconAndTitle(const SString& title) {
    // The platform's windows carry no icons yet; the frame keeps the number of its icon.
    iconId = GetIconResourceId();
    // An empty title falls back to the frame's name, so the caption is not left blank by a caller
    // that has none.
    SetTitle(title.Len() != 0 ? title : name_);
}

void RZFrameWnd::EnableDocking(plat::DWORD sides) {
    // Bits other than the four side bits are dropped.
    dockingSides = sides & kDockAnySide;
}

// Takes ownership of the data whatever the outcome. True means the message is on its way; false
// means the data has been deleted, either by the smart pointer on the early return or by hand
// after a failed post.
bool RZFrameWnd::PostCallbackData(std::unique_ptr<FrameCallbackData> data) {
    RZApp* app = GetRZApp();
    // A negative index means that the frame has no callback to address.
    if (callbackIndex < 0 || !app || !data)
        return false;
    // The receiver of the thread message owns the data from here on.
    FrameCallbackData* posted = data.release();
    if (app->PostThreadCallback(callbackIndex, reinterpret_cast<std::uintptr_t>(posted)))
        return true;
    // The post failed, so no receiver will come for the data and it must be deleted here.
    delete posted;
    return false;
}

// A second call while a preview is open keeps the existing one.
void RZFrameWnd::ShowPreview() {
    if (!previewView)
        previewView = std::make_unique<RZPreviewView>(*this);
}

void RZFrameWnd::ClosePreview() {
    previewView.reset();
}

void RZFrameWnd::SetDesignMenuAgent(std::unique_ptr<DesignMenuAgent> agent) {
    designMenuAgent = std::move(agent);
}

// --- client area ---

void RZFrameWnd::CreateClientArea() {
    // The order is fixed: the adapter is the parent of the client window, so it comes first, and
    // it can be told its key target only once the client window exists.
    keyWrap = std::make_unique<KeyInputFrameWrap>(&frameWnd_);
    clientWindow = CreateFirstChild(keyWrap.get());
    keyWrap->SetKeyTarget(clientWindow.get());
}

// Other methods reach the result through a dynamic_cast to FrameFirstChildWin. A client window of
// another type is therefore allowed and simply misses those calls, such as ShowContent or
// QueryClose.
std::unique_ptr<Window> RZFrameWnd::CreateFirstChild(Window* parent) {
    return std::make_unique<FrameFirstChildWin>(parent, nullptr);
}

// --- bars ---

void RZFrameWnd::CreateBars() {
    // The rebar is the container for the other bars and must come first. If it cannot be created
    // it is reset to null, and tool bars, message bar and combo bar then refuse to be made. Bands
    // are added in the order of the calls below.
    if (HasMenuBar() || HasToolBars()) {
        reBar = std::make_unique<RZReBar>();
        if (!reBar->Create(&frameWnd_))
            reBar.reset();
        else
            reBar->SetRightClickHdl(
                Link(this, static_cast<Link::Function>(&RZFrameWnd::OnBarMenuLink)));
    }
    if (HasMenuBar())
        CreateMenuBar();
    UpdateTexts();
    if (HasStatusBar())
        CreateDefaultStatusBar();
    EnableDocking(kDockAnySide);
    CreateMainToolBar();
    CreateMessageBar();
    CreateExtraBars();
    CreateComboBar();
    // Applies the loaded choices without recording them again. InitToolBarVisibility sets false
    // for a tool bar the user cannot switch, so such a bar starts hidden unless the settings or a
    // derived frame say otherwise.
    for (int index = 0; index < GetToolBarCount() && index < kMaxToolBars; ++index)
        ShowToolBar(index, toolBarVisible[index], false);
}

void RZFrameWnd::CreateMenuBar() {
    menuBar = std::make_unique<CMenuBar>();
    // If the bar or its menu cannot be made, the frame goes on without a menu bar;
    // IsMenuBarVisible and ShowMenuBar cope with the null pointer.
    if (!menuBar->Create(&frameWnd_, kMenuBarId) || !menuBar->LoadMenuBar(GetMenuResourceId(), 0)) {
        menuBar.reset();
        return;
    }
    menuBarPopupLink = Link(this, static_cast<Link::Function>(&RZFrameWnd::OnMenuBarPopupLink));
    // From here on each opening of a drop-down menu passes through OnMenuBarPopup, which sets its
    // texts and states just before it is seen.
    menuBar->SetProcessPopupHdl(menuBarPopupLink);
    menuBar->SetRightClickHdl(Link(this, static_cast<Link::Function>(&RZFrameWnd::OnBarMenuLink)));
    // Lets the frame adapt the loaded menu before the settings are brought up to date and the bar
    // gets its band.
    OnMenuBarLoaded();
    menuBar->UpdateSettings();
    if (reBar)
        reBar->AddToolBar(menuBar.get(), plat::RBBS_GRIPPERALWAYS);
    menuBar->UpdateSettings();
}

void RZFrameWnd::CreateMessageBar() {
    if (!reBar)
        return;
    messageBar = std::make_unique<CMessageBar>();
    if (!messageBar->Create(&frameWnd_, 0, 0, kMessageBarId)) {
        messageBar.reset();
        return;
    }
    // The break style starts a new row, so the message bar does not share a line with the tool
    // bars.
    reBar->AddBar(messageBar.get(), nullptr, nullptr, plat::RBBS_BREAK);
    // Hidden until SetOperationMode shows it for a running operation.
    reBar->ShowBand(reBar->FindBand(messageBar->m_hWnd), false);
}

// May be called again: an existing combo bar is removed first. Failure is not fatal; the frame
// then has no combo bar, and an exception is reported instead of stopping the creation of the
// frame.
void RZFrameWnd::CreateComboBar() {
    if (!reBar || !HasComboBar())
        return;
    RemoveComboBar();
    try {
        // The bar stays in this local pointer until its band exists, so each early return destroys
        // a bar that is only half set up.
        auto bar = std::make_unique<CComboBar>();
        if (!bar->Create(&frameWnd_, 0, 0, kComboBarId))
            return;
        // The band keeps the bar's size as its smallest child size.
        plat::MoveWindow(bar->m_hWnd, 0, 0, kComboBarMinWidth, kComboBarMinHeight, 1);
        bar->rightClickLink =
            Link(this, static_cast<Link::Function>(&RZFrameWnd::OnComboBarMenuLink));
        if (!reBar->AddBar(bar.get(), nullptr, nullptr, plat::RBBS_GRIPPERALWAYS))
            return;
        comboBar = std::move(bar);
        // The choice loaded by LoadFrameSettings decides whether the new band is seen.
        ShowComboBar(comboBarVisible);
    } catch (...) {
        comboBar.reset();
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->ReportRuntimeError(SString(kPlaceComboBar));
    }
}

// Changes what is visible, not the remembered choice in comboBarVisible. Operation mode relies on
// this: it hides the bar and later shows it again according to the choice.
void RZFrameWnd::ShowComboBar(bool show) {
    if (!comboBar || !reBar)
        return;
    reBar->ShowBand(reBar->FindBand(comboBar->m_hWnd), show);
    RecalcLayout();
}

// Asks the window itself, so the answer can differ from comboBarVisible while an operation hides
// the bar. The style bit belongs to the bar alone and stays set when the frame around it is
// hidden.
bool RZFrameWnd::IsComboBarVisible() const {
    return comboBar && comboBar->m_hWnd &&
           (plat::GetWindowStyle(comboBar->m_hWnd) & plat::WS_VISIBLE) != 0;
}

void RZFrameWnd::RemoveComboBar() {
    if (!comboBar)
        return;
    // The band has to be found and deleted while the handle is still valid; destroying the window
    // first would leave a band pointing to a dead window. FindBand answers -1 without a rebar,
    // which also guards the reBar access below.
    const int band = FindBand(comboBar->m_hWnd);
    if (band >= 0)
        reBar->SendMessage(plat::RB_DELETEBAND, static_cast<plat::WPARAM>(band), 0);
    if (comboBar->m_hWnd)
        plat::DestroyWindow(comboBar->m_hWnd);
    comboBar.reset();
    RecalcLayout();
}

// Not remembered anywhere: the menu bar's state is read back from its window when it is needed.
// The layout is redone because the rebar's height may have changed.
void RZFrameWnd::ShowMenuBar(bool show) {
    if (menuBar && reBar)
        reBar->ShowBand(reBar->FindBand(menuBar->GetSafeHwnd()), show);
    RecalcLayout();
}

bool RZFrameWnd::IsMenuBarVisible() const {
    return menuBar && menuBar->GetSafeHwnd() &&
           (plat::GetWindowStyle(menuBar->GetSafeHwnd()) & plat::WS_VISIBLE) != 0;
}

// Only stores the title; UpdateTexts puts it on the button. An index out of range is ignored.
void RZFrameWnd::SetMenuBarTitle(int index, const SString& title) {
    if (index >= 0 && index < kMaxMenuBarTitles)
        menuBarTitles[index] = title;
}

// Sees messages before they are dispatched; true means the message is used up. Tab comes first
// because it must also work while the menu bar is hidden, whereas the Alt handling below needs a
// visible one.
bool RZFrameWnd::PreTranslateMessage(plat::MSG& msg) {
    if (TabThroughFrame(msg))
        return true;
    if (!IsMenuBarVisible())
        return false;
    if (menuBar->PreTranslateMessage(&msg))
        return true;
    const plat::WPARAM key = msg.wParam;
    // Pressing Alt shows the mnemonic underlines and releasing it hides them. Both return false,
    // since the key itself must still go its normal way.
    if (key == kAltKey && msg.message == plat::WM_SYSKEYDOWN) {
        menuBar->SetPrefix(1);
        return false;
    }
    if (key == kAltKey && (msg.message == plat::WM_KEYUP || msg.message == plat::WM_SYSKEYUP)) {
        menuBar->SetPrefix(0);
        return false;
    }
    // For letters and digits the virtual key code equals the character, so the key can go to
    // OpenMenu as it is: Alt+F passes 'F'. Control is excluded because AltGr arrives as Control
    // with Alt and is needed for typing characters.
    const bool mnemonicKey = (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9');
    if (msg.message != plat::WM_SYSKEYDOWN || !mnemonicKey ||
        plat::GetKeyState(static_cast<int>(plat::VK_CONTROL)) < 0 ||
        !menuBar->OpenMenu(static_cast<plat::UINT>(key)))
        return false;
    // The character of the key is the mnemonic's too; it must not reach the window.
    plat::MSG character;
    plat::PeekMessage(&character, msg.hwnd, plat::WM_SYSCHAR, plat::WM_SYSCHAR, plat::PM_REMOVE);
    return true;
}

// Moves the focus on Tab and backwards on Shift+Tab. With Control or Alt held the key is left
// alone; GetKeyState is negative while a key is down. False lets the message continue, also when
// MoveFocusInFrame found nowhere to go.
bool RZFrameWnd::TabThroughFrame(plat::MSG& msg) {
    if (msg.message != plat::WM_KEYDOWN || msg.wParam != plat::VK_TAB ||
        plat::GetKeyState(static_cast<int>(plat::VK_CONTROL)) < 0 ||
        plat::GetKeyState(static_cast<int>(plat::VK_MENU)) < 0)
        return false;
    // A window that takes every key keeps Tab too.
    if (msg.hwnd != nullptr && (plat::SendMessage(msg.hwnd, plat::WM_GETDLGCODE, msg.wParam,
                                                  reinterpret_cast<plat::LPARAM>(&msg)) &
                                plat::DLGC_WANTALLKEYS))
        return false;
    const bool backwards = plat::GetKeyState(static_cast<int>(plat::VK_SHIFT)) < 0;
    if (!MoveFocusInFrame(GetHwnd(), backwards))
        return false;
    // The key's character must not reach the window that has the focus now.
    plat::MSG character;
    plat::PeekMessage(&character, msg.hwnd, plat::WM_CHAR, plat::WM_CHAR, plat::PM_REMOVE);
    return true;
}

void RZFrameWnd::UpdateTexts() {
    if (!reBar || !menuBar)
        return;
    // A title that was not set is empty and leaves the text that came with the menu.
    for (int button = 0; button < menuBar->GetButtonCount() && button < kMaxMenuBarTitles; ++button)
        if (menuBarTitles[button].Len() != 0)
            menuBar->SetButtonText(button, menuBarTitles[button]);
    menuBar->UpdateSettings();
}

// Walks all levels of the menu and replaces the titles of its submenus. A popup has no command id
// of its own, so it is recognised by the id of its first item.
void RZFrameWnd::LocalizeMenu(plat::CMenu* menu) {
    if (!menu)
        return;
    for (int position = 0; position < menu->GetMenuItemCount(); ++position) {
        plat::CMenu* sub = menu->GetSubMenu(position);
        // A plain item needs no title here, and an empty submenu has no first item to recognise it
        // by.
        if (!sub || sub->GetMenuItemCount() == 0)
            continue;
        const SString title = GetPopupTitle(static_cast<unsigned>(sub->GetMenuItemID(0)));
        // An empty title and the marker "keeptitle" both leave the title as it is. Otherwise the
        // item's state is passed along with the new text, because ModifyMenu would overwrite it.
        if (title.Len() != 0 && title != SString("keeptitle"))
            menu->ModifyMenu(
                position,
                menu->GetMenuState(static_cast<plat::UINT>(position), plat::MF_BYPOSITION),
                title.GetStr());
        // Inner menus are finished before the hooks run for this one, the same order that
        // OnMenuBarPopup uses for the outermost menu.
        LocalizeMenu(sub);
        PrepareSubMenu(sub);
        AdjustPopup(sub);
    }
}

// The design's agent is asked first and any title it gives wins, even for the two submenus that
// have a fixed title below.
SString RZFrameWnd::GetPopupTitle(unsigned firstItemId) {
    if (designMenuAgent) {
        const SString title = designMenuAgent->GetPopupTitle(firstItemId);
        if (title.Len() != 0)
            return title;
    }
    if (firstItemId == kDesignFirstCommand)
        return GetMenuItemText(kMsgDesignMenu, SString(), 0);
    if (firstItemId == kArrangeFirstCommand)
        return GetMenuItemText(kMsgArrangeMenu, SString(), 0);
    return SString("No Popup Title yet");
}

// Copies the text out of the menu, cut to 1024 characters. No menu gives an empty string.
SString RZFrameWnd::GetMenuItemString(plat::CMenu* menu, unsigned position) {
    if (!menu)
        return SString();
    std::string text = menu->GetMenuString(position, plat::MF_BYPOSITION);
    if (text.size() > kMaxMenuItemText)
        text.resize(kMaxMenuItemText);
    return SString(text.c_str());
}

// Writes the item's own text back with its state kept. The text changes only if it was longer than
// the limit in GetMenuItemString.
void RZFrameWnd::RefreshMenuItemText(plat::CMenu* menu, unsigned position) {
    if (!menu)
        return;
    const SString text = GetMenuItemString(menu, position);
    menu->ModifyMenu(static_cast<int>(position), menu->GetMenuState(position, plat::MF_BYPOSITION),
                     text.GetStr());
}

// Adapter for the link, which passes its argument as an untyped pointer: the menu bar hands over
// the drop-down menu that is about to open.
long RZFrameWnd::OnMenuBarPopupLink(void* dropDown) {
    OnMenuBarPopup(static_cast<plat::CMenu*>(dropDown));
    return 0;
}

// The states are updated last, so that items added by the hooks or by the design's agent get their
// check marks and enabling too.
void RZFrameWnd::OnMenuBarPopup(plat::CMenu* dropDown) {
    LocalizeMenu(dropDown);
    PrepareSubMenu(dropDown);
    AdjustPopup(dropDown);
    if (designMenuAgent)
        designMenuAgent->InsertInto(dropDown);
    UpdateMenuItems(dropDown);
}

// Brings enabling and check marks of the items up to date, submenus included. The frame answers
// for its own commands from its own state; for the rest the command manager's command with the
// same id does it, and an item without a command stays unchanged.
void RZFrameWnd::UpdateMenuItems(plat::CMenu* menu) {
    if (!menu)
        return;
    for (int position = 0; position < menu->GetMenuItemCount(); ++position) {
        if (plat::CMenu* sub = menu->GetSubMenu(position)) {
            UpdateMenuItems(sub);
            continue;
        }
        const int id = menu->GetMenuItemID(position);
        // Separators have the id 0 and take no state.
        if (id <= 0)
            continue;
        FrameMenuItemCmdUI update(*menu, position);
        switch (static_cast<unsigned>(id)) {
        case kToolBarsCommand:
            update.SetCheck(toolBarsShown ? 1 : 0);
            continue;
        case kMenuBarCommand:
            update.SetCheck(IsMenuBarVisible() ? 1 : 0);
            continue;
        case kStatusBarCommand:
            update.SetCheck(IsStatusBarVisible() ? 1 : 0);
            continue;
        case kCloseCommand:
            continue;
        default:
            break;
        }
        if (commandManager_)
            for (const auto& command : commandManager_->GetCommands())
                if (command->GetCommandId() == static_cast<std::uint32_t>(id)) {
                    // The first command with this id decides; a second one with the same id would
                    // not be asked. OnCmdMsg searches the same way, so the command that sets the
                    // state is also the one that runs.
                    command->UpdateUI(&update);
                    break;
                }
    }
}

// --- tool bars ---

void RZFrameWnd::InitToolBarVisibility() {
    // Both limits are needed: the count comes from the frame, the second bound is the size of the
    // arrays. The same pair stands in the other loops over tool bars.
    for (int index = 0; index < GetToolBarCount() && index < kMaxToolBars; ++index)
        toolBarVisible[index] = IsSwitchableToolBar(index);
}

unsigned RZFrameWnd::GetToolBarBitmapId() const {
    return largeToolBarButtons ? kLargeToolBarBitmap : kToolBarBitmap;
}

bool RZFrameWnd::CreateToolBar(unsigned bitmapId, int index, const unsigned* commandIds,
                               int count) {
    // The bar goes into its slot only after it has been created, loaded and given a band. A false
    // result leaves the slot as it was.
    if (!reBar || index < 0 || index >= kMaxToolBars)
        return false;
    const int id = TakeFrameControlId();
    auto bar = std::make_unique<CAlphaToolBar>();
    if (!bar->Create(&frameWnd_, 0, static_cast<plat::UINT>(id)) ||
        !bar->LoadToolBar(commandIds, count, bitmapId, 1))
        return false;
    bar->SetRightClickHdl(Link(this, static_cast<Link::Function>(&RZFrameWnd::OnBarMenuLink)));
    reBar->AddToolBar(bar.get(), plat::RBBS_GRIPPERALWAYS);
    toolBars[index] = std::move(bar);
    toolBarIds[index] = id;
    return true;
}

// A failure is not reported: GetToolBar then answers null for this index and the methods that use
// it do nothing.
void RZFrameWnd::CreateMainToolBar() {
    static constexpr unsigned buttons[] = {kStopCommand};
    CreateToolBar(GetToolBarBitmapId(), GetStandardToolBarIndex(), buttons, 1);
}

CAlphaToolBar* RZFrameWnd::GetToolBar(int index) const {
    return index >= 0 && index < kMaxToolBars ? toolBars[index].get() : nullptr;
}

// A null pointer answers -1 at once. Without that test it would match the first empty slot.
int RZFrameWnd::IndexOfToolBar(const CAlphaToolBar* toolBar) const {
    for (int index = 0; toolBar && index < kMaxToolBars; ++index)
        if (toolBars[index].get() == toolBar)
            return index;
    return -1;
}

// -1 means no band, also when there is no rebar at all, so callers need just one test before they
// use the rebar.
int RZFrameWnd::FindBand(plat::HWND bar) const {
    return reBar ? reBar->FindBand(bar) : -1;
}

// With remember set, the new state becomes the user's choice in toolBarVisible. Without it the
// change is temporary, as for operation mode, full screen and HideToolBars. A bar without a band
// changes nothing, not even the choice.
void RZFrameWnd::ShowToolBar(int index, bool show, bool remember) {
    CAlphaToolBar* bar = GetToolBar(index);
    if (!bar)
        return;
    const int band = FindBand(bar->GetSafeHwnd());
    if (band < 0)
        return;
    if (remember)
        toolBarVisible[index] = show;
    reBar->ShowBand(band, show);
    RecalcLayout();
}

// Tests for a bar that really exists: an index can count as switchable although its tool bar was
// not created.
bool RZFrameWnd::HasSwitchableToolBar() const {
    for (int index = 0; index < GetToolBarCount() && index < kMaxToolBars; ++index)
        if (IsSwitchableToolBar(index) && GetToolBar(index))
            return true;
    return false;
}

// Brings back the bars the user has chosen, not every bar. With the choices true and false for two
// tool bars, HideToolBars hides both and this shows the first one again.
void RZFrameWnd::ShowToolBars() {
    for (int index = 0; index < GetToolBarCount() && index < kMaxToolBars; ++index)
        if (IsSwitchableToolBar(index))
            ShowToolBar(index, toolBarVisible[index], false);
    toolBarsShown = true;
}

// The choices in toolBarVisible stay untouched, so that ShowToolBars can restore them.
void RZFrameWnd::HideToolBars() {
    for (int index = 0; index < GetToolBarCount() && index < kMaxToolBars; ++index)
        if (IsSwitchableToolBar(index))
            ShowToolBar(index, false, false);
    toolBarsShown = false;
}

void RZFrameWnd::ToggleToolBar(int index) {
    CAlphaToolBar* bar = GetToolBar(index);
    if (!bar)
        return;
    // Starts from what is seen, not from the stored choice, so a click always has a visible effect
    // even when the two differ. The result then becomes the choice.
    const bool shown = (plat::GetWindowStyle(bar->GetSafeHwnd()) & plat::WS_VISIBLE) != 0;
    ShowToolBar(index, !shown, true);
}

bool RZFrameWnd::IsToolBarChosen(int index) const {
    return index >= 0 && index < kMaxToolBars && toolBarVisible[index];
}

// Stores the choice without touching the bar; it takes effect the next time the bars are shown or
// rebuilt.
void RZFrameWnd::SetToolBarChosen(int index, bool chosen) {
    if (index >= 0 && index < kMaxToolBars)
        toolBarVisible[index] = chosen;
}

void RZFrameWnd::SetToolBarName(int index, const SString& name) {
    if (index >= 0 && index < kMaxToolBars)
        toolBarNames[index] = name;
}

// Lets each button's command set its enabling and check mark. Called when commands may have
// changed their state: after a command ran, on activation and when an operation starts or ends.
void RZFrameWnd::UpdateToolBarButtons() {
    if (!commandManager_)
        return;
    for (const auto& bar : toolBars) {
        if (!bar || !bar->GetSafeHwnd())
            continue;
        for (int index = 0; index < bar->GetButtonCount(); ++index) {
            plat::TBBUTTON button;
            // Entries without a positive command id, such as separators, have no state to set.
            if (!bar->GetButton(index, &button) || button.idCommand <= 0)
                continue;
            for (const auto& command : commandManager_->GetCommands())
                if (command->GetCommandId() == static_cast<std::uint32_t>(button.idCommand)) {
                    FrameToolButtonCmdUI update(*bar, button.idCommand);
                    command->UpdateUI(&update);
                    break;
                }
        }
    }
}

// The new button size changes the height of the bar, so its band has to be fitted right after the
// bitmaps.
void RZFrameWnd::UpdateToolBarBitmaps() {
    if (CAlphaToolBar* main = GetToolBar(GetStandardToolBarIndex())) {
        main->ChangeButtonBitmaps(GetToolBarBitmapId(), 1);
        FitToolBarBand(GetStandardToolBarIndex());
    }
}

// Gives the bar and its band the size its buttons need now. For buttons that measure 48 by 22 in
// all, the bar and the band's smallest child size become 48 by 24. Nothing happens if the bar has
// no band or cannot tell its size.
void RZFrameWnd::FitToolBarBand(int index) {
    CAlphaToolBar* bar = GetToolBar(index);
    const plat::HWND handle = bar ? bar->GetSafeHwnd() : nullptr;
    const int band = FindBand(handle);
    plat::SIZE size{0, 0};
    if (band < 0 || plat::SendMessage(handle, plat::TB_GETMAXSIZE, 0,
                                      reinterpret_cast<plat::LPARAM>(&size)) == 0)
        return;
    // The band keeps the two pixels the rebar gives a tool bar above its buttons' height.
    const int height = size.cy + kToolBandExtraHeight;
    plat::MoveWindow(handle, 0, 0, size.cx, height, 1);
    plat::REBARBANDINFOA info;
    // Only the child size is marked as valid, so the band keeps its other properties.
    info.fMask = plat::RBBIM_CHILDSIZE;
    info.cxMinChild = static_cast<plat::UINT>(size.cx);
    info.cyMinChild = static_cast<plat::UINT>(height);
    reBar->SendMessage(plat::RB_SETBANDINFOA, static_cast<plat::WPARAM>(band),
                       reinterpret_cast<plat::LPARAM>(&info));
    RecalcLayout();
}

void RZFrameWnd::RebuildToolBars() {
    UpdateToolBarBitmaps();
    UpdateToolBarButtons();
    // Tool bars that are switched off as a whole must not reappear through a refresh, so
    // switchable bars are shown only while toolBarsShown is set. The others follow their own flag
    // in any case.
    for (int index = 0; index < GetToolBarCount() && index < kMaxToolBars; ++index)
        if (!IsSwitchableToolBar(index) || toolBarsShown)
            ShowToolBar(index, toolBarVisible[index], false);
}

// --- message bar and operation mode ---

void RZFrameWnd::SetMessageText(const SString& text) {
    if (messageBar)
        messageBar->SetMessage(text);
}

void RZFrameWnd::SetMessageTexts(const SString& main, const SString& detail) {
    if (messageBar)
        messageBar->SetMessages(main, detail);
}

// Called with enter set when an operation starts and without it when it ends. Without
// kShowOperationBars only the hook and the button states are handled and the bars stay. With it
// the usual bars give way to the stop button and the message bar, and all of these changes are
// made without recording them as the user's choice.
void RZFrameWnd::SetOperationMode(bool enter, const OperationRequest& request) {
    if (enter)
        OnEnterOperationMode();
    // The stop button is enabled only while an operation runs.
    UpdateToolBarButtons();
    if (!(request.flags & kShowOperationBars))
        return;
    const int switchable = std::min(GetToolBarCount(), static_cast<int>(kMaxToolBars));
    if (enter) {
        // Kept until the operation ends, so that the same bar is hidden again then. Later it is
        // only looked up by IndexOfToolBar, which compares pointers: a bar that has been replaced
        // meanwhile is not found and is skipped.
        operationToolBar = GetToolBar(GetStandardToolBarIndex());
        ShowMenuBar(false);
        for (int index = 0; index < switchable; ++index)
            if (IsSwitchableToolBar(index))
                ShowToolBar(index, false, false);
        if (IndexOfToolBar(operationToolBar) >= 0)
            ShowToolBar(IndexOfToolBar(operationToolBar), true, false);
        if (messageBar && reBar)
            reBar->ShowBand(reBar->FindBand(messageBar->m_hWnd), true);
        SetMessageText(request.text);
        ShowComboBar(false);
    } else {
        ShowMenuBar(true);
        // Only chosen tool bars return, since the choices were left alone on entering.
        for (int index = 0; index < switchable; ++index)
            if (IsSwitchableToolBar(index) && toolBarVisible[index])
                ShowToolBar(index, true, false);
        if (IndexOfToolBar(operationToolBar) >= 0)
            ShowToolBar(IndexOfToolBar(operationToolBar), false, false);
        if (messageBar && reBar)
            reBar->ShowBand(reBar->FindBand(messageBar->m_hWnd), false);
        ShowComboBar(comboBarVisible);
        operationToolBar = nullptr;
    }
    RecalcLayout();
    // Paints at once instead of waiting for the message loop, which may not get its turn while an
    // operation is working.
    if (hwnd_)
        plat::UpdateWindow(hwnd_);
}

// --- activation and caption flashing ---

void RZFrameWnd::OnFrameActivated() {
    // Flashing is meant to call for attention, so it ends as soon as the frame is active. The cast
    // of a null client window gives null, which covers a frame that is just closing.
    InstallKeyHandler();
    active = true;
    StopFlashing();
    UpdateToolBarButtons();
    if (auto* client = dynamic_cast<FrameFirstChildWin*>(clientWindow.get()))
        client->OnFrameActivated();
}

void RZFrameWnd::OnFrameDeactivated() {
    active = false;
    StopFlashing();
    if (auto* client = dynamic_cast<FrameFirstChildWin*>(clientWindow.get()))
        client->OnFrameDeactivated();
}

// Ends the flashing at any step and puts the caption back. A flashTimer of 0 means that none is
// running, so a repeated call does nothing.
void RZFrameWnd::StopFlashing() {
    if (flashTimer && hwnd_) {
        plat::KillTimer(hwnd_, flashTimer);
        plat::FlashWindow(hwnd_, 0);
    }
    flashTimer = 0;
}

// Starts from step one, also if the caption is flashing already. An active frame does not flash.
void RZFrameWnd::FlashCaption() {
    flashCount = 0;
    if (active || !hwnd_)
        return;
    OnFlashStep(nullptr);
}

// Called once directly and then by the timer. The first call sets the count to 1 and the second to
// 2; each inverts the caption and starts the timer for 1000 ms. The third finds a count above 1
// and ends, about two seconds after the start. Each step first stops the timer of the one before.
long RZFrameWnd::OnFlashStep(void*) {
    StopFlashing();
    if (active || !hwnd_)
        return 0;
    if (flashCount > 1) {
        plat::FlashWindow(hwnd_, 0); // the third step: the caption is back as it was
        return 0;
    }
    ++flashCount;
    plat::FlashWindow(hwnd_, 1);
    flashTimer = plat::SetTimer(hwnd_, kFlashTimerId, kFlashPeriodMs, &RZFrameWnd::FlashTimerProc);
    return 0;
}

// A plain function pointer carries no object, so the frame is found through the window's user
// data. That is 0 once the window is being destroyed, and a late timer then does nothing.
void RZFrameWnd::FlashTimerProc(plat::HWND hwnd, plat::UINT, plat::UINT_PTR, plat::DWORD) {
    if (auto* frame =
            reinterpret_cast<RZFrameWnd*>(plat::GetWindowLongPtr(hwnd, plat::GWLP_USERDATA)))
        frame->OnFlashStep(nullptr);
}

// Posts the request instead of closing directly, so the menu or command handler that called it has
// returned before the window is destroyed.
void RZFrameWnd::OnFileClose() {
    if (hwnd_)
        plat::PostMessage(hwnd_, plat::WM_CLOSE, 0, 0);
}

// --- the bar menu ---

long RZFrameWnd::OnBarMenuLink(void* screenPoint) {
    if (screenPoint)
        OnBarMenu(*static_cast<Point*>(screenPoint));
    return 0;
}

// Separate from OnBarMenuLink because the combo bar hands over a platform point, while the other
// bars hand over the toolkit's Point.
long RZFrameWnd::OnComboBarMenuLink(void* screenPoint) {
    if (const auto* point = static_cast<plat::POINT*>(screenPoint))
        OnBarMenu(Point(point->x, point->y));
    return 0;
}

// Builds the menu afresh at each right click, so check marks show the present state. There is no
// menu while an operation runs, because the bars then belong to operation mode.
void RZFrameWnd::OnBarMenu(Point screenPoint) {
    const FeedBackManager* feedback = GetFeedBackManager();
    if (feedback && feedback->IsOperationRunning())
        return;
    barMenuToolBars.clear();
    RZPopupMenu menu;
    // Works on the last item of the menu, so it must be called straight after the AppendItem it
    // belongs to.
    auto check = [&menu](bool on) {
        const int last = menu.GetMenuItemCount() - 1;
        const plat::UINT state =
            menu.GetMenuState(static_cast<plat::UINT>(last), plat::MF_BYPOSITION);
        menu.SetItemFlags(last, on ? (state | plat::MF_CHECKED) : (state & ~plat::MF_CHECKED));
    };
    for (int index = 0; index < GetToolBarCount() && index < kMaxToolBars; ++index) {
        if (!IsSwitchableToolBar(index))
            continue;
        // Items are numbered without gaps, and barMenuToolBars records which tool bar each stands
        // for. If only tool bars 1 and 3 are switchable, 40013 stands for 1 and 40014 for 3. The
        // list must survive this call, because OnBarMenuCommand looks the choice up in it.
        const unsigned id = kBarMenuFirstToolBar + static_cast<unsigned>(barMenuToolBars.size());
        menu.AppendItem(id, toolBarNames[index]);
        CAlphaToolBar* bar = GetToolBar(index);
        check(bar && (plat::GetWindowStyle(bar->GetSafeHwnd()) & plat::WS_VISIBLE) != 0);
        barMenuToolBars.push_back(index);
    }
    // The size of the buttons is offered only together with tool bars the user can switch.
    if (!barMenuToolBars.empty()) {
        menu.AddSeparator();
        menu.AppendItem(kBarMenuLargeButtons, GetUiMessageText(kMsgLargeButtons));
        check(largeToolBarButtons);
        menu.AddSeparator();
    }
    menu.AppendItem(kBarMenuMenuBar, GetUiMessageText(kMsgMenuBar));
    check(IsMenuBarVisible());
    if (comboBar) {
        menu.AppendItem(kBarMenuComboBar, comboBar->GetText());
        check(IsComboBarVisible());
    }
    menu.Track(hwnd_, screenPoint);
}

// True means that the number belongs to the bar menu, even if nothing was changed. With the list
// {1, 3}, 40014 gives item 1 and toggles tool bar 3, while 40015 lies beyond the list and is just
// used up.
bool RZFrameWnd::OnBarMenuCommand(unsigned commandId) {
    if (commandId >= kBarMenuFirstToolBar && commandId <= kBarMenuLastToolBar) {
        const std::size_t item = commandId - kBarMenuFirstToolBar;
        if (item < barMenuToolBars.size())
            ToggleToolBar(barMenuToolBars[item]);
        return true;
    }
    if (commandId == kBarMenuLargeButtons) {
        // The flag is shared, so the manager refreshes the tool bars of the frames and not just of
        // this one.
        largeToolBarButtons = !largeToolBarButtons;
        if (RZFrameWinMgr* manager = GetFrameWinMgr())
            manager->RefreshToolBars();
        return true;
    }
    if (commandId == kBarMenuMenuBar) {
        ToggleMenuBarCommand();
        return true;
    }
    if (commandId == kBarMenuComboBar) {
        if (comboBar) {
            // The choice itself is flipped here, because ShowComboBar does not record it;
            // SaveFrameSettings stores it later.
            comboBarVisible = !comboBarVisible;
            ShowComboBar(comboBarVisible);
        }
        return true;
    }
    // The rest of the range (unused numbers) does nothing.
    return commandId > kBarMenuLastToolBar && commandId < kBarMenuLargeButtons;
}

// Showing needs no question. Hiding asks first, since the user loses the menu by it, and a
// cancelled question leaves the bar in place.
void RZFrameWnd::ToggleMenuBarCommand() {
    if (!IsMenuBarVisible()) {
        ShowMenuBar(true);
        return;
    }
    if (AskOkCancel(GetUiMessageText(kMsgHideMenuBar)))
        ShowMenuBar(false);
}

// --- commands ---

bool RZFrameWnd::OnCmdMsg(unsigned commandId) {
    // Numbers of the bar menu are tried first, then the frame's own commands, then those of the
    // command manager. False means that nobody knew the command.
    if (OnBarMenuCommand(commandId))
        return true;
    switch (commandId) {
    case kMenuBarCommand:
        ToggleMenuBarCommand();
        return true;
    case kToolBarsCommand:
        if (toolBarsShown)
            HideToolBars();
        else
            ShowToolBars();
        // A frame without tool bars of the user's would change nothing that shows.
        if (!HasSwitchableToolBar())
            ReportNotBuilt(SString("Toolbars"));
        return true;
    case kCloseCommand:
        OnFileClose();
        return true;
    case kStatusBarCommand:
        ShowStatusBar(!IsStatusBarVisible());
        return true;
    default:
        break;
    }
    if (!commandManager_)
        return false;
    for (const auto& command : commandManager_->GetCommands())
        if (command->GetCommandId() == commandId) {
            command->Run();
            // A command may change what the others allow.
            UpdateToolBarButtons();
            return true;
        }
    return false;
}

// Without a window the title is dropped, not kept for later.
void RZFrameWnd::SetTitle(const SString& title) {
    if (hwnd_)
        plat::SetWindowText(hwnd_, title.GetStr());
}

std::unique_ptr<CommandManager> RZFrameWnd::CreateCommandManager() {
    return std::make_unique<RZFrameWndCommandMgr>();
}

void RZFrameWnd::LoadFrameSettings(const DirEntry& layoutFile) {
    // The layout starts with the frame's present values, so whatever Load leaves alone comes back
    // unchanged.
    FrameLayout layout(frameRect);
    layout.maximized = maximized;
    layout.statusBarVisible = statusBarVisible;
    layout.comboBarVisible = comboBarVisible;
    layout.Load(layoutFile, name_);
    const plat::RECT area = WorkArea();
    frameRect = FrameLayout::FitIntoWorkArea(
        layout.rect, CRectangle(area.left, area.top, area.right, area.bottom));
    maximized = layout.maximized;
    statusBarVisible = layout.statusBarVisible;
    comboBarVisible = layout.comboBarVisible;
    // Runs last, so that a frame's own settings can build on the general ones that are now in
    // place.
    LoadOwnSettings(layoutFile);
}

// CreateFrameParts passes the member maximized itself, in which case the assignment changes
// nothing; any other caller receives a copy of it.
CRectangle RZFrameWnd::GetFrameRect(bool& maximize) const {
    maximize = maximized;
    return frameRect;
}

// Falls back to the stored rectangle when there is no window to ask.
CRectangle RZFrameWnd::GetWindowRectangle() const {
    plat::RECT rect;
    if (!hwnd_ || !plat::GetWindowRect(hwnd_, &rect))
        return frameRect;
    return CRectangle(rect.left, rect.top, rect.right, rect.bottom);
}

// Must run while the window and its bars still exist, since it reads their state; CloseDown
// therefore calls it before hiding and taking down anything. With placementNotSaved set, the
// frame's own settings are skipped as well.
void RZFrameWnd::SaveFrameSettings(const DirEntry& layoutFile) {
    if (placementNotSaved)
        return;
    // A minimised window has neither its real rectangle nor its maximised state, so it is restored
    // before both are read.
    if (hwnd_ && plat::IsIconic(hwnd_))
        plat::ShowWindow(hwnd_, plat::SW_RESTORE);
    FrameLayout stored(frameRect);
    stored.comboBarVisible = comboBarVisible;
    // Full screen is stored as maximised. The rectangle begins as frameRect and is replaced by the
    // current one only for a normal window; a maximised window would otherwise store the size of
    // the screen as its normal size.
    stored.maximized = fullScreen || (hwnd_ && plat::IsZoomed(hwnd_));
    // Full screen hides the status bar only for a while: the user's choice is stored.
    stored.statusBarVisible = fullScreen ? statusBarBeforeFullScreen_ : IsStatusBarVisible();
    // A maximised or full-screen frame keeps the rectangle it returns to.
    if (fullScreen) {
        const plat::RECT& normal = savedPlacement.rcNormalPosition;
        stored.rect = CRectangle(normal.left, normal.top, normal.right, normal.bottom);
    } else if (!stored.maximized)
        stored.rect = GetWindowRectangle();
    stored.Save(layoutFile, name_);
    SaveOwnSettings(layoutFile);
}

// Moves the window before showing it: the rectangle set here is the one a maximised frame returns
// to. The status bar choice is applied before the window appears, and the layout is redone at its
// final size.
void RZFrameWnd::ShowFrame() {
    if (!hwnd_)
        return;
    const CRectangle& rect = frameRect;
    plat::MoveWindow(hwnd_, rect.Left(), rect.Top(), rect.Right() - rect.Left(),
                     rect.Bottom() - rect.Top(), 1);
    ShowStatusBar(statusBarVisible);
    if (auto* client = dynamic_cast<FrameFirstChildWin*>(clientWindow.get()))
        client->ShowContent();
    else if (clientWindow)
        clientWindow->Show();
    plat::ShowWindow(hwnd_, maximized ? plat::SW_SHOWMAXIMIZED : plat::SW_SHOWNORMAL);
    RecalcLayout();
}

// Full screen has to end first. SetFullScreen puts the saved placement back, which would undo the
// maximising if it came afterwards.
void RZFrameWnd::ShowMaximized() {
    if (fullScreen)
        SetFullScreen(false);
    if (!hwnd_)
        return;
    plat::ShowWindow(hwnd_, plat::SW_SHOWMAXIMIZED);
    plat::UpdateWindow(hwnd_);
}

void RZFrameWnd::SetFullScreen(bool on) {
    // Entering twice must be stopped here: the second time would save the full-screen placement
    // and the hidden status bar as the state to return to.
    if (on == fullScreen || !hwnd_)
        return;
    if (on) {
        // Read before the bars are hidden below, both for leaving full screen and for
        // SaveFrameSettings.
        statusBarBeforeFullScreen_ = IsStatusBarVisible();
        fullScreen = true;
        HideToolBars();
        ShowMenuBar(false);
        ShowStatusBar(false);
        // The client area covers the screen with a pixel to spare on every side; caption and
        // borders lie beyond it.
        plat::RECT rect{-1, -1, plat::GetSystemMetrics(plat::SM_CXSCREEN) + 2,
                        plat::GetSystemMetrics(plat::SM_CYSCREEN) + 2};
        // On a screen of 1920 by 1080 the wanted client area is (-1, -1, 1922, 1082); this call
        // grows it by the caption and borders of the window's style.
        plat::AdjustWindowRectEx(&rect, plat::GetWindowStyle(hwnd_), 0, 0);
        // Has to be set before SetWindowPlacement, because OnGetMinMaxInfoMsg reads it, together
        // with fullScreen, while the window is being resized.
        fullScreenRect = CRectangle(rect.left, rect.top, rect.right, rect.bottom);
        plat::GetWindowPlacement(hwnd_, &savedPlacement);
        plat::WINDOWPLACEMENT placement = savedPlacement;
        // The normal rectangle counts only for a window in normal state, so a maximised frame is
        // switched to normal here. The saved placement keeps its old state for the way back.
        placement.showCmd = plat::SW_SHOWNORMAL;
        placement.rcNormalPosition = rect;
        plat::SetWindowPlacement(hwnd_, &placement);
    } else {
        // While a long operation runs its bars stay as operation mode set them.
        const FeedBackManager* feedback = GetFeedBackManager();
        if (!feedback || !feedback->IsOperationRunning()) {
            ShowMenuBar(true);
            ShowToolBars();
            ShowStatusBar(statusBarBeforeFullScreen_);
        }
        // Restores size and maximised state together. The flag is cleared afterwards, so messages
        // sent during the change still see full screen.
        plat::SetWindowPlacement(hwnd_, &savedPlacement);
        fullScreen = false;
    }
    RedrawBars();
}

// The text is kept even without a status bar; CreateStatusBar shows it once there is one.
void RZFrameWnd::SetInfoText(const SString& text) {
    infoText_ = text;
    if (!statusBar.GetSafeHwnd())
        return;
    statusBar.SetPaneText(0, text.GetStr());
    plat::UpdateWindow(statusBar.GetSafeHwnd());
}

// --- status bar ---

bool RZFrameWnd::CreateStatusBar(const unsigned* indicatorIds, int count) {
    // A frame has one status bar at most: a second call is refused, as is one before the window
    // exists.
    if (!hwnd_ || statusBar.GetSafeHwnd())
        return false;
    if (!statusBar.Create(&frameWnd_) || !statusBar.SetIndicators(indicatorIds, count))
        return false;
    statusBar.SetPaneText(0, infoText_.GetStr());
    return true;
}

void RZFrameWnd::CreateDefaultStatusBar() {
    // The first pane is the message pane, the one that SetInfoText writes to.
    static constexpr unsigned indicators[] = {0, kIndicatorPane1, kIndicatorPane2};
    CreateStatusBar(indicators, 3);
}

// Leaves statusBarVisible alone. Full screen depends on this when it hides the bar for a while.
void RZFrameWnd::ShowStatusBar(bool show) {
    if (!statusBar.GetSafeHwnd())
        return;
    plat::ShowWindow(statusBar.GetSafeHwnd(), show ? plat::SW_SHOW : plat::SW_HIDE);
    RecalcLayout();
}

bool RZFrameWnd::IsStatusBarVisible() const {
    const plat::HWND bar = statusBar.GetSafeHwnd();
    return bar && (plat::GetWindowStyle(bar) & plat::WS_VISIBLE) != 0;
}

// Wraps the status bar as a toolkit window on first demand and returns the same object afterwards.
// The frame keeps ownership, and OnDestroyMsg releases it, so the pointer must not be held beyond
// that.
Window* RZFrameWnd::GetStatusBarWindow() {
    if (!statusBarWindow && statusBar.GetSafeHwnd()) {
        statusBarWindow = std::make_unique<Window>();
        statusBarWindow->SetAsParentWrap(&statusBar);
    }
    return statusBarWindow.get();
}

void RZFrameWnd::SetStatusBarColor(const Color& color) {
    if (statusBar.GetSafeHwnd())
        statusBar.SetBkColor(static_cast<plat::COLORREF>(static_cast<unsigned long>(color)));
}

void RZFrameWnd::GetMessageString(unsigned commandId, SString& out) const {
    out = commandManager_ ? commandManager_->GetToolTipById(commandId) : SString();
    // Commands without a tool tip show the name of the edition instead of an empty line.
    if (out.Len() == 0)
        out = ShellVersion::GetEditionDisplayName(ShellVersion::GetGuiVersionIndex());
}

// The height of all rebar rows together, or 0 without a rebar.
int RZFrameWnd::CalcFixedLayout() const {
    if (!reBar || !reBar->GetSafeHwnd())
        return 0;
    return static_cast<int>(reBar->SendMessage(plat::RB_GETBARHEIGHT, 0, 0));
}

// Puts the rebar at the top, the status bar at the bottom and the client window between them. With
// a client area of 1000 by 700, a rebar of 50 and a status bar of 20, the client window is placed
// at (0, 50) with 1000 by 630. Whatever shows or hides a bar has to call this, or the client
// window keeps its old place.
void RZFrameWnd::RecalcLayout(bool) {
    if (!hwnd_)
        return;
    plat::RECT client;
    plat::GetClientRect(hwnd_, &client);
    if (reBar && reBar->GetSafeHwnd())
        plat::MoveWindow(reBar->GetSafeHwnd(), 0, 0, client.right, CalcFixedLayout(), 1);
    int bottom = client.bottom;
    if (const plat::HWND bar = statusBar.GetSafeHwnd()) {
        // A status bar places itself along the bottom of its parent when it gets WM_SIZE, so no
        // position is computed here. Its height is taken off only while it is visible.
        plat::SendMessage(bar, plat::WM_SIZE, 0, 0);
        statusBar.UpdatePanes();
        plat::RECT barRect;
        if (IsStatusBarVisible() && plat::GetWindowRect(bar, &barRect))
            bottom -= barRect.bottom - barRect.top;
    }
    if (clientWindow && clientWindow->GetHWND()) {
        // Asked again after the rebar has received its new width, because a narrower rebar can
        // wrap its bands into more rows.
        const int top = reBar && reBar->GetSafeHwnd() ? CalcFixedLayout() : 0;
        // In a very low window the bars can need more than there is; the height then stays at 0
        // instead of becoming negative.
        clientWindow->SetPosSizePixel(Point(0, top), Size(client.right, std::max(0, bottom - top)));
    }
}

void RZFrameWnd::ApplyDesignTexture(int design) {
    design_ = design;
    OnDesignTextureApplied(design);
    RedrawBars();
}

// Only marks the whole window for repainting; the painting comes with the next WM_PAINT.
void RZFrameWnd::RedrawBars() {
    if (hwnd_)
        plat::InvalidateRect(hwnd_, nullptr, 1);
}

// A locked frame refuses to close: a dialog is open over it or a message box is showing. Frames
// that do not use the dialog lock are never locked by these.
bool RZFrameWnd::IsLocked() const {
    if (!UsesDialogLock())
        return false;
    const RZFrameWinMgr* manager = GetFrameWinMgr();
    const FeedBackManager* feedback = GetFeedBackManager();
    return (manager && manager->IsDialogOpenOver(hwnd_)) ||
           (feedback && feedback->IsMessageBoxShowing());
}

// The first of two questions before closing. A client window of the standard type may refuse, but
// its refusal does not count while the program is restarting; other client windows are not asked.
bool RZFrameWnd::CanClose() {
    if (IsLocked())
        return false;
    if (clientWindow) {
        auto* client = dynamic_cast<FrameFirstChildWin*>(clientWindow.get());
        if (!client || client->CanClose())
            return true;
        const FeedBackManager* feedback = GetFeedBackManager();
        return feedback && feedback->IsRestarting();
    }
    StopFlashing();
    return true;
}

bool RZFrameWnd::QueryClose() {
    if (IsLocked())
        return false;
    FeedBackManager* feedback = GetFeedBackManager();
    // From here on this value is the answer wherever the close would be refused: no in normal
    // operation, yes while the program is restarting. Only the lock above refuses in both cases.
    const bool fatalClose = feedback && feedback->IsRestarting();
    // A program told to end waits only for a job that still runs (a busy scope, on a worker
    // thread: the termination's close comes from the main loop, where none of the interface
    // thread's is open); a window that keeps the program busy while it waits for the user (a
    // training question) closes with the program.
    const bool busyHoldsTheClose =
        !FeedBackManager::IsTerminationRequested() || BusyScope::GetDepth() > 0;
    // The beep and the text, shown in the title and in the active frame's status bar, tell the
    // user why the window stays open.
    if (feedback && !feedback->IsReady() && busyHoldsTheClose) {
        Sound::Beep(SoundError);
        const SString text = GetMessageText(kMsgWaitForOperation);
        feedback->SetMainWindowTitle(text);
        SetActiveFrameInfoText(text);
        return fatalClose;
    }
    if (auto* client = dynamic_cast<FrameFirstChildWin*>(clientWindow.get()))
        if (!client->QueryClose())
            return fatalClose;
    StopFlashing();
    return closeAllowed || fatalClose;
}

void RZFrameWnd::CloseDown(const DirEntry& layoutFile) {
    // Closing down lets waiting messages through (an engine that quits, a worker that ends):
    // a close request among them, such as the one the main frame posts to every frame before
    // it closes them all, finds the frame closing and leaves it to this close.
    closing_ = true;
    StopFlashing();
    RZFrameWinMgr* manager = GetFrameWinMgr();
    // The manager learns of the closing first. The settings are then stored while everything still
    // exists, and after that the window is hidden, so the user does not see its parts disappear.
    // The native window itself is left to the caller to destroy.
    if (manager)
        manager->FrameClosing(this);
    SaveFrameSettings(layoutFile);
    if (hwnd_)
        plat::ShowWindow(hwnd_, plat::SW_HIDE);
    if (manager)
        manager->UpdateOtherFrames(this);
    if (clientWindow) {
        if (auto* client = dynamic_cast<FrameFirstChildWin*>(clientWindow.get()))
            client->OnFrameClosing(layoutFile);
        // The adapter must let go of the client window before that is destroyed; otherwise a key
        // arriving in between would be sent to a window that is gone.
        if (keyWrap)
            keyWrap->SetKeyTarget(nullptr);
        clientWindow.reset();
    }
}

// Closes without asking CanClose or QueryClose, for a caller that has already decided. CloseDown
// lets messages through, so the window is tested again before it is destroyed.
void RZFrameWnd::CloseWithLayout(const DirEntry& layoutFile) {
    ClosePreview();
    CloseDown(layoutFile);
    if (hwnd_ && plat::IsWindow(hwnd_))
        plat::DestroyWindow(hwnd_);
}

void RZFrameWnd::OnClose() {
    // While the questions and the closing down run, further close requests can arrive; closing_
    // turns them away. Each way out below clears it again, as a frame that stays open could
    // otherwise not be closed any more.
    if (IsLocked() || closing_)
        return;
    closing_ = true;
    // A print preview ends first; the frame stays.
    if (GetActiveView()) {
        ClosePreview();
        closing_ = false;
        return;
    }
    try {
        if (CanClose() && QueryClose()) {
            RZFrameWinMgr* manager = GetFrameWinMgr();
            if (manager)
                manager->ForgetActiveFrame(this);
            // Without a manager there is no default path, and an empty entry is passed.
            CloseDown(manager ? manager->GetDefaultLayoutPath() : DirEntry());
            closing_ = false;
            // DestroyWindow runs OnDestroyMsg before it returns, so closing_ is cleared ahead of
            // it and the method leaves directly afterwards without using the frame again.
            plat::DestroyWindow(hwnd_);
            return;
        }
    } catch (const std::bad_alloc&) {
        closing_ = false;
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->ReportRuntimeError(kCloseOutOfMemoryCode, kPlaceClose);
        return;
    } catch (...) {
        // The program's own exceptions (RZException) and any other end the close here.
        closing_ = false;
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->ReportRuntimeError(kPlaceClose, name_);
        return;
    }
    closing_ = false;
}

// Without a frame in the user data, which is the case during creation and after destruction, the
// message gets the default treatment.
plat::LRESULT RZFrameWnd::WindowProc(plat::HWND hwnd, plat::UINT message, plat::WPARAM wParam,
                                     plat::LPARAM lParam) {
    auto* frame = reinterpret_cast<RZFrameWnd*>(plat::GetWindowLongPtr(hwnd, plat::GWLP_USERDATA));
    if (!frame)
        return plat::DefWindowProc(hwnd, message, wParam, lParam);
    return frame->Handle(message, wParam, lParam);
}

// Built once on the first call and shared by all frames. The flash timer needs no entry, because
// it has its own callback function.
const std::vector<RZFrameWnd::MessageMapEntry>& RZFrameWnd::GetMessageMap() {
    static const std::vector<MessageMapEntry> map = {
        {plat::WM_CLOSE, &RZFrameWnd::OnCloseMsg},
        {plat::WM_ACTIVATE, &RZFrameWnd::OnActivateMsg},
        {plat::WM_COMMAND, &RZFrameWnd::OnCommandMsg},
        {plat::WM_SYSCOMMAND, &RZFrameWnd::OnSysCommandMsg},
        {plat::WM_DESTROY, &RZFrameWnd::OnDestroyMsg},
        {plat::WM_PAINT, &RZFrameWnd::OnPaintMsg},
        {plat::WM_GETMINMAXINFO, &RZFrameWnd::OnGetMinMaxInfoMsg},
        {plat::WM_SIZE, &RZFrameWnd::OnSizeMsg},
        {plat::WM_KEYDOWN, &RZFrameWnd::OnKeyMsg},
        {plat::WM_CHAR, &RZFrameWnd::OnKeyMsg},
        {plat::WM_SYSKEYDOWN, &RZFrameWnd::OnKeyMsg},
        {plat::WM_SYSCHAR, &RZFrameWnd::OnKeyMsg},
    };
    return map;
}

plat::LRESULT RZFrameWnd::Handle(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) {
    for (const MessageMapEntry& entry : GetMessageMap())
        if (entry.message == message)
            return (this->*entry.handler)(message, wParam, lParam);
    return plat::DefWindowProc(hwnd_, message, wParam, lParam);
}

plat::LRESULT RZFrameWnd::OnCloseMsg(plat::UINT, plat::WPARAM, plat::LPARAM) {
    // The message is not passed on: the default treatment of WM_CLOSE would destroy the window
    // even when OnClose has refused.
    OnClose();
    return 0;
}

plat::LRESULT RZFrameWnd::OnActivateMsg(plat::UINT, plat::WPARAM wParam, plat::LPARAM) {
    // The low word holds the activation, 0 for inactive and 1 or 2 for active; the high word tells
    // whether the window is minimised and must not be mixed in.
    const bool activated = (wParam & 0xffff) != 0;
    if (menuBar)
        menuBar->Activate(activated ? 1 : 0);
    RZFrameWinMgr* manager = GetFrameWinMgr();
    if (activated) {
        // The manager is told before the frame's own handling, on activation as on deactivation,
        // so the handling already finds the manager up to date.
        if (manager)
            manager->FrameActivated(this);
        OnFrameActivated();
    } else {
        if (manager)
            manager->FrameDeactivated(this);
        OnFrameDeactivated();
    }
    return 0;
}

plat::LRESULT RZFrameWnd::OnCommandMsg(plat::UINT, plat::WPARAM wParam, plat::LPARAM) {
    // The low word is the command id; the high word can carry a notification code. An unknown
    // command answers 1.
    return OnCmdMsg(static_cast<unsigned>(wParam & 0xFFFF)) ? 0 : 1;
}

plat::LRESULT RZFrameWnd::OnSysCommandMsg(plat::UINT message, plat::WPARAM wParam,
                                          plat::LPARAM lParam) {
    // The system uses the low four bits of the command for itself, so they are masked before the
    // comparison. Answering 0 keeps the screen saver from starting; all other system commands get
    // the default treatment.
    if ((wParam & 0xFFF0) == kScreenSaveCommand && !AllowScreenSaver())
        return 0;
    return plat::DefWindowProc(hwnd_, message, wParam, lParam);
}

plat::LRESULT RZFrameWnd::OnDestroyMsg(plat::UINT, plat::WPARAM, plat::LPARAM) {
    if (RZFrameWinMgr* manager = GetFrameWinMgr())
        manager->RemoveFrame(this);
    // Needs hwnd_ to stop the timer, as does clearing the user data, so both come before the
    // handle is set to null.
    StopFlashing();
    plat::SetWindowLongPtr(hwnd_, plat::GWLP_USERDATA, 0);
    clientWindow.reset();
    keyWrap.reset();
    // From here on the frame counts as having no window. Methods that test hwnd_ do nothing, and
    // the destructor does not destroy the window a second time.
    hwnd_ = nullptr;
    frameWnd_.m_hWnd = nullptr;
    statusBarWindow.reset();
    // Comes last, so a derived frame's handling finds the client window gone and the handle
    // cleared.
    OnDestroyed();
    return 0;
}

plat::LRESULT RZFrameWnd::OnPaintMsg(plat::UINT, plat::WPARAM, plat::LPARAM) {
    Paint();
    return 0;
}

plat::LRESULT RZFrameWnd::OnGetMinMaxInfoMsg(plat::UINT, plat::WPARAM, plat::LPARAM lParam) {
    // Full screen lets the window grow beyond the screen.
    if (fullScreen && lParam) {
        auto* limits = reinterpret_cast<plat::MINMAXINFO*>(lParam);
        limits->ptMaxSize = plat::POINT{fullScreenRect.Right() - fullScreenRect.Left(),
                                        fullScreenRect.Bottom() - fullScreenRect.Top()};
        // The tracking size must be raised too, because by default it holds a window to about the
        // size of the screen.
        limits->ptMaxTrackSize = limits->ptMaxSize;
    }
    return 0;
}

plat::LRESULT RZFrameWnd::OnSizeMsg(plat::UINT, plat::WPARAM, plat::LPARAM) {
    // The layout is redone before the hook, so OnFrameSized sees the final places of bars and
    // client window.
    RecalcLayout();
    OnFrameSized();
    return 0;
}

plat::LRESULT RZFrameWnd::OnKeyMsg(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) {
    // Keys of the frame's own window reach the client window through the key adapter.
    if (keyWrap &&
        keyWrap->ProcessKeyMsg(message, static_cast<unsigned>(wParam), static_cast<long>(lParam)))
        return 0;
    return plat::DefWindowProc(hwnd_, message, wParam, lParam);
}

void RZFrameWnd::Paint() {
    plat::PAINTSTRUCT paint;
    // BeginPaint and EndPaint must both run even for a plain fill: they mark the area as painted,
    // and without them WM_PAINT would keep coming.
    plat::HDC dc = plat::BeginPaint(hwnd_, &paint);
    plat::RECT client;
    plat::GetClientRect(hwnd_, &client);
    plat::HBRUSH background = plat::CreateSolidBrush(kFrameBackground);
    plat::FillRect(dc, client, background);
    plat::DeleteObject(background);
    plat::EndPaint(hwnd_, &paint);
}

// Finds the frame a window belongs to by walking up its parents, beginning with the window itself.
// GetParent also gives the owner of a popup window, so a dialog leads to the frame that owns it.
// The result is null if no window on the way is a known frame.
RZFrameWnd* GetFrameOfCWnd(plat::HWND window) {
    for (plat::HWND current = window; current; current = plat::GetParent(current)) {
        if (RZFrameWinMgr* manager = GetFrameWinMgr())
            if (RZFrameWnd* frame = manager->FindFrameByHandle(current))
                return frame;
    }
    return nullptr;
}
