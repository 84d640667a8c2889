/*
 * Runs two modal dialogs, one for the publishing settings and one that asks for a password, and
 * registers the second as the publisher's password question. The settings go from the caller's
 * record into the controls, on OK from the controls into a confirmed copy, and from there back
 * into the record once the dialog has ended. The account test reads the same controls at any time
 * without changing the record or the copy.
 */
#include "app/playwindow/publishingdialogs/cpublishtournamentdia.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/dialogs/messageboxdialog.h"
#include "app/publishing/accounttest.h"
#include "app/publishing/publisher.h"
#include "app/shell/rzframewinmgr.h"
#include "platform/controls/buttoncontrol.h"
#include "platform/system/uiservice.h"

#include <cstdlib>
#include <string>

namespace {

// The parent of the dialogs: the active frame, when there is one.
plat::HWND ActiveFrame() {
    const RZFrameWinMgr* frames = GetFrameWinMgr();
    return frames ? frames->GetActiveFrameHandle() : nullptr;
}

} // namespace

// The record is held by reference and must outlive the dialog. The confirmed copy starts equal to
// it, so storing without an OK changes nothing.
CPublishTournamentDia::CPublishTournamentDia(plat::CWnd* parent, PublishSettings& record)
    : RZDialog(kTemplate, parent), settings(record), confirmed(record) {}

plat::BOOL CPublishTournamentDia::OnInitDialog() {
    RZDialog::OnInitDialog();
    Check(kActive, settings.Active);
    Check(kAfterEachGame, settings.Intervall);
    Check(kTimed, !settings.Intervall);
    SetDlgItemText(kMinutes, std::to_string(settings.Minutes).c_str());
    SetDlgItemText(kServer, settings.URL.GetStr());
    SetDlgItemText(kFolder, settings.Subdir.GetStr());
    SetDlgItemText(kUser, settings.User.GetStr());
    SetDlgItemText(kPassword, settings.Password.GetStr());
    Check(kSecure, settings.Secure);
    Check(kScriptPages, settings.ScriptPages);
    Check(kAppletPage, settings.AppletPage);
    for (int id : {kScriptPages, kAppletPage})
        plat::ShowWindow(GetDlgItem(id), plat::SW_HIDE);
    // A nonzero result leaves the initial focus to the dialog system.
    return 1;
}

bool CPublishTournamentDia::Checked(int id) const {
    return plat::SendMessage(GetDlgItem(id), plat::BM_GETCHECK, 0, 0) == plat::BST_CHECKED;
}

void CPublishTournamentDia::Check(int id, bool on) {
    plat::SendMessage(GetDlgItem(id), plat::BM_SETCHECK,
                      on ? plat::BST_CHECKED : plat::BST_UNCHECKED, 0);
}

std::string CPublishTournamentDia::Text(int id) const {
    return plat::GetWindowText(GetDlgItem(id));
}

PublishSettings CPublishTournamentDia::ReadControls() const {
    // Starting from the record keeps the fields that have no control here.
    PublishSettings values = settings;
    values.User = SString(Text(kUser).c_str());
    values.Subdir = SString(Text(kFolder).c_str());
    values.Password = SString(Text(kPassword).c_str());
    values.URL = SString(Text(kServer).c_str());
    values.Active = Checked(kActive);
    values.Intervall = Checked(kAfterEachGame);
    // A text that is no number, 0 or a negative number gives the shortest interval.
    values.Minutes = PublishSettings::ClampMinutes(std::atoll(Text(kMinutes).c_str()));
    values.Secure = Checked(kSecure);
    // The two hidden check boxes are not read; these values are fixed whatever the record held
    // before.
    values.ScriptPages = true;
    values.AppletPage = false;
    return values;
}

void CPublishTournamentDia::TestAccount() {
    std::string reason;
    // Tests what is typed now, even before OK.
    const AccountTestResult result = TestPublishAccount(ReadControls(), reason, certificateFile);
    const std::string text = AccountTestText(result, reason);
    if (report)
        report(text);
    else
        ShowMessageBoxDialog(m_hWnd, text, "Publishing",
                             result == AccountTestResult::Connected ? plat::MB_ICONINFORMATION
                                                                    : plat::MB_ICONERROR);
}

plat::BOOL CPublishTournamentDia::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    if (CommandCode(wParam) == plat::BN_CLICKED && CommandId(wParam) == kTestAccount) {
        TestAccount();
        return 1;
    }
    return RZDialog::OnCommand(wParam, lParam);
}

void CPublishTournamentDia::OnOK() {
    // The controls must be read before the base class ends the dialog. StoreSettings runs after
    // that and relies on this copy.
    confirmed = ReadControls();
    RZDialog::OnOK();
}

void CPublishTournamentDia::StoreSettings() {
    settings = confirmed;
}

// The prompt is copied, but the password refers to the caller's string, which must outlive the
// dialog.
CEnterPassword::CEnterPassword(plat::CWnd* parent, const SString& text, SString& secret)
    : RZDialog(kTemplate, parent), prompt(text), password(secret) {}

plat::BOOL CEnterPassword::OnInitDialog() {
    RZDialog::OnInitDialog();
    SetDlgItemText(kPrompt, prompt.GetStr());
    SetDlgItemText(kPassword, password.GetStr());
    plat::SetFocus(GetDlgItem(kPassword));
    // Zero tells the dialog system that the focus has been set already, so it keeps the password
    // edit.
    return 0;
}

void CEnterPassword::OnOK() {
    // The caller's string is written here alone, so cancelling leaves it as it was.
    password = SString(plat::GetWindowText(GetDlgItem(kPassword)).c_str());
    RZDialog::OnOK();
}

bool RunPublishDialog(PublishSettings& settings) {
    plat::CWnd parent;
    parent.m_hWnd = ActiveFrame();
    // Without an active frame the dialog gets no parent at all, not a wrapper around a null
    // handle.
    CPublishTournamentDia dialog(parent.m_hWnd ? &parent : nullptr, settings);
    if (dialog.DoModal() != plat::IDOK)
        return false;
    dialog.StoreSettings();
    return true;
}

bool EnterPassword(const SString& prompt, SString& password) {
    plat::CWnd parent;
    parent.m_hWnd = ActiveFrame();
    CEnterPassword dialog(parent.m_hWnd ? &parent : nullptr, prompt, password);
    return dialog.DoModal() == plat::IDOK;
}

void InstallPublishingDialogs() {
    // A plain function carries no state, so the pointer stays valid for the whole run.
    Publisher::SetDefaultPasswordQuestion(&EnterPassword);
}
