/*
 * Runs the modal log-on dialog and turns what the user does into a filled LogonIdentity.
 * RunServerLoginDialog builds the dialog over the caller's identity; OnInitDialog fills the fields
 * from it, and later edits enable or disable the buttons. Each way of logging on reads the fields,
 * sets a kind and goes through StoreResult, the one place that writes the identity and the
 * remember setting. Identity and frame settings are held by reference and pointer, so both must
 * outlive the dialog.
 */
#include "app/onlinedialogs/serverlogindia.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/onlinedialogs/settings/serversettingsprogram.h"
#include "app/settings/frameparams.h"
#include "app/settings/settingssets.h"
#include "app/shell/rzapp.h"
#include "platform/controls/editcontrol.h"

#include <array>

namespace {

// The caption (catalog 1925 is the lobby's "Logged on." line here).
constexpr std::int32_t kLoginCaption = 50791;
constexpr std::array<std::pair<int, std::int32_t>, 6> kLoginTexts = {{
    {CServerLoginDia::kRemember, 1955},
    {CServerLoginDia::kNameLabel, 1146},
    {CServerLoginDia::kPasswordLabel, 1145},
    {CServerLoginDia::kGuest, 1958},
    {CServerLoginDia::kNewAccount, 1956},
    {CServerLoginDia::kForgotten, 1957},
}};

// The application's help variant of the online pages.
constexpr int kOnlineHelpVariant = 1;

// The name is lowered in a copy, so "GUEST" and "Guest" both match and the caller's text keeps its
// case.
bool IsGuestName(const SString& name) {
    return SString(name).ToLower() == SString("guest");
}

} // namespace

CServerLoginDia::CServerLoginDia(plat::CWnd* parent, LogonIdentity& identity, FrameParams* frame)
    : RZChessDialog(kTemplate, parent), identity(identity), frame(frame) {
    if (RZApp* app = GetRZApp()) {
        // Must be read before the next call overwrites it; the destructor puts this value back.
        previousHelpVariant = app->GetHelpContext();
        app->SetHelpContext(kOnlineHelpVariant);
    }
}

CServerLoginDia::~CServerLoginDia() {
    if (RZApp* app = GetRZApp())
        app->SetHelpContext(previousHelpVariant);
}

plat::BOOL CServerLoginDia::OnInitDialog() {
    RZChessDialog::OnInitDialog();
    plat::SetWindowText(m_hWnd, GetUiMessageText(kLoginCaption, true).GetStr());
    for (const auto& [id, text] : kLoginTexts)
        SetDlgItemText(id, GetUiMessageText(text).GetStr());
    SetDlgItemText(kUserName, identity.userName.GetStr());
    SetDlgItemText(kPassword, identity.password.GetStr());
    remember = frame && frame->storePassword;
    CheckButton(GetDlgItem(kRemember), remember);
    for (const int field : {kUserName, kPassword})
        plat::SendMessage(GetDlgItem(field), plat::EM_LIMITTEXT, kMaxLength, 0);
    // Filling the edit fields above raises EN_CHANGE too; until this flag is set OnCommand leaves
    // those notices to the base class, so the handlers are called by hand here.
    ready = true;
    OnPasswordChanged();
    OnUserNameChanged();
    const bool rememberedPassword = remember && identity.password.Len() > 0;
    GotoDlgCtrl(GetDlgItem(rememberedPassword ? kGuest : kPassword));
    // Zero tells the system that the focus was already set, so it does not move it to the first
    // control.
    return 0;
}

plat::BOOL CServerLoginDia::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    const int id = CommandId(wParam);
    const unsigned code = CommandCode(wParam);
    if (code == plat::EN_CHANGE && ready) {
        if (id == kUserName)
            OnUserNameChanged();
        else if (id == kPassword)
            OnPasswordChanged();
        return 1;
    }
    if (code != plat::BN_CLICKED)
        return RZChessDialog::OnCommand(wParam, lParam);
    switch (id) {
    case kGuest:
        OnGuest();
        return 1;
    case kNewAccount:
        OnKind2();
        return 1;
    case kForgotten:
        OnKind4();
        return 1;
    case kServers:
        OnServers();
        return 1;
    default:
        return RZChessDialog::OnCommand(wParam, lParam);
    }
}

void CServerLoginDia::OnServers() {
    RunServerSettingsOnServersPage();
}

void CServerLoginDia::OnUserNameChanged() {
    const bool named = SString(GetDlgItemText(kUserName).c_str()).Len() > 1;
    for (const int button : {plat::IDOK, kNewAccount, kForgotten})
        plat::EnableWindow(GetDlgItem(button), named ? 1 : 0);
}

void CServerLoginDia::OnPasswordChanged() {
    const SString name(GetDlgItemText(kUserName).c_str());
    const SString word(GetDlgItemText(kPassword).c_str());
    // Name "Al" with password "abc" passes (2 > 1 and 3 > 2), "Al" with "ab" does not; the guest
    // name passes without a password.
    const bool enabled = (name.Len() > 1 && word.Len() > 2) || IsGuestName(name);
    plat::EnableWindow(GetDlgItem(plat::IDOK), enabled ? 1 : 0);
}

void CServerLoginDia::TakeFields() {
    userName = SString(GetDlgItemText(kUserName).c_str());
    password = SString(GetDlgItemText(kPassword).c_str());
    remember = IsButtonChecked(GetDlgItem(kRemember));
}

void CServerLoginDia::OnOK() {
    TakeFields();
    kind = kMemberLogon;
    EndDialog(plat::IDOK);
    StoreResult();
}

void CServerLoginDia::OnGuest() {
    TakeFields();
    kind = kGuestLogon;
    userName = SString("Guest");
    password = SString();
    StoreResult();
    EndDialog(plat::IDOK);
}

void CServerLoginDia::OnKind2() {
    OnLogonKind(kNewAccountLogon);
}

void CServerLoginDia::OnKind4() {
    OnLogonKind(kForgottenLogon);
}

void CServerLoginDia::OnLogonKind(std::int32_t logonKind) {
    TakeFields();
    kind = logonKind;
    // Clears the typed password after TakeFields has read it, so the identity carries only the
    // name for these kinds.
    password = SString();
    StoreResult();
    EndDialog(plat::IDOK);
}

void CServerLoginDia::StoreResult() {
    // Typing "GUEST" with no password and pressing OK turns kind 0 into 1; with a password it
    // stays a member log-on.
    if (kind == kMemberLogon && IsGuestName(userName) && password.Len() == 0)
        kind = kGuestLogon;
    identity.userName = userName;
    // "Anna  " is stored as "Anna"; the password is kept exactly as typed.
    identity.userName.EraseTrailingChars(' ');
    identity.password = password;
    identity.firstValue = kind;
    if (frame)
        frame->storePassword = remember;
}

bool RunServerLoginDialog(LogonIdentity& identity) {
    CurrentFrameParent parent;
    ResourceHandleSwitch resources;
    CServerLoginDia dialog(parent.Get(), identity, GetFrameSettings());
    // True covers all four kinds; the caller tells them apart by identity.firstValue.
    return dialog.DoModal() == plat::IDOK;
}
