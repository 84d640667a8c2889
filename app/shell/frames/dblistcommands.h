#pragma once
// The database window's commands: opening a database into the window, opening the selected
// games, the next and previous game, the rows' display modes, deleting and undeleting,
// selecting every game, filtering the list by a search, walking and classifying keys, the
// search booster, saving a game of a game window here, printing, mailing and exporting the
// selection, archiving and compacting the database, cross tables, the list's font and a new
// game from a set-up position. Each binds only to a database frame and acts on the list of its
// selected tab; DBListCommandMgr holds one of each beside the application-wide commands.
#include "app/shell/rzframewndcommandmgr.h"

class DBListFrameWnd;
class DBListFuncs;
class DBListWin;
class GameListWindow;
class KeyListWindow;
class TabbedDBListWin;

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
    // The bound frame as a database frame, its container, the list of its selected tab, that
    // list as a game list or a key list, and the list's operations; null when binding fails.
    DBListFrameWnd* BoundFrame() const;
    TabbedDBListWin* Container() const;
    DBListWin* ActiveList() const;
    GameListWindow* GameList() const;
    KeyListWindow* KeyList() const;
    DBListFuncs* ListFuncs() const;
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

// Goes from the key list's key to the key above it.
class KeyListGoUpOneLevelCmd : public DBListCommand {
public:
    KeyListGoUpOneLevelCmd()
        : DBListCommand("KeyListGoUpOneLevel", 32858, 1712, 1713, 299, false) {}
    bool IsEnabled() const override;
    bool Execute() override;
};

// Exports the selected games as PGN, text, HTML or RTF into a file the user chooses; enabled
// while nothing else runs.
class DBNewTextfileCmd : public DBListCommand {
public:
    DBNewTextfileCmd() : DBListCommand("DBNewTextfile", 33122, 1760, 1761, 275, true) {}
    bool IsEnabled() const override;
    bool Execute() override;
};
class CreateTextfileCmd : public DBListCommand {
public:
    CreateTextfileCmd() : DBListCommand("CreateTextfile", 40446, 2651, 2652, 312, true) {}
    bool IsEnabled() const override;
    bool Execute() override;
};

// Packs the database into an archive the user names, and rewrites it without its deleted
// games: file databases only.
class DBToolsArchiveCmd : public DBListCommand {
public:
    DBToolsArchiveCmd() : DBListCommand("DBToolsArchive", 40232, 1776, 1777, 276, true) {}
    bool IsEnabled() const override;
    bool Execute() override;
};
class DBToolsPhysicalDeletionsCmd : public DBListCommand {
public:
    DBToolsPhysicalDeletionsCmd()
        : DBListCommand("DBToolsPhysicalDeletions", 40296, 1778, 1779, 277, true) {}
    bool IsEnabled() const override;
    bool Execute() override;
};

// Copies a database from a removable medium to the hard disk and shows the copy.
class DBToolsInstallCmd : public DBListCommand {
public:
    DBToolsInstallCmd() : DBListCommand("DBToolsInstall", 33083, 1780, 1781, 278, true) {}
    bool IsEnabled() const override;
    bool Execute() override;
};

// Makes and deletes the search booster of a native database.
class DBToolsCreateSearchBoosterCmd : public DBListCommand {
public:
    DBToolsCreateSearchBoosterCmd()
        : DBListCommand("DBToolsCreateSearchBooster", 33072, 1782, 1783, 279, false) {}
    bool IsEnabled() const override;
    bool Execute() override;
};
class DBToolsDeleteSearchBoosterCmd : public DBListCommand {
public:
    DBToolsDeleteSearchBoosterCmd()
        : DBListCommand("DBToolsDeleteSearchBooster", 33073, 1784, 1785, 280, false) {}
    bool IsEnabled() const override;
    bool Execute() override;
};

// Deletes the database through the container (the chess layer's container refuses).
class DBToolsDeleteDatabaseCmd : public DBListCommand {
public:
    DBToolsDeleteDatabaseCmd()
        : DBListCommand("DBToolsDeleteDatabase", 33078, 1786, 1787, 281, true) {}
    bool IsEnabled() const override;
    bool Execute() override;
};

// Classifies the selected key of a key list again.
class DBToolsClassifyActualKeyCmd : public DBListCommand {
public:
    DBToolsClassifyActualKeyCmd()
        : DBListCommand("DBToolsClassifyActualKey", 40060, 1790, 1791, 282, true) {}
    bool IsEnabled() const override;
    bool Execute() override;
};

// Offers the current key kind's four ways to a key (load, install big or small, create
// empty) in place of its list.
class DBToolsInstallKeyCmd : public DBListCommand {
public:
    DBToolsInstallKeyCmd() : DBListCommand("DBToolsInstallKey", 40061, 1792, 1793, 283, true) {}
    bool IsEnabled() const override;
    bool Execute() override;
};

