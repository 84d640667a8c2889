/*
 * Edits a Simul in a two-page wizard: settings first, then title and invitation text.
 * RunSimulInvitationSheet builds both pages over the same Simul pointer, the one thing they share.
 * Entering a page runs LoadData, which copies the simul into the controls; leaving it or pressing
 * OK runs StoreData, which copies the controls back. The simulsheet functions hold the rules
 * between the simul and the settings values and touch no window.
 */
#include "app/onlinedialogs/events/simulinvitationsheet.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/online/events/simul.h"
#include "platform/controls/editcontrol.h"
#include "platform/controls/spincontrol.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

constexpr const char* kSimulSheetTitle = "Invitation to Simul";
constexpr const char* kSimulSettingsTitle = "Simul Settings";
constexpr const char* kSimulTitlePlaceholder = "Enter name here";

// WM_COMMAND packs two values into wParam: the control id in the low 16 bits and the notification
// code in the high 16 bits, which SimulNotification reads.
int SimulCommandId(plat::WPARAM wParam) {
    return static_cast<int>(wParam & 0xFFFF);
}

int SimulNotification(plat::WPARAM wParam) {
    return static_cast<int>((wParam >> 16) & 0xFFFF);
}

// Each pair is control id first, catalog text id second; both are plain ints, so a swapped pair
// still compiles.
void SetSimulTexts(plat::CDialog& page, std::initializer_list<std::pair<int, int>> texts) {
    for (const auto& [id, text] : texts)
        page.SetDlgItemText(id, GetUiMessageText(text).GetStr());
}

// UDM_SETRANGE32 takes the lower limit in wParam and the upper in lParam. The range binds the
// spin's arrows, not text typed into the field, which is why ReadSimulNumber clamps again.
void SetSimulSpin(plat::CDialog& page, int spin, int low, int high) {
    plat::SendMessage(page.GetDlgItem(spin), plat::UDM_SETRANGE32, static_cast<plat::WPARAM>(low),
                      high);
}

// A number field's value, kept inside its range.
std::int32_t ReadSimulNumber(const plat::CDialog& page, int id, int low, int high) {
    const std::string text = page.GetDlgItemText(id);
    // An empty field counts as the lower limit, and text that does not start with a number gives 0
    // from strtol. In the range 0 to 99, "250" becomes 99. The clamp works on the long before the
    // narrowing cast, so a huge number cannot wrap.
    const long value = text.empty() ? low : std::strtol(text.c_str(), nullptr, 10);
    return static_cast<std::int32_t>(std::clamp<long>(value, low, high));
}

void ShowSimulNumber(plat::CDialog& page, int id, std::int32_t value) {
    page.SetDlgItemText(id, std::to_string(value));
}

SString SimulFieldText(const plat::CDialog& page, int id) {
    const std::string text = page.GetDlgItemText(id);
    return SString(text.c_str(), 0, static_cast<unsigned>(text.size()), true);
}

} // namespace

// ---- the rules of the fields ----

namespace simulsheet {

SettingsValues LoadSettings(const Simul& simul) {
    SettingsValues values;
    values.mode = simul.mode;
    values.minutes = simul.clock.minutes;
    values.increment = simul.clock.incrementSeconds;
    values.ratingMinimum = simul.ratingMinimum;
    values.ratingMaximum = simul.ratingMaximum;
    values.boards = simul.boards;
    // The simul keeps its flags as integers: any non-zero value reads as true, and StoreSettings
    // writes back 1 or 0.
    values.privateSimul = simul.privateEvent != 0;
    values.masterHasWhite = simul.masterHasWhite != 0;
    return values;
}

void StoreSettings(const SettingsValues& values, Simul& simul) {
    // A fresh SettingsValues has mode -1, which is stored as 0. The clock choice below reads the
    // clamped simul.mode, so this line has to come first.
    simul.mode = std::clamp(values.mode, 0, 2);
    simul.clock = simul.mode == Simul::ModeClock ? ClockParams(values.minutes, values.increment, 0)
                                                 : ClockParams(0, 0, 0);
    simul.ratingMinimum = values.ratingMinimum;
    simul.ratingMaximum = values.ratingMaximum;
    simul.boards = values.boards;
    simul.privateEvent = values.privateSimul ? 1 : 0;
    simul.masterHasWhite = values.masterHasWhite ? 1 : 0;
}

SString LoadTitle(const Simul& simul) {
    // The title page shows this text and its StoreData writes it back, so an untitled simul of the
    // organiser Anna is really titled "Anna's Simul" once that page is left.
    return simul.title.Len() > 0 ? simul.title : simul.organiser + "'s Simul";
}

} // namespace simulsheet

