/*
 * Asks for an internet address, a user and a password, and turns the encryption box into the
 * address's scheme. The constructor ticks the box from the offered address, DoDataExchange moves
 * the values between members and controls, and after OK the asking function rewrites the scheme to
 * match the box. InstallInternetAddressDialog puts that function into the hook through which it is
 * reached.
 */
#include "app/onlinedialogs/cinternetaddressdia.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/game/follow/internetaddressdialog.h"

namespace {

constexpr const char* kFtpScheme = "ftp://";
constexpr const char* kFtpsScheme = "ftps://";

std::string WithoutLeadingBlanks(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    return first == std::string::npos ? std::string() : text.substr(first);
}

bool StartsWith(const std::string& text, const char* prefix) {
    const std::string start(prefix);
    if (text.size() < start.size())
        return false;
    for (std::size_t i = 0; i < start.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != start[i])
            return false;
    return true;
}

} // namespace

CInternetAddressDia::CInternetAddressDia(plat::CWnd* parent, const SString& offeredAddress,
                                         const SString& offeredUser)
    : plat::CDialog(kTemplate, parent), address(offeredAddress.GetStr()),
      user(offeredUser.GetStr()) {
    encrypted = StartsWith(WithoutLeadingBlanks(address), kFtpsScheme) ? 1 : 0;
}

CInternetAddressDia::~CInternetAddressDia() {
    // The secret does not outlive the dialog in its memory.
    password.assign(password.size(), '\0');
}

void CInternetAddressDia::DoDataExchange(plat::CDataExchange* exchange) {
    plat::DDX_Text(exchange, kAddress, address);
    plat::DDX_Text(exchange, kUser, user);
    plat::DDX_Text(exchange, kPassword, password);
    plat::DDX_Check(exchange, kEncrypted, encrypted);
}

plat::BOOL CInternetAddressDia::OnInitDialog() {
    plat::CDialog::OnInitDialog();
    plat::SetWindowText(m_hWnd, GetPlainMessageText(kMsgTitle).GetStr());
    SetDlgItemText(kAddressLabel, GetPlainMessageText(kMsgTitle).GetStr());
    SetDlgItemText(kUserLabel, GetPlainMessageText(kMsgUser).GetStr());
    SetDlgItemText(kPasswordLabel, GetPlainMessageText(kMsgPassword).GetStr());
    // The password must be emptied before UpdateData(0) copies the members into the controls.
    password.clear();
    UpdateData(0);
    return 1;
}

bool AskInternetAddressDialog(SString& address, SString& user, SString& password) {
    CurrentFrameParent parent;
    ResourceHandleSwitch resources;
    CInternetAddressDia dialog(parent.Get(), address, user);
    // On anything but OK the caller's three strings stay as they were.
    if (dialog.DoModal() != plat::IDOK)
        return false;
    std::string typed = WithoutLeadingBlanks(dialog.address);
    // The box chooses the encrypted session for an FTP address, and clears it.
    if (dialog.encrypted != 0 && StartsWith(typed, kFtpScheme))
        typed = kFtpsScheme + typed.substr(6);
    else if (dialog.encrypted == 0 && StartsWith(typed, kFtpsScheme))
        typed = kFtpScheme + typed.substr(7);
    address = SString(typed.c_str());
    user = SString(WithoutLeadingBlanks(dialog.user).c_str());
    // Leading blanks are cut from the address and the user, but kept here, since they may belong
    // to the password.
    password = SString(dialog.password.c_str());
    return true;
}

void InstallInternetAddressDialog() {
    InternetAddressDialogHook() = &AskInternetAddressDialog;
}
