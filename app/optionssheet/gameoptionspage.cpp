/*
 * Values travel through one Fields struct in both directions: Load and WriteControls bring the
 * settings to the dialog, ReadControls and Store take them back. Each pair must run in that order,
 * since the fields are the only link between its halves. The writing flag is shared with OnCommand
 * and keeps the page's own filling of the controls from counting as a change by the user. Leaving
 * the page, Apply and OK all store through OnLeavePage, and only Apply announces the change.
 */
#include "app/optionssheet/gameoptionspage.h"

#include "app/core/events/appevent.h"
#include "app/core/events/appeventbus.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/settings/chessparams.h"
#include "app/settings/playingparams.h"
#include "platform/controls/editcontrol.h"
#include "platform/controls/spincontrol.h"

#include <algorithm>

namespace {

// Catalog texts.
constexpr std::int32_t kGameText = 7;

// Captions with "~" and "&" removed.
constexpr std::array<OptionsPage::Caption, 2> kGamePlainCaptions = {{{1303, 14}, {1304, 13}}};
// Captions with "~" made the mnemonic marker.
constexpr std::array<OptionsPage::Caption, 3> kGameUiCaptions = {
    {{1299, 988}, {1101, 31}, {1102, 32}}};
// Captions as the texts stand.
constexpr std::array<OptionsPage::Caption, 18> kGameCaptions = {{
    {1300, 535},
    {1301, 536},
    {1302, 537},
    {1305, 535},
    {1306, 536},
    {1307, 537},
    {1358, 874},
    {1310, 872},
    {1311, 496},
    {1312, 873},
    {1363, 2211},
    {1313, 872},
    {1314, 496},
    {1315, 873},
    {CGameOptionsPPage::kDisplayEco, 456},
    {CGameOptionsPPage::kTurnBoard, 875},
    {CGameOptionsPPage::kMoveArrow, 1090},
    {CGameOptionsPPage::kPromoteQueen, 2105},
}};

// The check boxes.
constexpr std::array<int, 4> kGameCheckBoxes = {
    CGameOptionsPPage::kDisplayEco, CGameOptionsPPage::kTurnBoard, CGameOptionsPPage::kMoveArrow,
    CGameOptionsPPage::kPromoteQueen};

// The position of the button in the group; -1 when it is not one of the group's.
int IndexIn(std::span<const int> group, int id) {
    // With kGameCheckBoxes, id 1361 gives 2 and id 1300 gives -1. OnCommand uses the result only
    // as a membership test, so position 0 must count as found.
    const auto found = std::find(group.begin(), group.end(), id);
    return found == group.end() ? -1 : static_cast<int>(found - group.begin());
}

void SetSpinRange(plat::HWND spin, int low, int high) {
    // The message takes the lower bound in wParam and the upper bound in lParam. With the two
    // swapped, the up arrow would count down.
    plat::SendMessage(spin, plat::UDM_SETRANGE32, static_cast<plat::WPARAM>(low), high);
}

} // namespace

CGameOptionsPPage::CGameOptionsPPage(PlayingParams& playing, ChessParams& chess)
    : OptionsPage(kTemplate), playing(playing), chess(chess) {
    SetHelpContext(kHelpContext);
    SetTitle(GetUiMessageText(kGameText, true, 2));
}

plat::BOOL CGameOptionsPPage::OnInitDialog() {
    OptionsPage::OnInitDialog();
    SetPlainCaptions(kGamePlainCaptions);
    SetUiCaptions(kGameUiCaptions);
    SetCaptions(kGameCaptions);
    SetSpinRange(GetDlgItem(kHintSpin), 1, 60);
    SetSpinRange(GetDlgItem(kThresholdSpin), 0, 999);
    Load();
    WriteControls();
    return 1;
}

void CGameOptionsPPage::Load() {
    fields.hintTime = std::to_string(playing.HintDepth);
    fields.threshold = std::to_string(playing.BlunderThresh);
    fields.resign = playing.Resign;
    fields.draw = playing.Draw;
    fields.singleClick = chess.MiniVivize;
    fields.preMove = chess.PreMove;
    fields.displayEco = chess.DisplayECO;
    fields.turnBoard = playing.TurnBoard;
    fields.moveArrow = chess.MarkMoveArrow;
    fields.promoteQueen = chess.AlwaysPromoteQueen;
}

