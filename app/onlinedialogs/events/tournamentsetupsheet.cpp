/*
 * Runs the tournament set-up as property pages that share one ServerTournament pointer, either as
 * a three-page wizard or as a sheet with the settings alone. Each page fills its controls from the
 * tournament in LoadData and writes them back in StoreData, which its OnOK calls before the base
 * class; with a null tournament nothing is stored. The time page opens its fields by what the
 * tournament already holds, so the settings must have been stored by the time it is entered. The
 * sheet functions report whether the user finished or confirmed, and leave saving to the caller.
 */
#include "app/onlinedialogs/events/tournamentsetupsheet.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/online/events/servertournament.h"
#include "platform/controls/comboboxcontrol.h"
#include "platform/controls/editcontrol.h"
#include "platform/controls/spincontrol.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

constexpr int kSetupSheetTitle = 2287;
constexpr int kSetupTabTitle = 2288;
constexpr int kTitlePageCaption = 2289;
// The label of the invitation text (the catalog's 2290 heads the invitation page).
constexpr int kTitlePageLabel = 2309;
constexpr const char* kTitlePlaceholder = "Enter name here";

// WM_COMMAND carries the control id in the low 16 bits of wParam and the notification code in the
// high 16: 0x03000005 is code 0x0300 from control 5.
int SetupCommandId(plat::WPARAM wParam) {
    return static_cast<int>(wParam & 0xFFFF);
}

int SetupNotification(plat::WPARAM wParam) {
    return static_cast<int>((wParam >> 16) & 0xFFFF);
}

// In each pair the control id comes first and the catalog text number second.
void SetSetupTexts(plat::CDialog& page, std::initializer_list<std::pair<int, int>> texts) {
    for (const auto& [id, text] : texts)
        page.SetDlgItemText(id, GetUiMessageText(text).GetStr());
}

// The range binds the arrows only; a user can still type a number outside it, which is why
// ReadNumber clamps again.
void SetSetupSpin(plat::CDialog& page, int spin, int low, int high) {
    plat::SendMessage(page.GetDlgItem(spin), plat::UDM_SETRANGE32, static_cast<plat::WPARAM>(low),
                      high);
}

// A number field's value, kept inside its range.
std::int32_t ReadNumber(const plat::CDialog& page, int id, int low, int high) {
    const std::string text = page.GetDlgItemText(id);
    // Text without a leading number makes strtol return 0, and an overlong number saturates, so
    // the clamp settles both. In a field from 2 to 10, an empty text or "abc" gives 2 and "25"
    // gives 10.
    const long value = text.empty() ? low : std::strtol(text.c_str(), nullptr, 10);
    return static_cast<std::int32_t>(std::clamp<long>(value, low, high));
}

void ShowNumber(plat::CDialog& page, int id, std::int32_t value) {
    page.SetDlgItemText(id, std::to_string(value));
}

bool SetupChecked(const plat::CDialog& page, int id) {
    return IsButtonChecked(page.GetDlgItem(id));
}

void SetSetupChecked(plat::CDialog& page, int id, bool on) {
    CheckButton(page.GetDlgItem(id), on);
}

void Enable(plat::CDialog& page, std::initializer_list<int> ids, bool on) {
    for (const int id : ids)
        plat::EnableWindow(page.GetDlgItem(id), on ? 1 : 0);
}

} // namespace

// ---- settings page ----

CServerTournamentSettingsPPage::CServerTournamentSettingsPPage(ServerTournament* tournament)
    : RZPropertyPage(kTemplate), event(tournament) {
    SetTitle(GetUiMessageText(kSetupTabTitle, true));
}

