/*
 * Runs the dialog in which the user sets up engine games from the board position, and hooks the
 * autoplay dialogs into the code that asks for them. The dialog works on edited, a copy of the
 * caller's settings: the buttons change participants, periods and mode there, while the move
 * limit, ply range and skip box stay in their controls until OnOK reads them and writes the copy
 * back. After a change the handlers redraw the list, the mode buttons, the time text or the game
 * count. RunShootOutDialog supplies the engine and period dialogs as callbacks before DoModal.
 */
#include "app/playwindow/autoplaydialogs/shootoutdia.h"

#include "app/analysis/cheating/cheatinganalysissettings.h"
#include "app/autoplay/montecarlobook.h"
#include "app/playwindow/autoplaydialogs/cheatinganalysisdia.h"
#include "app/playwindow/autoplaydialogs/montecarlovariables.h"
#include "app/playwindow/autoplaydialogs/testsuiterun.h"

#include "app/clocks/dialogs/blitzdialog.h"
#include "app/clocks/dialogs/tourndialog.h"
#include "app/core/feedback/questions.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/dialogs/filedialog.h"
#include "app/engines/configuredengine.h"
#include "app/panes/enginedialogs/enginedialog.h"
#include "app/shell/rzframewinmgr.h"
#include "platform/controls/buttoncontrol.h"
#include "platform/controls/editcontrol.h"
#include "platform/controls/listboxcontrol.h"
#include "platform/controls/spincontrol.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

using ChessEngine64::EngineSpec;

namespace {

// Catalog texts.
constexpr int kMsgCaption = 50520;
constexpr int kMsgParticipants = 50521;
constexpr int kMsgNew = 50528;
constexpr int kMsgDelete = 53;
constexpr int kMsgBlitz = 50522;
constexpr int kMsgLongGame = 50526;
constexpr int kMsgDepth = 50523;
constexpr int kMsgMaxMoves = 50524;
constexpr int kMsgPly = 89;
constexpr int kMsgGames = 50527;
constexpr int kMsgSkipEven = 50525;
constexpr int kMsgOk = 3;

// The time control as "4 min + 2 s" (blitz) or "40 moves / 120 min" (long game).
SString PeriodsText(const TimeControl& first, bool longGame) {
    // Times count hundredths of a second, 6000 to the minute: time 24000 with increment 200 gives
    // "4 min + 2 s". The division drops the remainder, so 9000 shows as 1 min.
    const int minutes = first.time / 6000;
    std::string text;
    if (longGame)
        text = std::to_string(first.moves) + " / " + std::to_string(minutes) + " min";
    else
        text = std::to_string(minutes) + " min + " + std::to_string(first.increment / 100) + " s";
    return SString(text.c_str());
}

} // namespace

SString ShootOutParticipantLine(const EngineSpec& engine) {
    // Whole megabytes: 65536 KB shows as "64MB", anything below 1024 KB as "0MB".
    return engine.Name + " (" + SString(static_cast<int>(engine.HashKB / 1024)) + "MB)";
}

// The caller's settings are held by reference and must outlive the dialog. Cancel has nothing to
// undo, because changes go to the copy.
CShootOutDia::CShootOutDia(plat::CWnd* parent, ShootOutSettings& settings, int variant)
    : RZDialog(kTemplate, parent), settings(settings), edited(settings), variant(variant) {}

plat::BOOL CShootOutDia::OnInitDialog() {
    RZDialog::OnInitDialog();
    SetTexts();
    // The spin ranges equal the limits OnOK clamps to. They do not bind text typed into the
    // fields, so the clamp there is still needed.
    plat::SendMessage(GetDlgItem(kMaxMovesSpin), plat::UDM_SETRANGE32, 1, 999);
    plat::SendMessage(GetDlgItem(kPlyFromSpin), plat::UDM_SETRANGE32, 2, 99);
    plat::SendMessage(GetDlgItem(kPlyToSpin), plat::UDM_SETRANGE32, 2, 99);
    SetNumber(kMaxMoves, static_cast<int>(edited.maxMoves));
    SetNumber(kPlyFrom, static_cast<int>(edited.plyFrom));
    SetNumber(kPlyTo, static_cast<int>(edited.plyTo));
    Check(kSkipEven, edited.skipEven);
    // Depth mode wins over the time control kind, which may still be 1 from an earlier choice.
    // ShowMode reads remembered, so this must come before it.
    remembered = edited.depthMode ? kDepth : edited.timeControlKind == 1 ? kLongGame : kBlitz;
    FillList();
    ShowMode();
    RefreshTimeControlText();
    // Comes last because the count needs the ply fields and the skip box already filled.
    RefreshGameCount();
    return 1;
}