// ---- settings page ----

CPPageSimulSettings::CPPageSimulSettings(Simul* edited) : RZPropertyPage(kTemplate), simul(edited) {
    SetTitle(SString(kSimulSettingsTitle));
}

plat::BOOL CPPageSimulSettings::OnInitDialog() {
    RZPropertyPage::OnInitDialog();
    plat::SetWindowText(GetSafeHwnd(), kSimulSettingsTitle);
    // The rating minimum's label is the template's own: catalog text 1324 names a kind.
    SetSimulTexts(*this, {{kModes[0], 2340},
                          {kModes[1], 2528},
                          {kModes[2], 2529},
                          {kPrivate, 2581},
                          {kMasterHasWhite, 3666},
                          {5009, 2293},
                          {5045, 2530},
                          {5010, 2531},
                          {1009, 2294},
                          {1010, 2295}});
    SetSimulSpin(*this, kMinutesSpin, 0, 99);
    SetSimulSpin(*this, kIncrementSpin, 0, 99);
    SetSimulSpin(*this, kRatingMinimumSpin, 0, 4000);
    SetSimulSpin(*this, kRatingMaximumSpin, 0, 4000);
    SetSimulSpin(*this, kBoardsSpin, 2, 1000);
    // Defaults until OnEnterPage loads the simul: mode -1 matches no radio, so all three are
    // cleared.
    Show(simulsheet::SettingsValues{});
    return 1;
}

simulsheet::SettingsValues CPPageSimulSettings::Read() const {
    simulsheet::SettingsValues read;
    // With no radio checked the mode stays 0, so Read never returns the -1 of a fresh
    // SettingsValues.
    read.mode = 0;
    for (int mode = 0; mode < 3; ++mode)
        if (IsButtonChecked(GetDlgItem(kModes[mode])))
            read.mode = mode;
    // Disabled fields are read too; StoreSettings drops the clock values when the mode has no
    // clock.
    read.minutes = ReadSimulNumber(*this, kMinutes, 0, 99);
    read.increment = ReadSimulNumber(*this, kIncrement, 0, 99);
    read.ratingMinimum = ReadSimulNumber(*this, kRatingMinimum, 0, 4000);
    read.ratingMaximum = ReadSimulNumber(*this, kRatingMaximum, 0, 4000);
    read.boards = ReadSimulNumber(*this, kBoards, 2, Simul::kMaxBoards);
    read.privateSimul = IsButtonChecked(GetDlgItem(kPrivate));
    read.masterHasWhite = IsButtonChecked(GetDlgItem(kMasterHasWhite));
    return read;
}

void CPPageSimulSettings::Show(const simulsheet::SettingsValues& values) {
    for (int mode = 0; mode < 3; ++mode)
        CheckButton(GetDlgItem(kModes[mode]), values.mode == mode);
    ShowSimulNumber(*this, kMinutes, values.minutes);
    ShowSimulNumber(*this, kIncrement, values.increment);
    ShowSimulNumber(*this, kRatingMinimum, values.ratingMinimum);
    ShowSimulNumber(*this, kRatingMaximum, values.ratingMaximum);
    ShowSimulNumber(*this, kBoards, values.boards);
    CheckButton(GetDlgItem(kPrivate), values.privateSimul);
    CheckButton(GetDlgItem(kMasterHasWhite), values.masterHasWhite);
}

