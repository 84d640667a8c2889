/*
 * Clock and notation choices pass through a set of fields between the settings and the dialog,
 * while shownRadios separately follows which radio buttons are showing. Clicks set one of two
 * change bits, depending on which list of control ids they belong to. Apply reads the controls,
 * stores, and then broadcasts a design change, followed by a settings event if the notation bit is
 * set. OK stores in the same way but broadcasts nothing.
 */
#include "app/optionssheet/layoutdialog.h"

#include "app/chess/localizednotation.h"
#include "app/core/events/appevent.h"
#include "app/core/events/appeventbus.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/settings/chessparams.h"
#include "app/settings/layoutparams.h"
#include "app/shell/rzframewinmgr.h"

#include <algorithm>

namespace {

// Catalog texts.
constexpr std::int32_t kNotationText = 21;
constexpr std::int32_t kClockText = 187;

constexpr std::array<OptionsPage::Caption, 1> kLayoutPlainCaptions = {{{1217, 187}}};
constexpr std::array<OptionsPage::Caption, 10> kLayoutCaptions = {{
    {1215, 721},
    {1216, 723},
    {1219, 722},
    {CLayoutDialog::kTimeDifference, 3374},
    {CLayoutDialog::kLogo, 881},
    {1218, 21},
    {1305, 22},
    {CLayoutDialog::kRecordTime, 184},
    {CLayoutDialog::kRecordEvaluations, 414},
    {CLayoutDialog::kRecordExpected, 415},
}};
// The controls whose clicks change the notation, and those that change the clock.
constexpr std::array<int, 7> kNotationControls = {1305, 1306, 1309, 1310, 1307, 1308, 1311};
// Radio buttons and check boxes are mixed here on purpose of the change bit: the list says what a
// click affects, not what kind of control was clicked.
constexpr std::array<int, 5> kClockControls = {1215, 1216, 1219, CLayoutDialog::kLogo,
                                               CLayoutDialog::kTimeDifference};

bool Holds(std::span<const int> controls, int id) {
    return std::find(controls.begin(), controls.end(), id) != controls.end();
}

// The six piece letters of the interface language's notation.
SString InterfacePieceLetters() {
    // The names are six consecutive catalog texts, starting at kFirstPieceNameText, and their
    // order has to match what LocalizedNotation expects of its array.
    SString names[6];
    for (int kind = 0; kind < 6; ++kind)
        names[kind] = GetMessageText(kFirstPieceNameText + kind);
    LocalizedNotation letters;
    letters.Refresh(0, names);
    return letters.GetPieceLetters();
}

void BroadcastIfBus(AppEvent& event) {
    if (GetAppEventBus())
        BroadcastAppEvent(event);
}

} // namespace

CLayoutDialog::CLayoutDialog(ChessParams& chess, QuarnLayoutParams& layout)
    : OptionsPage(kTemplate), chess(chess), layout(layout) {
    // The fields need real values from the start: Apply stores them even if the window is never
    // made, and would otherwise overwrite the settings with defaults.
    Load();
    SetHelpContext(kHelpContext);
    SetTitle(GetUiMessageText(kClockText, true) + "+" + GetUiMessageText(kNotationText, true));
}

void CLayoutDialog::Load() {
    // A damaged settings file may hold any number: the page shows one of its clocks.
    fields.clockType = std::clamp(chess.ClockType, 0, static_cast<int>(kClockTypes.size()) - 1);
    // Style 0 means figurines and style 1 piece letters. The length is reduced to two states: a
    // NotaType of 2 loads as 1, and Store then writes it back as 4, while 0 stays 0.
    fields.notationStyle = chess.Figurines ? 0 : 1;
    fields.notationLength = chess.NotaType != 0 ? 1 : 0;
    fields.timeDifference = chess.ClockDiff;
    fields.logo = chess.LogoClock;
    fields.recordTime = chess.AnnoTime;
    fields.recordEvaluations = layout.recordEvals;
    fields.recordExpected = layout.recordExpected;
}

void CLayoutDialog::Store() {
    chess.NotaType = fields.notationLength != 0 ? 4 : 0;
    chess.Figurines = fields.notationStyle == 0;
    layout.recordEvals = fields.recordEvaluations;
    chess.AnnoTime = fields.recordTime;
    layout.recordExpected = fields.recordExpected;
    chess.ClockDiff = fields.timeDifference;
    chess.LogoClock = fields.logo;
    // A clock type without a button keeps its setting.
    if (fields.clockType >= 0)
        chess.ClockType = fields.clockType;
    // This comes after NotaType and Figurines are assigned, so the notation is applied with both
    // new values in place.
    chess.ApplyNotation(true);
}