void CShootOutDia::SetTexts() {
    plat::SetWindowText(m_hWnd, GetPlainMessageText(kMsgCaption).GetStr());
    const std::pair<int, int> texts[] = {{kNew, kMsgNew},     {kDelete, kMsgDelete},
                                         {kBlitz, kMsgBlitz}, {kLongGame, kMsgLongGame},
                                         {kDepth, kMsgDepth}, {kSkipEven, kMsgSkipEven},
                                         {plat::IDOK, kMsgOk}};
    for (const auto& [id, text] : texts)
        SetDlgItemText(id, GetUiMessageText(text).GetStr());
    for (const auto& [id, text] : {std::pair{kParticipantsLabel, kMsgParticipants},
                                   std::pair{kMaxMovesLabel, kMsgMaxMoves}}) {
        SString label = GetUiMessageText(text);
        label += ":";
        SetDlgItemText(id, label.GetStr());
    }
    SetDlgItemText(kPlyGroup, GetCapitalizedMessageText(kMsgPly).GetStr());
}

// Rebuilds the whole list in the order of the participants, since OnDelete uses the selected row
// as an index into them. The reset also drops the selection. OK is enabled only while there is a
// participant.
void CShootOutDia::FillList() {
    const plat::HWND list = GetDlgItem(kParticipants);
    plat::SendMessage(list, plat::LB_RESETCONTENT, 0, 0);
    for (const auto& engine : edited.participants) {
        const SString line = ShootOutParticipantLine(*engine);
        plat::SendMessage(list, plat::LB_ADDSTRING, 0,
                          reinterpret_cast<plat::LPARAM>(line.GetStr()));
    }
    plat::EnableWindow(GetDlgItem(plat::IDOK), edited.participants.empty() ? 0 : 1);
}

// Draws the mode buttons from remembered, not from the last click. A click whose period dialog was
// cancelled is thus taken back on screen.
void CShootOutDia::ShowMode() {
    for (int id : {kBlitz, kLongGame, kDepth})
        Check(id, id == remembered);
    const bool depth = remembered == kDepth;
    for (int id : {kPlyGroup, kPlyFrom, kPlyTo, kPlyFromSpin, kPlyToSpin, kSkipEven})
        plat::EnableWindow(GetDlgItem(id), depth ? 1 : 0);
}

void CShootOutDia::RefreshTimeControlText() {
    SString text;
    // Depth mode leaves the text empty. Otherwise only the first period is shown, even if later
    // ones are set.
    if (!edited.depthMode)
        text = edited.timeControlKind == 1 ? PeriodsText(edited.tournament[0], true)
                                           : PeriodsText(edited.blitz[0], false);
    SetDlgItemText(kTimeControlText, text.GetStr());
}

void CShootOutDia::RefreshGameCount() {
    if (refreshing)
        return;
    refreshing = true;
    // A scratch object takes the values as they stand in the fields, so edited is untouched while
    // the user is still typing. Three depths and two participants give "= 6 games".
    ShootOutSettings counted;
    counted.plyFrom = static_cast<std::uint32_t>(Number(kPlyFrom, 0, 999));
    counted.plyTo = static_cast<std::uint32_t>(Number(kPlyTo, 0, 999));
    counted.skipEven = Checked(kSkipEven);
    const std::uint32_t depths = static_cast<std::uint32_t>(
        ShootOut::Depths(counted.plyFrom, counted.plyTo, counted.skipEven).size());
    const std::uint32_t games = depths * static_cast<std::uint32_t>(edited.participants.size());
    const SString text =
        SString("= ") + SString(static_cast<int>(games)) + " " + GetPlainMessageText(kMsgGames);
    SetDlgItemText(kGameCount, text.GetStr());
    refreshing = false;
}

