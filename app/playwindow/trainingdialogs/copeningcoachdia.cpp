/*
 * Runs the opening coach as a modal dialog on the line trainer and returns the user's choice by
 * value. The text is built from the trainer's last move and line title when the dialog opens, and
 * may later be replaced by the expected move. Only Close, reached through the ignore and take-back
 * buttons, fills the answer; closing the window in another way leaves the values set at opening.
 */
#include "app/playwindow/trainingdialogs/copeningcoachdia.h"

#include "app/chess/notationsymbols.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/notation/model/movetextletters.h"

#include <exception>

COpeningCoachDia::COpeningCoachDia(plat::CWnd* parent, LineTrainer& trainer)
    : CoachTextDialog(kTemplate, parent, true), trainer(trainer) {}

// Prefers the text stored in the node and builds one from the move only when that is empty. The
// piece letters are localized first, then figurines are turned into text.
SString COpeningCoachDia::MoveText(const MoveNode& move) {
    const SString stored(move.text);
    const SString letters = LocalizeMoveText(stored.Len() > 0 ? stored : move.ToText());
    return NotationSymbols::FigurineToText(letters, false);
}

plat::BOOL COpeningCoachDia::OnInitDialog() {
    MoveNode last;
    // Without a last move no text is set, but the dialog still opens with its buttons.
    if (trainer.GetKernelLastMove(last)) {
        SString shown = MoveText(last) + " " + GetMessageText(kMsgNotInLine);
        const SString title = trainer.GetTitle();
        if (title.Len() > 0)
            shown += " " + title;
        SetCoachText(shown);
    }
    CoachTextDialog::OnInitDialog();
    SetDlgItemText(kShowMove, GetUiMessageText(kMsgShowMove).GetStr());
    SetDlgItemText(kIgnore, GetUiMessageText(kMsgIgnore).GetStr());
    SetDlgItemText(kTakeBack, GetUiMessageText(kMsgTakeBack).GetStr());
    SetDlgItemText(kTrainingEnabled, GetUiMessageText(kMsgTrainingEnabled).GetStr());
    // Must be reset before the user can act: byButton stays false unless Close runs, which is how
    // the caller tells a closed window from a pressed button.
    answer = OpeningCoachAnswer{false, false, false};
    CheckButton(GetDlgItem(kTrainingEnabled), trainer.IsActive());
    plat::SetFocus(GetDlgItem(kTakeBack));
    // The focus is set here.
    return 0;
}

void COpeningCoachDia::Close(bool takeBack) {
    answer.byButton = true;
    answer.takeBack = takeBack;
    // The check box is read only here, so its state does not count when the window is closed
    // without one of the two buttons.
    answer.keepTraining = IsButtonChecked(GetDlgItem(kTrainingEnabled));
    EndDialog(plat::IDOK);
}

plat::BOOL COpeningCoachDia::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    if (CommandCode(wParam) == plat::BN_CLICKED) {
        switch (CommandId(wParam)) {
        case kShowMove: {
            MoveNode expected;
            // The dialog stays open after this, so the user can still ignore the move or take it
            // back.
            if (trainer.ShowExpectedMove(expected))
                SetCoachText(GetMessageText(kMsgExpectedMove) + ": " + MoveText(expected));
            return 1;
        }
        case kIgnore:
            Close(false);
            return 1;
        case kTakeBack:
            Close(true);
            return 1;
        default:
            break;
        }
    }
    return CoachTextDialog::OnCommand(wParam, lParam);
}

OpeningCoachAnswer RunOpeningCoach(LineTrainer& trainer) {
    try {
        ResourceHandleSwitch resources;
        CurrentFrameParent parent;
        COpeningCoachDia dialog(parent.Get(), trainer);
        dialog.DoModal();
        return dialog.GetAnswer();
    } catch (const std::exception&) {
        return OpeningCoachAnswer{false, false, true};
    }
}