plat::BOOL CServerTournamentSettingsPPage::OnInitDialog() {
    RZPropertyPage::OnInitDialog();
    SetSetupTexts(*this, {{1017, 2291},
                          {1018, 2320},
                          {5241, 2773},
                          {5433, 3491},
                          {kMatchSeries, 2819},
                          {kTeam, 3447},
                          {kRated, 2292},
                          {kDoubleRound, 2332},
                          {kRules[0], 2757},
                          {kRules[1], 2848},
                          {kRules[2], 2779}});
    const plat::HWND kinds = GetDlgItem(kKind);
    // Emptied first so that a repeated initialisation cannot list the kinds twice. The entries
    // must stay in kKindTexts order, because Read and Show use the list index as the kind itself.
    plat::SendMessage(kinds, plat::CB_RESETCONTENT, 0, 0);
    for (const std::int32_t text : ServerTournament::kKindTexts) {
        const SString name = GetPlainMessageText(text);
        plat::SendMessage(kinds, plat::CB_ADDSTRING, 0,
                          reinterpret_cast<plat::LPARAM>(name.GetStr()));
    }
    SetSetupSpin(*this, kRoundsSpin, 1, 19);
    SetSetupSpin(*this, kFirstGamesSpin, 1, 9);
    SetSetupSpin(*this, kLaterGamesSpin, 1, 9);
    SetSetupSpin(*this, kBoardsSpin, 2, 10);
    // The page starts from the struct's defaults; the tournament's own values come in with
    // LoadData.
    values = tournamentsetup::SettingsValues{};
    Show(values);
    UpdateControls();
    // Set last, because until then OnCommand hands text changes of the two games fields to the
    // base class instead of treating them as user edits.
    initialised = true;
    return 1;
}

// Builds a fresh struct from the controls with the numbers clamped, and leaves the values member
// alone; callers assign the result where they need it.
tournamentsetup::SettingsValues CServerTournamentSettingsPPage::Read() const {
    tournamentsetup::SettingsValues read;
    const auto selected =
        static_cast<std::int32_t>(plat::SendMessage(GetDlgItem(kKind), plat::CB_GETCURSEL, 0, 0));
    // CB_GETCURSEL returns -1 when nothing is selected, which becomes kind 0 here.
    read.kind = std::clamp(selected, 0, 5);
    read.rounds = ReadNumber(*this, kRounds, 1, 19);
    read.firstGames = ReadNumber(*this, kFirstGames, 1, 9);
    read.laterGames = ReadNumber(*this, kLaterGames, 1, 9);
    read.boards = ReadNumber(*this, kBoards, 2, 10);
    read.matchSeries = SetupChecked(*this, kMatchSeries);
    read.team = SetupChecked(*this, kTeam);
    read.rated = SetupChecked(*this, kRated);
    read.doubleRound = SetupChecked(*this, kDoubleRound);
    // Rule 0 stands when no button is checked; if several were, the highest index would win.
    read.rule = 0;
    for (int r = 0; r < 3; ++r)
        if (SetupChecked(*this, kRules[r]))
            read.rule = r;
    return read;
}

void CServerTournamentSettingsPPage::Show(const tournamentsetup::SettingsValues& shown) {
    // Setting an edit field's text sends EN_CHANGE before the call returns. Without this flag,
    // filling the first games would make OnCommand read half-filled controls and change the later
    // games.
    showing = true;
    plat::SendMessage(GetDlgItem(kKind), plat::CB_SETCURSEL, static_cast<plat::WPARAM>(shown.kind),
                      0);
    ShowNumber(*this, kRounds, shown.rounds);
    ShowNumber(*this, kFirstGames, shown.firstGames);
    ShowNumber(*this, kLaterGames, shown.laterGames);
    ShowNumber(*this, kBoards, shown.boards);
    SetSetupChecked(*this, kMatchSeries, shown.matchSeries);
    SetSetupChecked(*this, kTeam, shown.team);
    SetSetupChecked(*this, kRated, shown.rated);
    SetSetupChecked(*this, kDoubleRound, shown.doubleRound);
    for (int r = 0; r < 3; ++r)
        SetSetupChecked(*this, kRules[r], shown.rule == r);
    showing = false;
}

