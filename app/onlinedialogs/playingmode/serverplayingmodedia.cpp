/*
 * Shows the stored playing mode as radio buttons and writes the user's choice back into the
 * caller's settings object. Opening fills the controls from mode_ and the grants in host_; clicks
 * in between leave mode_ alone except for the robot's limits, which OnAdvanced writes. ShowMode
 * keeps the buttons and the enabled groups in step, and ChosenMode reads the buttons back. OnOK
 * stores the values and then lets the host stop or start the engine robot and show a mode text, so
 * the settings are current before the robot is touched.
 */
#include "app/onlinedialogs/playingmode/serverplayingmodedia.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/onlinedialogs/playingmode/advancedrobotplayingmodedia.h"
#include "platform/controls/editcontrol.h"
#include "platform/controls/spincontrol.h"

#include <cstdlib>
#include <utility>

namespace playingmode {

namespace {

constexpr std::int32_t kCaptionText = 2119;
// The catalog texts of the controls whose texts the program's catalog holds.
constexpr std::pair<int, std::int32_t> kControlTexts[] = {
    {CServerPlayingModeDia::kHuman, 2090},
    {CServerPlayingModeDia::kHumanGroup, 2090},
    {CServerPlayingModeDia::kElectronicBoard, 2748},
    {CServerPlayingModeDia::kAdvanced, 2671},
    {CServerPlayingModeDia::kAutoChallenges, 2091},
    {CServerPlayingModeDia::kAutoAccepts, 2092},
    {CServerPlayingModeDia::kSendEvaluations, 2205},
    {CServerPlayingModeDia::kSendExpectedMove, 3205},
};
// The controls switched with the computer mode, and with the human mode.
constexpr int kComputerControls[] = {
    CServerPlayingModeDia::kAdvanced,        CServerPlayingModeDia::kComputerGroup,
    CServerPlayingModeDia::kAutoAccepts,     CServerPlayingModeDia::kAutoChallenges,
    CServerPlayingModeDia::kSendEvaluations, CServerPlayingModeDia::kSendExpectedMove,
    CServerPlayingModeDia::kStart,           CServerPlayingModeDia::kIncrement,
    CServerPlayingModeDia::kStartSpin,       CServerPlayingModeDia::kIncrementSpin,
    CServerPlayingModeDia::kChallengesGroup,
};
// The assisted mode belongs to neither list, so choosing it disables the controls of both.
constexpr int kHumanControls[] = {CServerPlayingModeDia::kHumanGroup,
                                  CServerPlayingModeDia::kElectronicBoard};
// Three characters are enough for 999, the upper end of both spin ranges.
constexpr int kEditLength = 3;
// The mode text of the assisted mode.
constexpr const char* kAssistedText = "Assisted mode";

} // namespace

// Both references are kept, not copied, so the caller's objects must outlive the dialog and see
// its changes directly.
CServerPlayingModeDia::CServerPlayingModeDia(plat::CWnd* parent, ServerPlayingMode& mode,
                                             PlayingModeHost& host)
    : RZChessDialog(kTemplate, parent), mode_(mode), host_(host) {}

plat::BOOL CServerPlayingModeDia::OnInitDialog() {
    RZChessDialog::OnInitDialog();
    plat::SetWindowText(m_hWnd, GetUiMessageText(kCaptionText, true).GetStr());
    for (const auto& [id, text] : kControlTexts)
        SetDlgItemText(id, GetUiMessageText(text).GetStr());
    CheckButton(GetDlgItem(kNoGames), mode_.paused);
    CheckButton(GetDlgItem(kSendEvaluations), mode_.sendEngineInfo);
    CheckButton(GetDlgItem(kSendExpectedMove), mode_.sendExpectedMove);
    CheckButton(GetDlgItem(kElectronicBoard), mode_.electronicBoard);
    // Human is the starting point that needs no grant. The stored mode replaces it further down if
    // the host allows that mode; otherwise the dialog stays on human, and an OK then stores human.
    ShowMode(PlayingModeSettings::kHuman);
    // A running game locks the mode buttons and the engine choice. The groups below them still
    // follow the shown mode.
    const bool free = host_.runningGames == 0;
    for (const int id : {kHuman, kComputer, kAssisted, kDefineEngine})
        plat::EnableWindow(GetDlgItem(id), free ? 1 : 0);
    // While paused the box shows off even if the stored flag is on. In computer mode OK stores
    // what the box shows, so a paused opening followed by OK turns the flag off.
    CheckButton(GetDlgItem(kAutoAccepts), mode_.autoAccept && !mode_.paused);
    CheckButton(GetDlgItem(kAutoChallenges), mode_.autoChallenge);
    SetDlgItemText(kStart, std::to_string(mode_.defaultClock.minutes));
    SetDlgItemText(kIncrement, std::to_string(mode_.defaultClock.incrementSeconds));
    if (mode_.mode == PlayingModeSettings::kComputer && host_.computerAllowed)
        ShowMode(PlayingModeSettings::kComputer);
    else if (mode_.mode == PlayingModeSettings::kCentaur && host_.assistedAllowed)
        ShowMode(PlayingModeSettings::kCentaur);
    // The loop above enabled the four buttons without looking at the grants, so this narrows them
    // down. It must not run while a game is on, as it would enable the buttons again.
    if (free) {
        plat::EnableWindow(GetDlgItem(kComputer), host_.computerAllowed ? 1 : 0);
        plat::EnableWindow(GetDlgItem(kDefineEngine), host_.computerAllowed ? 1 : 0);
        plat::EnableWindow(GetDlgItem(kAssisted), host_.assistedAllowed ? 1 : 0);
    }
    for (const int id : {kStart, kIncrement})
        plat::SendMessage(GetDlgItem(id), plat::EM_LIMITTEXT, kEditLength, 0);
    // The ranges bound the arrows, not typing: a 0 can still be typed as start time, and OnOK
    // deals with that.
    plat::SendMessage(GetDlgItem(kStartSpin), plat::UDM_SETRANGE32, 1, 999);
    plat::SendMessage(GetDlgItem(kIncrementSpin), plat::UDM_SETRANGE32, 0, 999);
    GotoDlgCtrl(GetDlgItem(kDefineEngine));
    // Zero tells the dialog manager that the focus has been set here; a nonzero answer would move
    // it to the default control.
    return 0;
}

// Human is the answer when neither other button is checked, so it also covers a state with no
// button checked.
int CServerPlayingModeDia::ChosenMode() const {
    if (IsButtonChecked(GetDlgItem(kComputer)))
        return PlayingModeSettings::kComputer;
    if (IsButtonChecked(GetDlgItem(kAssisted)))
        return PlayingModeSettings::kCentaur;
    return PlayingModeSettings::kHuman;
}

// Sets the three buttons one by one, so exactly one ends up checked for each of the three modes.
// For the assisted mode both arguments of EnableGroups are false.
void CServerPlayingModeDia::ShowMode(int mode) {
    CheckButton(GetDlgItem(kHuman), mode == PlayingModeSettings::kHuman);
    CheckButton(GetDlgItem(kComputer), mode == PlayingModeSettings::kComputer);
    CheckButton(GetDlgItem(kAssisted), mode == PlayingModeSettings::kCentaur);
    EnableGroups(mode == PlayingModeSettings::kComputer, mode == PlayingModeSettings::kHuman);
}

void CServerPlayingModeDia::EnableGroups(bool computer, bool human) {
    for (const int id : kComputerControls)
        plat::EnableWindow(GetDlgItem(id), computer ? 1 : 0);
    for (const int id : kHumanControls)
        plat::EnableWindow(GetDlgItem(id), human ? 1 : 0);
}

plat::BOOL CServerPlayingModeDia::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    // Other notifications, such as edits in the clock fields, go to the base class.
    if (CommandCode(wParam) != plat::BN_CLICKED)
        return RZChessDialog::OnCommand(wParam, lParam);
    switch (CommandId(wParam)) {
    case kHuman:
        // Leaving the computer mode drops the check for good: going back to computer shows the box
        // enabled but off.
        CheckButton(GetDlgItem(kAutoAccepts), false);
        ShowMode(PlayingModeSettings::kHuman);
        return 1;
    case kComputer:
        ShowMode(PlayingModeSettings::kComputer);
        return 1;
    case kAssisted:
        CheckButton(GetDlgItem(kAutoAccepts), false);
        ShowMode(PlayingModeSettings::kCentaur);
        return 1;
    case kDefineEngine:
        OnDefineEngine();
        return 1;
    case kAdvanced:
        OnAdvanced();
        return 1;
    default:
        return RZChessDialog::OnCommand(wParam, lParam);
    }
}

