#pragma once
// CServerNewMember: the password dialog ("Set Password"). With a current password the user
// types it first; the new password is typed twice and a hint phrase for a forgotten password
// may be added. It never closes with OK while the two new fields differ or the password is
// shorter than six characters; it sends nothing itself.
#include "app/dialogs/rzframedialog.h"
#include "app/online/connection/logonidentity.h"

class CServerNewMember : public RZChessDialog {
public:
    static constexpr unsigned kTemplate = 103;
    // Controls.
    static constexpr int kOldLabel = 2095;
    static constexpr int kOldPassword = 2096;
    static constexpr int kNewLabel = 1003;
    static constexpr int kNewPassword = 1008;
    static constexpr int kRetypeLabel = 1004;
    static constexpr int kRetyped = 1009;
    static constexpr int kHintLabel = 1005;
    static constexpr int kHint = 1010;
    static constexpr int kMaxLength = 16;

    // The dialog over the parent; the current password (empty: none) must be typed first; the
    // identity (kept by the caller) names the user.
    CServerNewMember(plat::CWnd* parent, const SString& currentPassword,
                     const LogonIdentity& identity);

    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    // Closes with IDOK only when both new fields agree and the password is long enough; says
    // what is wrong otherwise.
    void OnOK() override;

    // The confirmed values.
    const SString& GetNewPassword() const { return newPassword; }
    const SString& GetHint() const { return hint; }

private:
    // The new fields are open when there is no current password or it was typed.
    void OnOldPasswordChanged();
    // OK and the hint need a new password typed the same twice.
    void OnNewPasswordChanged();

    SString currentPassword;
    const LogonIdentity& identity;
    SString newPassword;
    SString hint;
    bool ready = false;
};

// Runs the password dialog over the current frame. On OK the identity becomes a new one of the
// same user with the new password and the hint, with the installation identifier again; true.
// Cancel answers false and leaves the identity.
bool ShowSetPasswordDialog(const SString& currentPassword, LogonIdentity& identity);