void CGameOptionsPPage::Store() {
    // Both numbers stay text in the fields, just as typed, and become integers only here.
    playing.HintDepth = LeadingInteger(fields.hintTime);
    playing.BlunderThresh = LeadingInteger(fields.threshold);
    // A group without a selected button keeps its setting.
    if (fields.resign >= 0)
        playing.Resign = fields.resign;
    if (fields.draw >= 0)
        playing.Draw = fields.draw;
    chess.MiniVivize = fields.singleClick;
    chess.PreMove = fields.preMove;
    chess.DisplayECO = fields.displayEco;
    playing.TurnBoard = fields.turnBoard;
    chess.MarkMoveArrow = fields.moveArrow;
    chess.AlwaysPromoteQueen = fields.promoteQueen;
}

void CGameOptionsPPage::WriteControls() {
    // An edit control sends EN_CHANGE to the page when its text is set. While writing is true,
    // OnCommand swallows that without marking a change; otherwise merely opening or re-entering
    // the page would mark it. The flag must drop again after the last control, or the user's own
    // edits would go unmarked.
    writing = true;
    SetDlgItemText(kHintTime, fields.hintTime);
    SetDlgItemText(kThreshold, fields.threshold);
    CheckIndex(kResign, fields.resign);
    CheckIndex(kDraw, fields.draw);
    CheckIndex(kSingleClick, fields.singleClick);
    CheckIndex(kPreMove, fields.preMove);
    SetChecked(kDisplayEco, fields.displayEco);
    SetChecked(kTurnBoard, fields.turnBoard);
    SetChecked(kMoveArrow, fields.moveArrow);
    SetChecked(kPromoteQueen, fields.promoteQueen);
    writing = false;
}

void CGameOptionsPPage::ReadControls() {
    fields.hintTime = GetDlgItemText(kHintTime);
    fields.threshold = GetDlgItemText(kThreshold);
    fields.resign = CheckedIndex(kResign);
    fields.draw = CheckedIndex(kDraw);
    fields.singleClick = CheckedIndex(kSingleClick);
    fields.preMove = CheckedIndex(kPreMove);
    fields.displayEco = IsChecked(kDisplayEco);
    fields.turnBoard = IsChecked(kTurnBoard);
    fields.moveArrow = IsChecked(kMoveArrow);
    fields.promoteQueen = IsChecked(kPromoteQueen);
}

void CGameOptionsPPage::OnEnterPage() {
    // The fields are refreshed even before the window exists; OnInitDialog loads them again when
    // it is made.
    Load();
    if (m_hWnd)
        WriteControls();
}

void CGameOptionsPPage::OnLeavePage() {
    // A page whose window was never made has nothing of the user's to store.
    if (!m_hWnd)
        return;
    // Store looks only at the fields, so the controls have to be read first, or freshly typed
    // numbers and check box clicks would be lost.
    ReadControls();
    Store();
}

bool CGameOptionsPPage::Apply() {
    OnLeavePage();
    // The bits decide only about the event; the values above are stored in any case and before the
    // broadcast, so receivers find them in the settings.
    if (GetChangeBits() != 0) {
        AppEvent event(kSettingsEvent);
        if (GetAppEventBus())
            BroadcastAppEvent(event);
        ClearChangeBits();
    }
    return true;
}

void CGameOptionsPPage::StoreOnOk() {
    OnLeavePage();
}

bool CGameOptionsPPage::SelectRadio(int id) {
    // Pairs the buttons of a group with the field that holds its choice, so the base class can
    // work on the fields through the pointers.
    const std::array<RadioGroup, 4> groups = {{{kResign, &fields.resign},
                                               {kDraw, &fields.draw},
                                               {kSingleClick, &fields.singleClick},
                                               {kPreMove, &fields.preMove}}};
    return OptionsPage::SelectRadio(groups, id);
}

plat::BOOL CGameOptionsPPage::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    const int id = CommandId(wParam);
    const unsigned code = CommandCode(wParam);
    // The order of the tests matters: SelectRadio does more than answer, so it is reached only for
    // a click on something other than a check box, and only while writing is false. For a click on
    // 1301, IndexIn gives -1, SelectRadio recognises the second resign button, and the change is
    // marked below.
    const bool clicked = code == plat::BN_CLICKED &&
                         (IndexIn(kGameCheckBoxes, id) >= 0 || (!writing && SelectRadio(id)));
    const bool typed = code == plat::EN_CHANGE && (id == kHintTime || id == kThreshold);
    if (clicked || typed) {
        if (!writing)
            MarkChanged(kChangeBit);
        return 1;
    }
    return OptionsPage::OnCommand(wParam, lParam);
}
