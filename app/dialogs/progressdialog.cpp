#include "app/dialogs/progressdialog.h"

#include "app/core/feedback/feedbackdialog.h"
#include "app/core/system/systeminfo.h"
#include "app/core/texts/messagecatalog.h"
#include "platform/controls/controlwnd.h"
#include "platform/controls/progresscontrol.h"
#include "platform/window/gdi.h"
#include "platform/window/window.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace {

// The bars of the service state by template: the only bar, or the overall and the step bar.
constexpr int SingleBars[] = {FeedBackControl::SingleBar};
constexpr int DoubleBars[] = {FeedBackControl::OverallBar, FeedBackControl::StepBar};

// The labels whose whole text the dialog makes room for: the status lines.
constexpr int FittedLabels[] = {FeedBackControl::Status, FeedBackControl::SecondStatus};
// What the window manager's title bar takes beside the caption: the window's icon on the left,
// its three buttons on the right and the gaps between, in pixels; its title font is bolder than
// the dialog's, by about this share.
constexpr int CaptionChrome = 140;
constexpr int CaptionBoldPercent = 135;
// The room kept between the dialog and the edges of the work area.
constexpr int ScreenMargin = 16;

int ClampToInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, 0, std::numeric_limits<int>::max()));
}

// The width of the text in the font on the window's device.
int TextWidth(plat::HWND window, plat::HGDIOBJ font, const std::string& text) {
    const plat::HDC dc = plat::GetDC(window);
    if (!dc)
        return 0;
    const plat::HGDIOBJ old = font ? plat::SelectObject(dc, font) : nullptr;
    plat::SIZE size{0, 0};
    plat::GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    if (old)
        plat::SelectObject(dc, old);
    plat::ReleaseDC(window, dc);
    return size.cx;
}

// The control's rectangle in the client coordinates of its dialog.
plat::RECT ClientPlace(plat::HWND dialog, plat::HWND control) {
    plat::RECT place{0, 0, 0, 0};
    plat::GetWindowRect(control, &place);
    plat::POINT topLeft{place.left, place.top};
    plat::POINT bottomRight{place.right, place.bottom};
    plat::ScreenToClient(dialog, &topLeft);
    plat::ScreenToClient(dialog, &bottomRight);
    return plat::RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

} // namespace

bool UseSystemProgressBar() {
    return true;
}

ProgressDialog::ProgressDialog(int templateId, std::function<void()> onCancel)
    : RZFrameDialog(static_cast<unsigned>(templateId), nullptr),
      bars(templateId == DoubleFeedBackDialog::Template ? 2 : 1), cancel(std::move(onCancel)) {}

bool ProgressDialog::CreateHidden() {
    // Made without ever showing: a window mapped and at once unmapped can be withdrawn by the
    // window manager after the program shows it again, and then it never reaches the screen.
    if (!Create(m_templateId, nullptr, false))
        return false;
    plat::RECT client{0, 0, 0, 0};
    plat::GetClientRect(m_hWnd, &client);
    PlaceWindowNearActiveFrame(m_hWnd, Size(client.right, client.bottom));
    return true;
}

void ProgressDialog::RecordTemplateLayout() {
    plat::RECT client{0, 0, 0, 0};
    plat::GetClientRect(m_hWnd, &client);
    plat::RECT outer{0, 0, 0, 0};
    plat::GetWindowRect(m_hWnd, &outer);
    layout.width = client.right;
    layout.frame = (outer.right - outer.left) - client.right;
    layout.fitted = client.right;
    layout.controls.clear();
    for (plat::HWND child = plat::GetWindow(m_hWnd, plat::GW_CHILD); child;
         child = plat::GetWindow(child, plat::GW_HWNDNEXT))
        layout.controls.push_back({child, ClientPlace(m_hWnd, child)});
}

