/*
 * Lets the user set up sparring in a modal dialog. OnInitDialog loads the controls from the
 * sparring record and the play settings; OnOK writes the level and the signal back to both, but
 * the clock to the play settings alone. A level is the position of its radio button in kLevels, so
 * that array and kSparringLevelTexts must keep the same order.
 */
#include "app/playwindow/quarndialogs/sparringdialog.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/settings/playingparams.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace {

constexpr int kSparringCaptionText = 340;
constexpr int kSparringSignalText = 372;
constexpr int kSparringClockText = 1035;
constexpr int kSparringDepthText = 50201;
// Texts of the level radios, from very easy to hardest.
constexpr std::array<int, 5> kSparringLevelTexts = {649, 100, 101, 374, 650};
// Case mode that upper-cases the first letter.
constexpr int kSparringCapitalised = 2;

} // namespace

SparringSettings SparringSettings::FromPlaySettings(const PlayingParams& playing) {
    SparringSettings record;
    // Clamped as an int before narrowing: 65537 becomes 4, whereas casting first would wrap it to
    // 1.
    record.level = static_cast<std::int16_t>(std::clamp(playing.SparringLevel, 0, int{kHardest}));
    record.winSignal = playing.SparringSignal;
    return record;
}

CSparringDia::CSparringDia(plat::CWnd* parent, SparringSettings& settings, PlayingParams& playing)
    : RZChessDialog(kTemplate, parent), settings(settings), playing(playing) {
    SetHelpContext(kHelpTopic);
}

plat::BOOL CSparringDia::OnInitDialog() {
    RZChessDialog::OnInitDialog();
    plat::SetWindowText(m_hWnd, GetUiMessageText(kSparringCaptionText, true).GetStr());
    SetDlgItemText(kWinSignal, GetUiMessageText(kSparringSignalText).GetStr());
    SetDlgItemText(kUseClock, GetUiMessageText(kSparringClockText).GetStr());
    SetDlgItemText(kDepthGroup,
                   GetUiMessageText(kSparringDepthText, false, kSparringCapitalised).GetStr());
    // The caller's record may hold a level outside the range; clamping this copy makes sure that
    // one radio is checked.
    const int level = std::clamp(int{settings.level}, 0, int{SparringSettings::kHardest});
    for (std::size_t index = 0; index < std::size(kLevels); ++index) {
        SetDlgItemText(
            kLevels[index],
            GetUiMessageText(kSparringLevelTexts[index], true, kSparringCapitalised).GetStr());
        CheckButton(GetDlgItem(kLevels[index]), static_cast<int>(index) == level);
    }
    CheckButton(GetDlgItem(kWinSignal), settings.winSignal);
    CheckButton(GetDlgItem(kUseClock), playing.HandicapUseClock);
    return 1;
}

void CSparringDia::OnOK() {
    // The controls are read before the base class ends the dialog; the record and the settings
    // change only after that.
    const bool signal = IsButtonChecked(GetDlgItem(kWinSignal));
    const bool clock = IsButtonChecked(GetDlgItem(kUseClock));
    const auto* checked = std::find_if(std::begin(kLevels), std::end(kLevels),
                                       [&](int id) { return IsButtonChecked(GetDlgItem(id)); });
    // The position in kLevels is the level, not the control's number: button 1594 is third, so
    // level 2. With no radio checked, the old level stays.
    const auto level = static_cast<std::int16_t>(
        checked == std::end(kLevels) ? settings.level : checked - std::begin(kLevels));
    RZChessDialog::OnOK();
    settings.winSignal = signal;
    settings.level = level;
    playing.SparringLevel = settings.level;
    playing.SparringSignal = settings.winSignal;
    playing.HandicapUseClock = clock;
}

bool RunSparringDialog(SparringSettings& settings, PlayingParams& playing) {
    ResourceHandleSwitch resources;
    CurrentFrameParent parent;
    CSparringDia dialog(parent.Get(), settings, playing);
    return dialog.DoModal() == plat::IDOK;
}
