/*
 * Runs the modal dialog for the settings of a correspondence analysis and copies those settings
 * into the structure of a run. The choice of limit and side lives in mode_ and side_, and
 * ApplyMode draws the radio buttons and enables the fields from them. The engines are edited as
 * private copies in engines_, with hashKB_ carrying the last hash size from one engine to the
 * next. OnCommand routes the clicks and list selections, and OnOK writes everything back to the
 * settings. Add and Edit go through the editEngine callback.
 */
#include "app/gamewindow/analysisdialogs/corranaldialog.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/settings/corranalparams.h"
#include "app/shell/rzframewinmgr.h"
#include "platform/controls/buttoncontrol.h"
#include "platform/controls/listboxcontrol.h"
#include "platform/controls/spincontrol.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

// Catalog texts.
constexpr int kMsgCorrCaption = 343;
constexpr int kMsgTotalTime = 50231;
constexpr int kMsgSecondsLabel = 50232;
constexpr int kMsgMinutesLabel = 50233;
constexpr int kMsgCorrDepth = 89;
constexpr int kMsgPlusRoot = 597;
constexpr int kMsgPliesLabel = 72;
constexpr int kMsgBranchingGroup = 603;
constexpr int kMsgCorrWhite = 62;
constexpr int kMsgCorrBlack = 63;
constexpr int kMsgAlphaBeta = 50310;
constexpr int kMsgEnginesGroup = 50238;
constexpr int kMsgAddEngine = 50239;
constexpr int kMsgEditEngine = 50240;
constexpr int kMsgRemoveEngine = 50241;
constexpr int kMsgMultipleEngines = 50242;
// The labels of the four branchings, the line length and the window, followed by ":".
constexpr std::pair<int, int> kColonLabels[] = {{1336, 359}, {1337, 360}, {1339, 361},
                                                {1346, 362}, {1342, 363}, {1344, 364}};
// The mode's controls: total time, time with its root allowance, depth with its allowance.
constexpr int kModeControls[3][4] = {
    {1179, 1180, 0, 0}, {1168, 1171, 1170, 1333}, {1169, 1214, 1172, 1334}};
// The position in this table is the value of mode_: 0 total time, 1 time, 2 depth. kModeControls
// has its rows in the same order, so both tables have to change together.
constexpr int kModeRadios[3] = {CCorrAnalDialog::kTotalTimeMode, CCorrAnalDialog::kTimeMode,
                                CCorrAnalDialog::kDepthMode};
// The position is the number stored in Side, so kBoth stands for 2.
constexpr int kSideRadiosOfCorr[3] = {CCorrAnalDialog::kWhite, CCorrAnalDialog::kBlack,
                                      CCorrAnalDialog::kBoth};

} // namespace

CCorrAnalDialog::CCorrAnalDialog(plat::CWnd* parent, CorrAnalParams& settings)
    : RZDialog(kTemplate, parent), settings_(settings) {}

plat::BOOL CCorrAnalDialog::OnInitDialog() {
    RZDialog::OnInitDialog();
    SetTexts();
    // These bounds apply to the spin arrows. OnOK clamps typed numbers with its own bounds, which
    // start at 0 for every field.
    const std::pair<int, std::pair<int, int>> ranges[] = {
        {kTotalMinutesSpin, {1, 9999}}, {kTimeSpin, {1, 9999}},     {kDepthSpin, {1, 99}},
        {kExtraTimeSpin, {0, 9999}},    {kExtraDepthSpin, {0, 99}}, {kLookAheadSpin, {1, 99}},
        {kWindowSpin, {0, 1000}}};
    for (const auto& [spin, range] : ranges)
        plat::SendMessage(GetDlgItem(spin), plat::UDM_SETRANGE32, range.first, range.second);
    for (int spin : kBranchSpins)
        plat::SendMessage(GetDlgItem(spin), plat::UDM_SETRANGE32, 1, 99);
    LoadValues();
    return 1;
}

void CCorrAnalDialog::SetTexts() {
    plat::SetWindowText(m_hWnd, GetPlainMessageText(kMsgCorrCaption).GetStr());
    const std::pair<int, int> texts[] = {{kTotalTimeMode, kMsgTotalTime},
                                         {1725, kMsgMinutesLabel},
                                         {kDepthMode, kMsgCorrDepth},
                                         {1331, kMsgPlusRoot},
                                         {1332, kMsgPlusRoot},
                                         {1721, kMsgSecondsLabel},
                                         {1722, kMsgSecondsLabel},
                                         {1723, kMsgPliesLabel},
                                         {1724, kMsgPliesLabel},
                                         {1341, kMsgBranchingGroup},
                                         {kWhite, kMsgCorrWhite},
                                         {kBlack, kMsgCorrBlack},
                                         {kAlphaBeta, kMsgAlphaBeta},
                                         {2406, kMsgEnginesGroup},
                                         {kAddEngine, kMsgAddEngine},
                                         {kEditEngine, kMsgEditEngine},
                                         {kRemoveEngine, kMsgRemoveEngine},
                                         {kMultipleEngines, kMsgMultipleEngines}};
    for (const auto& [id, text] : texts)
        SetDlgItemText(id, GetUiMessageText(text).GetStr());
    // These labels stand before input fields, so a colon is added to the catalog text.
    for (const auto& [id, text] : kColonLabels) {
        SString label = GetUiMessageText(text);
        label += ":";
        SetDlgItemText(id, label.GetStr());
    }
}

