#include "app/panegrid/panes/tabwindow.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/system/systeminfo.h"
#include "app/dialogs/rztabctrl.h"
#include "app/toolkit/widgets/closemenu.h"
#include "framework/window/sound.h"
#include "platform/window/desktoptheme.h"
#include "platform/window/gdi.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <new>
#include <string>

namespace {

// Out of memory in a tab callback is reported under this code with the callback's number.
constexpr std::int32_t kTabOutOfMemoryCode = 1000;
// The tab font: "MS Sans serif" at 8.5 points.
constexpr const char* kTabFontFace = "MS Sans serif";
constexpr int kTabFontTenthPoints = 85;
// The strip has one row of tabs.
constexpr int kTabRows = 1;

// The pixel height of a font of the size in tenths of a point on the screen.
int TabFontPixelHeight(int tenthPoints) {
    const plat::HDC screen = plat::GetDC(nullptr);
    const int perInch = screen ? plat::GetDeviceCaps(screen, plat::LOGPIXELSY) : 96;
    if (screen)
        plat::ReleaseDC(nullptr, screen);
    return -plat::MulDiv(tenthPoints, perInch > 0 ? perInch : 96, 720);
}

} // namespace

TabWindow::TabWindow(Window* parent) : Window(parent, 0, WinKindChild) {
    ClearCallbacks();
    Init();
}

TabWindow::~TabWindow() {
    DestroyTabControl();
}

void TabWindow::DestroyTabControl() {
    if (tabControl && plat::IsWindow(tabControl->GetSafeHwnd()))
        plat::DestroyWindow(tabControl->GetSafeHwnd());
    delete tabControl;
    tabControl = nullptr;
}

void TabWindow::Init() {
    // The strip grows with a desktop's larger interface font, which its texts take.
    tabHeight = std::max(kTabHeight,
                         static_cast<int>(std::lround(kTabHeight * plat::InterfaceTextScale())));
    tabCount = 0;
    tabWindows.fill(nullptr);
    plat::LOGFONT description;
    description.lfHeight = TabFontPixelHeight(kTabFontTenthPoints);
    description.lfWeight = plat::FW_NORMAL;
    std::strncpy(description.lfFaceName, kTabFontFace, plat::LF_FACESIZE - 1);
    tabFont.CreateFontIndirect(&description);
    CreateTabControl();
    stripShown = true;
}

void TabWindow::CreateTabControl() {
    tabControl = new RZTabCtrl();
    tabControl->Create(plat::WS_CHILD | plat::WS_VISIBLE, plat::RECT{0, 0, 10, 10}, GetPCWnd(), 0);
    tabControl->selectLink = Link(this, static_cast<Link::Function>(&TabWindow::OnTabClick));
    tabControl->rightClickLink =
        Link(this, static_cast<Link::Function>(&TabWindow::OnStripRightClick));
    plat::SendMessage(tabControl->GetSafeHwnd(), plat::WM_SETFONT,
                      reinterpret_cast<plat::WPARAM>(tabFont.GetSafeHandle()), 1);
}

long TabWindow::OnStripRightClick(void*) {
    return 0;
}

long TabWindow::OnTabClick(void*) {
    const FeedBackManager* feedback = GetFeedBackManager();
    if (feedback && !feedback->GetDisplayFlag()) {
        Sound::Beep(SoundError);
        return 0;
    }
    SelectTab(tabControl->focusIndex);
    return 0;
}

int TabWindow::FindTab(const Window* window) const {
    if (!window)
        return -1;
    for (int i = 0; i < tabCount; ++i)
        if (tabWindows[i] == window)
            return i;
    return -1;
}

Window* TabWindow::GetTabWindow(int index) const {
    return index >= 0 && index < tabCount ? tabWindows[index] : nullptr;
}

