/*
 * Runs the coach's warning as a modal window that answers through the caller's record and a set of
 * callbacks. Going on and taking back both fill takeBack and coachOn in the record before
 * EndDialog, so the user's choice is read from the record and not from the dialog's result, which
 * is OK for both. The hint buttons and the switch leave the window open and work through
 * callbacks, each of which may be left empty.
 */
#include "app/playwindow/trainingdialogs/coachwarningdialog.h"

#include "app/dialogs/entry/dialogcommand.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/play/quarn/ccoachdia.h"

#include <exception>
#include <utility>

CoachWarningDialog::CoachWarningDialog(plat::CWnd* parent, CCoachDia& record, const SString& text,
                                       CoachWarningActions actions)
    : CoachTextDialog(kTemplate, parent, false), record(record), actions(std::move(actions)) {
    SetCoachText(text);
}

plat::BOOL CoachWarningDialog::OnInitDialog() {
    CoachTextDialog::OnInitDialog();
    // Cleared here so that a record used before does not carry an old take-back into this run.
    record.takeBack = false;
    CheckButton(GetDlgItem(kCoachWatching), record.coachOn);
    plat::SetFocus(GetDlgItem(kTakeBack));
    // The focus is set here.
    return 0;
}

void CoachWarningDialog::GoOn() {
    record.takeBack = false;
    record.coachOn = IsButtonChecked(GetDlgItem(kCoachWatching));
    // Called after the record is filled and before EndDialog, so the callback runs while the
    // dialog is still open.
    if (actions.goOn)
        actions.goOn();
    EndDialog(plat::IDOK);
}

void CoachWarningDialog::OnCancel() {
    // The base's OnCancel is not called, so Escape too ends with IDOK and RunCoachWarning returns
    // true.
    GoOn();
}

plat::BOOL CoachWarningDialog::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    if (CommandCode(wParam) != plat::BN_CLICKED)
        return CoachTextDialog::OnCommand(wParam, lParam);
    switch (CommandId(wParam)) {
    case kSubtleHint:
    case kBroadHint: {
        // Captures this dialog, so the hint may call it only while the dialog lives.
        const auto wait = [this](const SString& text) { SetCoachText(text); };
        const SString hint =
            actions.hint ? actions.hint(CommandId(wParam) == kBroadHint, wait) : SString();
        // An empty hint leaves whatever is shown, which may be the sentence set through wait.
        if (hint.Len() > 0)
            SetCoachText(hint);
        return 1;
    }
    case kGoOn:
        GoOn();
        return 1;
    case kTakeBack:
        record.takeBack = true;
        record.coachOn = IsButtonChecked(GetDlgItem(kCoachWatching));
        EndDialog(plat::IDOK);
        return 1;
    case kCoachWatching:
        // The record is not touched here; coachOn is read from the check box again on closing.
        if (actions.storeCoach)
            actions.storeCoach(IsButtonChecked(GetDlgItem(kCoachWatching)));
        return 1;
    default:
        return CoachTextDialog::OnCommand(wParam, lParam);
    }
}

bool RunCoachWarning(CCoachDia& record, const SString& text, CoachWarningActions actions) {
    try {
        ResourceHandleSwitch resources;
        CurrentFrameParent parent;
        CoachWarningDialog dialog(parent.Get(), record, text, std::move(actions));
        return dialog.DoModal() == plat::IDOK;
    } catch (const std::exception&) {
        return false;
    }
}
