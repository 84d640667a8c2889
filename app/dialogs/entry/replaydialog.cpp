/*
 * Steers a running game replay from a modeless window. Pausing, resuming, a new speed and the end
 * of the replay are all passed on as values of the kernel's replay delay, where special values
 * stand for paused and ended; the step buttons call the kernel directly. The chosen delay is also
 * kept in the chess settings, from which the slider takes its starting place and a resumed replay
 * its pace. After a successful start the dialog object belongs to its window.
 */
#include "app/dialogs/entry/replaydialog.h"

#include "app/core/events/pumpingwait.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/dialogs/entry/newmovedialog.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/game/kernel/entry/minigamekernel.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"
#include "platform/controls/trackbarcontrol.h"

#include <algorithm>
#include <tuple>

namespace {

constexpr int kReplayTitle = 1223;
constexpr int kRunningText = 911;
// The catalog's "Continue" (its text 226 belongs to the combination finder).
constexpr int kPausedText = 912;
constexpr int kSpeedText = 899;
constexpr int kEndText = 633;
constexpr int kDefaultSpeed = 40;
constexpr int kSliderRange = 100;

// Without chess settings the speed is not kept, and GetReplaySpeed goes on returning the default.
void StoreReplaySpeed(int speed) {
    if (ChessParams* chess = GetChessSettings())
        chess->ReplaySpeed = speed;
}

} // namespace

int GetReplaySpeed() {
    const ChessParams* chess = GetChessSettings();
    return chess ? chess->ReplaySpeed : kDefaultSpeed;
}

// The kernel is held by reference, so it has to outlive the dialog.
CReplayDialog::CReplayDialog(plat::CWnd* parent, MiniGameKernel& kernel)
    : RZModelessDialog(433, parent), kernel(kernel) {}

plat::BOOL CReplayDialog::OnInitDialog() {
    RZModelessDialog::OnInitDialog();
    PlaceAtPopupPosition(m_hWnd);
    plat::SetWindowText(m_hWnd, GetUiMessageText(kReplayTitle, true).GetStr());
    SetDlgItemText(kPause, GetUiMessageText(kRunningText).GetStr());
    SetDlgItemText(kLabel, GetMessageText(kSpeedText).GetStr());
    SetDlgItemText(plat::IDOK, GetUiMessageText(kEndText).GetStr());
    const plat::HWND slider = GetDlgItem(kSpeed);
    plat::SendMessage(slider, plat::TBM_SETRANGE, 1, plat::MAKELPARAM(0, kSliderRange));
    // The slider runs against the delay: the default of 40 puts it at 60, and a higher position
    // means a shorter delay.
    plat::SendMessage(slider, plat::TBM_SETPOS, 1, kSliderRange - GetReplaySpeed());
    // The buttons are given handles that belong to these bitmaps. Both are members declared ahead
    // of the buttons, so they are destroyed after them.
    forwardPicture = Bitmap(kForwardPicture);
    backPicture = Bitmap(kBackPicture);
    for (auto [button, id, picture] : {std::tuple{&forwardButton, kForward, &forwardPicture},
                                       std::tuple{&backButton, kBack, &backPicture}}) {
        button->m_hWnd = GetDlgItem(id);
        button->SetBitmap(picture->GetHBitmap());
        button->SetPngBitmap(*picture);
    }
    return 1;
}

// Pausing replaces the kernel's delay with a special value, so resuming has to fetch the real
// delay from the settings again.
void CReplayDialog::TogglePause() {
    if (paused) {
        SetDlgItemText(kPause, GetUiMessageText(kRunningText).GetStr());
        paused = false;
        kernel.SetReplayDelay(GetReplaySpeed());
    } else {
        SetDlgItemText(kPause, GetUiMessageText(kPausedText).GetStr());
        paused = true;
        kernel.SetReplayDelay(MiniGameKernel::kReplayPaused);
    }
}

void CReplayDialog::SpeedReleased() {
    const int position =
        static_cast<int>(plat::SendMessage(GetDlgItem(kSpeed), plat::TBM_GETPOS, 0, 0));
    // Position 75, for example, gives a delay of 25; the clamp keeps what is sent and stored
    // within 0 to 100.
    const int delay = std::clamp(kSliderRange - position, 0, kSliderRange);
    kernel.SetReplayDelay(delay);
    // This has to come before the toggle below, because TogglePause reads the delay back through
    // GetReplaySpeed and would otherwise resume at the old speed.
    StoreReplaySpeed(delay);
    WakeWaitingLoop();
    if (paused)
        TogglePause();
}

plat::BOOL CReplayDialog::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    if (CommandCode(wParam) == plat::BN_CLICKED)
        switch (CommandId(wParam)) {
        case kPause:
            TogglePause();
            return 1;
        case kBack:
            kernel.ReplayTakeBack();
            return 1;
        case kForward:
            kernel.ReplayForward();
            return 1;
        default:
            break;
        }
    return RZModelessDialog::OnCommand(wParam, lParam);
}

void CReplayDialog::OnOK() {
    WakeWaitingLoop();
    kernel.SetReplayDelay(MiniGameKernel::kReplayEnd);
    RZModelessDialog::OnOK();
}

plat::LRESULT CReplayDialog::WindowProc(plat::UINT message, plat::WPARAM wParam,
                                        plat::LPARAM lParam) {
    // The move buttons draw their pictures themselves.
    if (message == plat::WM_DRAWITEM && lParam) {
        const auto* item = reinterpret_cast<const plat::DRAWITEMSTRUCT*>(lParam);
        RZDialogBitmapButton* button = item->CtlID == kForward ? &forwardButton
                                       : item->CtlID == kBack  ? &backButton
                                                               : nullptr;
        plat::LRESULT answer = 0;
        if (button && button->OnChildNotify(message, wParam, lParam, &answer))
            return 1;
    }
    // The platform's slider tells the end of a drag or a click as the end of its tracking.
    if (message == plat::WM_HSCROLL && reinterpret_cast<plat::HWND>(lParam) == GetDlgItem(kSpeed) &&
        static_cast<int>(wParam & 0xFFFF) == plat::TB_ENDTRACK) {
        // Other scroll codes, such as those sent during a drag, go on to the base class, so the
        // kernel and the setting change only when the slider is let go.
        SpeedReleased();
        return 0;
    }
    // The kernel is told here and the message still goes on to the base class below.
    if (message == plat::WM_CLOSE)
        kernel.SetReplayDelay(MiniGameKernel::kReplayEnd);
    return RZModelessDialog::WindowProc(message, wParam, lParam);
}

plat::HWND OpenReplayDialog(plat::CWnd* parent, MiniGameKernel& kernel) {
    ResourceHandleSwitch resources;
    auto* dialog = new CReplayDialog(parent, kernel);
    if (!dialog->Create(433, parent)) {
        // The object is freed here only because Create failed; after a success it deletes itself,
        // and the caller gets just the window handle.
        delete dialog;
        return nullptr;
    }
    plat::ShowWindow(dialog->m_hWnd, plat::SW_SHOW);
    return dialog->m_hWnd;
}
