/*
 * Replaces the game of a play kernel by one in another variant. The questions come first, so a
 * cancel returns false before the cursor is given a new start. Then the cursor is set up,
 * StartOver resets the kernel, and StartedOver refreshes the views and records the undo step,
 * which therefore holds the finished start.
 */
#include "app/play/variants/playvariantstarts.h"

#include "app/chess/chess960position.h"
#include "app/chess/chess960startaliases.h"
#include "app/chess/gamecursor.h"
#include "app/chess/position.h"
#include "app/core/feedback/questions.h"
#include "app/core/texts/messagecatalog.h"
#include "app/game/kernel/cursorannotations.h"
#include "app/game/kernel/gamekernelservices.h"
#include "app/play/playgamekernel.h"

#include <memory>

namespace GameDocument {

PlayVariantStarts::PlayVariantStarts(PlayGameKernel& kernel) : kernel(kernel) {}

void PlayVariantStarts::StartedOver() {
    kernel.RefreshViews();
    kernel.RecordUndoSnapshot();
}

bool PlayVariantStarts::StartShuffle(int proposal) {
    int number = proposal;
    // The answer comes back in number, which goes in holding the proposal.
    if (!AskNumber(GetMessageText(kShuffleNumberMessage), number, 1, kShuffleStarts))
        return false;
    std::unique_ptr<Position> created(CreatePosition(Variant::kClassical));
    auto* position = dynamic_cast<ChessPosition*>(created.get());
    if (position == nullptr)
        return false;
    // The user counts from 1 and the setup from 0: 1 becomes 0, and 2880 becomes 2879.
    SetupShuffleStart(*position, number - 1);
    kernel.GetCursor().ClearGame();
    kernel.GetCursor().SetStartPosition(*position);
    kernel.StartOver();
    SString text("Shuffle-");
    text += GetMessageText(kShuffleNumberMessage);
    text += " ";
    text += static_cast<long>(number);
    kernel.AppendGameText(text);
    StartedOver();
    return true;
}

bool PlayVariantStarts::StartChess960() {
    const int proposal = StoredChess960Number(*kernel.GetCursor().position);
    // The start is chosen before the game is replaced, so that a cancelled choice keeps it.
    GameKernelServices* services = kernel.GetServices();
    // Without services the number is -1 and counts as a cancel; 0 is a valid start, so just
    // negative numbers are refused.
    const int number = services != nullptr ? services->AskChess960Start(proposal) : -1;
    if (number < 0 || !kernel.NewGameAskVariant(false))
        return false;
    std::unique_ptr<Position> created(CreatePosition(Variant::kChess960));
    auto* position = dynamic_cast<Chess960Position*>(created.get());
    if (position == nullptr)
        return false;
    SetupChess960Start(*position, number);
    kernel.GetCursor().ClearGame();
    kernel.GetCursor().SetStartPosition(*position);
    kernel.StartOver();
    StartedOver();
    return true;
}

bool PlayVariantStarts::StartVariant(int variant) {
    if (!kernel.NewGameAskVariant(false))
        return false;
    // The new game is already there, so one of the wanted variant needs no second reset.
    if (kernel.GetVariant() == variant)
        return true;
    kernel.GetCursor().SetVariant(variant);
    kernel.GetCursor().ResetToStart();
    kernel.StartOver();
    StartedOver();
    return kernel.GetVariant() == variant;
}

} // namespace GameDocument
