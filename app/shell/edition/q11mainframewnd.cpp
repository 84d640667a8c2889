/*
 * Builds the main window around the portal picture: the frame rectangle is worked out from the
 * picture size, the page becomes the first child, and closing is put to that page. The portal
 * pointer is null until CreateFirstChild has run, so the closing methods test it first. The icon
 * follows the current edition, and an edition switch event renames the frame.
 */
#include "app/shell/edition/q11mainframewnd.h"

#include "app/core/events/appevent.h"
#include "app/core/texts/messagecatalog.h"
#include "app/shell/edition/q11portalcommandmgr.h"
#include "app/shell/edition/q11portalwin.h"
#include "app/shell/rzframewinmgr.h"
#include "app/shell/shellversion.h"
#include "app/shell/standinglobals.h"
#include "platform/window/screen.h"
#include "platform/window/window.h"

#include <array>

namespace {

// Titles of the menus of the portal's menu resource, and the name of its tool bar.
constexpr std::array<int, 5> kMenuTitles = {665, 667, 669, 670, 671};
constexpr int kMsgToolBarName = 1097;

plat::RECT WorkAreaOfScreen() {
    // These bounds stand in when the system call does not fill the rectangle.
    plat::RECT area{0, 0, 1024, 768};
    plat::SystemParametersInfo(plat::SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

} // namespace

Q11MainFrameWnd::Q11MainFrameWnd(RZApp& app) : RZMainFrameWnd(app) {}

unsigned Q11MainFrameWnd::GetIconResourceId() const {
    const ShellVersion* edition = GetShellVersion();
    return edition ? static_cast<unsigned>(edition->GetIconId()) : kDefaultIcon;
}

plat::DWORD Q11MainFrameWnd::GetFrameStyle() const {
    // WS_CAPTION is 0xC00000 and includes the dialog frame bit, so 0x4A0000 becomes 0x0A0000:
    // system menu and minimise box remain.
    return HasMenuBar() ? kPortalStyle : kPortalStyle & ~plat::WS_CAPTION;
}

CRectangle Q11MainFrameWnd::PortalClientRect(const plat::RECT& workArea, const Size& picture) {
    const int width = workArea.right - workArea.left + 1;
    const int height = workArea.bottom - workArea.top + 1;
    // For a work area of 0, 0, 1024, 768 the width counts as 1025 and the height as 769; an 800 by
    // 600 picture then gets left 112 and top 84.
    const int left = (width - picture.Width()) / 2;
    const int top = (height - picture.Height()) / 2;
    return CRectangle(left, top, left + picture.Width(), top + picture.Height());
}

CRectangle Q11MainFrameWnd::GetFrameRect(bool& maximize) const {
    maximize = false;
    // The header's size: the picture itself is decoded once, when the portal shows it.
    const Size picture = Q11PortalWin::GetPictureFileSize();
    // Each side is raised to its minimum separately, so a small picture, or a size read as 0,
    // still gives a usable window.
    const Size size(std::max(picture.Width(), static_cast<int>(Q11PortalWin::kMinPictureWidth)),
                    std::max(picture.Height(), static_cast<int>(Q11PortalWin::kMinPictureHeight)));
    const CRectangle client = PortalClientRect(WorkAreaOfScreen(), size);
    plat::RECT window{client.Left(), client.Top(), client.Right(), client.Bottom()};
    // Adds the borders of the frame's own style around the client area; with a different style the
    // client would no longer match the picture size.
    plat::AdjustWindowRectEx(&window, GetFrameStyle(), 0, 0);
    return CRectangle(window.left, window.top, window.right, window.bottom);
}

std::unique_ptr<Window> Q11MainFrameWnd::CreateFirstChild(Window* parent) {
    auto page = std::make_unique<Q11PortalWin>(parent, this);
    // The caller owns the page; this pointer only borrows it.
    portal = page.get();
    return page;
}

void Q11MainFrameWnd::UpdateTexts() {
    // The array place is the menu index, and the message numbers have a gap after 667, so they
    // can't be computed from it.
    for (std::size_t i = 0; i < kMenuTitles.size(); ++i)
        SetMenuBarTitle(static_cast<int>(i), GetUiMessageText(kMenuTitles[i]));
    RZMainFrameWnd::UpdateTexts();
    SetToolBarName(0, GetUiMessageText(kMsgToolBarName));
}

bool Q11MainFrameWnd::CanClose() {
    // The tune is halted before the questions, so it stays stopped even when closing is refused.
    if (NameTunePlayer* tune = GetNameTunePlayer())
        tune->Halt();
    if (portal && !portal->MayCloseFrame())
        return false;
    return RZMainFrameWnd::CanClose();
}

bool Q11MainFrameWnd::QueryCloseFrame() {
    return !portal || portal->QueryCloseFrame();
}

std::unique_ptr<CommandManager> Q11MainFrameWnd::CreateCommandManager() {
    return std::make_unique<Q11PortalCommandMgr>();
}

void Q11MainFrameWnd::OnAppEvent(AppEvent& event) {
    const ShellVersion* edition = GetShellVersion();
    if (event.kind != DesignChangeEvent::kKind ||
        event.word != DesignChangeEvent::kEditionSwitched || !edition)
        return;
    // The name must change first, because the title is taken from it.
    Rename(edition->GetName());
    SetTitle(GetName());
}
