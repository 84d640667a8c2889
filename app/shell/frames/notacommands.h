#pragma once
// The commands the notation's popup menus show, each declared once: the game window's commands
// that edit the move tree and its annotations and set up the notation pane take these
// declarations, and the menus show their texts under their numbers. They sit here, below the
// game window's commands, because the menus are the shell's.
#include "app/shell/command.h"

struct NotaCommands {
    static constexpr CommandDeclaration kDeleteVariation{
        "DeleteVariation", 40051, 1275, 1276, 63, false};
    static constexpr CommandDeclaration kPromoteVariation{
        "PromoteVariation", 40052, 1277, 1278, 64, false};
    static constexpr CommandDeclaration kDeleteRemainingMoves{
        "DeleteRemainingMoves", 618, 2860, 2861, 124, false};
    static constexpr CommandDeclaration kDeletePreviousMoves{
        "DeletePreviousMoves", 617, 2862, 2863, 125, false};
    static constexpr CommandDeclaration kAnnoDeleteAll{
        "AnnoDeleteAll", 40047, 1229, 1230, 41, false};
    static constexpr CommandDeclaration kAnnoDeleteColor{
        "AnnoDeleteColor", 40320, 1231, 1232, 42, false};
    static constexpr CommandDeclaration kAnnoDeleteQuarn{
        "AnnoDeleteQuarn", 40321, 1233, 1234, 43, false};
    // Also the many-boards frames' commands of these names.
    static constexpr CommandDeclaration kAnnoPretext{"AnnoPretext", 40045, 1241, 1242, 47, true};
    static constexpr CommandDeclaration kAnnoPosttext{"AnnoPosttext", 40046, 1239, 1240, 46, true};
    // The menus show these two under numbers of their own (626 and 627), which the kernel runs.
    static constexpr CommandDeclaration kAnnoVariationColor{
        "AnnoVariationColor", 415, 2858, 2859, 126, true};
    static constexpr CommandDeclaration kAnnoDiagram{"AnnoDiagram", 0, 2853, 2854, 123, false};
    static constexpr CommandDeclaration kNotaShowMaterial{
        "NotaShowMaterial", 628, 2866, 2867, 128, false};
    static constexpr CommandDeclaration kNotaShowPosTutor{
        "NotaShowPosTutor", 629, 3208, 3209, 135, false};
    static constexpr CommandDeclaration kNotaChooseFont{
        "NotaChooseFont", 631, 2868, 2869, 130, true};
    static constexpr CommandDeclaration kNotaCloseWindow{
        "NotaCloseWindow", 632, 2870, 2871, 131, false};
};
