#pragma once
// The search booster question: whether a database's search booster is brought up to date now,
// with a check box whose state is handed back with the answer.
#include "app/dialogs/rzdialog.h"
#include "framework/base/sstring.h"

class CCgiChoiceDia : public RZDialog {
public:
    static constexpr unsigned kTemplate = 556;
    static constexpr int kText = 1687, kCheck = 1046, kNo = 7;

    // The question over the parent under the title, its box ticked when initiallyChecked.
    CCgiChoiceDia(plat::CWnd* parent, bool initiallyChecked, const SString& title);

    // The title, the question's text and the box's state.
    plat::BOOL OnInitDialog() override;
    // Button 7 ends the dialog with 0.
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    // The box's state is kept when the window goes, however the dialog ended.
    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;

    // Whether the box is ticked (its last state once the dialog ended).
    bool IsChecked() const { return checked; }

private:
    SString title;
    bool checked;
};

// Runs the question over the active frame: bit 0 when it ended with OK, bit 1 when the box was
// ticked at the end.
int RunSearchBoosterQuestion(bool initiallyChecked, const SString& title);
