/*
 * Copies the trainer's two choices into the starting-position record and copies them back only
 * when the dialog is confirmed.
 */
#include "app/playwindow/trainingdialogs/currentgamestart.h"

#include "app/chess/position.h"
#include "app/play/linetrainer.h"

CurrentGameStart::CurrentGameStart(LineTrainer& trainer) : trainer(trainer) {
    learnMoves = trainer.learnMoveOrder;
    switchColour = trainer.changeSides;
}

SString CurrentGameStart::GetStartPosition(Position& position) const {
    SString moves;
    // The trainer fills the caller's position and the move text in one call.
    trainer.CurrentGamePreview(position, moves);
    return moves;
}

bool RunCurrentGameTrainingDialog(LineTrainer& trainer) {
    CurrentGameStart start(trainer);
    if (!RunStartingPositionDialog(start))
        return false;
    trainer.learnMoveOrder = start.learnMoves;
    trainer.changeSides = start.switchColour;
    return true;
}
