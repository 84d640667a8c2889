/*
 * Runs the modal dialog for an engine comparison, which works on the same settings class as the
 * blunder check. LoadValues fills the controls and copies the stored engines into engines_, and
 * New, Edit and Delete change that copy. FillList rebuilds the visible list after each of them and
 * allows OK while an engine is present. OnOK writes the choices, the engine list and a fixed set
 * of output flags back into the settings. The inEdit_ flag separates text changes made by the code
 * from those made by the user.
 */
#include "app/gamewindow/analysisdialogs/compareanaldialog.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/gamewindow/analysisdialogs/analenginedialog.h"
#include "app/settings/blundercheckparams.h"
#include "app/shell/rzframewinmgr.h"
#include "platform/controls/buttoncontrol.h"
#include "platform/controls/editcontrol.h"
#include "platform/controls/listboxcontrol.h"
#include "platform/controls/spincontrol.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

// Catalog texts.
constexpr int kCompareMsgCaption = 553;
constexpr int kCompareMsgSideGroup = 351;
constexpr int kCompareMsgWhiteSide = 62;
constexpr int kCompareMsgBlackSide = 63;
constexpr int kCompareMsgStorageGroup = 56;
constexpr int kCompareMsgAppendGame = 55;
constexpr int kCompareMsgDepthRadio = 89;
constexpr int kCompareMsgNodeCount = 518;
constexpr int kCompareMsgEraseOld = 356;
constexpr int kCompareMsgEngines = 147;
constexpr int kCompareMsgEdit = 550;
constexpr int kCompareMsgDelete = 53;

// Maps the buttons to the numbers in Side. The blunder dialog can also store 16 or 32 there, for
// which this dialog has no button.
constexpr std::pair<int, int> kCompareSideRadios[] = {{CCompareAnalDialog::kWhite, 0},
                                                      {CCompareAnalDialog::kBlack, 1},
                                                      {CCompareAnalDialog::kBoth, 2}};

} // namespace

CCompareAnalDialog::CCompareAnalDialog(plat::CWnd* parent, BlunderCheckParams& settings,
                                       bool databaseMode)
    : RZDialog(kTemplate, parent), settings_(settings), databaseMode_(databaseMode) {}

plat::BOOL CCompareAnalDialog::OnInitDialog() {
    RZDialog::OnInitDialog();
    SetTexts();
    // Same bounds as in OnOK, where Number applies them again to typed text.
    plat::SendMessage(GetDlgItem(kTimeSpin), plat::UDM_SETRANGE32, 1, kMaxTime);
    plat::SendMessage(GetDlgItem(kDepthSpin), plat::UDM_SETRANGE32, 1, kMaxDepth);
    LoadValues();
    return 1;
}

void CCompareAnalDialog::SetTexts() {
    plat::SetWindowText(m_hWnd, GetPlainMessageText(kCompareMsgCaption).GetStr());
    const std::pair<int, int> texts[] = {
        {kSideGroup, kCompareMsgSideGroup}, {kWhite, kCompareMsgWhiteSide},
        {kBlack, kCompareMsgBlackSide},     {kStorageGroup, kCompareMsgStorageGroup},
        {kAppend, kCompareMsgAppendGame},   {kDepthRadio, kCompareMsgDepthRadio},
        {kNodeCount, kCompareMsgNodeCount}, {kErase, kCompareMsgEraseOld},

        {kEdit, kCompareMsgEdit},           {kDelete, kCompareMsgDelete}};
    for (const auto& [id, text] : texts)
        SetDlgItemText(id, GetUiMessageText(text).GetStr());
    // Set apart from the table because this label gets a colon after the catalog text.
    SetDlgItemText(kEnginesLabel, (GetUiMessageText(kCompareMsgEngines) + SString(":")).GetStr());
}

