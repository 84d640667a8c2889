#pragma once
// The program settings a game kernel reads and writes. The kernel links no settings store
// (that store lives with the windows), so the window copies the values in when it makes the
// kernel and takes back what the kernel changed; tests set them directly.
#include "app/textexport/filetxt.h"
#include "framework/base/direntry.h"
#include "framework/base/sstring.h"

#include <cstdint>

struct KernelSettings {
    // Chess settings.
    DirEntry lastSave;               // "LastSave": the folder where the target choice starts
    SString userPlayerName;          // the user's name, the annotator of saved annotated games
    bool setPosDescription = false;  // "SetPosDescription": a set-up's description names black
    bool enableTraining = true;      // "EnableTraining"
    std::int32_t replaySpeed = 5;    // "ReplaySpeed": replay step in units of 200 ms
    std::int32_t oneClickLevel = 0;  // one-click move entry: 0 off, 1 by target, 2 by piece too
    bool alwaysPromoteQueen = false; // "AlwaysPromoteQueen"
    // "DGTPort": the serial device of the electronic board; empty, the first device named
    // under /dev/serial/by-id.
    SString electronicBoardPort;
    bool moveSound = true;      // "MoveSound": the board sounds each move
    bool markMoveArrow = false; // "MarkMoveArrow": a replayed move shows as an arrow
    bool posTutorNota = false;  // "PosTutorNota": the position evaluator comments the notation

    // Clipboard settings.
    std::int32_t gameType = 0; // "GameType": 1 copies a game's text as plain notation
    std::int32_t pgnType = 1;  // "PgnType": unless 1, PGN text carries [%...] commands
    std::int32_t posType = 0;  // "PosType": 1 copies a position's text as a piece list
    bool withHtml = false;     // "WithHTML": a copied game also goes as HTML
    // The text-export settings the writers of a copied game's plain text, RTF and HTML read.
    TextWriterOptions textWriter;

    // Text-export settings of a copied diagram.
    SString diagramFont = "DiagramTTArdenix"; // "DiaFont"
    std::int32_t diagramFontHeight = 20;      // "DiaFontHeight", points
};
