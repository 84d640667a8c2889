#pragma once
// The training dialogs of a product play kernel: the line trainer's training dialog (with its
// current-game form) and opening coach, and the windows of the coach's warning and hint, which
// answer the kernel's coach while the kernel lives.
#include "app/play/quarn/linetrainingview.h"
#include "app/shell/frames/chessframewinmgr.h"

class PlayQuarnGameKernel;

// The line trainer's dialogs over the play window; when the kernel goes, the coach's answerers
// and the board finder are unbound with it.
class TrainingDialogs : public LineTrainingView {
public:
    bool AskTrainingEntry(LineTrainer& asking) override;
    bool AskCurrentGameTraining(LineTrainer& asking) override;
    OpeningCoachAnswer AskOpeningCoach(LineTrainer& asking) override;
    void TrainingClosed() override;
};

// Gives the kernel's line training its dialogs and binds the coach's warning and hint to the
// kernel; the coach's dialogs open beside the board the finder names.
void BindTrainingDialogs(PlayQuarnGameKernel& kernel, ChessFrameWinMgr::BoardFinder board = {});