int TabWindow::AddTab(Window* window, const SString& caption, int position) {
    if (window)
        window->ChangeParent(this);
    if (tabCount >= kMaxTabs)
        return -1;
    const int existing = FindTab(window);
    if (existing >= 0)
        return existing;
    const int index = std::clamp(InsertTabItem(caption, position), 0, tabCount);
    for (int i = tabCount; i > index; --i) {
        tabWindows[i] = tabWindows[i - 1];
        OnTabSelected[i] = OnTabSelected[i - 1];
        OnTabShown[i] = OnTabShown[i - 1];
        OnTabHidden[i] = OnTabHidden[i - 1];
    }
    tabWindows[index] = window;
    OnTabSelected[index] = Link();
    OnTabShown[index] = Link();
    OnTabHidden[index] = Link();
    ++tabCount;
    Resize();
    return tabCount - 1;
}

int TabWindow::InsertTabItem(const SString& caption, int position) {
    std::string text(caption.GetStr());
    if (text.size() > static_cast<std::size_t>(kMaxCaption))
        text.resize(kMaxCaption);
    const int at = position == -1 ? tabControl->GetItemCount() : position;
    return tabControl->InsertItem(at, text);
}

void TabWindow::RemoveTab(Window* window) {
    RemoveTabAt(FindTab(window));
}

void TabWindow::RemoveTabAt(int index) {
    if (index < 0 || index >= tabCount)
        return;
    const int selected = GetCurSel();
    for (int i = index; i < tabCount - 1; ++i) {
        tabWindows[i] = tabWindows[i + 1];
        OnTabSelected[i] = OnTabSelected[i + 1];
        OnTabShown[i] = OnTabShown[i + 1];
        OnTabHidden[i] = OnTabHidden[i + 1];
    }
    --tabCount;
    tabWindows[tabCount] = nullptr;
    OnTabSelected[tabCount] = Link();
    OnTabShown[tabCount] = Link();
    OnTabHidden[tabCount] = Link();
    plat::SendMessage(tabControl->GetSafeHwnd(), plat::TCM_DELETEITEM,
                      static_cast<plat::WPARAM>(index), 0);
    if (index == selected)
        SetCurSel(0);
    else if (index < selected)
        tabControl->SetCurSel(selected - 1); // the selected tab moved down with the others
}

void TabWindow::SetTabWindow(int index, Window* window) {
    if (index < 0 || index >= tabCount)
        return;
    tabWindows[index] = window;
    if (!window)
        return;
    const Size size = GetOutputSizePixel();
    window->SetPosSizePixel(Point(0, tabHeight), Size(size.Width(), size.Height() - tabHeight));
    SetCurSel(index);
}

int TabWindow::IndexOf(Window* window) {
    return std::max(FindTab(window), 0);
}

int TabWindow::GetCurSel() {
    return tabControl->GetCurSel();
}

Window* TabWindow::GetSelectedWindow() {
    return GetTabWindow(GetCurSel());
}

void TabWindow::SetCurSel(int index) {
    if (tabCount == 0)
        return;
    const int chosen = std::clamp(index, 0, tabCount - 1);
    tabControl->SetCurSel(chosen);
    SelectTab(chosen);
}

void TabWindow::NextTab() {
    if (tabCount == 0)
        return;
    const int current = GetCurSel();
    SetCurSel(current + 1 >= tabCount ? 0 : current + 1);
}

void TabWindow::PrevTab() {
    if (tabCount == 0)
        return;
    const int current = GetCurSel();
    SetCurSel(current <= 0 ? tabCount - 1 : current - 1);
}

SString TabWindow::GetTabText(int index) {
    if (index < 0 || index >= tabCount)
        return SString();
    char buffer[kMaxCaption + 1] = {};
    plat::TCITEM item;
    item.mask = plat::TCIF_TEXT;
    item.pszText = buffer;
    item.cchTextMax = kMaxCaption + 1;
    plat::SendMessage(tabControl->GetSafeHwnd(), plat::TCM_GETITEM,
                      static_cast<plat::WPARAM>(index), reinterpret_cast<plat::LPARAM>(&item));
    return SString(buffer);
}

void TabWindow::LockTabs() {
    tabControl->ignoreClicks = true;
}

void TabWindow::UnlockTabs() {
    tabControl->ignoreClicks = false;
}

