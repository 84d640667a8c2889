#pragma once
// The game commands that edit the move tree and its annotations and open the game's header data.
#include "app/gamewindow/commands/gamecommand.h"
#include "app/shell/frames/notacommands.h"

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
    DeleteVariationCmd() : VariationEditCommand(NotaCommands::kDeleteVariation) {}
    bool Execute() override;
};

class PromoteVariationCmd : public VariationEditCommand {
public:
    PromoteVariationCmd() : VariationEditCommand(NotaCommands::kPromoteVariation) {}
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
    DeleteRemainingMovesCmd() : GameCommand(NotaCommands::kDeleteRemainingMoves) {}
    bool Execute() override;
};

class DeletePreviousMovesCmd : public GameCommand {
public:
    DeletePreviousMovesCmd() : GameCommand(NotaCommands::kDeletePreviousMoves) {}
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
    AnnoPosttextCmd() : GameCommandWithFlags(NotaCommands::kAnnoPosttext) {}
    bool Execute() override;
};

class AnnoPretextCmd : public GameCommandWithFlags<0x40> {
public:
    AnnoPretextCmd() : GameCommandWithFlags(NotaCommands::kAnnoPretext) {}
    bool Execute() override;
};

// Removes the annotations of some kinds from the whole game.
class AnnoDeleteCommand : public GameCommandWithFlags<0x40> {
public:
    bool Execute() override;

protected:
    AnnoDeleteCommand(const CommandDeclaration& declaration, std::uint32_t mask)
        : GameCommandWithFlags(declaration), mask_(mask) {}

private:
    std::uint32_t mask_;
};

class AnnoDeleteAllCmd : public AnnoDeleteCommand {
public:
    AnnoDeleteAllCmd() : AnnoDeleteCommand(NotaCommands::kAnnoDeleteAll, 0xFFFFFFFFu) {}
};

// With the recorder pane shown only the marks of the current move go.
class AnnoDeleteColorCmd : public AnnoDeleteCommand {
public:
    AnnoDeleteColorCmd() : AnnoDeleteCommand(NotaCommands::kAnnoDeleteColor, 0x60000030u) {}
    bool Execute() override;
};

// Removes the evaluations an engine wrote into the game.
class AnnoDeleteQuarnCmd : public AnnoDeleteCommand {
public:
    AnnoDeleteQuarnCmd() : AnnoDeleteCommand(NotaCommands::kAnnoDeleteQuarn, 0x80000080u) {}
};

class AnnoDeleteMultimediaCmd : public AnnoDeleteCommand {
public:
    AnnoDeleteMultimediaCmd()
        : AnnoDeleteCommand({"AnnoDeleteMultimedia", 40323, 1237, 1238, 44, false}, 0x4070000u) {}
};

class AnnoDeleteCorrCmd : public AnnoDeleteCommand {
public:
    AnnoDeleteCorrCmd()
        : AnnoDeleteCommand({"AnnoDeleteCorr", 40322, 1235, 1236, 45, false}, 0x2000000u) {}
};

class AnnoVariationColorCmd : public GameCommand {
public:
    AnnoVariationColorCmd() : GameCommand(NotaCommands::kAnnoVariationColor) {}
    bool Execute() override;
};

// Runs from its key and the notation's menu: switches the diagram mark of the current move.
class SetOrRemoveDiagramCmd : public GameCommand {
public:
    SetOrRemoveDiagramCmd() : GameCommand(NotaCommands::kAnnoDiagram) {}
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
