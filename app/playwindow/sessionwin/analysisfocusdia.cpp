/*
 * Turns the focus notices of a game session into a light, a message line and a button text, and
 * turns clicks back into calls on that session. Clicks enter through OnCommand; active_ decides
 * whether the button releases the focus or asks for it, and it changes only when a notice arrives.
 * The session is fetched through window_ at each use, so a missing window or session makes the
 * actions harmless no-ops. OpenAnalysisFocusWindow creates the dialog on the heap, places it and
 * shows it.
 */
#include "app/playwindow/sessionwin/analysisfocusdia.h"

#include "app/core/system/systeminfo.h"
#include "app/core/texts/messagecatalog.h"
#include "app/core/window/dialoghost.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/online/models/gamesession.h"
#include "app/playwindow/sessionwin/sessiongamewin.h"
#include "app/toolkit/widgets/trafficlight.h"
#include "platform/controls/buttoncontrol.h"
#include "platform/window/window.h"

CAnalysisFocusDia::CAnalysisFocusDia(SessionGameWin& window)
    : RZModelessDialog(kTemplate, nullptr), window_(&window) {}

CAnalysisFocusDia::~CAnalysisFocusDia() {
    // Null after ForgetWindow, in which case nobody is told.
    if (window_)
        window_->OnFocusDialogDestroyed(this);
}

GameSession* CAnalysisFocusDia::GetSession() const {
    return window_ ? window_->GetSession() : nullptr;
}

TrafficLight* CAnalysisFocusDia::GetLight() const {
    // OnInitDialog puts nothing but a TrafficLight into light_, so the cast needs no check; before
    // that the null pointer stays null.
    return static_cast<TrafficLight*>(light_.get());
}

plat::BOOL CAnalysisFocusDia::OnInitDialog() {
    RZModelessDialog::OnInitDialog();
    plat::SetWindowText(m_hWnd, GetUiMessageText(kTitleText).GetStr());
    SetButtonText(kAskText);
    SetDlgItemText(kAutoRequest, GetUiMessageText(kAutoRequestText).GetStr());
    // Comes before the light, which takes the wrapped window as its parent.
    CreateWindowWrap();
    light_ = std::make_unique<TrafficLight>(GetWindowWrap());
    ReplaceControlByWindow(GetDlgItem(kLightPlace), light_);
    light_->Show();
    SetLightState(TrafficLightRed);
    active_ = false;
    const GameSession* session = GetSession();
    autoRequest_ = session && session->IsAutoRequest();
    ShowData();
    return 1;
}

plat::BOOL CAnalysisFocusDia::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    if (CommandCode(wParam) == plat::BN_CLICKED) {
        if (CommandId(wParam) == kButton) {
            OnFocusButton();
            return 1;
        }
        if (CommandId(wParam) == kAutoRequest) {
            OnAutoRequest();
            return 1;
        }
    }
    return RZModelessDialog::OnCommand(wParam, lParam);
}

// The message line keeps its last text. Setting active_ makes the next click give the focus back.
void CAnalysisFocusDia::ShowFocusGranted() {
    SetLightState(TrafficLightGreen);
    SetButtonText(kGiveBackText);
    plat::EnableWindow(GetDlgItem(kButton), 1);
    active_ = true;
}

void CAnalysisFocusDia::ShowFocusEnded() {
    SetLightState(TrafficLightRed);
    SetButtonText(kAskText);
    active_ = false;
    ShowData();
}

// Neither active_ nor the button changes, so a user who holds the focus can still give it back
// while another member asks.
void CAnalysisFocusDia::ShowFocusRequested(const SString& name) {
    SetLightState(TrafficLightYellow);
    message_ = name + " " + GetUiMessageText(kRequestedText);
    ShowData();
}

void CAnalysisFocusDia::ShowFocusFree(const SString& name) {
    plat::EnableWindow(GetDlgItem(kButton), 1);
    message_ = name + " " + GetUiMessageText(kFreeText);
    ShowData();
}

void CAnalysisFocusDia::OnFocusButton() {
    GameSession* session = GetSession();
    if (!session)
        return;
    if (active_) {
        // Action 4; the session ends the focus locally and reports ShowFocusEnded.
        session->ReleaseFocus();
        return;
    }
    // One request until the session reports the outcome (granted or free): a second click
    // still queued behind the first finds the button disabled.
    const plat::HWND button = GetDlgItem(kButton);
    if (!plat::IsWindowEnabled(button))
        return;
    // Disabled before the call, so that a notice arriving while RequestFocus still runs can enable
    // the button again without being overruled here.
    plat::EnableWindow(button, 0);
    session->RequestFocus();
}

void CAnalysisFocusDia::OnAutoRequest() {
    autoRequest_ =
        plat::SendMessage(GetDlgItem(kAutoRequest), plat::BM_GETCHECK, 0, 0) == plat::BST_CHECKED;
    if (GameSession* session = GetSession())
        session->SetAutoRequest(autoRequest_);
}

void CAnalysisFocusDia::ShowData() {
    // A notice may come before the window exists; message_ keeps its text, and OnInitDialog shows
    // it through its own call.
    if (!m_hWnd)
        return;
    SetDlgItemText(kMessage, message_.GetStr());
    plat::SendMessage(GetDlgItem(kAutoRequest), plat::BM_SETCHECK,
                      autoRequest_ ? plat::BST_CHECKED : plat::BST_UNCHECKED, 0);
}

void CAnalysisFocusDia::SetButtonText(int textId) {
    if (m_hWnd)
        SetDlgItemText(kButton, GetUiMessageText(textId).GetStr());
}

void CAnalysisFocusDia::SetLightState(int state) {
    if (TrafficLight* light = GetLight())
        light->SetState(state);
}

CAnalysisFocusDia* OpenAnalysisFocusWindow(SessionGameWin& window) {
    auto* dialog = new CAnalysisFocusDia(window);
    {
        // Lives only for this block, so the switch covers the creation and ends before the dialog
        // is placed.
        const ResourceHandleSwitch library;
        if (!dialog->Create(CAnalysisFocusDia::kTemplate, nullptr)) {
            // The caller has not received this dialog yet; without this the destructor would
            // report its end to the session window.
            dialog->ForgetWindow();
            delete dialog;
            return nullptr;
        }
    }
    plat::RECT area{0, 0, 0, 0};
    if (const plat::HWND frame = GetDialogHost().ActiveFrame()) {
        plat::GetWindowRect(frame, &area);
    } else {
        const plat::ScreenRect work = GetWorkArea();
        area = plat::RECT{work.left, work.top, work.right, work.bottom};
    }
    plat::RECT own{0, 0, 0, 0};
    plat::GetWindowRect(dialog->m_hWnd, &own);
    // The position is the area's far corner less the dialog's size: with a right edge at 1000 and
    // a width of 300, the left edge goes to 700.
    plat::SetWindowPos(dialog->m_hWnd, nullptr, area.right - (own.right - own.left),
                       area.bottom - (own.bottom - own.top), 0, 0,
                       plat::SWP_NOSIZE | plat::SWP_NOZORDER);
    plat::ShowWindow(dialog->m_hWnd, plat::SW_SHOW);
    return dialog;
}