// The new engine joins the list only if the chooser confirms it with both a path and a name;
// otherwise it is discarded on return.
void CShootOutDia::OnNew() {
    auto engine = std::make_unique<EngineSpec>(EngineSpec::DefaultHashKB());
    if (chooseEngine && chooseEngine(*engine, variant) && engine->Path.Len() > 0 &&
        engine->Name.Len() > 0) {
        edited.participants.push_back(std::move(engine));
        FillList();
        RefreshGameCount();
    }
    plat::BringWindowToTop(m_hWnd);
}

void CShootOutDia::OnDelete() {
    const auto line = plat::SendMessage(GetDlgItem(kParticipants), plat::LB_GETCURSEL, 0, 0);
    // Without a selection LB_GETCURSEL gives LB_ERR, and nothing is deleted.
    if (line == plat::LB_ERR || line < 0 || line >= static_cast<long>(edited.participants.size()))
        return;
    edited.participants.erase(edited.participants.begin() + line);
    FillList();
    // FillList cleared the selection, so the first row is selected and a repeated Delete goes on
    // from the top.
    plat::SendMessage(GetDlgItem(kParticipants), plat::LB_SETCURSEL, 0, 0);
    RefreshGameCount();
}

// The flag editingPeriods, shared with OnLongGame, keeps a second period dialog from opening while
// one is up. Kind, mode and remembered change together, and only on confirmation: clicking Blitz
// in depth mode and cancelling leaves depth mode on, and ShowMode checks its button again.
void CShootOutDia::OnBlitz() {
    if (editingPeriods)
        return;
    editingPeriods = true;
    const bool confirmed = editBlitz && editBlitz(edited.blitz.data());
    editingPeriods = false;
    if (confirmed) {
        edited.timeControlKind = 0;
        edited.depthMode = false;
        remembered = kBlitz;
    }
    ShowMode();
    RefreshTimeControlText();
}

void CShootOutDia::OnLongGame() {
    if (editingPeriods)
        return;
    editingPeriods = true;
    const bool confirmed = editTournament && editTournament(edited.tournament.data());
    editingPeriods = false;
    if (confirmed) {
        edited.timeControlKind = 1;
        edited.depthMode = false;
        remembered = kLongGame;
    }
    ShowMode();
    RefreshTimeControlText();
}

// Needs no further dialog, so the mode changes at once. The time control kind and the periods stay
// in edited.
void CShootOutDia::OnDepth() {
    edited.depthMode = true;
    remembered = kDepth;
    ShowMode();
    RefreshTimeControlText();
}

// An empty participant list keeps the dialog open. An emptied number field reads as 0 and is
// raised to its lower limit, 1 for the moves and 2 for the plies.
void CShootOutDia::OnOK() {
    if (edited.participants.empty())
        return;
    edited.maxMoves = static_cast<std::uint32_t>(Number(kMaxMoves, 1, 999));
    edited.plyFrom = static_cast<std::uint32_t>(Number(kPlyFrom, 2, 99));
    edited.plyTo = static_cast<std::uint32_t>(Number(kPlyTo, 2, 99));
    edited.skipEven = Checked(kSkipEven);
    // The only write to the caller's settings. It precedes the base call so that they are complete
    // when the dialog ends.
    settings = edited;
    RZDialog::OnOK();
}

plat::BOOL CShootOutDia::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    const int id = CommandId(wParam);
    const int code = CommandCode(wParam);
    // Typing and the spin buttons both arrive here as text changes of the ply fields. These are
    // not clicks, so they must be caught before the test below.
    if ((id == kPlyFrom || id == kPlyTo) && code == plat::EN_CHANGE) {
        RefreshGameCount();
        return 1;
    }
    if (code != plat::BN_CLICKED)
        return RZDialog::OnCommand(wParam, lParam);
    switch (id) {
    case kNew:
        OnNew();
        return 1;
    case kDelete:
        OnDelete();
        return 1;
    case kBlitz:
        OnBlitz();
        return 1;
    case kLongGame:
        OnLongGame();
        return 1;
    case kDepth:
        OnDepth();
        return 1;
    case kSkipEven:
        RefreshGameCount();
        return 1;
    default:
        return RZDialog::OnCommand(wParam, lParam);
    }
}

