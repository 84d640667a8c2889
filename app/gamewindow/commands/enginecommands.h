#pragma once
// The game commands that add and close analysis engines, steer the main engine's analysis, copy
// its output into the game or to the clipboard, and mark moves in the opening book.
#include "app/gamewindow/commands/gamecommand.h"
#include "app/gamewindow/commands/gamecommandtarget.h"
#include "app/shell/frames/laterframes.h"

namespace GameDocument {

// A command that acts on the main engine: enabled only while the window has one.
template <std::uint32_t Flags> class MainEngineCommand : public GameCommandWithFlags<Flags> {
public:
    bool IsEnabled() const override;

protected:
    using GameCommandWithFlags<Flags>::GameCommandWithFlags;
};

template <std::uint32_t Flags> bool MainEngineCommand<Flags>::IsEnabled() const {
    GameWin* window = this->GetGameWin();
    return window && GameCommand::IsEnabled() && window->HasMainEngine();
}

class AddKibitzerCmd : public GameCommandWithFlags<0x8> {
public:
    // Also the many-boards frames' command of the name.
    static constexpr CommandDeclaration kDeclaration{"AddKibitzer", 40073, 1292, 1293, 71, true};
    AddKibitzerCmd() : GameCommandWithFlags(kDeclaration) {}
    // Only while another engine pane may open.
    bool IsEnabled() const override;
    bool Execute() override;
};

class CloseKibitzerCmd : public GameCommand {
public:
    // Also the many-boards frames' command of the name.
    static constexpr CommandDeclaration kDeclaration{"CloseKibitzer", 40075, 1294, 1295, 72, false};
    CloseKibitzerCmd() : GameCommand(kDeclaration) {}
    bool IsEnabled() const override;
    bool Execute() override;
};

class CloseAllKibitzersCmd : public GameCommand {
public:
    // Also the many-boards frames' command of the name.
    static constexpr CommandDeclaration kDeclaration{
        "CloseAllKibitzers", 40077, 1296, 1297, 73, false};
    CloseAllKibitzersCmd() : GameCommand(kDeclaration) {}
    bool IsEnabled() const override;
    bool Execute() override;
};

// Closes the main engine's pane, or opens one with the default engine.
class ToggleDefaultKibitzerCmd : public GameCommandWithFlags<0x8> {
public:
    // Catalog texts of the description: an engine of the manager, an engine to add, a play
    // engine that thinks or waits.
    static constexpr std::int32_t kEngineText = 2;
    static constexpr std::int32_t kAddEngineText = 1292;
    static constexpr std::int32_t kPlayEngineThinkingText = 633;
    static constexpr std::int32_t kPlayEngineText = 1470;

