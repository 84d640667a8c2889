/*
 * Fills a kernel's settings by plain assignment from the program's settings sets and keeps no
 * pointer to them. ReadKernelSettings needs its set, while ReadClipboardSettings takes either of
 * its two sets as null and skips that half.
 */
#include "app/gamewindow/window/kernelsettingsreader.h"

#include "app/chess/rzplayer.h"
#include "app/game/kernel/kernelsettings.h"
#include "app/settings/chessparams.h"
#include "app/settings/clipboardparams.h"
#include "app/settings/textfileparams.h"

void ReadKernelSettings(const ChessParams& chess, KernelSettings& settings) {
    settings.lastSave = chess.LastSave;
    settings.setPosDescription = chess.SetPosDescription;
    settings.enableTraining = chess.EnableTraining;
    settings.replaySpeed = chess.ReplaySpeed;
    settings.alwaysPromoteQueen = chess.AlwaysPromoteQueen;
    // The options' single-click entry: 0 off, 1 by the target square, 2 by the piece too.
    settings.oneClickLevel = chess.MiniVivize;
    settings.electronicBoardPort = chess.DGTPort;
    settings.moveSound = chess.MoveSound;
    settings.markMoveArrow = chess.MarkMoveArrow;
    settings.posTutorNota = chess.PosTutorNota;
    settings.userPlayerName = chess.GetUserPlayer().GetDisplayName();
}

void ReadClipboardSettings(const ClipboardParams* clipboard, const TextFileParams* textFile,
                           KernelSettings& settings) {
    if (clipboard != nullptr) {
        settings.gameType = clipboard->GameType;
        settings.pgnType = clipboard->PgnType;
        settings.posType = clipboard->PosType;
        settings.withHtml = clipboard->WithHTML;
    }
    if (textFile != nullptr) {
        // The assignment below replaces the whole textWriter, author included, so the kernel's
        // author is held here and put back afterwards.
        const SString author = settings.textWriter.author;
        settings.textWriter = textFile->GetWriterOptions();
        settings.textWriter.author = author;
        // An empty font name keeps the kernel's present font. The height has no such test and is
        // taken over in either case.
        if (textFile->DiaFont.Len() != 0)
            settings.diagramFont = textFile->DiaFont;
        settings.diagramFontHeight = textFile->DiaFontHeight;
    }
}