void CServerPlayingModeDia::OnDefineEngine() {
    // The flag holds the answer of the latest engine choice and is false as well when the host
    // offers none. OnOK uses it to decide whether to start the robot without asking again.
    engineDefined_ = host_.defineEngine && host_.defineEngine(this);
    plat::BringWindowToTop(m_hWnd);
    // The buttons go to computer even when the engine choice was cancelled.
    ShowMode(PlayingModeSettings::kComputer);
}

// Works on copies in the inner dialog, so cancelling that one changes nothing. Its OK writes the
// limits into the settings at once, without waiting for the OK of this dialog.
void CServerPlayingModeDia::OnAdvanced() {
    CAdvancedRobotPlayingModeDia advanced(this);
    RobotRestrictions& limits = mode_.playerFilter;
    advanced.maxGames = limits.maxGames;
    advanced.playUser = limits.playUser;
    advanced.engines = limits.excludedEngines;
    if (advanced.DoModal() != plat::IDOK)
        return;
    limits.maxGames = advanced.maxGames;
    limits.playUser = advanced.playUser;
    limits.SetEngines(advanced.engines);
}

// Empty text or text without leading digits gives 0, so two empty clock fields count as no time at
// all.
int CServerPlayingModeDia::ReadNumber(int id) const {
    return std::atoi(GetDlgItemText(id).c_str());
}

