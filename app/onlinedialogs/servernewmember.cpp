/*
 * Asks for a new password and replaces the caller's identity once it is accepted. The fields form
 * a chain: the old password opens the new fields, and two equal new entries open OK and the hint,
 * so OnOldPasswordChanged ends by running OnNewPasswordChanged. OnOK checks the entries again and
 * leaves the dialog open on an error. ShowSetPasswordDialog alone writes the identity, and only
 * after DoModal answers IDOK.
 */
#include "app/onlinedialogs/servernewmember.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "platform/controls/editcontrol.h"
#include "platform/system/uiservice.h"

#include <array>

namespace {

constexpr std::int32_t kPasswordCaption = 1668;
constexpr std::array<std::pair<int, std::int32_t>, 4> kPasswordLabels = {{
    {CServerNewMember::kOldLabel, 1732},
    {CServerNewMember::kNewLabel, 1145},
    {CServerNewMember::kRetypeLabel, 1667},
    {CServerNewMember::kHintLabel, 1669},
}};

void ShowPasswordError(plat::HWND owner, const SString& text) {
    plat::GetUiService().MessageBox(owner, text.GetStr(), "", plat::MB_OK | plat::MB_ICONERROR);
}

} // namespace

// The current password is copied; the identity is kept as a reference and must live as long as the
// dialog.
CServerNewMember::CServerNewMember(plat::CWnd* parent, const SString& currentPassword,
                                   const LogonIdentity& identity)
    : RZChessDialog(kTemplate, parent), currentPassword(currentPassword), identity(identity) {}

plat::BOOL CServerNewMember::OnInitDialog() {
    RZChessDialog::OnInitDialog();
    for (const auto& [id, text] : kPasswordLabels)
        SetDlgItemText(id, GetUiMessageText(text).GetStr());
    const SString caption =
        GetPlainMessageText(kPasswordCaption) + SString(": ") + identity.userName;
    plat::SetWindowText(m_hWnd, caption.GetStr());
    // The hint stays empty until the user writes one: it is sent to the server as it stands.
    SetDlgItemText(kHint, "");
    if (currentPassword.Len() > 0) {
        GotoDlgCtrl(GetDlgItem(kOldPassword));
    } else {
        // With no old password to ask for, its field and label are hidden; OnOldPasswordChanged
        // then counts an empty current password as already typed.
        GotoDlgCtrl(GetDlgItem(kNewPassword));
        plat::ShowWindow(GetDlgItem(kOldPassword), plat::SW_HIDE);
        plat::ShowWindow(GetDlgItem(kOldLabel), plat::SW_HIDE);
    }
    // Only the new fields are limited, so a current password longer than 16 characters can still
    // be typed.
    for (const int field : {kNewPassword, kRetyped})
        plat::SendMessage(GetDlgItem(field), plat::EM_LIMITTEXT, kMaxLength, 0);
    ready = true;
    OnNewPasswordChanged();
    OnOldPasswordChanged();
    return 0;
}

plat::BOOL CServerNewMember::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    if (CommandCode(wParam) != plat::EN_CHANGE || !ready)
        return RZChessDialog::OnCommand(wParam, lParam);
    switch (CommandId(wParam)) {
    case kOldPassword:
        OnOldPasswordChanged();
        return 1;
    case kNewPassword:
    case kRetyped:
        OnNewPasswordChanged();
        return 1;
    default:
        return RZChessDialog::OnCommand(wParam, lParam);
    }
}

void CServerNewMember::OnOldPasswordChanged() {
    const bool open = currentPassword.Len() == 0 ||
                      SString(GetDlgItemText(kOldPassword).c_str()) == currentPassword;
    for (const int field : {kNewPassword, kRetyped})
        plat::EnableWindow(GetDlgItem(field), open ? 1 : 0);
    OnNewPasswordChanged();
}

void CServerNewMember::OnNewPasswordChanged() {
    const std::string typed = GetDlgItemText(kNewPassword);
    // The enabled test matters when the old password is altered after both new fields were filled:
    // their text still agrees, but they are disabled, so OK is disabled too.
    const bool agreed = !typed.empty() && typed == GetDlgItemText(kRetyped) &&
                        plat::IsWindowEnabled(GetDlgItem(kNewPassword));
    plat::EnableWindow(GetDlgItem(plat::IDOK), agreed ? 1 : 0);
    plat::EnableWindow(GetDlgItem(kHint), agreed ? 1 : 0);
}

void CServerNewMember::OnOK() {
    // Stored before the checks, so the getters may hold a refused entry; read them only after
    // DoModal answers IDOK.
    newPassword = SString(GetDlgItemText(kNewPassword).c_str());
    hint = SString(GetDlgItemText(kHint).c_str());
    if (GetDlgItemText(kNewPassword) != GetDlgItemText(kRetyped)) {
        ShowPasswordError(m_hWnd, SString("Password does not match, please retype"));
        return;
    }
    if (!LogonIdentity::IsPasswordLongEnough(newPassword)) {
        ShowPasswordError(m_hWnd, LogonIdentity::PasswordTooShortText());
        return;
    }
    EndDialog(plat::IDOK);
}

bool ShowSetPasswordDialog(const SString& currentPassword, LogonIdentity& identity) {
    CurrentFrameParent parent;
    ResourceHandleSwitch resources;
    CServerNewMember dialog(parent.Get(), currentPassword, identity);
    if (dialog.DoModal() != plat::IDOK)
        return false;
    // The assignment below replaces the whole identity, so the identifier is saved first and put
    // back after it.
    const Guid installation = identity.clientId;
    identity = LogonIdentity(identity.userName, dialog.GetNewPassword(), dialog.GetHint());
    identity.clientId = installation;
    return true;
}