int ProgressDialog::WidthForTexts() const {
    // Each status line's lack of room, from the room its label has at the width fitted now.
    int wanted = layout.fitted;
    for (const int id : FittedLabels) {
        const plat::HWND label = GetDlgItem(id);
        const auto placed =
            std::find_if(layout.controls.begin(), layout.controls.end(),
                         [label](const PlacedControl& control) { return control.window == label; });
        if (!label || placed == layout.controls.end())
            continue;
        const plat::RECT room = PlaceAtWidth(placed->place, layout.width, layout.fitted);
        const auto font =
            reinterpret_cast<plat::HGDIOBJ>(plat::SendMessage(label, plat::WM_GETFONT, 0, 0));
        const int text = TextWidth(label, font, plat::GetWindowText(label));
        wanted = std::max(wanted, layout.fitted + text - (room.right - room.left));
    }
    // The caption beside the title bar's icon and buttons.
    const int caption =
        TextWidth(m_hWnd, GetFont(), plat::GetWindowText(m_hWnd)) * CaptionBoldPercent / 100;
    return std::max(wanted, caption + CaptionChrome - layout.frame);
}

plat::RECT ProgressDialog::PlaceAtWidth(const plat::RECT& place, int templateWidth, int width) {
    // Controls across the dialog widen with it; the others keep their place on the left, move
    // half the growth in the middle, all of it on the right.
    const int grown = width - templateWidth;
    const int across = place.right - place.left;
    plat::RECT moved = place;
    if (across > templateWidth / 2) {
        moved.right += grown;
        return moved;
    }
    const int middle = place.left + across / 2;
    const int shift = middle > templateWidth * 2 / 3 ? grown
                      : middle > templateWidth / 3   ? grown / 2
                                                     : 0;
    moved.left += shift;
    moved.right += shift;
    return moved;
}

void ProgressDialog::FitTexts() {
    // The layout is worked out from the template's own places and the width last set, never
    // read back from the windows: the window manager applies a new size later, and a second
    // fit before that would move the controls once more.
    if (layout.width <= 0)
        RecordTemplateLayout();
    if (layout.width <= 0)
        return;
    // Wider as far as the work area lets it be; never narrower than fitted before.
    const plat::ScreenRect work = GetWorkArea();
    const int widest = (work.right - work.left) - 2 * ScreenMargin - layout.frame;
    const int wanted = std::min(WidthForTexts(), std::max(widest, layout.fitted));
    if (wanted <= layout.fitted)
        return;
    for (const PlacedControl& control : layout.controls) {
        const plat::RECT place = PlaceAtWidth(control.place, layout.width, wanted);
        plat::MoveWindow(control.window, place.left, place.top, place.right - place.left,
                         place.bottom - place.top, 1);
    }
    // The window grows on both sides, within the work area.
    plat::RECT outer{0, 0, 0, 0};
    plat::GetWindowRect(m_hWnd, &outer);
    const int outerWidth = wanted + layout.frame;
    int x = outer.left - (wanted - layout.fitted) / 2;
    x = std::clamp(x, static_cast<int>(work.left) + ScreenMargin,
                   std::max(static_cast<int>(work.right) - ScreenMargin - outerWidth,
                            static_cast<int>(work.left) + ScreenMargin));
    plat::SetWindowPos(m_hWnd, nullptr, x, outer.top, outerWidth, outer.bottom - outer.top,
                       plat::SWP_NOZORDER | plat::SWP_NOACTIVATE);
    layout.fitted = wanted;
}

plat::BOOL ProgressDialog::OnInitDialog() {
    RZFrameDialog::OnInitDialog();
    plat::SetWindowText(m_hWnd, GetUiMessageText(TitleMessage, true).GetStr());
    SetDlgItemText(FeedBackControl::Cancel, GetUiMessageText(CancelMessage).GetStr());
    // Return presses the cancel button, the dialog's only one.
    SetDefID(static_cast<plat::UINT>(FeedBackControl::Cancel));
    endButton.m_hWnd = GetDlgItem(FeedBackControl::Cancel);
    if (endButton.m_hWnd)
        plat::SubclassWindowObject(endButton);
    return 1;
}

