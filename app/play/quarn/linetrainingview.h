#pragma once
// LineTrainingView: the play window's dialogs for the kernel's line trainer, and the window's
// end of them when the kernel goes. The kernel's line training owns the view the window gives
// it; without one every question is cancelled (the opening coach as closed without a button).
#include "app/play/linetrainer.h"

class LineTrainingView {
public:
    virtual ~LineTrainingView() = default;

    // The training dialog: true when the user starts the training with its choices.
    virtual bool AskTrainingEntry(LineTrainer& asking) = 0;
    // The training of the current game's line: true when the user confirms it.
    virtual bool AskCurrentGameTraining(LineTrainer& asking) = 0;
    // The opening coach after a move that left the tree.
    virtual OpeningCoachAnswer AskOpeningCoach(LineTrainer& asking) = 0;
    // The kernel goes: what the window bound to it is unbound with it.
    virtual void TrainingClosed() = 0;
};
