/*
 * Runs the modal dialog for the settings of a blunder check and turns those settings into the
 * values one run takes. On opening, the stored values go into the controls, and from then on the
 * controls and selectedRadios_ carry the user's choices. Clicks pass through OnCommand, which
 * keeps dependent boxes, radio groups and fields in step under the inClick_ guard. OnOK reads the
 * controls back, clamps the numbers and hands over to the base class last. BlunderSettingsOf works
 * without the dialog and copies the settings into the structure of a run.
 */
#include "app/gamewindow/analysisdialogs/blunderdia.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/settings/blundercheckparams.h"
#include "app/shell/rzframewinmgr.h"
#include "platform/controls/buttoncontrol.h"
#include "platform/controls/spincontrol.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <string>

namespace {

// Catalog texts.
constexpr int kMsgBlunderCaption = 129;
constexpr int kMsgSideGroup = 351;
constexpr int kMsgOutput = 352;
constexpr int kMsgAsText = 353;
constexpr int kMsgAsVariations = 354;
constexpr int kMsgDepthRadio = 1010;
constexpr int kMsgThresholdLabel = 134;
constexpr int kMsgFullVariations = 355;
constexpr int kMsgEraseOld = 356;
constexpr int kMsgGenerateTraining = 228;
constexpr int kMsgStoreEvaluations = 50234;
constexpr int kMsgCheckMainline = 357;
constexpr int kMsgCheckVariations = 358;
constexpr int kMsgWhiteSide = 62;
constexpr int kMsgBlackSide = 1009;
constexpr int kMsgWinnerSide = 130;
constexpr int kMsgLoserSide = 131;
constexpr int kMsgStorageGroup = 56;
constexpr int kMsgAppendGame = 55;

// Pairs each side button with the number kept in Side. LoadValues reads the table from number to
// button and OnOK from button to number, so a new side needs one entry here and its button in the
// first radio group.
constexpr std::pair<int, int> kBlunderSideRadios[] = {{CBlunderDia::kWhite, 0},
                                                      {CBlunderDia::kBlack, 1},
                                                      {CBlunderDia::kBoth, 2},
                                                      {CBlunderDia::kWinner, 16},
                                                      {CBlunderDia::kLoser, 32}};

// The radio groups: the sides, the output, the storage and the search limit.
constexpr std::initializer_list<int> kBlunderRadioGroups[] = {
    {CBlunderDia::kWhite, CBlunderDia::kBlack, CBlunderDia::kBoth, CBlunderDia::kWinner,
     CBlunderDia::kLoser},
    {CBlunderDia::kAsText, CBlunderDia::kAsVariations},
    {CBlunderDia::kReplace, CBlunderDia::kAppend},
    {CBlunderDia::kTimeRadio, CBlunderDia::kDepthRadio}};

} // namespace

// The settings are held by reference, so the caller's object has to outlive the dialog.
CBlunderDia::CBlunderDia(plat::CWnd* parent, BlunderCheckParams& settings, bool databaseMode)
    : RZDialog(kTemplate, parent), settings_(settings), databaseMode_(databaseMode) {}

plat::BOOL CBlunderDia::OnInitDialog() {
    RZDialog::OnInitDialog();
    SetTexts();
    // The spins get the same bounds that OnOK passes to Number. The clamp there is still needed,
    // because a range set on a spin does not limit what is typed into the field.
    plat::SendMessage(GetDlgItem(kTimeSpin), plat::UDM_SETRANGE32, 1, kMaxTime);
    plat::SendMessage(GetDlgItem(kDepthSpin), plat::UDM_SETRANGE32, 1, kMaxDepth);
    plat::SendMessage(GetDlgItem(kThresholdSpin), plat::UDM_SETRANGE32, 0, kMaxThreshold);
    LoadValues();
    return 1;
}

// Texts come from the catalog by control id. The buttons kBoth, kReplace and kTimeRadio have no
// entry and are not set here.
void CBlunderDia::SetTexts() {
    plat::SetWindowText(m_hWnd, GetPlainMessageText(kMsgBlunderCaption).GetStr());
    const std::pair<int, int> texts[] = {{kSideGroup, kMsgSideGroup},
                                         {kWhite, kMsgWhiteSide},
                                         {kBlack, kMsgBlackSide},
                                         {kWinner, kMsgWinnerSide},
                                         {kLoser, kMsgLoserSide},
                                         {kOutputGroup, kMsgOutput},
                                         {kAsText, kMsgAsText},
                                         {kAsVariations, kMsgAsVariations},
                                         {kStorageGroup, kMsgStorageGroup},
                                         {kAppend, kMsgAppendGame},
                                         {kDepthRadio, kMsgDepthRadio},
                                         {kThresholdLabel, kMsgThresholdLabel},
                                         {kFullVariations, kMsgFullVariations},
                                         {kErase, kMsgEraseOld},
                                         {kTraining, kMsgGenerateTraining},
                                         {kStoreEvaluations, kMsgStoreEvaluations},
                                         {kMainline, kMsgCheckMainline},
                                         {kVariations, kMsgCheckVariations}};
    for (const auto& [id, text] : texts)
        SetDlgItemText(id, GetUiMessageText(text).GetStr());
}