void CCorrAnalDialog::LoadValues() {
    // Two flags give three modes, and DoPly wins: with both flags set the mode is 2, with
    // DoTotalTime alone 0, with neither 1.
    mode_ = settings_.DoPly ? 2 : settings_.DoTotalTime ? 0 : 1;
    // The field shows minutes while the setting holds 60 times that number. The division drops a
    // remainder: 150 shows as 2, and OK then stores 120.
    SetNumber(kTotalMinutes, settings_.TotalTime / 60);
    SetNumber(kTime, settings_.Time);
    SetNumber(kDepth, settings_.PlyDepth);
    SetNumber(kExtraTime, settings_.ExtraTime);
    SetNumber(kExtraDepth, settings_.ExtraPly);
    const int branches[4] = {settings_.Branch1, settings_.Branch2, settings_.Branch3,
                             settings_.Branch4};
    for (std::size_t i = 0; i < kBranches.size(); ++i)
        SetNumber(kBranches[i], branches[i]);
    SetNumber(kLookAhead, settings_.NAhead);
    SetNumber(kWindow, settings_.NWindow);
    // A side outside 0 to 2 becomes -1, which matches no button, and OnOK then leaves the stored
    // side alone.
    side_ = settings_.Side >= 0 && settings_.Side <= 2 ? settings_.Side : -1;
    Check(kAlphaBeta, settings_.AlphaBeta);
    engines_.clear();
    // Each engine is copied, so adding, editing and removing do not touch the settings before OK.
    for (const ChessEngine64::EngineSpec& spec : settings_.Engines)
        engines_.push_back(std::make_unique<ChessEngine64::EngineSpec>(spec));
    // There is no stored flag for this box. It follows from the list: engines present means
    // checked, which fits OnOK, where an unchecked box stores an empty list.
    Check(kMultipleEngines, !engines_.empty());
    FillList();
    // Select a line before OnMultipleEngines runs below, as the Edit and Remove buttons are
    // enabled only with a selection.
    if (!engines_.empty())
        plat::SendMessage(GetDlgItem(kEngineList), plat::LB_SETCURSEL, 0, 0);
    // A negative size becomes 0, which OnAddEngine takes as not yet chosen.
    hashKB_ = static_cast<std::uint32_t>(std::max(settings_.NHashSize, 0));
    ApplyMode(mode_);
    OnMultipleEngines();
}

// Redraws the side and mode buttons from side_ and mode_ and enables the controls of the current
// mode. A click on a side button calls it too, with the mode unchanged, just to restore the
// buttons.
void CCorrAnalDialog::ApplyMode(int mode) {
    mode_ = mode;
    // The buttons of all groups answer a click as one group: each group is shown again.
    for (int side = 0; side < 3; ++side)
        Check(kSideRadiosOfCorr[side], side == side_);
    for (int m = 0; m < 3; ++m) {
        Check(kModeRadios[m], m == mode);
        // Rows shorter than four controls are padded with 0, which is skipped. Mode 1 enables
        // 1168, 1171, 1170 and 1333 and disables the controls of the other two rows.
        for (int id : kModeControls[m])
            if (id != 0)
                plat::EnableWindow(GetDlgItem(id), m == mode ? 1 : 0);
    }
}

void CCorrAnalDialog::OnDepthMode() {
    ApplyMode(2);
}
void CCorrAnalDialog::OnTimeMode() {
    ApplyMode(1);
}
void CCorrAnalDialog::OnTotalTimeMode() {
    ApplyMode(0);
}

// Switching the box off disables the list but keeps engines_, so switching it on again brings the
// same engines back. They are dropped only if OK is pressed with the box off.
void CCorrAnalDialog::OnMultipleEngines() {
    const bool on = Checked(kMultipleEngines);
    plat::EnableWindow(GetDlgItem(kEngineList), on ? 1 : 0);
    plat::EnableWindow(GetDlgItem(kAddEngine), on ? 1 : 0);
    OnEngineSelected();
}

