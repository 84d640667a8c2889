#pragma once
// The questions a game kernel asks while moves are entered, answered by the entry dialogs: the
// new-move dialog where the line goes on, the line choice where the next move has variations,
// and the promotion piece.
namespace GameDocument {
class MiniGameKernel;
}

// Binds the kernel's new-move, line and promotion questions to the entry dialogs, run over the
// active frame. The kernel must outlive its bindings (they are members of the kernel).
void BindEntryDialogs(GameDocument::MiniGameKernel& kernel);
