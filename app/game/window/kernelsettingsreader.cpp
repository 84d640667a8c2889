/*
 * Assigns field by field from the program's settings to the kernel's structure and writes nothing
 * back; a kernel setting added later needs its own line here to be filled from the store.
 */
#include "app/game/window/kernelsettingsreader.h"

#include "app/game/kernel/kernelsettings.h"
#include "app/settings/chessparams.h"

void ReadKernelSettings(const ChessParams& chess, KernelSettings& settings) {
    settings.lastSave = chess.LastSave;
    settings.setPosDescription = chess.SetPosDescription;
    settings.enableTraining = chess.EnableTraining;
    settings.replaySpeed = chess.ReplaySpeed;
    settings.alwaysPromoteQueen = chess.AlwaysPromoteQueen;
    settings.electronicBoardPort = chess.DGTPort;
    settings.moveSound = chess.MoveSound;
    settings.markMoveArrow = chess.MarkMoveArrow;
    settings.posTutorNota = chess.PosTutorNota;
}
