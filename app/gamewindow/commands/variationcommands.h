#pragma once
// The game commands that edit the move tree and its annotations and open the game's header data.
#include "app/gamewindow/commands/gamecommand.h"

namespace GameDocument {

// A variation edit: enabled only with the cursor inside a variation.
class VariationEditCommand : public GameCommandWithFlags<0x40> {
public:
    bool IsEnabled() const override;

protected:
    using GameCommandWithFlags::GameCommandWithFlags;
};

class DeleteVariationCmd : public VariationEditCommand {
public:
    DeleteVariationCmd() : VariationEditCommand("DeleteVariation", 40051, 1275, 1276, 63, false) {}
    bool Execute() override;
};

class PromoteVariationCmd : public VariationEditCommand {
public:
    PromoteVariationCmd()
        : VariationEditCommand("PromoteVariation", 40052, 1277, 1278, 64, false) {}
    bool Execute() override;
};

class InsertVariationIntoGameCmd : public VariationEditCommand {
public:
    InsertVariationIntoGameCmd()
        : VariationEditCommand("InsertVariationIntoGame", 40055, 1281, 1282, 66, false) {}
    bool Execute() override;
};

class ExchangeMovesCmd : public VariationEditCommand {
public:
    ExchangeMovesCmd() : VariationEditCommand("ExchangeMoves", 40054, 1283, 1284, 67, false) {}
    bool Execute() override;
};

class DeleteRemainingMovesCmd : public GameCommand {
public:
    DeleteRemainingMovesCmd() : GameCommand("DeleteRemainingMoves", 618, 2860, 2861, 124, false) {}
    bool Execute() override;
};

class DeletePreviousMovesCmd : public GameCommand {
public:
    DeletePreviousMovesCmd() : GameCommand("DeletePreviousMoves", 617, 2862, 2863, 125, false) {}
    bool Execute() override;
};

class AnnoStartLineCmd : public GameCommandWithFlags<0x40> {
public:
    AnnoStartLineCmd() : GameCommandWithFlags("AnnoStartLine", 40048, 1243, 1244, 48, false) {}
    // Only after the first move.
    bool IsEnabled() const override;
    bool Execute() override;
};

class AnnoPosttextCmd : public GameCommandWithFlags<0x40> {
public:
    // Also the many-boards frames' command of the name.
    static constexpr CommandDeclaration kDeclaration{"AnnoPosttext", 40046, 1239, 1240, 46, true};
    AnnoPosttextCmd() : GameCommandWithFlags(kDeclaration) {}
    bool Execute() override;
};

class AnnoPretextCmd : public GameCommandWithFlags<0x40> {
public:
    // Also the many-boards frames' command of the name.
    static constexpr CommandDeclaration kDeclaration{"AnnoPretext", 40045, 1241, 1242, 47, true};
    AnnoPretextCmd() : GameCommandWithFlags(kDeclaration) {}
    bool Execute() override;
};

// Removes the annotations of some kinds from the whole game.
class AnnoDeleteCommand : public GameCommandWithFlags<0x40> {
public:
    bool Execute() override;

protected:
    AnnoDeleteCommand(const char* commandName, std::uint32_t command, std::int32_t text,
                      std::int32_t key, std::uint32_t mask)
        : GameCommandWithFlags(commandName, command, text, text + 1, key, false), mask_(mask) {}

private:
    std::uint32_t mask_;
};

class AnnoDeleteAllCmd : public AnnoDeleteCommand {
public:
    AnnoDeleteAllCmd() : AnnoDeleteCommand("AnnoDeleteAll", 40047, 1229, 41, 0xFFFFFFFFu) {}
};

// With the recorder pane shown only the marks of the current move go.
class AnnoDeleteColorCmd : public AnnoDeleteCommand {
public:
    AnnoDeleteColorCmd() : AnnoDeleteCommand("AnnoDeleteColor", 40320, 1231, 42, 0x60000030u) {}
    bool Execute() override;
};

// Removes the evaluations an engine wrote into the game.
class AnnoDeleteQuarnCmd : public AnnoDeleteCommand {
public:
    AnnoDeleteQuarnCmd() : AnnoDeleteCommand("AnnoDeleteQuarn", 40321, 1233, 43, 0x80000080u) {}
};

class AnnoDeleteMultimediaCmd : public AnnoDeleteCommand {
public:
    AnnoDeleteMultimediaCmd()
        : AnnoDeleteCommand("AnnoDeleteMultimedia", 40323, 1237, 44, 0x4070000u) {}
};

class AnnoDeleteCorrCmd : public AnnoDeleteCommand {
public:
    AnnoDeleteCorrCmd() : AnnoDeleteCommand("AnnoDeleteCorr", 40322, 1235, 45, 0x2000000u) {}
};

class AnnoVariationColorCmd : public GameCommand {
public:
    AnnoVariationColorCmd() : GameCommand("AnnoVariationColor", 415, 2858, 2859, 126, true) {}
    bool Execute() override;
};

// Runs from its key and the notation's menu: switches the diagram mark of the current move.
class SetOrRemoveDiagramCmd : public GameCommand {
public:
    SetOrRemoveDiagramCmd() : GameCommand("AnnoDiagram", 0, 2853, 2854, 123, false) {}
    bool Execute() override;
};

class EnableTrainingCmd : public GameCommand {
public:
    EnableTrainingCmd() : GameCommand("EnableTraining", 604, 2864, 2865, 127, false) {}
    // Whether the kernel's training is on.
    bool IsChecked() const override;
    bool Execute() override;
};

class EditGameHeaderCmd : public GameCommandWithFlags<0x40> {
public:
    // Also the many-boards frames' command of the name.
    static constexpr CommandDeclaration kDeclaration{"EditGameHeader", 33035, 1273, 1274, 62, true};
    EditGameHeaderCmd() : GameCommandWithFlags(kDeclaration) {}
    bool Execute() override;
};

class ShowSymbolPaletteCmd : public GameCommandWithFlags<0x40> {
public:
    ShowSymbolPaletteCmd()
        : GameCommandWithFlags("ShowSymbolPalette", 40279, 1634, 1635, 102, false) {}
    // Only while the palette is closed.
    bool IsEnabled() const override;
    bool Execute() override;
};

} // namespace GameDocument
