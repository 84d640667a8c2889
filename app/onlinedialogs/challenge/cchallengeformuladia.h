#pragma once
// CChallengeFormulaDia: the editor of the challenge formula, the conditions by which incoming
// challenges are shown or declined: rating, start time and increment ranges, the lowest rank,
// the lowest thalers stake and the kinds of challenge and challenger accepted.
#include "app/dialogs/rzdialog.h"
#include "app/online/models/challengeformula.h"
#include "app/onlinedialogs/challenge/challengeformulafields.h"

class CChallengeFormulaDia : public RZDialog {
public:
    static constexpr unsigned kTemplate = 5135;
    // Edits and their spins.
    static constexpr int kEloMin = 2150, kEloMinSpin = 2152;
    static constexpr int kEloMax = 2151, kEloMaxSpin = 2153;
    static constexpr int kTotalMin = 2157, kTotalMinSpin = 2158;
    static constexpr int kTotalMax = 2159, kTotalMaxSpin = 2160;
    static constexpr int kIncMin = 2162, kIncMinSpin = 2163;
    static constexpr int kIncMax = 2164, kIncMaxSpin = 2165;
    static constexpr int kMinThalers = 2168, kMinThalersSpin = 2171;
    // Check boxes.
    static constexpr int kActive = 2173, kRated = 1954, kUnrated = 1955, kNoComputers = 2169,
                         kNoCentaurs = 2170, kThalers = 5207, kConnection = 2172;
    static constexpr int kRankList = 2155;
    static constexpr int kReset = 1728;

    // The dialog over the parent on the formula, written only by OK.
    CChallengeFormulaDia(plat::CWnd* parent, ChallengeFormula& formula);
    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    // Stores the fields when they are valid and ends; otherwise stays open.
    void OnOK() override;

private:
    ChallengeFormulaFields ReadFields() const;
    void ShowFields(const ChallengeFormulaFields& fields);

    ChallengeFormula& formula_;
    bool ready_ = false;
};

// Runs the dialog over the current frame; true on OK.
bool RunChallengeFormulaDialog(ChallengeFormula& formula);
