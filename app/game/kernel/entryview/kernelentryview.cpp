// The entry dialogs' view of a game kernel: each call goes to the kernel's own operation.
#include "app/game/kernel/entryview/kernelentryview.h"

#include "app/game/kernel/gamekernelwinlink.h"
#include "app/game/kernel/minigamekernel.h"

namespace GameDocument {

GameCursor& KernelEntryView::GetGameCursor() {
    return kernel.GetCursor();
}

void KernelEntryView::SetMoveSymbol(int code) {
    kernel.SetMoveSymbol(code);
}

void KernelEntryView::SetEvalSymbol(int code) {
    kernel.SetPositionSymbol(code);
}

void KernelEntryView::SetExtraSymbol(int code) {
    kernel.SetPrefixSymbol(code);
}

void KernelEntryView::EditAnnotationText(int kind) {
    kernel.EditAnnotationText(kind);
}

void KernelEntryView::StepBack() {
    kernel.Back();
}

// Nothing is returned: a refusal in the main line is dealt with by the kernel, and the dialog is
// not told.
void KernelEntryView::PromoteVariation() {
    kernel.PromoteVariation();
}

void KernelEntryView::DeleteVariation() {
    kernel.DeleteVariation();
}

void KernelEntryView::LeaveVariationAndForward() {
    kernel.LeaveVariationAndForward();
}

// The link is used directly, so the kernel must have one when this is called.
void KernelEntryView::FocusGameWindow() {
    kernel.GetWinLink()->BringToTop();
}

int KernelEntryView::GetReplayDelay() const {
    return kernel.GetReplayDelay();
}

// The value goes through unchanged, with the negative ones for end (-1) and pause (-2) included.
void KernelEntryView::SetReplayDelay(int delay) {
    kernel.SetReplayDelay(delay);
}

void KernelEntryView::ReplayTakeBack() {
    kernel.Back();
}

// Follows the main line at a branch, so a running replay is not held up by the line question.
void KernelEntryView::ReplayForward() {
    kernel.ForwardWithoutQuestion();
}

} // namespace GameDocument
