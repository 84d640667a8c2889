#pragma once
// CAdjudicateDialog: the result of a game stopped before its end, as the game header's result
// code: 0 Black wins, 1 draw, 2 White wins, 3 open, and for an open result judged by an
// evaluation 3 + 4 times the evaluation's index in the dialog's list.
#include "app/dialogs/rzdialog.h"
#include "platform/window/font.h"

class CAdjudicateDialog : public RZDialog {
public:
    // Control numbers of the description.
    static constexpr int kWhiteWins = 1298;
    static constexpr int kDraw = 1072;
    static constexpr int kBlackWins = 1073;
    static constexpr int kEvaluation = 1074;
    static constexpr int kEvaluationList = 1048;
    static constexpr int kGroup = 1077;
    // How many evaluations the list offers.
    static constexpr int kEvaluationCount = 14;

    // The dialog over the parent, preset from the result code: 0 Black wins, 1 draw, 3 the
    // evaluation, anything else White wins.
    CAdjudicateDialog(plat::CWnd* parent, int resultCode);

    // Captions, the evaluation list in the symbol font, then the radio update.
    plat::BOOL OnInitDialog() override;
    // A click on a radio button enables the list (with its first entry) exactly for the
    // evaluation.
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    // Takes the checked radio button and the list's selection, then ends.
    void OnOK() override;

    // The result code of the choice made.
    int GetResultCode() const;

private:
    void UpdateList();

    int radioIndex;
    int listIndex = -1;
    plat::CFont listFont;
};

// The text of an evaluation of the list (index 0-13): symbol-font bytes or plain text.
SString AdjudicationEntryText(int index);

// Opens the dialog with the code found in *resultCode selected. OK stores the user's pick
// there and returns true; Cancel keeps the old code and returns false.
bool AskAdjudication(int* resultCode);
