#pragma once
// CInternetAddressDia: the internet address of a PGN file on a web or FTP server with the user
// name and the password of the transfer. The password field hides its characters and starts
// empty at every opening; the password is never written anywhere. The box sends an ftp://
// address as an encrypted session (ftps://).
#include "framework/base/sstring.h"
#include "platform/dialogs/dialog.h"

#include <string>

class CInternetAddressDia : public plat::CDialog {
public:
    static constexpr unsigned kTemplate = 5226;
    static constexpr int kPasswordLabel = 2274;
    static constexpr int kUserLabel = 2273;
    static constexpr int kAddressLabel = 2272;
    static constexpr int kAddress = 2186;
    static constexpr int kUser = 2275;
    static constexpr int kPassword = 1004;
    static constexpr int kEncrypted = 2276;
    // Catalog texts: the title and address label, the user and password labels.
    static constexpr std::int32_t kMsgTitle = 2256;
    static constexpr std::int32_t kMsgUser = 174;
    static constexpr std::int32_t kMsgPassword = 1145;

    // Over the parent with the address and the user name offered; the password empty.
    CInternetAddressDia(plat::CWnd* parent, const SString& address, const SString& user);
    ~CInternetAddressDia() override;

    plat::BOOL OnInitDialog() override;
    void DoDataExchange(plat::CDataExchange* exchange) override;

    // The fields as the user left them (after OK).
    std::string address;
    std::string user;
    std::string password;
    int encrypted = 0;
};

// Runs the dialog over the current frame; on OK the address and the user name take the fields
// with their leading blanks cut, the password the field as typed, and the answer is true.
// Cancel leaves the three texts unchanged and answers false.
bool AskInternetAddressDialog(SString& address, SString& user, SString& password);
// Installs the dialog as the program's internet-address question.
void InstallInternetAddressDialog();