void CCompareAnalDialog::LoadValues() {
    // Setting the text of an edit field raises EN_CHANGE, which OnCommand takes as a choice of
    // time or depth. The flag holds that off while the fields are filled.
    inEdit_ = true;
    // The default comes first and a matching stored side then replaces it. A Side of 16 matches
    // nothing and shows as kBoth, so OnOK always finds a checked button.
    SelectSide(kBoth);
    for (const auto& [radio, side] : kCompareSideRadios)
        if (settings_.Side == side)
            SelectSide(radio);
    Check(kReplace, settings_.Replace);
    Check(kAppend, !settings_.Replace);
    if (!databaseMode_)
        for (int id : {kStorageGroup, kReplace, kAppend}) {
            plat::EnableWindow(GetDlgItem(id), 0);
            plat::ShowWindow(GetDlgItem(id), plat::SW_HIDE);
        }
    SetDlgItemText(kTime, std::to_string(settings_.Time).c_str());
    SetDlgItemText(kDepth, std::to_string(settings_.PlyDepth).c_str());
    Check(kNodeCount, settings_.WriteNodes);
    Check(kErase, settings_.EraseAnnos);
    // Bounds a damaged or outdated count before it is used as a copy length: -1 gives an empty
    // list and a count above the limit gives the limit.
    const int count = std::clamp<int>(settings_.NEngines, 0, BlunderCheckParams::kMaxEngines);
    engines_.assign(settings_.Engines.begin(), settings_.Engines.begin() + count);
    inEdit_ = false;
    // Runs after the fields are filled, so the stored DoPly has the last word on the limit.
    SelectLimit(settings_.DoPly);
    FillList(0);
}

void CCompareAnalDialog::FillList(int selected) {
    const plat::HWND list = GetDlgItem(kEngineList);
    plat::SendMessage(list, plat::LB_RESETCONTENT, 0, 0);
    for (const auto& spec : engines_)
        plat::SendMessage(list, plat::LB_ADDSTRING, 0,
                          reinterpret_cast<plat::LPARAM>(spec.Title.GetStr()));
    if (!engines_.empty())
        plat::SendMessage(list, plat::LB_SETCURSEL,
                          static_cast<plat::WPARAM>(
                              std::clamp<int>(selected, 0, static_cast<int>(engines_.size()) - 1)),
                          0);
    // An empty list disables OK, since there would be nothing to compare.
    plat::EnableWindow(GetDlgItem(plat::IDOK), engines_.empty() ? 0 : 1);
}

// Gives -1 when no line is selected or the line has no engine behind it, so callers can test for a
// negative number before indexing.
int CCompareAnalDialog::SelectedEntry() const {
    const auto line = plat::SendMessage(GetDlgItem(kEngineList), plat::LB_GETCURSEL, 0, 0);
    return line == plat::LB_ERR || line < 0 || line >= static_cast<long>(engines_.size())
               ? -1
               : static_cast<int>(line);
}

void CCompareAnalDialog::SelectSide(int id) {
    for (const auto& [radio, side] : kCompareSideRadios)
        Check(radio, radio == id);
}

// Sets both radio buttons and the enabled state of both field and spin pairs in one step, so
// button and field cannot disagree. The disabled field keeps its number.
void CCompareAnalDialog::SelectLimit(bool depth) {
    Check(kTimeRadio, !depth);
    Check(kDepthRadio, depth);
    for (int id : {kTime, kTimeSpin})
        plat::EnableWindow(GetDlgItem(id), depth ? 0 : 1);
    for (int id : {kDepth, kDepthSpin})
        plat::EnableWindow(GetDlgItem(id), depth ? 1 : 0);
}

// A callback in editEngine takes the place of the built-in dialog. Either way a false result means
// the entry is to be dropped.
bool CCompareAnalDialog::EditEngine(ChessEngine64::EngineSpec& spec) {
    if (editEngine)
        return editEngine(spec);
    CAnalEngineDialog dialog(this, spec);
    return dialog.DoModal() == plat::IDOK;
}

void CCompareAnalDialog::OnNew() {
    ChessEngine64::EngineSpec spec;
    // The entry is accepted only after OK, with a path and a title, and while there is room. The
    // limit is tested after the editor closes, so a full list still opens it but takes nothing.
    if (!EditEngine(spec) || spec.Path.Len() == 0 || spec.Title.Len() == 0 ||
        static_cast<int>(engines_.size()) >= kMaxEngines) {
        // The selected line is read before FillList clears the list, so the selection survives a
        // rejected entry.
        FillList(SelectedEntry());
        return;
    }
    engines_.push_back(spec);
    FillList(static_cast<int>(engines_.size()) - 1);
}

void CCompareAnalDialog::OnEdit() {
    const int entry = SelectedEntry();
    if (entry < 0)
        return;
    // The editor works on a copy, which goes back into the list on OK alone. A cancelled edit
    // therefore leaves the entry unchanged, whatever was altered on the way.
    ChessEngine64::EngineSpec spec = engines_[static_cast<std::size_t>(entry)];
    if (EditEngine(spec))
        engines_[static_cast<std::size_t>(entry)] = spec;
    FillList(entry);
}

