#pragma once
// The about boxes and the update question of the application's frame. CCreditsDialog is the
// framework's about box: the program's logo (a click opens the project's home page), the credit
// lines and a title with the edition's name and the build date. CQuarnCreditsDia is the
// product's about box with the product logo and the publisher. CConfirmUpdateDia asks whether
// to install a newer program version that the playing server offers.
#include "app/dialogs/rzdialog.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class FrameParams;

// What an about box shows: the edition's name, the credit lines, the publisher (product box
// only) and what a click on the logo does.
struct CreditsContent {
    SString editionName;
    std::vector<SString> lines;
    SString publisher;
    std::function<void()> openHomePage;
};

// The date the running program was built, as "Nov 25 2008": the modification day of its own
// program file; empty when that cannot be read.
SString BuildDateText();
// The title of both about boxes: message 712, the edition's name and the build date.
SString CreditsTitle(const SString& editionName);

// The logo of an about box: a picture of the resource folder on the dialog's face; a mouse
// button pressed on it runs the click action (the framework's box opens the home page).
class RZLogoWindow {
public:
    static constexpr const char* kClassName = "RZLogoWindow";
    // Makes the window as a child of the dialog over the rectangle (client coordinates).
    RZLogoWindow(plat::HWND dialog, const plat::RECT& place, const char* pictureFile,
                 std::function<void()> onClick);
    ~RZLogoWindow();
    RZLogoWindow(const RZLogoWindow&) = delete;
    RZLogoWindow& operator=(const RZLogoWindow&) = delete;
    plat::HWND GetHwnd() const { return hwnd; }

private:
    static plat::LRESULT Procedure(plat::HWND window, plat::UINT message, plat::WPARAM wParam,
                                   plat::LPARAM lParam);
    void Paint();

    plat::HWND hwnd = nullptr;
    const char* pictureFile;
    std::function<void()> onClick;
};

class CCreditsDialog : public RZDialog {
public:
    static constexpr unsigned kTemplate = 374;
    static constexpr int kLogo = 1166;
    static constexpr int kLines = 1252;

    CCreditsDialog(plat::CWnd* parent, CreditsContent content);
    ~CCreditsDialog() override;
    plat::BOOL OnInitDialog() override;
    RZLogoWindow* GetLogo() const { return logo.get(); }

private:
    CreditsContent content;
    std::unique_ptr<RZLogoWindow> logo;
};

class CQuarnCreditsDia : public RZDialog {
public:
    static constexpr unsigned kTemplate = 5129;
    static constexpr int kLines = 1252;
    static constexpr int kLogo = 1831;
    static constexpr int kPublisher = 2200;
    // The least room between the logo and the list below it.
    static constexpr int kLogoGap = 7;

    CQuarnCreditsDia(plat::CWnd* parent, CreditsContent content);
    plat::BOOL OnInitDialog() override;

private:
    void PlaceLogo();

    CreditsContent content;
    std::unique_ptr<RZLogoWindow> logo;
};

class CConfirmUpdateDia : public RZDialog {
public:
    static constexpr int kDontAsk = 2137;
    static constexpr int kQuestion = 1073;
    static constexpr int kOfferedLabel = 2313;
    static constexpr int kRunningLabel = 2314;
    static constexpr int kOffered = 2315;
    static constexpr int kRunning = 2316;

    // The question for the offered and the running version; offerDontAsk shows the box that
    // stops the question for this version.
    CConfirmUpdateDia(plat::CWnd* parent, std::int32_t offered, std::int32_t running,
                      bool offerDontAsk);
    plat::BOOL OnInitDialog() override;
    // Both read the box first: it counts on Cancel too.
    void OnOK() override;
    void OnCancel() override;
    bool IsDontAskChecked() const { return dontAsk; }
    // The dialog's layout (the program's resource of this number is another dialog).
    static plat::DialogTemplate MakeTemplate();

private:
    void ReadDontAsk();

    std::int32_t offered;
    std::int32_t running;
    bool offerDontAsk;
    bool dontAsk = false;
};

// Asks whether to install the offered version when it is above "DontAskUpdateVersion" of the
// frame settings (the box, when checked, stores the offered version there, on OK and on
// Cancel); otherwise tells that the program is up to date. True when the user chose to
// update.
bool ConfirmUpdate(std::int32_t offered, bool offerDontAsk, FrameParams& frame,
                   std::int32_t running);
