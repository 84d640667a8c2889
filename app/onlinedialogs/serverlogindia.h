#pragma once
// CServerLoginDia: the log-on dialog of the playing server. The user gives his name and
// password and whether the password is remembered, and logs on as a member (OK), as a guest,
// for a new account (kind 2) or for a forgotten password (kind 4); the dialog fills the
// identity the lobby logs on with and sends nothing itself. "Guest" with an empty password
// counts as a guest log-on. Its Servers button opens the online settings' servers to try.
#include "app/dialogs/rzframedialog.h"
#include "app/online/connection/logonidentity.h"

class FrameParams;

class CServerLoginDia : public RZChessDialog {
public:
    static constexpr unsigned kTemplate = 1618;
    // Controls.
    static constexpr int kUserName = 1001;
    static constexpr int kPassword = 1008;
    static constexpr int kRemember = 2060;
    static constexpr int kNameLabel = 1000;
    static constexpr int kPasswordLabel = 1003;
    static constexpr int kGuest = 1004;
    static constexpr int kNewAccount = 1005;
    static constexpr int kForgotten = 1006;
    static constexpr int kServers = 1007;
    // The longest name and password the fields take.
    static constexpr int kMaxLength = 16;
    // Log-on kinds of the identity's first value.
    static constexpr std::int32_t kMemberLogon = 0;
    static constexpr std::int32_t kGuestLogon = 1;
    static constexpr std::int32_t kNewAccountLogon = 2;
    static constexpr std::int32_t kForgottenLogon = 4;

    // The dialog over the parent for the identity (kept by the caller); "StorePW" lives in
    // the frame settings given (null: the remember box starts off and is not kept). While the
    // dialog exists the application shows the online variant of its help.
    CServerLoginDia(plat::CWnd* parent, LogonIdentity& identity, FrameParams* frame);
    // The application's help variant as it was before.
    ~CServerLoginDia() override;

    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    // Member log-on (kind 0; a guest's when the name is "guest" without password).
    void OnOK() override;

private:
    // OK and the buttons 1005 and 1006 need a name of at least two characters.
    void OnUserNameChanged();
    // OK needs a password of at least three characters, except for the name "guest".
    void OnPasswordChanged();
    void OnGuest();
    // The new account (kind 2) and the forgotten password (kind 4): the name, no password.
    void OnKind2();
    void OnKind4();
    void OnLogonKind(std::int32_t kind);
    // The online settings on their Servers page, over the dialog, which stays open.
    void OnServers();
    // Reads the fields into the dialog's values.
    void TakeFields();
    // Writes the values into the identity and "StorePW".
    void StoreResult();

    LogonIdentity& identity;
    FrameParams* frame;
    std::int32_t kind = kMemberLogon;
    SString userName;
    SString password;
    bool remember = false;
    bool ready = false;
    int previousHelpVariant = 0;
};

// Runs the log-on dialog over the current frame on the identity, with the program's frame
// settings; true when the user logs on by any of its buttons.
bool RunServerLoginDialog(LogonIdentity& identity);
