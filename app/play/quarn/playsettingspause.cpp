/*
 * Suspend copies the settings and the board's speed into this object and switches them off; Resume
 * writes them back and ends the pause. The two calls belong in pairs, with the same settings and
 * board.
 */
#include "app/play/quarn/playsettingspause.h"

#include "app/play/quarn/quarnboardview.h"

void PlaySettingsPause::Suspend(QuarnPlaySettings& settings, QuarnBoardView* board) {
    talk = settings.talk;
    chatter = settings.chatter;
    moveSound = settings.moveSound;
    readNotation = settings.readNotation;
    posTutorNota = settings.posTutorNota;
    clockDiff = settings.clockDiff;
    replayCtrl = settings.replayCtrl;
    saved = true;
    settings.talk = settings.chatter = settings.moveSound = false;
    settings.readNotation = settings.posTutorNota = settings.clockDiff = false;
    settings.replayCtrl = false;
    // Reset so that a pause without a board does not keep the speed of an earlier one.
    animationSpeed = 0;
    if (board != nullptr) {
        animationSpeed = board->GetAnimationSpeed();
        board->SetAnimationSpeed(kPausedAnimationSpeed);
    }
}

void PlaySettingsPause::Resume(QuarnPlaySettings& settings, QuarnBoardView* board) {
    // Without this check the initial false values would overwrite the user's settings.
    if (!saved)
        return;
    settings.talk = talk;
    settings.chatter = chatter;
    settings.moveSound = moveSound;
    settings.readNotation = readNotation;
    settings.posTutorNota = posTutorNota;
    settings.clockDiff = clockDiff;
    settings.replayCtrl = replayCtrl;
    if (board != nullptr)
        board->SetAnimationSpeed(animationSpeed);
    saved = false;
}