    // Also the many-boards frames' command of the name.
    static constexpr CommandDeclaration kDeclaration{
        "ToggleDefaultKibitzer", 40076, 1686, 1687, 74, false};
    ToggleDefaultKibitzerCmd() : GameCommandWithFlags(kDeclaration) {}
    bool IsEnabled() const override;
    bool Execute() override;
    // The text and the engine the command acts on.
    SString GetDescription() const override;
    // The window's key for the command; the table's key without a window.
    ShortcutKey GetShortcut() const override;
};

class IncreaseNLinesCmd : public MainEngineCommand<0x8> {
public:
    IncreaseNLinesCmd() : MainEngineCommand("IncreaseMultiline", 9907, 1690, 1691, 92, false) {}
    // True in every case.
    bool Execute() override;
};

class DecreaseNLinesCmd : public MainEngineCommand<0x8> {
public:
    DecreaseNLinesCmd() : MainEngineCommand("DecreaseMultiline", 9908, 1692, 1693, 93, false) {}
    bool Execute() override;
};

class EditSearchOptionsCmd : public MainEngineCommand<0x8> {
public:
    EditSearchOptionsCmd() : MainEngineCommand("EditSearchOptions", 9909, 3584, 3585, 94, true) {}
    bool Execute() override;
};

class AnalysisToClipboardCmd : public MainEngineCommand<0x8> {
public:
    AnalysisToClipboardCmd()
        : MainEngineCommand("AnalysisToClipboard", 9914, 3241, 3242, 136, false) {}
    bool Execute() override;
};

class LockEngineCmd : public MainEngineCommand<0x4000> {
public:
    LockEngineCmd() : MainEngineCommand("LockEngine", 9916, 2047, 2048, 104, false) {}
    bool Execute() override;
};

class GotoLockCmd : public MainEngineCommand<0x4004> {
public:
    GotoLockCmd() : MainEngineCommand("GotoLock", 9917, 2049, 2050, 105, false) {}
    // False while the main engine's pane is not locked.
    bool Execute() override;
};

class NextBestCmd : public MainEngineCommand<0x4000> {
public:
    NextBestCmd() : MainEngineCommand("NextBest", 9910, 2051, 2052, 106, false) {}
    bool Execute() override;
};

// Searches for a better move than the main engine's: enabled only for an engine that can.
class SearchBetterCommand : public GameCommandWithFlags<0x4000> {
public:
    bool IsEnabled() const override;
    // False without a main engine pane.
    bool Execute() override;

protected:
    SearchBetterCommand(const char* commandName, std::uint32_t command, std::int32_t text,
                        std::int32_t key, bool withMargin)
        : GameCommandWithFlags(commandName, command, text, text + 1, key, false),
          withMargin_(withMargin) {}

private:
    bool withMargin_;
};

// With a margin of 0.
class SearchBetter0Cmd : public SearchBetterCommand {
public:
    SearchBetter0Cmd() : SearchBetterCommand("SearchBetter", 9911, 3587, 107, false) {}
};

// With the margin of the pane's search settings.
class SearchBetter1Cmd : public SearchBetterCommand {
public:
    SearchBetter1Cmd() : SearchBetterCommand("SearchMuchBetter", 9912, 3658, 108, true) {}
};

class ABAnalysisCmd : public GameCommandWithFlags<0x4000> {
public:
    ABAnalysisCmd() : GameCommandWithFlags("SearchMuchBetter", 9906, 3660, 3661, 109, false) {}
    bool IsEnabled() const override;
    bool Execute() override;
};

class AnalyseThreatCmd : public GameCommandWithFlags<0x4000> {
public:
    AnalyseThreatCmd() : GameCommandWithFlags("AnalyseThreat", 9905, 2901, 2902, 132, false) {}
    bool IsEnabled() const override;
    bool Execute() override;
};

// Enabled only while an engine pane that is not paused has a best move.
class EngineBestMoveCommand : public GameCommandWithFlags<0x40> {
public:
    bool IsEnabled() const override;

protected:
    using GameCommandWithFlags::GameCommandWithFlags;
};

class PasteEngineVariationsCmd : public EngineBestMoveCommand {
public:
    PasteEngineVariationsCmd()
        : EngineBestMoveCommand("PasteEngineVariations", 40056, 1285, 1286, 68, false) {}
    bool Execute() override;
};

class PasteEngineMoveCmd : public EngineBestMoveCommand {
public:
    PasteEngineMoveCmd() : EngineBestMoveCommand("PasteEngineMove", 40058, 1287, 1288, 69, false) {}
    bool Execute() override;
};

class CopyLineToBookCmd : public GameCommand {
public:
    CopyLineToBookCmd() : GameCommand("CopyLineToBookCmd", 0, 2263, 2264, 111, false) {}
    bool IsEnabled() const override;
    bool Execute() override;
};

// Enabled only while the book is writable and its tab is shown.
class BookMarkCommand : public GameCommand {
public:
    bool IsEnabled() const override;

protected:
    using GameCommand::GameCommand;
};

class MakeTournamentMoveCmd : public BookMarkCommand {
public:
    MakeTournamentMoveCmd() : BookMarkCommand("MakeTournamentMove", 0, 2259, 2260, 112, false) {}
    bool Execute() override;
};

class MakeNoTournamentMoveCmd : public BookMarkCommand {
public:
    MakeNoTournamentMoveCmd()
        : BookMarkCommand("MakeNoTournamentMove", 0, 2261, 2262, 113, false) {}
    bool Execute() override;
};

// The analyses of a whole game or position below are declared here once: the product's play
// frame puts its own form of each (bound to its frame, run by its play window's tools) in the
// place of the game frame's command.

// The automatic analysis of the whole game with the main engine.
class AnnotateGameCmd : public GameCommand {
public:
    AnnotateGameCmd() : GameCommand("AnnotateGame", 32939, 50057, 50058, 372, true) {}
    bool IsEnabled() const override;
    bool Execute() override;
};

// The deep correspondence analysis of the current position with the main engine.
class CorrespondenceAnalysisCmd : public GameCommand {
public:
    CorrespondenceAnalysisCmd()
        : GameCommand("CorrespondenceAnalysis", 32937, 50061, 50062, 374, true) {}
    bool IsEnabled() const override;
    bool Execute() override;
};

// The shoot-out of the board position: every participant plays it out against itself.
class ShootoutPositionCmd : public GameCommand {
public:
    ShootoutPositionCmd() : GameCommand("ShootoutPosition", 32949, 50063, 50064, 375, true) {}
    bool IsEnabled() const override;
    bool Execute() override;
};

// The comparison of the game by the engines of its list, one after the other.
class CompareEnginesCmd : public GameCommand {
public:
    CompareEnginesCmd() : GameCommand("CompareEngines", 32938, 50065, 50066, 376, true) {}
    bool IsEnabled() const override;
    bool Execute() override;
};

// The blunder check of the game with the main engine.
class BlunderCheckGameCmd : public GameCommand {
public:
    BlunderCheckGameCmd() : GameCommand("BlunderCheckGame", 32936, 50059, 50060, 373, true) {}
    bool IsEnabled() const override;
    bool Execute() override;
};

} // namespace GameDocument