// Edit and Remove need both the checked box and a selected line. Code that changes the selection
// itself calls this afterwards to bring the buttons up to date.
void CCorrAnalDialog::OnEngineSelected() {
    const bool editable = Checked(kMultipleEngines) && SelectedEntry() >= 0;
    plat::EnableWindow(GetDlgItem(kEditEngine), editable ? 1 : 0);
    plat::EnableWindow(GetDlgItem(kRemoveEngine), editable ? 1 : 0);
}

// Clears the selection along with the lines, so callers select a line again afterwards. The lines
// follow the order of engines_, which SelectedEntry relies on.
void CCorrAnalDialog::FillList() {
    const plat::HWND list = GetDlgItem(kEngineList);
    plat::SendMessage(list, plat::LB_RESETCONTENT, 0, 0);
    for (const auto& spec : engines_)
        plat::SendMessage(list, plat::LB_ADDSTRING, 0,
                          reinterpret_cast<plat::LPARAM>(spec->Title.GetStr()));
}

// Returns -1 for no selection or a line beyond engines_, otherwise an index that can be used
// directly.
int CCorrAnalDialog::SelectedEntry() const {
    const auto line = plat::SendMessage(GetDlgItem(kEngineList), plat::LB_GETCURSEL, 0, 0);
    return line == plat::LB_ERR || line < 0 || line >= static_cast<long>(engines_.size())
               ? -1
               : static_cast<int>(line);
}

void CCorrAnalDialog::OnAddEngine() {
    // With no size known yet the default is taken. It stays in hashKB_ even when the editor is
    // cancelled, so OK then stores it.
    if (hashKB_ == 0)
        hashKB_ = ChessEngine64::EngineSpec::DefaultHashKB();
    ChessEngine64::EngineSpec spec(hashKB_);
    // The titles in use are handed to the editor so that it can tell which names are taken.
    std::vector<SString> taken;
    for (const auto& entry : engines_)
        taken.push_back(entry->Title);
    // The tests run left to right: without a callback nothing is opened, and a cancelled entry or
    // one lacking a path or title is discarded before the list changes.
    if (!editEngine || !editEngine(spec, taken) || spec.Path.Len() == 0 || spec.Title.Len() == 0)
        return;
    engines_.push_back(std::make_unique<ChessEngine64::EngineSpec>(spec));
    FillList();
    plat::SendMessage(GetDlgItem(kEngineList), plat::LB_SETCURSEL,
                      static_cast<plat::WPARAM>(engines_.size() - 1), 0);
    // The size just chosen becomes the starting value for the next new engine and is saved on OK.
    hashKB_ = spec.HashKB;
    OnEngineSelected();
}

void CCorrAnalDialog::OnEditEngine() {
    const int entry = SelectedEntry();
    if (entry < 0 || !editEngine)
        return;
    // Unlike adding, this hands the editor the listed entry itself, not a copy. A callback that
    // returns false must therefore have left the entry unchanged.
    ChessEngine64::EngineSpec& spec = *engines_[static_cast<std::size_t>(entry)];
    if (!editEngine(spec, {}))
        return;
    // The title may have changed, so the list is rebuilt and the same line selected again. The
    // buttons need no update because the selection is back where it was.
    FillList();
    plat::SendMessage(GetDlgItem(kEngineList), plat::LB_SETCURSEL, entry, 0);
    hashKB_ = spec.HashKB;
}

void CCorrAnalDialog::OnRemoveEngine() {
    const int entry = SelectedEntry();
    if (entry < 0)
        return;
    engines_.erase(engines_.begin() + entry);
    FillList();
    // The selection moves to the first engine, whichever one was removed. With none left there is
    // no selection, and the call below disables Edit and Remove.
    if (!engines_.empty())
        plat::SendMessage(GetDlgItem(kEngineList), plat::LB_SETCURSEL, 0, 0);
    OnEngineSelected();
}

plat::BOOL CCorrAnalDialog::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    const int id = CommandId(wParam);
    // The control id is tested along with the code, because notification codes are numbered
    // separately for each kind of control and the same number can mean something else elsewhere.
    if (id == kEngineList && CommandCode(wParam) == plat::LBN_SELCHANGE) {
        OnEngineSelected();
        return 1;
    }
    if (CommandCode(wParam) != plat::BN_CLICKED)
        return RZDialog::OnCommand(wParam, lParam);
    switch (id) {
    case kDepthMode:
        OnDepthMode();
        return 1;
    case kTimeMode:
        OnTimeMode();
        return 1;
    case kTotalTimeMode:
        OnTotalTimeMode();
        return 1;
    case kMultipleEngines:
        OnMultipleEngines();
        return 1;
    case kAddEngine:
        OnAddEngine();
        return 1;
    case kEditEngine:
        OnEditEngine();
        return 1;
    case kRemoveEngine:
        OnRemoveEngine();
        return 1;
    case kWhite:
    case kBlack:
    case kBoth:
        // The distance from the start of the table is the side number, so a click on kBlack gives
        // 1. The case labels list the table's buttons, so the search always finds one.
        side_ = static_cast<int>(
            std::find(std::begin(kSideRadiosOfCorr), std::end(kSideRadiosOfCorr), id) -
            std::begin(kSideRadiosOfCorr));
        ApplyMode(mode_);
        return 1;
    default:
        return RZDialog::OnCommand(wParam, lParam);
    }
}

