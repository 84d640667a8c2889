#pragma once
// The database window's commands: opening a database into the window, opening the selected
// games, the next and previous game, the rows' display modes, deleting and undeleting,
// selecting every game and filtering the list by a search. Each binds only to a database
// frame and acts on its game list; DBListCommandMgr holds one of each beside the
// application-wide commands.
#include "app/shell/rzframewndcommandmgr.h"

class DBListFrameWnd;
class GameListWindow;

// The registry of the database frame's commands.
class DBListCommandMgr : public RZFrameWndCommandMgr {
public:
    DBListCommandMgr();
    SString GetName() const override { return SString("Database"); }
};

// A command of the database window: it binds only when the active frame is a database frame.
class DBListCommand : public AppCommand {
public:
    // The base binding, then true only for a database frame.
    bool Bind() override;
    // The base test and a game list in the bound frame.
    bool IsEnabled() const override;

protected:
    using AppCommand::AppCommand;
    // The bound frame as a database frame, and its game list; null when binding fails.
    DBListFrameWnd* BoundFrame() const;
    GameListWindow* ActiveList() const;
};

// Asks for a database file and shows it in the bound database frame, or from any other frame
// in the database window (the last one, or a new one). Every frame offers it.
class DBListOpenDatabaseCmd : public AppCommand {
public:
    DBListOpenDatabaseCmd() : AppCommand("DBListOpenDatabase", 40258, 1576, 1577, 308, true) {}
    bool IsEnabled() const override { return IsEnabledAndIdle(); }
    bool Execute() override;
};

// Opens the first selected game with the others merged into it.
class LoadSelectedGamesCmd : public DBListCommand {
public:
    LoadSelectedGamesCmd() : DBListCommand("LoadSelectedGames", 40177, 1696, 1697, 291, false) {}
    bool Execute() override;
};

// Moves the cursor to the next (previous) game of the list and opens it.
class DBLoadNextGameCmd : public DBListCommand {
public:
    DBLoadNextGameCmd() : DBListCommand("DBLoadNextGame", 32806, 1698, 1699, 292, false) {}
    bool IsEnabled() const override;
    bool Execute() override;
};
class DBLoadPreviousGameCmd : public DBListCommand {
public:
    DBLoadPreviousGameCmd() : DBListCommand("DBLoadPreviousGame", 32807, 1700, 1701, 293, false) {}
    bool IsEnabled() const override;
    bool Execute() override;
};

// The rows' display modes: cycled, or all set to one mode.
class ToggleHeaderAndMovesCmd : public DBListCommand {
public:
    ToggleHeaderAndMovesCmd()
        : DBListCommand("ToggleHeadersAndMoves", 32850, 1702, 1703, 294, false) {}
    bool IsEnabled() const override;
    bool Execute() override;
};
class SetRowModeCmd : public DBListCommand {
public:
    bool IsEnabled() const override;
    bool Execute() override;

protected:
    SetRowModeCmd(const char* name, std::uint32_t id, std::int32_t text, std::int32_t key, int mode)
        : DBListCommand(name, id, text, text + 1, key, false), mode_(mode) {}

private:
    int mode_;
};
class SetFullGameHeaderCmd : public SetRowModeCmd {
public:
    SetFullGameHeaderCmd() : SetRowModeCmd("SetFullGameHeaders", 32789, 1704, 295, 0) {}
};
class SetHeaderAndMovesCmd : public SetRowModeCmd {
public:
    SetHeaderAndMovesCmd() : SetRowModeCmd("SetHeaderAndMoves", 32791, 1706, 296, 1) {}
};
class SetMovesOnlyCmd : public SetRowModeCmd {
public:
    SetMovesOnlyCmd() : SetRowModeCmd("SetMovesOnly", 32790, 1708, 297, 2) {}
};

// Copies the selected games into the games clipboard, and pastes the clipboard's games into
// the list's database.
class DBEditCopyCmd : public DBListCommand {
public:
    DBEditCopyCmd() : DBListCommand("DBEditCopy", 57634, 1762, 1763, 301, false) {}
    bool IsEnabled() const override;
    bool Execute() override;
};
class DBEditPasteCmd : public DBListCommand {
public:
    DBEditPasteCmd() : DBListCommand("DBEditPaste", 57637, 1764, 1765, 302, false) {}
    bool IsEnabled() const override;
    bool Execute() override;
};

// Toggles the deletion marks of the selected games.
class DBEditDeleteCmd : public DBListCommand {
public:
    DBEditDeleteCmd() : DBListCommand("DBEditDelete", 32794, 1766, 1767, 303, false) {}
    bool IsEnabled() const override;
    bool Execute() override;
};

// Selects every line; the result text is "<Select All>=1" (or "=0" when nothing was selected).
class DBEditSelectAllCmd : public DBListCommand {
public:
    static constexpr std::int32_t kMsgSelectAll = 852;
    DBEditSelectAllCmd() : DBListCommand("DBEditSelectAll", 57642, 1768, 1769, 304, false) {}
    bool Execute() override;
    // The text the last run logged.
    const SString& GetResultText() const { return resultText; }
};

// Asks for the move the rows' moves start from.
class InputListFirstMoveCmd : public DBListCommand {
public:
    InputListFirstMoveCmd() : DBListCommand("InputListFirstMove", 40231, 1710, 1711, 298, true) {}
    bool IsEnabled() const override;
    bool Execute() override;
};

// Jumps to the first game of the next tournament.
class GoToNextTournamentCmd : public DBListCommand {
public:
    GoToNextTournamentCmd() : DBListCommand("GoToNextTournament", 40230, 1714, 1715, 300, false) {}
    bool Execute() override;
};

// Asks for a game number and goes to its line.
class GotoLineCmd : public DBListCommand {
public:
    GotoLineCmd() : DBListCommand("GotoLine", 40340, 85, 2167, 288, true) {}
    bool Execute() override;
};

// Edits the header of the cursor game.
class DBToolsEditCmd : public DBListCommand {
public:
    DBToolsEditCmd() : DBListCommand("DBToolsEdit", 33085, 1770, 1771, 305, true) {}
    bool IsEnabled() const override;
    bool Execute() override;
};

// Classifies the ECO codes of the list's native database.
class DBToolsSetEcoCodeCmd : public DBListCommand {
public:
    DBToolsSetEcoCodeCmd() : DBListCommand("DBToolsSetEcoCode", 40058, 1796, 1797, 285, true) {}
    bool IsEnabled() const override;
    bool Execute() override;
};

// Edits the shared search mask and filters the list by it.
class DBToolsSearchCmd : public DBListCommand {
public:
    DBToolsSearchCmd() : DBListCommand("DBToolsSearch", 32793, 1772, 1773, 306, true) {}
    bool Execute() override;
};
