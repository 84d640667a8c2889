#pragma once
// CurrentGameStart: the training of the current game's line confirmed in the play mode's
// starting-position dialog, which shows the game's position so far with its moves and edits
// learning the game's moves and switching colour.
#include "app/playwindow/quarndialogs/themeblitzdialog.h"

class LineTrainer;
class Position;

// The starting-position dialog's record over the trainer's current game: its position and
// moves so far, and the trainer's learn-move-order and change-sides choices.
class CurrentGameStart : public ThemeBlitz {
public:
    explicit CurrentGameStart(LineTrainer& trainer);
    SString GetStartPosition(Position& position) const override;

private:
    LineTrainer& trainer;
};

// Runs the starting-position dialog over the current game; on OK the choices go to the trainer
// and the answer is true, on Cancel (or when the dialog cannot be shown) nothing changes.
bool RunCurrentGameTrainingDialog(LineTrainer& trainer);