// Reads every control into locals or the record before EndDialog, so the later steps, which may
// open the engine choice, do not depend on the window's controls.
void CServerPlayingModeDia::OnOK() {
    const int chosen = ChosenMode();
    const bool noGames = IsButtonChecked(GetDlgItem(kNoGames));
    const bool autoAccepts = IsButtonChecked(GetDlgItem(kAutoAccepts));
    const bool autoChallenges = IsButtonChecked(GetDlgItem(kAutoChallenges));
    const int start = ReadNumber(kStart);
    const int increment = ReadNumber(kIncrement);
    ServerPlayingMode& record = mode_;
    record.sendEngineInfo = IsButtonChecked(GetDlgItem(kSendEvaluations));
    record.sendExpectedMove = IsButtonChecked(GetDlgItem(kSendExpectedMove));
    record.electronicBoard = IsButtonChecked(GetDlgItem(kElectronicBoard));
    EndDialog(plat::IDOK);

    // Taken before the mode is overwritten, because the robot start and the clearing of the
    // counters both depend on whether the mode changed.
    const int old = record.mode;
    // Automatic accepts exist only for the computer mode, so any other choice stores false
    // whatever the box shows. The clock and the automatic challenges keep their former values
    // there.
    record.autoAccept = false;
    if (chosen == PlayingModeSettings::kComputer) {
        record.mode = PlayingModeSettings::kComputer;
        // A control of no time at all is stored as one minute.
        record.defaultClock =
            start == 0 && increment == 0 ? ClockParams{1, 0, 0} : ClockParams{start, increment, 0};
        record.autoAccept = autoAccepts;
        record.autoChallenge = autoChallenges;
    } else {
        record.mode = chosen;
    }
    record.paused = noGames;

    // Outside the computer mode the stop is requested on every OK, whether or not a robot runs. In
    // computer mode an engine defined in this dialog leads to a start even if a robot runs.
    // Without one, a start needs a change into computer mode and no running robot: human to
    // computer with the robot idle asks for an engine first, while computer to computer does
    // nothing.
    if (record.mode != PlayingModeSettings::kComputer) {
        if (host_.stopEngineRobot)
            host_.stopEngineRobot();
    } else if ((old != PlayingModeSettings::kComputer || engineDefined_) &&
               (!host_.robotRunning || engineDefined_)) {
        if (!engineDefined_)
            engineDefined_ = host_.defineEngine && host_.defineEngine(this);
        // A refused engine choice skips the start, but the computer mode is already stored and
        // stays.
        if (engineDefined_ && host_.startEngineRobot)
            host_.startEngineRobot();
    }

    // Asked for after the engine choice above, so the name is read once a new engine is defined.
    // Human mode passes an empty text, which replaces the former one.
    SString text;
    if (record.mode == PlayingModeSettings::kComputer)
        text = host_.engineName ? host_.engineName() : SString();
    else if (record.mode == PlayingModeSettings::kCentaur)
        text = kAssistedText;
    if (host_.setModeText)
        host_.setModeText(text);
    // The counts per opponent start afresh on a change into computer mode; saving again within it
    // keeps them, so the game limit goes on counting.
    if (record.mode == PlayingModeSettings::kComputer && old != PlayingModeSettings::kComputer)
        record.playerFilter.gamesPlayed.clear();
}

void CServerPlayingModeDia::OnCancel() {
    RZChessDialog::OnCancel();
    // Looks at the stored mode, not at the buttons: clicking computer and then cancelling from a
    // stored human mode still requests the stop.
    if (mode_.mode != PlayingModeSettings::kComputer && host_.stopEngineRobot)
        host_.stopEngineRobot();
}

// The parent and resource helpers are locals, so they last until DoModal has returned.
bool RunServerPlayingModeDialog(ServerPlayingMode& mode, PlayingModeHost& host) {
    CurrentFrameParent parent;
    ResourceHandleSwitch resources;
    CServerPlayingModeDia dialog(parent.Get(), mode, host);
    return dialog.DoModal() == plat::IDOK;
}

} // namespace playingmode