void TabWindow::HideTabStrip() {
    if (!stripShown)
        return;
    plat::ShowWindow(tabControl->GetSafeHwnd(), plat::SW_HIDE);
    stripShown = false;
    Resize();
}

void TabWindow::ShowTabStrip() {
    if (stripShown || tabControl->ignoreClicks)
        return;
    plat::ShowWindow(tabControl->GetSafeHwnd(), plat::SW_SHOW);
    stripShown = true;
    Resize();
}

void TabWindow::ClearCallbacks() {
    for (int i = 0; i < kMaxTabs; ++i) {
        OnTabSelected[i] = Link();
        OnTabShown[i] = Link();
        OnTabHidden[i] = Link();
    }
    closeLink = Link();
}

void TabWindow::CallTabLink(const Link& link, int errorNumber, int index) {
    FeedBackManager* feedback = GetFeedBackManager();
    try {
        link.Call(this);
    } catch (const std::bad_alloc&) {
        if (feedback)
            feedback->ReportRuntimeError(kTabOutOfMemoryCode, errorNumber);
    } catch (...) {
        if (feedback)
            feedback->ReportRuntimeError(errorNumber, index);
    }
}

void TabWindow::SelectTab(int index) {
    for (int i = 0; i < tabCount; ++i) {
        if (i == index || !tabWindows[i] || !tabWindows[i]->IsVisible())
            continue;
        tabWindows[i]->Hide();
        CallTabLink(OnTabHidden[i], kHiddenCallbackError, index);
    }
    if (index < 0 || index >= tabCount)
        return;
    if (tabWindows[index]) {
        tabWindows[index]->Show();
        CallTabLink(OnTabShown[index], kShownCallbackError, index);
    } else {
        CallTabLink(OnTabSelected[index], kSelectCallbackError, index);
    }
}

void TabWindow::ShowCloseMenu(const Point& point) {
    CloseMenu menu;
    menu.Track(GetHWND(), OutputToScreenPixel(point));
}

void TabWindow::ChangeBackgroundTexture(const Texture& texture) {
    if (SystemInfo::GetColorDepth() > 8)
        tabControl->ChangeBackgroundTexture(texture);
    Window::ChangeBackgroundTexture(texture);
    Invalidate();
}

void TabWindow::SizeTabControl() {
    plat::MoveWindow(tabControl->GetSafeHwnd(), 0, 0, GetOutputSizePixel().Width(),
                     kTabRows * tabHeight, 1);
}

void TabWindow::Resize() {
    nested = resizing;
    resizing = true;
    SizeTabControl();
    const Size size = GetOutputSizePixel();
    const int top = stripShown ? tabHeight : 0;
    stopFlag = false;
    for (int i = 0; i < tabCount; ++i) {
        if (tabWindows[i]) {
            tabWindows[i]->SetResizeMarker();
            tabWindows[i]->SetPosSizePixel(Point(0, top), Size(size.Width(), size.Height() - top));
        }
        // A Resize nested in this one has placed every window already.
        if (stopFlag)
            break;
    }
    stopFlag = nested;
    resizing = false;
}

bool TabWindow::ProcessThemeChanged() {
    std::array<SString, kMaxTabs> captions;
    for (int i = 0; i < tabCount; ++i)
        captions[i] = GetTabText(i);
    DestroyTabControl();
    CreateTabControl();
    for (int i = 0; i < tabCount; ++i)
        InsertTabItem(captions[i], i);
    SizeTabControl();
    return false;
}

void TabWindow::MouseButtonDown(const MouseEvent& event) {
    if (event.IsRight())
        ShowCloseMenu(event.GetPosPixel());
}

bool TabWindow::MouseWheel(const MouseEvent& event) {
    Window* selected = GetSelectedWindow();
    return selected && selected->MouseWheel(event);
}

bool TabWindow::KeyInput(const KeyEvent& event) {
    Window* selected = GetSelectedWindow();
    return selected && selected->KeyInput(event);
}

bool TabWindow::ProcessMenuCommand(unsigned long command) {
    if (command == kCloseCommand)
        closeLink.Call(this);
    return false;
}