// Text that does not start with a number reads as 0 before clamping. An empty window field gives 0
// and "2500" gives 1000 for its range of 0 to 1000.
int CCorrAnalDialog::Number(int id, int low, int high) const {
    const std::string text = plat::GetWindowText(GetDlgItem(id));
    return static_cast<int>(std::clamp<long>(std::strtol(text.c_str(), nullptr, 10), low, high));
}

void CCorrAnalDialog::SetNumber(int id, int value) {
    SetDlgItemText(id, std::to_string(value).c_str());
}

void CCorrAnalDialog::OnOK() {
    // The reverse of the mode choice in LoadValues: mode 2 sets DoPly, mode 0 sets DoTotalTime and
    // mode 1 clears both. The two flags are thus not set together.
    settings_.DoPly = mode_ == 2;
    settings_.DoTotalTime = mode_ == 0;
    settings_.TotalTime = Number(kTotalMinutes, 0, 9999) * 60;
    // The numbers of all modes are saved, including those in disabled fields, so the other limits
    // keep their values for a later change of mode.
    settings_.Time = Number(kTime, 0, 9999);
    settings_.PlyDepth = static_cast<std::int16_t>(Number(kDepth, 0, 99));
    // The pointers run parallel to kBranches, so the first field goes to Branch1. LoadValues uses
    // the same order.
    std::int16_t* branches[4] = {&settings_.Branch1, &settings_.Branch2, &settings_.Branch3,
                                 &settings_.Branch4};
    for (std::size_t i = 0; i < kBranches.size(); ++i)
        *branches[i] = static_cast<std::int16_t>(Number(kBranches[i], 0, 99));
    settings_.NAhead = static_cast<std::int16_t>(Number(kLookAhead, 0, 99));
    settings_.NWindow = static_cast<std::int16_t>(Number(kWindow, 0, 1000));
    settings_.ExtraTime = Number(kExtraTime, 0, 9999);
    settings_.ExtraPly = static_cast<std::int16_t>(Number(kExtraDepth, 0, 99));
    if (side_ >= 0)
        settings_.Side = static_cast<std::int16_t>(side_);
    settings_.AlphaBeta = Checked(kAlphaBeta);
    // The stored list is rebuilt from the copies. With the box off it stays empty, and the dialog
    // opens with the box unchecked next time.
    settings_.Engines.clear();
    if (Checked(kMultipleEngines))
        for (const auto& spec : engines_)
            settings_.Engines.push_back(*spec);
    settings_.NHashSize = static_cast<std::int32_t>(hashKB_);
    RZDialog::OnOK();
}

bool CCorrAnalDialog::Checked(int id) const {
    return plat::SendMessage(GetDlgItem(id), plat::BM_GETCHECK, 0, 0) == plat::BST_CHECKED;
}

void CCorrAnalDialog::Check(int id, bool on) {
    plat::SendMessage(GetDlgItem(id), plat::BM_SETCHECK,
                      on ? plat::BST_CHECKED : plat::BST_UNCHECKED, 0);
}

// Uses the active frame as parent if there is one. The result is true on OK, when the settings
// have been rewritten.
bool RunCorrAnalDialog(CorrAnalParams& settings) {
    plat::CWnd parent;
    if (const RZFrameWinMgr* frames = GetFrameWinMgr())
        parent.m_hWnd = frames->GetActiveFrameHandle();
    CCorrAnalDialog dialog(parent.m_hWnd ? &parent : nullptr, settings);
    return dialog.DoModal() == plat::IDOK;
}

// Copies the values as stored, without clamping. The engine list and the hash size are not
// included, so a caller that needs them takes them from the settings. TotalTime is passed in its
// stored unit, not in the minutes shown in the dialog.
CorrAnalysisSettings CorrSettingsOf(const CorrAnalParams& settings) {
    CorrAnalysisSettings run;
    run.Branch = {settings.Branch1, settings.Branch2, settings.Branch3, settings.Branch4};
    run.NAhead = settings.NAhead;
    run.TotalTime = settings.TotalTime;
    run.Time = settings.Time;
    run.ExtraTime = settings.ExtraTime;
    run.Side = settings.Side;
    run.DoPly = settings.DoPly;
    run.DoTotalTime = settings.DoTotalTime;
    run.AlphaBeta = settings.AlphaBeta;
    run.PlyDepth = settings.PlyDepth;
    run.ExtraPly = settings.ExtraPly;
    run.NWindow = settings.NWindow;
    return run;
}
