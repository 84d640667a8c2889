/*
 * Passes the commands for variations, annotations and training on to the game window's kernel, and
 * those for the header data and the symbol palette to the command target. An Execute returns false
 * only when its kernel or target is missing; otherwise it makes its call and returns true,
 * whatever came of it. The conditions for running a command stand in IsEnabled and are not tested
 * again in Execute.
 */
#include "app/gamewindow/commands/variationcommands.h"

#include "app/chess/gamecursor.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/gamewindow/commands/gamecommandtarget.h"

namespace GameDocument {

namespace {

// The annotation-text kinds: the text after the move and the text before it.
constexpr int kTextAfterMove = 2;
constexpr int kTextBeforeMove = 130;

} // namespace

// Depth 0 is the main line, where there is no variation to edit. The delete, promote, insert and
// exchange commands inherit this test. The kernel is checked first because the cursor is read
// through it.
bool VariationEditCommand::IsEnabled() const {
    MiniGameKernel* kernel = GetKernel();
    return kernel && GameCommand::IsEnabled() && kernel->GetCursor().GetDepth() > 0;
}

bool DeleteVariationCmd::Execute() {
    MiniGameKernel* kernel = GetKernel();
    if (!kernel)
        return false;
    kernel->DeleteVariation();
    return true;
}

bool PromoteVariationCmd::Execute() {
    MiniGameKernel* kernel = GetKernel();
    if (!kernel)
        return false;
    kernel->PromoteVariation();
    return true;
}

bool InsertVariationIntoGameCmd::Execute() {
    MiniGameKernel* kernel = GetKernel();
    if (!kernel)
        return false;
    kernel->InsertVariationIntoGame();
    return true;
}

bool ExchangeMovesCmd::Execute() {
    MiniGameKernel* kernel = GetKernel();
    if (!kernel)
        return false;
    kernel->ExchangeMoves();
    return true;
}

// This command and DeletePreviousMovesCmd derive from GameCommand directly, so the depth test does
// not apply and they can run in the main line too.
bool DeleteRemainingMovesCmd::Execute() {
    MiniGameKernel* kernel = GetKernel();
    if (!kernel)
        return false;
    kernel->DeleteRemainingMoves();
    return true;
}

bool DeletePreviousMovesCmd::Execute() {
    MiniGameKernel* kernel = GetKernel();
    if (!kernel)
        return false;
    kernel->DeletePreviousMoves();
    return true;
}

// Ply 0 is the start of the game, with no move behind the cursor from which a line could go back;
// from ply 1 on the command is available.
bool AnnoStartLineCmd::IsEnabled() const {
    MiniGameKernel* kernel = GetKernel();
    return kernel && GameCommand::IsEnabled() && kernel->GetCurrentPly() > 0;
}

bool AnnoStartLineCmd::Execute() {
    MiniGameKernel* kernel = GetKernel();
    if (!kernel)
        return false;
    kernel->StartLineBack();
    return true;
}

bool AnnoPosttextCmd::Execute() {
    MiniGameKernel* kernel = GetKernel();
    if (!kernel)
        return false;
    kernel->EditAnnotationText(kTextAfterMove);
    return true;
}

bool AnnoPretextCmd::Execute() {
    MiniGameKernel* kernel = GetKernel();
    if (!kernel)
        return false;
    kernel->EditAnnotationText(kTextBeforeMove);
    return true;
}

bool AnnoDeleteCommand::Execute() {
    MiniGameKernel* kernel = GetKernel();
    if (!kernel)
        return false;
    // The cast keeps the bits of the mask: 0xFFFFFFFF arrives as -1, and 0x80000080 as a negative
    // number with the same two bits set.
    kernel->RemoveAnnotations(static_cast<std::int32_t>(mask_));
    return true;
}

bool AnnoDeleteColorCmd::Execute() {
    MiniGameKernel* kernel = GetKernel();
    if (!kernel)
        return false;
    // The base class call must stay qualified: a plain Execute() would be virtual and end up in
    // this method again. It removes the kinds in the mask, while the other branch touches the
    // current move only.
    if (!kernel->IsRecordingShown())
        return AnnoDeleteCommand::Execute();
    kernel->RemoveMarksOfCurrentMove();
    return true;
}

bool AnnoVariationColorCmd::Execute() {
    MiniGameKernel* kernel = GetKernel();
    if (!kernel)
        return false;
    kernel->EditVariationColour();
    return true;
}

bool SetOrRemoveDiagramCmd::Execute() {
    MiniGameKernel* kernel = GetKernel();
    if (!kernel)
        return false;
    kernel->SetOrRemoveDiagram();
    return true;
}

bool EnableTrainingCmd::IsChecked() const {
    MiniGameKernel* kernel = GetKernel();
    return kernel && kernel->IsTrainingEnabled();
}

bool EnableTrainingCmd::Execute() {
    MiniGameKernel* kernel = GetKernel();
    if (!kernel)
        return false;
    // IsChecked reads the same state that is inverted here, so the check mark follows each run and
    // a second run restores the first state.
    kernel->SetTrainingEnabled(!kernel->IsTrainingEnabled());
    return true;
}

bool EditGameHeaderCmd::Execute() {
    GameCommandTarget* target = GetTarget();
    if (!target)
        return false;
    target->EditGameHeader();
    return true;
}

bool ShowSymbolPaletteCmd::IsEnabled() const {
    GameCommandTarget* target = GetTarget();
    // Opening the palette makes this false, so the command stays disabled until the palette is
    // closed again.
    return target && GameCommand::IsEnabled() && target->IsSymbolPaletteClosed();
}

bool ShowSymbolPaletteCmd::Execute() {
    GameCommandTarget* target = GetTarget();
    if (!target)
        return false;
    target->OpenSymbolPalette();
    return true;
}

} // namespace GameDocument
