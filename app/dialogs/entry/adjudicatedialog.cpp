/*
 * Lets the user set the result of an unfinished game through four radio buttons and an evaluation
 * list. The incoming result code becomes a radio index, which OnInitDialog turns into a checked
 * button. OnOK reads the buttons and the list back into members, because the controls are gone
 * once the dialog has closed. GetResultCode works from those members alone, so it is meaningful
 * after OnOK has run.
 */
#include "app/dialogs/entry/adjudicatedialog.h"

#include "app/dialogs/entry/dialogcommand.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/entryfonts.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/looks/chessmen/figurinefonts.h"
#include "platform/controls/buttoncontrol.h"
#include "platform/controls/comboboxcontrol.h"

#include <array>

namespace {

// Catalog texts.
constexpr int kAdjudicationTitle = 466;
constexpr int kAdjudicationGroup = 244;
constexpr int kEvaluationText = 898;
constexpr int kNoEvaluationText = 621;
// The list's font size in tenths of a point.
constexpr int kListFontTenths = 85;

// The radio buttons in the order of their exchange index, with the result each stands for.
constexpr std::array<int, 4> kRadios = {CAdjudicateDialog::kWhiteWins, CAdjudicateDialog::kDraw,
                                        CAdjudicateDialog::kBlackWins,
                                        CAdjudicateDialog::kEvaluation};
// Indexed by radio position, so it must keep the order of the first three entries of kRadios:
// position 0, White wins, gives code 2.
constexpr std::array<int, 3> kPlainResults = {2, 1, 0};
constexpr int kOpenResult = 3;

// The inverse of kPlainResults for the codes 0 and 1: code 0 gives position 2, and
// kPlainResults[2] is 0 again.
int PresetRadio(int resultCode) {
    switch (resultCode) {
    case 0:
        return 2;
    case 1:
        return 1;
    case kOpenResult:
        return 3;
    default:
        return 0;
    }
}

} // namespace

SString AdjudicationEntryText(int index) {
    // Symbol-font bytes of the evaluations after the first entry (a catalog text).
    static const std::array<const char*, CAdjudicateDialog::kEvaluationCount> entries = {
        "",     "+-", "\xB1", "\xB2", "=",    "\xF7", "\xB3",
        "\xB5", "-+", "N",    "\xB0", "\x84", "\x83", "\x82"};
    // The first entry is answered from the catalog before the table is read. For the others at()
    // throws when the index is outside the table.
    if (index == 0)
        return GetUiMessageText(kNoEvaluationText);
    return SString(entries.at(static_cast<std::size_t>(index)));
}

CAdjudicateDialog::CAdjudicateDialog(plat::CWnd* parent, int resultCode)
    : RZDialog(381, parent), radioIndex(PresetRadio(resultCode)) {}

plat::BOOL CAdjudicateDialog::OnInitDialog() {
    RZDialog::OnInitDialog();
    plat::SetWindowText(m_hWnd, GetUiMessageText(kAdjudicationTitle, true).GetStr());
    SetDlgItemText(kGroup, GetUiMessageText(kAdjudicationGroup).GetStr());
    SetDlgItemText(kEvaluation, (GetUiMessageText(kEvaluationText) + SString(":")).GetStr());
    const plat::HWND list = GetDlgItem(kEvaluationList);
    // The font is a member because a control does not own the font it is given; it has to outlive
    // the list. If it cannot be made, the list keeps its own font.
    if (MakePointFont(listFont, GetFigurineFace(), kListFontTenths))
        plat::SendMessage(list, plat::WM_SETFONT,
                          reinterpret_cast<plat::WPARAM>(listFont.GetSafeHandle()), 1);
    for (int index = 0; index < kEvaluationCount; ++index) {
        const SString text = AdjudicationEntryText(index);
        plat::SendMessage(list, plat::CB_ADDSTRING, 0,
                          reinterpret_cast<plat::LPARAM>(text.GetStr()));
    }
    CheckButton(GetDlgItem(kRadios[static_cast<std::size_t>(radioIndex)]), true);
    // Must follow the check above, as it reads the evaluation button to decide whether the list is
    // enabled.
    UpdateList();
    return 1;
}

plat::BOOL CAdjudicateDialog::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    for (int radio : kRadios)
        if (CommandId(wParam) == radio && CommandCode(wParam) == plat::BN_CLICKED) {
            UpdateList();
            return 1;
        }
    return RZDialog::OnCommand(wParam, lParam);
}

void CAdjudicateDialog::UpdateList() {
    const bool evaluation = IsButtonChecked(GetDlgItem(kEvaluation));
    const plat::HWND list = GetDlgItem(kEvaluationList);
    plat::EnableWindow(list, evaluation ? 1 : 0);
    // Each click on the evaluation button puts the list back on its first entry, dropping an
    // earlier pick.
    if (evaluation)
        plat::SendMessage(list, plat::CB_SETCURSEL, 0, 0);
}

void CAdjudicateDialog::OnOK() {
    // Stays -1 if no button is checked; GetResultCode then treats the choice like the evaluation.
    radioIndex = -1;
    for (std::size_t index = 0; index < kRadios.size(); ++index)
        if (IsButtonChecked(GetDlgItem(kRadios[index])))
            radioIndex = static_cast<int>(index);
    listIndex =
        static_cast<int>(plat::SendMessage(GetDlgItem(kEvaluationList), plat::CB_GETCURSEL, 0, 0));
    EndDialog(plat::IDOK);
}

int CAdjudicateDialog::GetResultCode() const {
    if (radioIndex >= 0 && radioIndex < 3)
        return kPlainResults[static_cast<std::size_t>(radioIndex)];
    // List entry 1 gives 3 + 4 * 1 = 7 and entry 8 gives 35. The first entry and a list without a
    // selection (-1) both give plain 3.
    return listIndex >= 0 ? kOpenResult + 4 * listIndex : kOpenResult;
}

bool AskAdjudication(int* resultCode) {
    ResourceHandleSwitch resources;
    CurrentFrameParent frame;
    CAdjudicateDialog dialog(frame.Get(), *resultCode);
    if (dialog.DoModal() != plat::IDOK)
        return false;
    *resultCode = dialog.GetResultCode();
    return true;
}