// A stored Side of 16 selects kWinner. A value missing from the table selects no side button:
// selectedRadios_[0] stays 0, and unless the user picks a side, OnOK leaves Side as it was.
void CBlunderDia::LoadValues() {
    for (const auto& [radio, side] : kBlunderSideRadios)
        if (settings_.Side == side)
            SelectRadio(radio);
    SelectRadio(settings_.Text ? kAsText : kAsVariations);
    SelectRadio(settings_.Replace ? kReplace : kAppend);
    SelectRadio(settings_.DoPly ? kDepthRadio : kTimeRadio);
    SetDlgItemText(kTime, std::to_string(settings_.Time).c_str());
    SetDlgItemText(kDepth, std::to_string(settings_.PlyDepth).c_str());
    SetDlgItemText(kThreshold, std::to_string(settings_.Thresh).c_str());
    Check(kFullVariations, settings_.WriteFullVar);
    Check(kErase, settings_.EraseAnnos);
    Check(kTraining, settings_.Training);
    Check(kStoreEvaluations, settings_.StoreEval);
    Check(kMainline, settings_.Mainline);
    Check(kVariations, settings_.Variations);
    // Outside database mode there is no stored game to replace, so the storage group is hidden as
    // well as disabled. Its buttons still hold a state, which OnOK ignores in that mode.
    if (!databaseMode_)
        for (int id : {kStorageGroup, kReplace, kAppend}) {
            plat::EnableWindow(GetDlgItem(id), 0);
            plat::ShowWindow(GetDlgItem(id), plat::SW_HIDE);
        }
    // Has to follow the SelectRadio calls above, because it reads the time button to decide which
    // field is enabled.
    EnableTimeOrDepth();
}

// Only the enabled state changes here. The number in the disabled field stays and is still stored
// on OK, so switching the limit back later finds the old value.
void CBlunderDia::EnableTimeOrDepth() {
    const bool time = Checked(kTimeRadio);
    for (int id : {kTime, kTimeSpin})
        plat::EnableWindow(GetDlgItem(id), time ? 1 : 0);
    for (int id : {kDepth, kDepthSpin})
        plat::EnableWindow(GetDlgItem(id), time ? 0 : 1);
}

// Turning variations on clears the erase box, since erasing goes with a check of the main line
// alone. Turning them off checks the main line, so that something is left to check.
void CBlunderDia::OnVariationsClicked() {
    if (Checked(kVariations))
        Check(kErase, false);
    else
        Check(kMainline, true);
    KeepOneLineChecked();
}

void CBlunderDia::OnEraseClicked() {
    if (Checked(kErase)) {
        Check(kVariations, false);
        // The main line must be checked before KeepOneLineChecked runs. With it off, that call
        // would turn the variations on again, right after they were cleared for erasing.
        Check(kMainline, true);
    }
    KeepOneLineChecked();
}

// Called after a click on any of the three linked boxes. If the user clears the main line while
// variations are off, variations are switched on, so the check is not left without a line to
// follow.
void CBlunderDia::KeepOneLineChecked() {
    if (!Checked(kMainline))
        Check(kVariations, true);
}

// Handles button clicks on the linked boxes and the radio buttons. Other notifications, and clicks
// that arrive while a handler runs, go to the base class.
plat::BOOL CBlunderDia::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    if (CommandCode(wParam) != plat::BN_CLICKED || inClick_)
        return RZDialog::OnCommand(wParam, lParam);
    const int id = CommandId(wParam);
    // The handlers change other buttons. The flag keeps a click reported during those changes from
    // starting a second handler inside the first.
    inClick_ = true;
    bool handled = true;
    if (id == kVariations) {
        OnVariationsClicked();
    } else if (id == kErase) {
        OnEraseClicked();
    } else if (id == kMainline) {
        KeepOneLineChecked();
    } else if (std::any_of(std::begin(kBlunderRadioGroups), std::end(kBlunderRadioGroups),
                           [id](const auto& group) {
                               return std::find(group.begin(), group.end(), id) != group.end();
                           })) {
        // The button may belong to any of the four groups. EnableTimeOrDepth reads the current
        // limit afresh, so calling it after a click on, say, a side button changes nothing.
        SelectRadio(id);
        EnableTimeOrDepth();
    } else {
        handled = false;
    }
    // Cleared before the base class gets an unhandled click such as OK, so commands raised in
    // there are not mistaken for nested ones.
    inClick_ = false;
    return handled ? 1 : RZDialog::OnCommand(wParam, lParam);
}

