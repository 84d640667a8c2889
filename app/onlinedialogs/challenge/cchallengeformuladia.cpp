/*
 * Edits a challenge formula in a modal dialog. The formula is turned into ChallengeFormulaFields,
 * which ShowFields writes to the controls and ReadFields collects from them again; OK stores the
 * fields only if they are valid. Changing one of three lower limits can adjust other fields, and
 * the ready_ flag keeps the dialog's own writes from being taken for such changes. The dialog
 * works on the caller's formula by reference, so the formula must outlive it.
 */
#include "app/onlinedialogs/challenge/cchallengeformuladia.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/online/memberrank.h"
#include "platform/controls/buttoncontrol.h"
#include "platform/controls/comboboxcontrol.h"
#include "platform/controls/editcontrol.h"
#include "platform/controls/spincontrol.h"

#include <cstdlib>
#include <string>
#include <utility>

namespace {

constexpr int kFormulaMsgTitle = 2074;
constexpr int kFormulaRanks = 7;

// Check boxes and their catalog texts.
constexpr std::pair<int, int> kFormulaChecks[] = {
    {CChallengeFormulaDia::kActive, 1968},     {CChallengeFormulaDia::kRated, 1885},
    {CChallengeFormulaDia::kUnrated, 1884},    {CChallengeFormulaDia::kNoComputers, 2094},
    {CChallengeFormulaDia::kNoCentaurs, 2095}, {CChallengeFormulaDia::kThalers, 2609},
    {CChallengeFormulaDia::kConnection, 3341}};
// Texts and their catalog texts.
constexpr std::pair<int, int> kFormulaTexts[] = {{2149, 628},  {2154, 2076},
                                                 {2156, 80},   {2161, 142},
                                                 {5209, 2696}, {CChallengeFormulaDia::kReset, 915}};
// Spins and their ranges.
struct FormulaSpin {
    int spin, low, high;
};
// These ranges bind the spin controls only; ReadFields takes a typed number as it stands, and OnOK
// relies on IsValid.
constexpr FormulaSpin kFormulaSpins[] = {{CChallengeFormulaDia::kEloMinSpin, 0, 3000},
                                         {CChallengeFormulaDia::kEloMaxSpin, 1000, 4000},
                                         {CChallengeFormulaDia::kTotalMinSpin, 0, 500},
                                         {CChallengeFormulaDia::kTotalMaxSpin, 0, 500},
                                         {CChallengeFormulaDia::kIncMinSpin, 0, 500},
                                         {CChallengeFormulaDia::kIncMaxSpin, 0, 500},
                                         {CChallengeFormulaDia::kMinThalersSpin, -100, 100}};

// WM_COMMAND packs two numbers into wParam: the control's id in the low 16 bits and the
// notification in the high 16. 0x03000864 is id 0x0864 with notification 0x0300, EN_CHANGE.
int CommandId(plat::WPARAM wParam) {
    return static_cast<int>(wParam & 0xFFFF);
}

int Notification(plat::WPARAM wParam) {
    return static_cast<int>((wParam >> 16) & 0xFFFF);
}

} // namespace

CChallengeFormulaDia::CChallengeFormulaDia(plat::CWnd* parent, ChallengeFormula& formula)
    : RZDialog(kTemplate, parent), formula_(formula) {}

plat::BOOL CChallengeFormulaDia::OnInitDialog() {
    RZDialog::OnInitDialog();
    const plat::HWND list = GetDlgItem(kRankList);
    // Adds the names of ranks 0 to 6 in order. The position in the list serves as the rank in
    // ReadFields and ShowFields, so nothing may be inserted before or between them.
    for (const SString& name : GetRankNameList(0, kFormulaRanks - 1))
        plat::SendMessage(list, plat::CB_ADDSTRING, 0,
                          reinterpret_cast<plat::LPARAM>(name.GetStr()));
    for (const FormulaSpin& spin : kFormulaSpins)
        plat::SendMessage(GetDlgItem(spin.spin), plat::UDM_SETRANGE32,
                          static_cast<plat::WPARAM>(spin.low), spin.high);
    plat::SetWindowText(m_hWnd, GetPlainMessageText(kFormulaMsgTitle).GetStr());
    for (const auto& [id, text] : kFormulaChecks)
        SetDlgItemText(id, GetUiMessageText(text).GetStr());
    for (const auto& [id, text] : kFormulaTexts)
        SetDlgItemText(id, GetUiMessageText(text).GetStr());
    ShowFields(ChallengeFormulaFields::FromFormula(formula_));
    // Set only after the controls are filled, so that OnCommand starts reacting to edits once all
    // fields hold their values.
    ready_ = true;
    return 1;
}