void CPPageSimulSettings::UpdateControls() {
    // kModes is indexed by the mode number: entry 0 is the clock simul, entry 2 the one with a
    // waiting list.
    const bool clock = IsButtonChecked(GetDlgItem(kModes[0]));
    const bool waitingList = IsButtonChecked(GetDlgItem(kModes[2]));
    for (const int id : {kMinutes, kMinutesSpin, kIncrement, kIncrementSpin})
        plat::EnableWindow(GetDlgItem(id), clock ? 1 : 0);
    for (const int id : {kBoards, kBoardsSpin})
        plat::EnableWindow(GetDlgItem(id), waitingList ? 1 : 0);
}

void CPPageSimulSettings::LoadData() {
    if (!simul)
        return;
    // Show has to run before UpdateControls, which decides from the radios just set.
    Show(simulsheet::LoadSettings(*simul));
    UpdateControls();
}

void CPPageSimulSettings::StoreData() {
    if (simul)
        simulsheet::StoreSettings(Read(), *simul);
}

void CPPageSimulSettings::OnOK() {
    StoreData();
    RZPropertyPage::OnOK();
}

plat::BOOL CPPageSimulSettings::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    const int id = SimulCommandId(wParam);
    // The radios are switched by hand: the clicked one is checked, the other two are cleared, and
    // the dependent fields follow. Other commands go to the base class.
    if (SimulNotification(wParam) == plat::BN_CLICKED &&
        std::find(std::begin(kModes), std::end(kModes), id) != std::end(kModes)) {
        for (const int mode : kModes)
            CheckButton(GetDlgItem(mode), mode == id);
        UpdateControls();
        return 1;
    }
    return RZPropertyPage::OnCommand(wParam, lParam);
}

// ---- title page ----

CPPageSimulTitle::CPPageSimulTitle(Simul* edited) : RZPropertyPage(kTemplate), simul(edited) {
    SetTitle(SString(kSimulSheetTitle));
}

plat::BOOL CPPageSimulTitle::OnInitDialog() {
    RZPropertyPage::OnInitDialog();
    // The title's label is the template's own: the catalog's names a tournament.
    SetSimulTexts(*this, {{1002, 2309}});
    SetDlgItemText(kTitle, kSimulTitlePlaceholder);
    return 1;
}

void CPPageSimulTitle::LoadData() {
    if (!simul)
        return;
    // Replaces the placeholder from OnInitDialog; with a null simul the placeholder stays.
    SetDlgItemText(kTitle, simulsheet::LoadTitle(*simul).GetStr());
    SetDlgItemText(kInvitation, simul->invitation.GetStr());
}

void CPPageSimulTitle::StoreData() {
    if (!simul)
        return;
    simul->title = SimulFieldText(*this, kTitle);
    simul->invitation = SimulFieldText(*this, kInvitation);
}

void CPPageSimulTitle::OnOK() {
    StoreData();
    RZPropertyPage::OnOK();
}

// ---- the sheet ----

bool RunSimulInvitationSheet(Simul* simul, plat::CWnd* parent) {
    // This object and the next are declared before the sheet and therefore destroyed after it, so
    // both last through DoModal.
    ResourceHandleSwitch resources;
    CurrentFrameParent frame;
    // The pages outlive the sheet, whose end closes their windows.
    CPPageSimulSettings settings(simul);
    CPPageSimulTitle title(simul);
    RZPropertySheet sheet(parent ? parent : frame.Get());
    sheet.m_psh.pszCaption = kSimulSheetTitle;
    sheet.AddPage(&settings);
    sheet.AddPage(&title);
    sheet.SetWizardMode();
    // False does not mean unchanged: pages left before a cancel have already stored their fields.
    return sheet.DoModal() == plat::ID_WIZFINISH;
}
