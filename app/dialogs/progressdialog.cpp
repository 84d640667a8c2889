#include "app/dialogs/progressdialog.h"

#include "app/core/feedback/feedbackdialog.h"
#include "app/core/texts/messagecatalog.h"
#include "platform/controls/progresscontrol.h"
#include "platform/window/window.h"

#include <algorithm>
#include <limits>

namespace {

// The bars of the service state by template: the only bar, or the overall and the step bar.
constexpr int SingleBars[] = {FeedBackControl::SingleBar};
constexpr int DoubleBars[] = {FeedBackControl::OverallBar, FeedBackControl::StepBar};

int ClampToInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, 0, std::numeric_limits<int>::max()));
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

plat::BOOL ProgressDialog::OnInitDialog() {
    RZFrameDialog::OnInitDialog();
    plat::SetWindowText(m_hWnd, GetUiMessageText(TitleMessage, true).GetStr());
    SetDlgItemText(FeedBackControl::Cancel, GetUiMessageText(CancelMessage).GetStr());
    return 1;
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
    if (!state.caption.empty() && plat::GetWindowText(m_hWnd) != state.caption)
        plat::SetWindowText(m_hWnd, state.caption);
    for (const auto& [control, text] : state.texts)
        if (GetDlgItem(control) && GetDlgItemText(control) != text)
            SetDlgItemText(control, text);
    const int* controls = bars == 2 ? DoubleBars : SingleBars;
    for (int bar = 0; bar < bars; ++bar)
        SetBar(controls[bar], state.range[bar], state.position[bar]);
    if (const plat::HWND button = GetDlgItem(FeedBackControl::Cancel))
        plat::ShowWindow(button, state.cancelButton ? plat::SW_SHOWNORMAL : plat::SW_HIDE);
    const bool shown = plat::IsWindowVisible(m_hWnd);
    if (shown != state.visible)
        plat::ShowWindow(m_hWnd, state.visible ? plat::SW_SHOWNORMAL : plat::SW_HIDE);
}

plat::BOOL ProgressDialog::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    if (static_cast<int>(wParam & 0xFFFF) != FeedBackControl::Cancel)
        return RZFrameDialog::OnCommand(wParam, lParam);
    if (cancel)
        cancel();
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
    return RZFrameDialog::WindowProc(message, wParam, lParam);
}
