#pragma once
// The player evaluation dialog over the lobby's evaluation (CPlayerEvalDia): a behaviour and a
// fairness vote on a five-step scale (+2 to -2, the middle no vote), within the votes the
// server still allows; at the last allowed vote the other group's buttons are locked.
#include "app/dialogs/rzframedialog.h"

class CPlayerEvalDia;

class PlayerEvalDialog : public RZChessDialog {
public:
    // Its own number: 25023 is the system operators' users dialog.
    static constexpr unsigned kTemplate = 25124;
    static constexpr int kBehaviourFirst = 5055;
    static constexpr int kFairnessFirst = 5061;
    static constexpr int kVotesLeft = 5077;
    static constexpr int kSteps = 5;
    static constexpr int kMiddle = 2;
    // The record's marks of the two votes.
    static constexpr int kBehaviourMark = 0;
    static constexpr int kFairnessMark = 2;

    PlayerEvalDialog(plat::CWnd* parent, CPlayerEvalDia& evaluation);

    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnOK() override;

private:
    int CheckedIndex(int first) const;
    // The buttons and the votes left after a change.
    void ApplyAllowance();

    CPlayerEvalDia& evaluation_;
};

// Runs the dialog over the current frame; true on OK with the votes in the evaluation.
bool RunPlayerEvalDialog(CPlayerEvalDia& evaluation);