plat::BOOL CLayoutDialog::OnInitDialog() {
    OptionsPage::OnInitDialog();
    SetPlainCaptions(kLayoutPlainCaptions);
    SetCaptions(kLayoutCaptions);
    // The button for piece letters has no fixed caption; it shows the letters themselves, as a
    // sample of the choice.
    SetDlgItemText(kNotationStyles[1], InterfacePieceLetters().GetStr());
    // Loading again picks up settings that changed between the construction of the page and the
    // making of its window.
    Load();
    WriteControls();
    return 1;
}

void CLayoutDialog::WriteControls() {
    // The shown choices are kept apart from the fields: clicks work on shownRadios, and the fields
    // follow only when ReadControls runs.
    shownRadios = {fields.clockType, fields.notationStyle, fields.notationLength};
    CheckIndex(kClockTypes, fields.clockType);
    CheckIndex(kNotationStyles, fields.notationStyle);
    CheckIndex(kNotationLengths, fields.notationLength);
    SetChecked(kTimeDifference, fields.timeDifference);
    SetChecked(kLogo, fields.logo);
    SetChecked(kRecordTime, fields.recordTime);
    SetChecked(kRecordEvaluations, fields.recordEvaluations);
    SetChecked(kRecordExpected, fields.recordExpected);
    // This has to come last, because it reads the clock buttons checked above.
    EnableTimeDifference();
}

void CLayoutDialog::ReadControls() {
    fields.clockType = CheckedIndex(kClockTypes);
    fields.notationStyle = CheckedIndex(kNotationStyles);
    fields.notationLength = CheckedIndex(kNotationLengths);
    fields.timeDifference = IsChecked(kTimeDifference);
    fields.logo = IsChecked(kLogo);
    fields.recordTime = IsChecked(kRecordTime);
    fields.recordEvaluations = IsChecked(kRecordEvaluations);
    fields.recordExpected = IsChecked(kRecordExpected);
}

void CLayoutDialog::EnableTimeDifference() {
    // The time difference box is available for the first and third clock types. Disabling it does
    // not clear its check mark, so the value survives a switch to another clock and back.
    const bool digital = IsChecked(kClockTypes[0]) || IsChecked(kClockTypes[2]);
    plat::EnableWindow(GetDlgItem(kTimeDifference), digital ? 1 : 0);
}

void CLayoutDialog::OnLeavePage() {
    // A page whose window was never made has nothing of the user's to store.
    if (!m_hWnd)
        return;
    Store();
    ReadControls();
}

bool CLayoutDialog::Apply() {
    if (m_hWnd)
        ReadControls();
    Store();
    // The bits are copied before they are cleared and travel with both events. A change of the
    // clock alone sends one event, a change of the notation two; with no bits set, the values are
    // stored silently.
    if (const std::uint32_t bits = GetChangeBits(); bits != 0) {
        DesignChangeEvent design(static_cast<std::int32_t>(bits));
        BroadcastIfBus(design);
        if ((bits & kNotationBit) != 0) {
            AppEvent notation(kSettingsEvent, static_cast<std::int32_t>(bits));
            BroadcastIfBus(notation);
        }
        ClearChangeBits();
    }
    return true;
}

void CLayoutDialog::StoreOnOk() {
    // Unlike Apply, this leaves the settings untouched when there is no window.
    if (!m_hWnd)
        return;
    ReadControls();
    Store();
}

plat::BOOL CLayoutDialog::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    const int id = CommandId(wParam);
    if (CommandCode(wParam) != plat::BN_CLICKED)
        return OptionsPage::OnCommand(wParam, lParam);
    // Automatic radio buttons clear the page's other groups: each group shows its choice.
    const std::array<RadioGroup, 3> groups = {{{kClockTypes, &shownRadios[0]},
                                               {kNotationStyles, &shownRadios[1]},
                                               {kNotationLengths, &shownRadios[2]}}};
    if (Holds(kNotationControls, id)) {
        SelectRadio(groups, id);
        MarkChanged(kNotationBit);
        return 1;
    }
    if (Holds(kClockControls, id)) {
        SelectRadio(groups, id);
        MarkChanged(kClockBit);
        // The clicked button must be selected first, because the box is enabled according to the
        // clock button now checked.
        EnableTimeDifference();
        return 1;
    }
    return OptionsPage::OnCommand(wParam, lParam);
}