ChallengeFormulaFields CChallengeFormulaDia::ReadFields() const {
    // strtol gives 0 for an empty field or one without a leading number, and stops at the first
    // other character: "12x" is read as 12.
    auto number = [this](int id) {
        return static_cast<std::int32_t>(std::strtol(GetDlgItemText(id).c_str(), nullptr, 10));
    };
    auto checked = [this](int id) {
        return plat::SendMessage(GetDlgItem(id), plat::BM_GETCHECK, 0, 0) == plat::BST_CHECKED;
    };
    ChallengeFormulaFields fields;
    fields.eloMin = number(kEloMin);
    fields.eloMax = number(kEloMax);
    fields.totalMin = number(kTotalMin);
    fields.totalMax = number(kTotalMax);
    fields.incrementMin = number(kIncMin);
    fields.incrementMax = number(kIncMax);
    fields.minThalers = number(kMinThalers);
    const auto rank = plat::SendMessage(GetDlgItem(kRankList), plat::CB_GETCURSEL, 0, 0);
    // CB_GETCURSEL returns a negative value when nothing is selected; that counts as rank 0.
    fields.minRank = rank < 0 ? 0 : static_cast<std::int32_t>(rank);
    fields.active = checked(kActive);
    fields.rated = checked(kRated);
    fields.unrated = checked(kUnrated);
    fields.noComputers = checked(kNoComputers);
    fields.noCentaurs = checked(kNoCentaurs);
    fields.thalers = checked(kThalers);
    fields.connection = checked(kConnection);
    return fields;
}

void CChallengeFormulaDia::ShowFields(const ChallengeFormulaFields& fields) {
    // Setting an edit's text sends EN_CHANGE at once. With ready_ still on, the first number
    // written would re-enter OnCommand, which would read a mixture of new and old fields. The old
    // value is restored instead of true, so a call from OnInitDialog does not switch the reaction
    // on early.
    const bool wasReady = ready_;
    ready_ = false;
    const std::pair<int, std::int32_t> numbers[] = {
        {kEloMin, fields.eloMin},        {kEloMax, fields.eloMax},
        {kTotalMin, fields.totalMin},    {kTotalMax, fields.totalMax},
        {kIncMin, fields.incrementMin},  {kIncMax, fields.incrementMax},
        {kMinThalers, fields.minThalers}};
    for (const auto& [id, value] : numbers)
        SetDlgItemText(id, std::to_string(value));
    const std::pair<int, bool> checks[] = {
        {kActive, fields.active},         {kRated, fields.rated},
        {kUnrated, fields.unrated},       {kNoComputers, fields.noComputers},
        {kNoCentaurs, fields.noCentaurs}, {kThalers, fields.thalers},
        {kConnection, fields.connection}};
    for (const auto& [id, on] : checks)
        plat::SendMessage(GetDlgItem(id), plat::BM_SETCHECK,
                          on ? plat::BST_CHECKED : plat::BST_UNCHECKED, 0);
    plat::SendMessage(GetDlgItem(kRankList), plat::CB_SETCURSEL,
                      static_cast<plat::WPARAM>(fields.minRank), 0);
    ready_ = wasReady;
}

plat::BOOL CChallengeFormulaDia::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    const int id = CommandId(wParam);
    if (id == kReset && Notification(wParam) == plat::BN_CLICKED) {
        formula_ = ChallengeFormula();
        ShowFields(ChallengeFormulaFields::FromFormula(formula_));
        return 1;
    }
    // Only the three lower limits have dependent fields. The controls are rewritten only when the
    // fields report a change, since setting the text on each keystroke would move the caret while
    // the user types.
    if (ready_ && Notification(wParam) == plat::EN_CHANGE &&
        (id == kTotalMin || id == kIncMin || id == kEloMin)) {
        ChallengeFormulaFields fields = ReadFields();
        const bool changed = id == kTotalMin ? fields.OnLowestStartChanged()
                             : id == kIncMin ? fields.OnLowestIncrementChanged()
                                             : fields.OnLowestRatingChanged();
        if (changed)
            ShowFields(fields);
        return 1;
    }
    return RZDialog::OnCommand(wParam, lParam);
}

void CChallengeFormulaDia::OnOK() {
    const ChallengeFormulaFields fields = ReadFields();
    // Invalid fields leave the formula as it is and the dialog open, so the user can correct them.
    if (!fields.IsValid())
        return;
    fields.StoreInto(formula_);
    EndDialog(plat::IDOK);
}

bool RunChallengeFormulaDialog(ChallengeFormula& formula) {
    // The parent and the resource switch are created before the dialog and, as locals, destroyed
    // after it, so both hold for the whole modal run.
    CurrentFrameParent parent;
    ResourceHandleSwitch resources;
    CChallengeFormulaDia dialog(parent.Get(), formula);
    return dialog.DoModal() == plat::IDOK;
}
