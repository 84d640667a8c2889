#pragma once
// The training dialogs of a product play kernel: the line trainer's training dialog (with its
// current-game form) and opening coach, and the windows of the coach's warning and hint, which
// answer the kernel's coach while the kernel lives.
#include "app/shell/frames/chessframewinmgr.h"

class PlayQuarnGameKernel;

// Binds the dialogs to the kernel's line trainer and its coach's warning; the coach's dialogs
// open beside the board the finder names.
void BindTrainingDialogs(PlayQuarnGameKernel& kernel, ChessFrameWinMgr::BoardFinder board = {});