// Reads the leading number of the text; strtol gives 0 where there is none. The clamp works on the
// long, before the cast, so a huge entry becomes the upper limit instead of wrapping. With limits
// 2 and 99, "7x" gives 7, "250" gives 99 and an empty field 2.
int CShootOutDia::Number(int id, int low, int high) const {
    const std::string text = plat::GetWindowText(GetDlgItem(id));
    return static_cast<int>(std::clamp<long>(std::strtol(text.c_str(), nullptr, 10), low, high));
}

void CShootOutDia::SetNumber(int id, int value) {
    SetDlgItemText(id, std::to_string(value).c_str());
}

bool CShootOutDia::Checked(int id) const {
    return plat::SendMessage(GetDlgItem(id), plat::BM_GETCHECK, 0, 0) == plat::BST_CHECKED;
}

void CShootOutDia::Check(int id, bool on) {
    // BM_SETCHECK sends no BN_CLICKED, so ShowMode can set the buttons without starting their
    // handlers again.
    plat::SendMessage(GetDlgItem(id), plat::BM_SETCHECK,
                      on ? plat::BST_CHECKED : plat::BST_UNCHECKED, 0);
}

// With no active frame the dialog opens without a parent. The callbacks refer to the local dialog
// and pass it as the parent of the nested dialogs, so these open over it.
bool RunShootOutDialog(ShootOutSettings& settings, int variant) {
    plat::CWnd parent;
    if (const RZFrameWinMgr* frames = GetFrameWinMgr())
        parent.m_hWnd = frames->GetActiveFrameHandle();
    CShootOutDia dialog(parent.m_hWnd ? &parent : nullptr, settings, variant);
    dialog.chooseEngine = [&dialog](EngineSpec& engine, int engineVariant) {
        return RunEngineDialog(&dialog, engine, nullptr, nullptr, 0, 0, engineVariant);
    };
    dialog.editBlitz = [&dialog](TimeControl* periods) {
        CBlitzDialog blitz(&dialog, periods);
        // The periods are read back only after OK.
        if (blitz.DoModal() != plat::IDOK)
            return false;
        blitz.GetTimeControl(periods);
        return true;
    };
    dialog.editTournament = [&dialog](TimeControl* periods) {
        CTournDialog tournament(&dialog, periods);
        if (tournament.DoModal() != plat::IDOK)
            return false;
        tournament.GetTimeControl(periods);
        return true;
    };
    return dialog.DoModal() == plat::IDOK;
}

namespace {

// The end of a Monte Carlo run: the user may keep its book of the games played under a name
// of his own.
void KeepMonteCarloBook(MonteCarloBook& book) {
    constexpr int kKeepBookQuestion = 50770;
    constexpr int kBookFilter = 50771;
    // Answering no here, or cancelling the file dialog below, ends without a SaveAs.
    if (!AskYesNoWithTitle(GetMessageText(kKeepBookQuestion), SString("Monte Carlo"), 1))
        return;
    FileDialog dialog(nullptr, FileDialog::SaveFile);
    dialog.SetDefaultExtension(SString("rtg"));
    dialog.AddFilter(GetMessageText(kBookFilter), SString("*.rtg"));
    if (dialog.DoModal())
        book.SaveAs(dialog.GetFileName().GetStr());
}

} // namespace

void InstallAutoplayDialogs() {
    ShootOut::SetSettingsDialog(&RunShootOutDialog);
    MonteCarlo::SetSettingsDialog(&RunMonteCarloDialog);
    MonteCarlo::SetBookKeeper(&KeepMonteCarloBook);
    InstallTestSuiteCommand();
    // This hook passes only the settings, so a lambda adds the null owner; the dialog then belongs
    // to the active frame.
    CheatingAnalysisSettings::SetDialog([](CheatingAnalysisSettings& settings) {
        return RunCheatingAnalysisDialog(nullptr, settings);
    });
}
