#pragma once
// KernelEntryView: the narrower view of a game kernel that the entry dialogs (the symbol
// palette, the line choice, the replay dialog) are given. Each call goes to the kernel's own
// operation: the symbols (the evaluation is the position symbol, the further commentary the
// prefix symbol) and the annotation texts, a step back, the variation edits, leaving a
// variation, the focus back to the game window, and the replay's delay and steps.
#include "app/game/kernel/entry/minigamekernel.h"

namespace GameDocument {

class MiniGameKernel;

class KernelEntryView final : public ::MiniGameKernel {
public:
    // The view of the kernel; the kernel owns the part and outlives it.
    explicit KernelEntryView(GameDocument::MiniGameKernel& kernel) : kernel(kernel) {}
    KernelEntryView(const KernelEntryView&) = delete;
    KernelEntryView& operator=(const KernelEntryView&) = delete;

    GameCursor& GetGameCursor() override;
    void SetMoveSymbol(int code) override;
    void SetEvalSymbol(int code) override;
    void SetExtraSymbol(int code) override;
    void EditAnnotationText(int kind) override;
    void StepBack() override;
    void PromoteVariation() override;
    void DeleteVariation() override;
    void LeaveVariationAndForward() override;
    void FocusGameWindow() override;
    int GetReplayDelay() const override;
    void SetReplayDelay(int delay) override;
    void ReplayTakeBack() override;
    void ReplayForward() override;

private:
    GameDocument::MiniGameKernel& kernel;
};

} // namespace GameDocument