// An empty or non-numeric text counts as 0 and is then lifted to the lower bound. For the depth
// range 1 to 99, an empty field gives 1, "12x" gives 12 and "500" gives 99. Clamping happens in
// long, before the cast, so a huge number ends at the upper bound instead of wrapping.
int CBlunderDia::Number(int id, int low, int high) const {
    const std::string text = plat::GetWindowText(GetDlgItem(id));
    return static_cast<int>(std::clamp<long>(std::strtol(text.c_str(), nullptr, 10), low, high));
}

void CBlunderDia::OnOK() {
    for (const auto& [radio, side] : kBlunderSideRadios)
        if (Checked(radio))
            settings_.Side = static_cast<std::int16_t>(side);
    settings_.Text = Checked(kAsText);
    // Without database mode the choice was hidden, so the stored Replace is kept.
    if (databaseMode_)
        settings_.Replace = Checked(kReplace);
    settings_.DoPly = Checked(kDepthRadio);
    // Time and depth are both stored, whichever limit is chosen; DoPly tells which one applies.
    // The upper bounds 99 and 999 fit the 16-bit fields below.
    settings_.Time = Number(kTime, 1, kMaxTime);
    settings_.PlyDepth = static_cast<std::int16_t>(Number(kDepth, 1, kMaxDepth));
    settings_.Thresh = static_cast<std::int16_t>(Number(kThreshold, 0, kMaxThreshold));
    settings_.WriteFullVar = Checked(kFullVariations);
    settings_.EraseAnnos = Checked(kErase);
    settings_.Training = Checked(kTraining);
    settings_.StoreEval = Checked(kStoreEvaluations);
    settings_.Mainline = Checked(kMainline);
    settings_.Variations = Checked(kVariations);
    // A last guard for the rule of KeepOneLineChecked: settings loaded with both flags off, and
    // confirmed without a click on these boxes, still end up with the main line.
    if (!settings_.Mainline && !settings_.Variations)
        settings_.Mainline = true;
    RZDialog::OnOK();
}

// Records the button in its own group and then redraws all four groups from selectedRadios_. A
// click on kBlack sets entry 0 to 1195 and also restores, for example, kAsText in group 1, so a
// choice in one group cannot clear another. The array and kBlunderRadioGroups share the index and
// need the same length.
void CBlunderDia::SelectRadio(int id) {
    for (std::size_t g = 0; g < selectedRadios_.size(); ++g) {
        const auto& group = kBlunderRadioGroups[g];
        if (std::find(group.begin(), group.end(), id) != group.end())
            selectedRadios_[g] = id;
        for (int radio : group)
            Check(radio, radio == selectedRadios_[g]);
    }
}

bool CBlunderDia::Checked(int id) const {
    return plat::SendMessage(GetDlgItem(id), plat::BM_GETCHECK, 0, 0) == plat::BST_CHECKED;
}

void CBlunderDia::Check(int id, bool on) {
    plat::SendMessage(GetDlgItem(id), plat::BM_SETCHECK,
                      on ? plat::BST_CHECKED : plat::BST_UNCHECKED, 0);
}

// The parent wrapper borrows the handle of the active frame. With no frame manager or no active
// frame the dialog opens without a parent.
bool RunBlunderDialog(BlunderCheckParams& settings, bool databaseMode) {
    plat::CWnd parent;
    if (const RZFrameWinMgr* frames = GetFrameWinMgr())
        parent.m_hWnd = frames->GetActiveFrameHandle();
    CBlunderDia dialog(parent.m_hWnd ? &parent : nullptr, settings, databaseMode);
    return dialog.DoModal() == plat::IDOK;
}

// Replace is not part of the result, so whoever stores the checked game has to read it from the
// settings.
BlunderCheckSettings BlunderSettingsOf(const BlunderCheckParams& settings) {
    BlunderCheckSettings run;
    run.Time = settings.Time;
    run.Side = static_cast<std::uint16_t>(settings.Side);
    // A negative 16-bit value would turn into a large unsigned one, -1 into 65535. The floor of 0
    // here and of 1 for the depth prevents that, and a stored depth of 0 becomes 1.
    run.Thresh = static_cast<std::uint16_t>(std::max<int>(settings.Thresh, 0));
    run.PlyDepth = static_cast<std::uint16_t>(std::max<int>(settings.PlyDepth, 1));
    run.Mainline = settings.Mainline;
    run.Variations = settings.Variations;
    run.WriteFullVar = settings.WriteFullVar;
    run.Text = settings.Text;
    run.EraseAnnos = settings.EraseAnnos;
    run.DoPly = settings.DoPly;
    run.WriteNodes = settings.WriteNodes;
    run.StoreEval = settings.StoreEval;
    run.Training = settings.Training;
    return run;
}
