#pragma once
// The commands the notation's popup menus offer: edit variations and annotations, and set up
// the notation pane. Until the game window exists they carry their names, numbers, texts and
// shortcuts for the menus and the shortcut lists; run outside a game window they do nothing
// and answer false.
#include "app/shell/rzframewndcommandmgr.h"

// A command of the notation; its work needs a game window.
class NotationCommand : public AppCommand {
public:
    // False: no game window shows a notation yet.
    bool Execute() override { return false; }

protected:
    using AppCommand::AppCommand;
};

class DeleteVariationCmd : public NotationCommand {
public:
    DeleteVariationCmd() : NotationCommand("DeleteVariation", 40051, 1275, 1276, 63, false) {}
};

class PromoteVariationCmd : public NotationCommand {
public:
    PromoteVariationCmd() : NotationCommand("PromoteVariation", 40052, 1277, 1278, 64, false) {}
};

class DeleteRemainingMovesCmd : public NotationCommand {
public:
    DeleteRemainingMovesCmd()
        : NotationCommand("DeleteRemainingMoves", 618, 2860, 2861, 124, false) {}
};

class DeletePreviousMovesCmd : public NotationCommand {
public:
    DeletePreviousMovesCmd()
        : NotationCommand("DeletePreviousMoves", 617, 2862, 2863, 125, false) {}
};

class AnnoDeleteAllCmd : public NotationCommand {
public:
    AnnoDeleteAllCmd() : NotationCommand("AnnoDeleteAll", 40047, 1229, 1230, 41, false) {}
};

class AnnoDeleteColorCmd : public NotationCommand {
public:
    AnnoDeleteColorCmd() : NotationCommand("AnnoDeleteColor", 40320, 1231, 1232, 42, false) {}
};

// Removes the evaluations an engine wrote into the game.
class AnnoDeleteQuarnCmd : public NotationCommand {
public:
    AnnoDeleteQuarnCmd() : NotationCommand("AnnoDeleteQuarn", 40321, 1233, 1234, 43, false) {}
};

class AnnoPretextCmd : public NotationCommand {
public:
    AnnoPretextCmd() : NotationCommand("AnnoPretext", 40045, 1241, 1242, 47, true) {}
};

class AnnoPosttextCmd : public NotationCommand {
public:
    AnnoPosttextCmd() : NotationCommand("AnnoPosttext", 40046, 1239, 1240, 46, true) {}
};

class AnnoVariationColorCmd : public NotationCommand {
public:
    AnnoVariationColorCmd() : NotationCommand("AnnoVariationColor", 626, 2858, 2859, 126, true) {}
};

class SetOrRemoveDiagramCmd : public NotationCommand {
public:
    SetOrRemoveDiagramCmd() : NotationCommand("AnnoDiagram", 627, 2853, 2854, 123, false) {}
};

class NotaShowMaterialCmd : public NotationCommand {
public:
    NotaShowMaterialCmd() : NotationCommand("NotaShowMaterial", 628, 2866, 2867, 128, false) {}
};

class NotaShowPosTutorCmd : public NotationCommand {
public:
    NotaShowPosTutorCmd() : NotationCommand("NotaShowPosTutor", 629, 3208, 3209, 135, false) {}
};

class NotaChooseFontCmd : public NotationCommand {
public:
    NotaChooseFontCmd() : NotationCommand("NotaChooseFont", 631, 2868, 2869, 130, true) {}
};

class NotaCloseWindowCmd : public NotationCommand {
public:
    NotaCloseWindowCmd() : NotationCommand("NotaCloseWindow", 632, 2870, 2871, 131, false) {}
};