// Works from the values member, not from the controls, so callers refresh values first.
void CServerTournamentSettingsPPage::UpdateControls() {
    const int before = values.rule;
    const tournamentsetup::SettingsEnabling open = tournamentsetup::UpdateSettings(values);
    // UpdateSettings can move the rule when the kind changes, and the buttons must then follow, or
    // the next Read would bring the old rule back.
    if (values.rule != before) {
        showing = true;
        for (int r = 0; r < 3; ++r)
            SetSetupChecked(*this, kRules[r], values.rule == r);
        showing = false;
    }
    // Number fields are switched together with their spins, so that the arrows cannot change a
    // closed field.
    Enable(*this, {kRounds, kRoundsSpin}, open.rounds);
    Enable(*this, {kTeam, kBoards, kBoardsSpin}, open.team);
    Enable(*this, {kMatchSeries}, open.matchSeries);
    Enable(*this, {kFirstGames, kFirstGamesSpin}, open.firstGames);
    Enable(*this, {kLaterGames, kLaterGamesSpin}, open.laterGames);
    for (int r = 0; r < 3; ++r)
        Enable(*this, {kRules[r]}, open.rules[r]);
    Enable(*this, {kDoubleRound}, open.doubleRound);
}

void CServerTournamentSettingsPPage::LoadData() {
    if (event)
        values = tournamentsetup::LoadSettings(*event);
    else
        values.kind = 0;
    Show(values);
    // Reading back passes the loaded numbers through the field ranges, so a stored round count of
    // 25 becomes 19 in values.
    values = Read();
    UpdateControls();
}

void CServerTournamentSettingsPPage::StoreData() {
    // Read again because edits of the rounds, the boards, the rules and several checks do not
    // update values in OnCommand; storing the member as it stands would lose them.
    values = Read();
    if (event)
        tournamentsetup::StoreSettings(values, *event);
}

void CServerTournamentSettingsPPage::OnOK() {
    StoreData();
    RZPropertyPage::OnOK();
}

// Handles two groups of events: a new kind or series check decides again which fields are open,
// and an edit of one games field may pull the other along. What it does not handle goes to the
// base class.
plat::BOOL CServerTournamentSettingsPPage::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    const int id = SetupCommandId(wParam);
    const int code = SetupNotification(wParam);
    if (!showing && ((id == kKind && code == plat::CBN_SELCHANGE) ||
                     (id == kMatchSeries && code == plat::BN_CLICKED))) {
        values = Read();
        UpdateControls();
        return 1;
    }
    if (!showing && initialised && code == plat::EN_CHANGE &&
        (id == kFirstGames || id == kLaterGames)) {
        values = Read();
        if (id == kFirstGames)
            tournamentsetup::FirstGamesEdited(values);
        else
            tournamentsetup::LaterGamesEdited(values);
        // Guards the write to the partner field, whose own EN_CHANGE would otherwise come back
        // here and apply the opposite rule. The field being edited is not rewritten, so the user's
        // typing is left undisturbed.
        showing = true;
        ShowNumber(*this, id == kFirstGames ? kLaterGames : kFirstGames,
                   id == kFirstGames ? values.laterGames : values.firstGames);
        showing = false;
        return 1;
    }
    return RZPropertyPage::OnCommand(wParam, lParam);
}

// ---- time page ----

CServerTournamentTimePPage::CServerTournamentTimePPage(ServerTournament* tournament)
    : RZPropertyPage(kTemplate), event(tournament) {
    SetTitle(GetUiMessageText(kSetupTabTitle, true));
}