void CCompareAnalDialog::OnDelete() {
    const int entry = SelectedEntry();
    if (entry < 0)
        return;
    engines_.erase(engines_.begin() + entry);
    FillList(static_cast<int>(engines_.size()) - 1);
}

plat::BOOL CCompareAnalDialog::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    const int id = CommandId(wParam);
    const int code = CommandCode(wParam);
    // Typing a time or a depth chooses that limit.
    if (code == plat::EN_CHANGE && (id == kTime || id == kDepth)) {
        // SelectLimit runs with the flag set, so a change notification it might cause is swallowed
        // by the return below instead of choosing a limit again.
        if (!inEdit_) {
            inEdit_ = true;
            SelectLimit(id == kDepth);
            inEdit_ = false;
        }
        return 1;
    }
    if (code != plat::BN_CLICKED)
        return RZDialog::OnCommand(wParam, lParam);
    switch (id) {
    case kWhite:
    case kBlack:
    case kBoth:
        SelectSide(id);
        return 1;
    case kReplace:
    case kAppend:
        Check(kReplace, id == kReplace);
        Check(kAppend, id == kAppend);
        return 1;
    case kTimeRadio:
    case kDepthRadio:
        SelectLimit(id == kDepthRadio);
        return 1;
    case kNew:
        OnNew();
        return 1;
    case kEdit:
        OnEdit();
        return 1;
    case kDelete:
        OnDelete();
        return 1;
    // The node count and erase boxes have no handler of their own; OnOK reads their state.
    default:
        return RZDialog::OnCommand(wParam, lParam);
    }
}

// Text without a leading number reads as 0, so an empty time field yields the lower bound 1.
// Values beyond the range end at the nearest bound, as in 120 to 99 for the depth.
int CCompareAnalDialog::Number(int id, int low, int high) const {
    const std::string text = plat::GetWindowText(GetDlgItem(id));
    return static_cast<int>(std::clamp<long>(std::strtol(text.c_str(), nullptr, 10), low, high));
}

void CCompareAnalDialog::OnOK() {
    // Repeats the rule of the disabled button for any other way this method gets called. The
    // dialog stays open and the settings are untouched.
    if (engines_.empty())
        return;
    for (const auto& [radio, side] : kCompareSideRadios)
        if (Checked(radio))
            settings_.Side = static_cast<std::int16_t>(side);
    settings_.Time = Number(kTime, 1, kMaxTime);
    if (databaseMode_)
        settings_.Replace = Checked(kReplace);
    settings_.EraseAnnos = Checked(kErase);
    settings_.DoPly = Checked(kDepthRadio);
    settings_.PlyDepth = static_cast<std::int16_t>(Number(kDepth, 1, kMaxDepth));
    settings_.WriteNodes = Checked(kNodeCount);
    // A comparison writes every engine's whole line as a variation of the main line.
    settings_.Thresh = 0;
    // These fields belong to the blunder check too. Settings shared with that dialog will show
    // these values there the next time it opens.
    settings_.Text = false;
    settings_.Mainline = true;
    settings_.Variations = false;
    settings_.WriteFullVar = true;
    settings_.Training = false;
    // The engines fill the front of a fixed array and later slots keep their old contents, so
    // readers must stop at NEngines. The limits in LoadValues and OnNew bound the index.
    for (std::size_t i = 0; i < engines_.size(); ++i)
        settings_.Engines[i] = engines_[i];
    settings_.NEngines = static_cast<std::int32_t>(engines_.size());
    RZDialog::OnOK();
}

bool CCompareAnalDialog::Checked(int id) const {
    return plat::SendMessage(GetDlgItem(id), plat::BM_GETCHECK, 0, 0) == plat::BST_CHECKED;
}

void CCompareAnalDialog::Check(int id, bool on) {
    plat::SendMessage(GetDlgItem(id), plat::BM_SETCHECK,
                      on ? plat::BST_CHECKED : plat::BST_UNCHECKED, 0);
}

// Opens without a parent if there is no frame manager or no active frame. On a true result the
// settings already hold the new values.
bool RunCompareAnalDialog(BlunderCheckParams& settings, bool databaseMode) {
    plat::CWnd parent;
    if (const RZFrameWinMgr* frames = GetFrameWinMgr())
        parent.m_hWnd = frames->GetActiveFrameHandle();
    CCompareAnalDialog dialog(parent.m_hWnd ? &parent : nullptr, settings, databaseMode);
    return dialog.DoModal() == plat::IDOK;
}
