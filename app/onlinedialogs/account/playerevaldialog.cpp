/*
 * Runs the evaluation dialog and turns the checked button of each five-step group into a signed
 * mark. Opening checks both middles, and each click on a vote button works out again, from the
 * buttons alone, which ones stay enabled and how many votes are left. The evaluation is held by
 * reference, so it must outlive the dialog; its marks are written only on OK.
 */
#include "app/onlinedialogs/account/playerevaldialog.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/online/lobby/playerdialogs.h"

#include <string>

namespace {

constexpr std::int32_t kEvaluationTitleText = 2403;

} // namespace

PlayerEvalDialog::PlayerEvalDialog(plat::CWnd* parent, CPlayerEvalDia& evaluation)
    : RZChessDialog(kTemplate, parent), evaluation_(evaluation) {}

plat::BOOL PlayerEvalDialog::OnInitDialog() {
    RZChessDialog::OnInitDialog();
    SString title = GetUiMessageText(kEvaluationTitleText, true);
    title += ": ";
    title += evaluation_.vote.name;
    plat::SetWindowText(m_hWnd, title.GetStr());
    CheckButton(GetDlgItem(kBehaviourFirst + kMiddle), true);
    CheckButton(GetDlgItem(kFairnessFirst + kMiddle), true);
    ApplyAllowance();
    return 1;
}

// A group with nothing checked falls back to the middle and so counts as no vote.
int PlayerEvalDialog::CheckedIndex(int first) const {
    for (int k = 0; k < kSteps; ++k)
        if (IsButtonChecked(GetDlgItem(first + k)))
            return k;
    return kMiddle;
}

void PlayerEvalDialog::ApplyAllowance() {
    const bool behaviourVoted = CheckedIndex(kBehaviourFirst) != kMiddle;
    const bool fairnessVoted = CheckedIndex(kFairnessFirst) != kMiddle;
    const int votes = (behaviourVoted ? 1 : 0) + (fairnessVoted ? 1 : 0);
    const std::int32_t allowance = evaluation_.allowance;
    // Everything is enabled first, so moving a vote back to the middle unlocks the other group
    // again.
    for (int k = 0; k < kSteps; ++k) {
        plat::EnableWindow(GetDlgItem(kBehaviourFirst + k), 1);
        plat::EnableWindow(GetDlgItem(kFairnessFirst + k), 1);
    }
    // With an allowance of 1 and a behaviour vote given, votes is 1 and the fairness buttons
    // except the middle are disabled. Once both groups are voted, locked is 0 and nothing is
    // disabled.
    if (votes >= allowance) {
        // The last vote is given: the group still at its middle stays there.
        const int locked = !fairnessVoted ? kFairnessFirst : !behaviourVoted ? kBehaviourFirst : 0;
        for (int k = 0; locked != 0 && k < kSteps; ++k)
            if (k != kMiddle)
                plat::EnableWindow(GetDlgItem(locked + k), 0);
    }
    const std::int32_t left = allowance - votes;
    SetDlgItemText(kVotesLeft, std::to_string(left < 1 ? 0 : left));
}

plat::BOOL PlayerEvalDialog::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    const int id = CommandId(wParam);
    const bool vote = (id >= kBehaviourFirst && id < kBehaviourFirst + kSteps) ||
                      (id >= kFairnessFirst && id < kFairnessFirst + kSteps);
    if (vote && CommandCode(wParam) == plat::BN_CLICKED) {
        ApplyAllowance();
        return 1;
    }
    return RZChessDialog::OnCommand(wParam, lParam);
}

void PlayerEvalDialog::OnOK() {
    EndDialog(plat::IDOK);
    // The index runs downwards in value: button 0 gives 2, the middle gives 0 and button 4 gives
    // -2.
    evaluation_.vote.marks[kBehaviourMark] =
        static_cast<std::int16_t>(kMiddle - CheckedIndex(kBehaviourFirst));
    evaluation_.vote.marks[kFairnessMark] =
        static_cast<std::int16_t>(kMiddle - CheckedIndex(kFairnessFirst));
}

bool RunPlayerEvalDialog(CPlayerEvalDia& evaluation) {
    CurrentFrameParent parent;
    PlayerEvalDialog dialog(parent.Get(), evaluation);
    return dialog.DoModal() == plat::IDOK;
}