plat::BOOL CServerTournamentTimePPage::OnInitDialog() {
    RZPropertyPage::OnInitDialog();
    SetSetupTexts(*this, {{kTimeCut, 2780},
                          {1004, 2293},
                          {1009, 2294},
                          {1010, 2295},
                          {1014, 2781},
                          {1017, 2782},
                          {1011, 2783},
                          {1020, 2784},
                          {1021, 2828},
                          {1024, 2295}});
    SetSetupSpin(*this, kMinutesSpin, 1, 99);
    SetSetupSpin(*this, kIncrementSpin, 0, 99);
    SetSetupSpin(*this, kMinutesPerCutSpin, 1, 9);
    SetSetupSpin(*this, kDrawsPerCutSpin, 1, 9);
    SetSetupSpin(*this, kDeciderSpin, 0, 99);
    SetSetupSpin(*this, kSecondsSpin, 10, 99);
    UpdateControls();
    Show(tournamentsetup::TimeValues{});
    return 1;
}

tournamentsetup::TimeValues CServerTournamentTimePPage::Read() const {
    tournamentsetup::TimeValues read;
    read.minutes = ReadNumber(*this, kMinutes, 0, 99);
    read.increment = ReadNumber(*this, kIncrement, 0, 99);
    read.timeCut = SetupChecked(*this, kTimeCut);
    read.drawsPerCut = ReadNumber(*this, kDrawsPerCut, 1, 9);
    read.minutesPerCut = ReadNumber(*this, kMinutesPerCut, 1, 9);
    read.deciderAddition = ReadNumber(*this, kDecider, 0, 9);
    // Ten seconds is the floor, so an emptied field or a typed 3 reads as 10.
    read.seconds = ReadNumber(*this, kSeconds, 10, 99);
    return read;
}

// Needs no guard flag as on the settings page, since this page's OnCommand ignores text changes
// and reacts just to a click on the time cut check.
void CServerTournamentTimePPage::Show(const tournamentsetup::TimeValues& shown) {
    ShowNumber(*this, kMinutes, shown.minutes);
    ShowNumber(*this, kIncrement, shown.increment);
    SetSetupChecked(*this, kTimeCut, shown.timeCut);
    ShowNumber(*this, kDrawsPerCut, shown.drawsPerCut);
    ShowNumber(*this, kMinutesPerCut, shown.minutesPerCut);
    ShowNumber(*this, kDecider, shown.deciderAddition);
    ShowNumber(*this, kSeconds, shown.seconds);
}

// Combines two sources: the time cut check comes from the controls, the match kind and rule from
// the tournament. It has to run again when either changes.
void CServerTournamentTimePPage::UpdateControls() {
    const tournamentsetup::TimeEnabling open = tournamentsetup::UpdateTime(Read(), event);
    Enable(*this, {kDecider, kDeciderSpin}, open.decider);
    Enable(*this, {kSeconds, kSecondsSpin}, open.seconds);
    // The check can be on while the match rule closes it, so the cut fields below need both
    // conditions.
    Enable(*this, {kTimeCut}, open.timeCut);
    Enable(*this, {kDrawsPerCut, kDrawsPerCutSpin, kMinutesPerCut, kMinutesPerCutSpin},
           open.timeCut && open.cutFields);
}

// Loads on every entry because the settings page may have changed the kind or match rule since the
// last one. The second UpdateControls is needed because LoadData can change the time cut check, on
// which the cut fields depend.
void CServerTournamentTimePPage::OnEnterPage() {
    UpdateControls();
    LoadData();
    UpdateControls();
}

// Without a tournament the controls keep what they show, at first the defaults from OnInitDialog.
void CServerTournamentTimePPage::LoadData() {
    if (event)
        Show(tournamentsetup::LoadTime(*event));
}

void CServerTournamentTimePPage::StoreData() {
    if (event)
        tournamentsetup::StoreTime(Read(), *event);
}

void CServerTournamentTimePPage::OnOK() {
    StoreData();
    RZPropertyPage::OnOK();
}

