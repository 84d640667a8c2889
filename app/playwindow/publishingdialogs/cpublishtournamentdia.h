#pragma once
// CPublishTournamentDia ("Publishing"): whether running games go on a web server, after each
// game or every few minutes, the server, folder and account, whether the session is encrypted,
// and the test of the account. The settings record changes only through StoreSettings after OK.
#include "app/dialogs/rzdialog.h"
#include "app/publishing/publishsettings.h"

#include <functional>
#include <string>

class CPublishTournamentDia : public RZDialog {
public:
    static constexpr unsigned kTemplate = 546;
    static constexpr int kActive = 1046;
    static constexpr int kAfterEachGame = 1688;
    static constexpr int kTimed = 1689;
    static constexpr int kMinutes = 1692;
    static constexpr int kServer = 1685;
    static constexpr int kFolder = 1697;
    static constexpr int kUser = 1686;
    static constexpr int kPassword = 1004;
    static constexpr int kSecure = 1698;
    static constexpr int kTestAccount = 1367;
    static constexpr int kScriptPages = 2317;
    static constexpr int kAppletPage = 2318;

    // Shows what the test found (the tests read it instead of a message box).
    using ReportSink = std::function<void(const std::string& text)>;

    CPublishTournamentDia(plat::CWnd* parent, PublishSettings& settings);

    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnOK() override;
    // Writes the confirmed values into the record: account, Active, Intervall (the first radio
    // selected), Minutes (the number in the edit, at least 1), ScriptPages on, AppletPage off.
    void StoreSettings();

    void SetReportSink(ReportSink sink) { report = std::move(sink); }
    void SetCertificateFile(const std::string& path) { certificateFile = path; }

private:
    void SetTexts();
    // The values of the controls.
    PublishSettings ReadControls() const;
    void TestAccount();
    bool Checked(int id) const;
    void Check(int id, bool on);
    std::string Text(int id) const;

    PublishSettings& settings;
    PublishSettings confirmed;
    ReportSink report;
    std::string certificateFile;
};

// CEnterPassword: asks for the publishing password with a prompt; the edit masks it.
class CEnterPassword : public RZDialog {
public:
    static constexpr unsigned kTemplate = 584;
    static constexpr int kPassword = 1002;
    static constexpr int kPrompt = 1570;

    CEnterPassword(plat::CWnd* parent, const SString& prompt, SString& password);
    plat::BOOL OnInitDialog() override;
    void OnOK() override;

private:
    SString prompt;
    SString& password;
};

// Runs the publishing dialog over the active frame on the record; true for OK (the record then
// holds the new values).
bool RunPublishDialog(PublishSettings& settings);
// Asks for the password over the active frame; on OK the password takes the typed text.
bool EnterPassword(const SString& prompt, SString& password);
// Lets every publisher ask for a missing password with EnterPassword.
void InstallPublishingDialogs();
