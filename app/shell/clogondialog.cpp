/*
 * Shows the stored user data in a modal dialog and writes it back on OK. OnInitDialog copies the
 * settings into the controls and into male and playerType, which OnCommand then updates on each
 * radio click. OnOK reads the remaining values from the controls and stores everything through the
 * two settings pointers. These pointers are taken at construction, and Run must find both set
 * before the window opens.
 */
#include "app/shell/clogondialog.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/settings/appparams.h"
#include "app/settings/frameparams.h"
#include "app/settings/settingssets.h"
#include "app/shell/frameworkdialogs.h"
#include "app/shell/quarnapp.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

constexpr int kCaptionText = 41;
// Labels with their catalog texts.
constexpr std::pair<int, int> kTexts[] = {{1255, 190},
                                          {1257, 189},
                                          {1259, 191},
                                          {1261, 888},
                                          {CLogonDialog::kBeginner, 1023},
                                          {CLogonDialog::kHobbyPlayer, 347},
                                          {CLogonDialog::kClubPlayer, 348},
                                          {CLogonDialog::kMale, 11},
                                          {CLogonDialog::kFemale, 12},
                                          {CLogonDialog::kSkipAtStart, 195},
                                          {CLogonDialog::kCredits, 889}};
// The player-type radios by "UserType".
constexpr std::array<int, 3> kPlayerTypes = {CLogonDialog::kBeginner, CLogonDialog::kHobbyPlayer,
                                             CLogonDialog::kClubPlayer};

FrameParams* ApplicationFrameSettings() {
    return GetFrameSettings();
}

AppParams* ApplicationProductSettings() {
    // Null while there is no application object; Run then refuses to open the dialog.
    QuarnApp* application = GetQuarnApp();
    return application ? application->GetAppParams() : nullptr;
}

} // namespace

CLogonDialog::CLogonDialog(plat::CWnd* parent)
    : RZChessDialog(kTemplate, parent), frame(ApplicationFrameSettings()),
      app(ApplicationProductSettings()) {
    SetHelpContext(kHelpTopic);
}

// The parameters hide the members of the same name, so in the initializers the outer name is the
// member and the inner one the argument. Both objects must outlive the dialog, as just their
// addresses are kept.
CLogonDialog::CLogonDialog(plat::CWnd* parent, FrameParams& frame, AppParams& app)
    : RZChessDialog(kTemplate, parent), frame(&frame), app(&app) {
    SetHelpContext(kHelpTopic);
}

bool CLogonDialog::Run() {
    // This is the one null check: OnInitDialog and OnOK use both pointers without testing them.
    if (!frame || !app)
        return false;
    ResourceHandleSwitch resources;
    return DoModal() == plat::IDOK;
}

plat::BOOL CLogonDialog::OnInitDialog() {
    RZChessDialog::OnInitDialog();
    plat::SetWindowText(m_hWnd, GetUiMessageText(kCaptionText, true).GetStr());
    for (const auto& [id, text] : kTexts)
        SetDlgItemText(id, GetUiMessageText(text).GetStr());
    SetDlgItemText(kLastName, frame->UserLast.GetStr());
    SetDlgItemText(kFirstName, frame->UserFirst.GetStr());
    SetDlgItemText(kTown, frame->userTown.GetStr());
    SetDlgItemText(kMachine, frame->machineName.GetStr());
    male = frame->male;
    // A stored type outside the three shows as the nearest one.
    playerType = std::clamp(app->UserType, 0, static_cast<int>(kPlayerTypes.size()) - 1);
    // The clamped type is also what OnOK stores: a stored 7 shows as 2, the club player, and is
    // saved as 2 even if no radio is clicked.
    ShowRadios();
    // The box means the opposite of the setting: checked stands for DoLogon false, and OnOK turns
    // it round again.
    CheckButton(GetDlgItem(kSkipAtStart), !app->DoLogon);
    return 1;
}

// Sets all five radios from male and playerType, so callers change those members first and then
// call this.
void CLogonDialog::ShowRadios() {
    CheckButton(GetDlgItem(kMale), male);
    CheckButton(GetDlgItem(kFemale), !male);
    for (std::size_t index = 0; index < kPlayerTypes.size(); ++index)
        CheckButton(GetDlgItem(kPlayerTypes[index]), static_cast<int>(index) == playerType);
}

plat::BOOL CLogonDialog::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    if (CommandCode(wParam) != plat::BN_CLICKED)
        return RZChessDialog::OnCommand(wParam, lParam);
    // The dialog keeps both radio choices itself, so that a click in one group never clears
    // the other.
    const int id = CommandId(wParam);
    if (id == kMale || id == kFemale) {
        male = id == kMale;
        ShowRadios();
        return 1;
    }
    // The position in kPlayerTypes is the stored value. The identifiers are not in that order, so
    // it cannot be computed from them: kClubPlayer is 1264 and gives 2, while kBeginner is 1267
    // and gives 0.
    if (const auto* type = std::find(kPlayerTypes.begin(), kPlayerTypes.end(), id);
        type != kPlayerTypes.end()) {
        playerType = static_cast<int>(type - kPlayerTypes.begin());
        ShowRadios();
        return 1;
    }
    // Without an application or a dialog factory, a temporary plain FrameWorkDialogs shows the
    // credits, so the button works in both cases.
    if (id == kCredits) {
        RZApp* application = GetRZApp();
        if (FrameWorkDialogs* dialogs = application ? application->GetDialogFactory() : nullptr)
            dialogs->ShowCredits(this);
        else
            FrameWorkDialogs().ShowCredits(this);
        // Puts this dialog in front again once the credits call has returned.
        plat::BringWindowToTop(m_hWnd);
        return 1;
    }
    return RZChessDialog::OnCommand(wParam, lParam);
}

void CLogonDialog::OnOK() {
    // The controls are read before the base's OnOK, since that ends the dialog and their contents
    // should not be relied on afterwards.
    const SString last(GetDlgItemText(kLastName).c_str());
    const SString first(GetDlgItemText(kFirstName).c_str());
    const SString town(GetDlgItemText(kTown).c_str());
    const SString machine(GetDlgItemText(kMachine).c_str());
    const bool skip = IsButtonChecked(GetDlgItem(kSkipAtStart));
    RZChessDialog::OnOK();
    frame->UserLast = last;
    frame->UserFirst = first;
    frame->userTown = town;
    frame->machineName = machine;
    frame->male = male;
    app->DoLogon = !skip;
    app->UserType = playerType;
    // Set on this path alone, so GetUserLevel still gives -1 after a cancelled run.
    level = playerType;
}

bool RunUserDataDialog(plat::HWND parent) {
    plat::CWnd owner(parent);
    // The owner is declared before the dialog and so outlives it. A null handle gives a dialog
    // without a parent rather than one with an empty wrapper.
    CLogonDialog dialog(parent ? &owner : nullptr);
    return dialog.Run();
}