plat::BOOL CServerTournamentTimePPage::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    // A click opens or closes the cut fields at once; nothing goes into the tournament until
    // StoreData.
    if (SetupCommandId(wParam) == kTimeCut && SetupNotification(wParam) == plat::BN_CLICKED) {
        UpdateControls();
        return 1;
    }
    return RZPropertyPage::OnCommand(wParam, lParam);
}

// ---- title page ----

CServerTournamentTitlePPage::CServerTournamentTitlePPage(ServerTournament* tournament)
    : RZPropertyPage(kTemplate), event(tournament) {
    SetTitle(GetUiMessageText(kSetupTabTitle, true));
}

plat::BOOL CServerTournamentTitlePPage::OnInitDialog() {
    RZPropertyPage::OnInitDialog();
    SetSetupTexts(*this, {{1585, kTitlePageCaption}, {1002, kTitlePageLabel}});
    // Stays visible only until LoadData replaces it, which needs a tournament.
    SetDlgItemText(kTitle, kTitlePlaceholder);
    return 1;
}

void CServerTournamentTitlePPage::LoadData() {
    if (!event)
        return;
    // An untitled tournament shows a title made from its organiser and kind. If the user leaves
    // it, StoreData keeps it as the real title, and it no longer follows a later change of kind.
    SetDlgItemText(kTitle, tournamentsetup::LoadTitle(*event).GetStr());
    SetDlgItemText(kInvitation, event->invitation.GetStr());
}

void CServerTournamentTitlePPage::StoreData() {
    if (!event)
        return;
    const std::string title = GetDlgItemText(kTitle);
    const std::string invitation = GetDlgItemText(kInvitation);
    // An emptied title is stored as empty, so LoadTitle builds one again the next time.
    event->title = SString(title.c_str(), 0, static_cast<unsigned>(title.size()), true);
    event->invitation =
        SString(invitation.c_str(), 0, static_cast<unsigned>(invitation.size()), true);
}

void CServerTournamentTitlePPage::OnOK() {
    StoreData();
    RZPropertyPage::OnOK();
}

// ---- the sheets ----

bool RunTournamentSetupSheet(ServerTournament* event, plat::CWnd* parent) {
    // Declared first and therefore destroyed last, so the switch is in place while the pages and
    // the sheet are constructed, run and destroyed.
    ResourceHandleSwitch resources;
    CurrentFrameParent frame;
    // The pages outlive the sheet, whose end closes their windows.
    CServerTournamentSettingsPPage settings(event);
    CServerTournamentTimePPage time(event);
    CServerTournamentTitlePPage title(event);
    RZPropertySheet sheet(parent ? parent : frame.Get());
    // Kept in a local because the sheet header receives only a pointer to the text, which must
    // stay valid until DoModal returns.
    const SString caption = GetPlainMessageText(kSetupSheetTitle);
    sheet.m_psh.pszCaption = caption.GetStr();
    // The order of adding is the order of the wizard's steps; settings come before time because
    // the time page depends on the stored kind and rule.
    sheet.AddPage(&settings);
    sheet.AddPage(&time);
    sheet.AddPage(&title);
    sheet.SetWizardMode();
    // Wizard mode ends with ID_WIZFINISH when finished; other results count as cancelled.
    return sheet.DoModal() == plat::ID_WIZFINISH;
}

bool RunTournamentSettingsSheet(ServerTournament* event, plat::CWnd* parent) {
    ResourceHandleSwitch resources;
    CurrentFrameParent frame;
    // Declared before the sheet so that it is destroyed after it, as in the wizard.
    CServerTournamentSettingsPPage settings(event);
    RZPropertySheet sheet(parent ? parent : frame.Get());
    const SString caption = GetPlainMessageText(kSetupSheetTitle);
    sheet.m_psh.pszCaption = caption.GetStr();
    sheet.AddPage(&settings);
    // Without wizard mode a confirmed sheet returns IDOK, so testing for ID_WIZFINISH here would
    // report a confirmed sheet as cancelled.
    return sheet.DoModal() == plat::IDOK;
}
