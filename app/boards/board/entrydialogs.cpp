/*
 * Turns the kernel's move-entry questions into dialog runs and returns their results as plain
 * ints. The bound object belongs to the kernel's entry modes and holds a reference to that same
 * kernel.
 */
#include "app/boards/board/entrydialogs.h"

#include "app/chess/gamecursor.h"
#include "app/chess/position.h"
#include "app/dialogs/entry/lineseldialog.h"
#include "app/dialogs/entry/newmovedialog.h"
#include "app/dialogs/entry/promotiondialog.h"
#include "app/game/kernel/minigamekernel.h"

#include <memory>

int EntryDialogs::AskNewMove(GameCursor& cursor) {
    return RunNewMoveDialog(cursor);
}

int EntryDialogs::AskLine(GameCursor&) {
    return RunLineSelDialog(kernel.GetEntryView(), false);
}

int EntryDialogs::AskPromotion() {
    const Position& position = *kernel.GetCursor().position;
    const ChessPosition* chess = position.AsChessPosition();
    const int kinds =
        chess != nullptr ? chess->GetPromotionKinds() : CPromotionDialog::kClassicalKinds;
    int kind = 0;
    // kind counts only when the dialog reports success; otherwise the answer is 0, whatever was
    // written to kind.
    return RunPromotionDialog(&kind, position.GetSideToMove(), kinds) ? kind : 0;
}

void BindEntryDialogs(GameDocument::MiniGameKernel& kernel) {
    kernel.GetEntryModes().SetQuestions(std::make_unique<EntryDialogs>(kernel));
}