// Classifies the games in every key of the database.
class DBToolsClassifyAllKeysCmd : public DBListCommand {
public:
    DBToolsClassifyAllKeysCmd()
        : DBListCommand("DBToolsClassifyAllKeys", 40062, 1794, 1795, 284, true) {}
    bool Execute() override;
};

// Saves the game of the last game window into the list's database, or puts it in place of the
// cursor game.
class DBListSaveGameCmd : public DBListCommand {
public:
    DBListSaveGameCmd() : DBListCommand("DBListSaveGameCmd", 40315, 2033, 2034, 286, true) {}
    bool IsEnabled() const override;
    bool Execute() override;
};
class DBListReplaceGameCmd : public DBListCommand {
public:
    DBListReplaceGameCmd() : DBListCommand("DBListReplaceGame", 40316, 2035, 2036, 287, true) {}
    bool IsEnabled() const override;
    bool Execute() override;
};
// The list menu's replace of the selected game: no list of this layer offers it.
class DBListReplaceSelectedCmd : public DBListCommand {
public:
    DBListReplaceSelectedCmd() : DBListCommand("DBListReplaceGame", 40447, 2035, 2036, 287, true) {}
    bool IsEnabled() const override;
    bool Execute() override;
};

// Lets the user choose the list's font (the program's list font).
class ChooseGameListFontCmd : public DBListCommand {
public:
    ChooseGameListFontCmd() : DBListCommand("ChooseGameListFont", 40444, 1874, 1875, 289, true) {}
    bool Execute() override;
};
// Edits the game list's format: first-name length, source, annotator, wide title, full date
// and footer.
class EditGameListPropertiesCmd : public DBListCommand {
public:
    EditGameListPropertiesCmd()
        : DBListCommand("EditGameListProperties", 0, 1872, 1873, 322, true) {}
    bool Execute() override;
};
// Opens the print preview of the selected games in the frame.
class PrintSelectionCmd : public DBListCommand {
public:
    // The print kind of a database selection.
    static constexpr int kPrintKindSelection = 4;
    PrintSelectionCmd() : DBListCommand("PrintSelection", 33121, 1694, 1695, 290, true) {}
    bool IsEnabled() const override;
    bool Execute() override;
};
// Mails the selected games as a database.
class MailGamesCmd : public DBListCommand {
public:
    MailGamesCmd() : DBListCommand("MailGames", 40445, 2653, 2654, 313, true) {}
    bool Execute() override;
};
// Opens the cross table of the selected games, or of the tournament of the cursor game.
class DBToolsCrossTableCmd : public DBListCommand {
public:
    DBToolsCrossTableCmd() : DBListCommand("DBToolsCrossTable", 32857, 1774, 1775, 307, false) {}
    bool IsEnabled() const override;
    bool Execute() override;
};
// Opens a new game from a position the user sets up (from the last game window's position),
// to be saved into the list's database.
class DBNewPositionCmd : public DBListCommand {
public:
    DBNewPositionCmd() : DBListCommand("DBNewPosition", 32961, 1758, 1759, 310, true) {}
    bool Execute() override;
};

// Creates a new native database and shows it in the bound frame.
class NewDatabaseCmd : public DBListCommand {
public:
    NewDatabaseCmd() : DBListCommand("NewDatabase", 40259, 1580, 1581, 309, true) {}
    bool IsEnabled() const override { return Command::IsEnabled(); }
    bool Execute() override;
};

// Classifies every game of the database in the list's key.
class DBToolsClassifyDatabaseCmd : public DBListCommand {
public:
    DBToolsClassifyDatabaseCmd()
        : DBListCommand("DBToolsClassifyDatabase", 40059, 1788, 1789, 311, true) {}
    bool IsEnabled() const override;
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
    bool IsEnabled() const override;
    bool Execute() override;
};

// Asks for a game number and goes to its line.
class GotoLineCmd : public DBListCommand {
public:
    GotoLineCmd() : DBListCommand("GotoLine", 40340, 85, 2167, 288, true) {}
    bool IsEnabled() const override;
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

// Shows the cursor game as a grid of diagrams and opens it at the one the user clicks.
class DBListOverviewCmd : public DBListCommand {
public:
    DBListOverviewCmd() : DBListCommand("DBListOverview", 40455, 1350, 1351, 0, true) {}
    bool IsEnabled() const override;
    bool Execute() override;
};

// Edits the shared search mask and filters the list by it.
class DBToolsSearchCmd : public DBListCommand {
public:
    DBToolsSearchCmd() : DBListCommand("DBToolsSearch", 32793, 1772, 1773, 306, true) {}
    bool Execute() override;
};