plat::BOOL ProgressDialog::EndButton::OnWndMsg(plat::UINT message, plat::WPARAM wParam,
                                               plat::LPARAM lParam, plat::LRESULT* result) {
    if (message == plat::WM_KEYDOWN && wParam == plat::VK_RETURN) {
        dialog.PressEnd();
        *result = 0;
        return 1;
    }
    return plat::CButton::OnWndMsg(message, wParam, lParam, result);
}

void ProgressDialog::PressEnd() {
    if (cancelShown && cancel)
        cancel();
}

void ProgressDialog::SetBar(int control, std::int64_t range, std::int64_t position) {
    const plat::HWND bar = GetDlgItem(control);
    if (!bar)
        return;
    // The platform bar runs from 0 to one less than the total.
    plat::SendMessage(bar, plat::PBM_SETRANGE32, 0, std::max(ClampToInt(range) - 1, 0));
    plat::SendMessage(bar, plat::PBM_SETPOS, static_cast<plat::WPARAM>(ClampToInt(position)), 0);
}

void ProgressDialog::Show(const plat::ProgressState& state) {
    if (!m_hWnd)
        return;
    closeAllowed = state.closeAllowed;
    bool changed = false;
    if (!state.caption.empty() && plat::GetWindowText(m_hWnd) != state.caption) {
        plat::SetWindowText(m_hWnd, state.caption);
        changed = true;
    }
    for (const auto& [control, text] : state.texts)
        if (GetDlgItem(control) && GetDlgItemText(control) != text) {
            SetDlgItemText(control, text);
            changed = true;
        }
    // The caption and the status lines show whole: the dialog widens to them.
    if (changed)
        FitTexts();
    const int* controls = bars == 2 ? DoubleBars : SingleBars;
    for (int bar = 0; bar < bars; ++bar)
        SetBar(controls[bar], state.range[bar], state.position[bar]);
    cancelShown = state.cancelButton;
    if (const plat::HWND button = GetDlgItem(FeedBackControl::Cancel))
        plat::ShowWindow(button, state.cancelButton ? plat::SW_SHOWNORMAL : plat::SW_HIDE);
    const bool shown = plat::IsWindowVisible(m_hWnd);
    if (shown != state.visible)
        plat::ShowWindow(m_hWnd, state.visible ? plat::SW_SHOWNORMAL : plat::SW_HIDE);
}

plat::BOOL ProgressDialog::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    const int id = static_cast<int>(wParam & 0xFFFF);
    if (id != FeedBackControl::Cancel && id != plat::IDOK)
        return RZFrameDialog::OnCommand(wParam, lParam);
    // Return and the button cancel only while the button shows: a run that cannot be ended
    // hides it.
    PressEnd();
    return 1;
}

void ProgressDialog::OnCancel() {
    if (cancel)
        cancel();
    // The two-bar dialog gets out of the way; the single one stays until its operation ends.
    if (bars == 2)
        plat::ShowWindow(m_hWnd, plat::SW_HIDE);
}

plat::LRESULT ProgressDialog::WindowProc(plat::UINT message, plat::WPARAM wParam,
                                         plat::LPARAM lParam) {
    if (message == plat::WM_CLOSE) {
        if (closeAllowed)
            plat::ShowWindow(m_hWnd, plat::SW_HIDE);
        return 0;
    }
    // While the run pumps its messages no dialog handling reads the keys: Return, sent to the
    // dialog that has the focus, presses the cancel button here.
    if (message == plat::WM_KEYDOWN && wParam == plat::VK_RETURN) {
        PressEnd();
        return 0;
    }
    return RZFrameDialog::WindowProc(message, wParam, lParam);
}
