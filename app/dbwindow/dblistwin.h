#pragma once
// DBListWin: the base of the lists inside the database window. It is a list window that shows
// the content of one database (not owned: the frame holds the database's reference), keeps the
// display mode of each visible row, a copy of the search that filtered it and the status text
// an empty list shows, and hears the database change events of its database. Its list
// operations (DBListFuncs) open what the list asks for.
#include "app/core/events/appeventbus.h"
#include "app/db/search/gamesearchmask.h"
#include "app/dbwindow/dblistfuncs.h"
#include "app/looks/chessmen/figurinefonts.h"
#include "app/toolkit/lists/listwindow.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class Database;
class DropEvent;
class ListFooter;
class RZPopupMenu;
class SelectedGameArr;
class SortedLONGArr;
class TextFileParams;
class VirtualDevice;

class DBListWin : public ListWindow, public AppEventBusDevice {
public:
    // Rows that keep a display mode; later rows are not drawn.
    static constexpr int kRowModeCount = 300;
    // The highest ply row moves may start from, and the last ply they show.
    static constexpr int maxFirstPly = 50;
    static constexpr int kLastMovePly = 70;
    // Display modes of a row: the game's header, header and moves, moves only.
    static constexpr std::uint8_t kRowHeader = 0;
    static constexpr std::uint8_t kRowHeaderAndMoves = 1;
    static constexpr std::uint8_t kRowMoves = 2;
    // The status text of an empty list.
    static constexpr std::int32_t kMsgNoGames = 616;
    // The text of an item whose header or moves cannot be read (a row adds the number).
    static constexpr const char* kReadError = "Read error";

    // The list's format: how many first-name characters a row shows, the source and the
    // annotator in the tournament column, the title row's number column and full dates, and the
    // footer under the list.
    struct ListFormat {
        std::int32_t nameLength = 1;
        bool showSource = false;
        bool showAnnotator = true;
        bool wideTitle = true;
        bool fullDate = true;
        bool showFooter = true;
    };

    // A list of the database (may be null) on the parent, in a multi-select row-bar list with a
    // title row; extraStyle adds list styles (a title row of two lines).
    DBListWin(Window* parent, Database* database, const Font& font, std::uint32_t extraStyle = 0);
    ~DBListWin() override;

    // Makes the list operations through MakeFuncs; called right after construction.
    void CreateFuncs();
    // The list operations of this list (a plain DBListFuncs here).
    virtual std::unique_ptr<DBListFuncs> MakeFuncs();
    DBListFuncs* GetFuncs() const { return funcs_.get(); }
    // Opens game n through the list operations (a frame that shows it comes forward); false
    // without list operations or when no frame opened.
    bool ForwardToFuncs5(int game);

    // The database shown; null for none.
    Database* GetDatabase() const { return database_; }
    // Shows another database from its start (the filter goes).
    virtual void SetDatabase(Database* database);

    // Fills the list with the games the mask finds (a copy is kept); the number found.
    virtual int RunSearch(const GameSearchMask& mask) = 0;
    // Recounts the lines and drops the filter.
    virtual void ResetContent() = 0;
    // The game numbers of the selected rows in selection order; null when none is selected.
    virtual std::unique_ptr<SelectedGameArr> GetSelectedGames() = 0;
    // The item of the row of the page (0 for none).
    virtual int GameAtLine(int row) = 0;
    // The item of the cursor row; 0 here.
    virtual int CurrentGame() { return 0; }
    // The item after (direction 1) or before (-1) the game in the list's order, the first for
    // direction 0; 0 when there is none (always here).
    virtual int NextGame(int /*direction*/, int /*game*/) { return 0; }
    // The first item of the list; 0 here.
    virtual int FirstGame() { return 0; }
    // Opens the cursor item (or the selection); nothing here.
    virtual void OpenCurrent() {}
    // Toggles the deletion mark of the selected items; nothing here.
    virtual void ToggleDeletion() {}

    // The most games one copy or drag takes.
    static constexpr int kMaxTransferGames = 20000;
    // Puts the selected games (a key list: every game below a selected key) into the games
    // clipboard, and their text (CopiedGamesText) on the system clipboard; a selection above
    // 20,000 games is refused with a message naming the limit. False when nothing was copied.
    bool CopySelection();
    // The most games the copied text names one by one.
    static constexpr int kCopiedGameLines = 100;
    // The text a copy of games puts on the system clipboard, so that a paste elsewhere gets
    // them as text: a line per game, its title ("White,F - Black,F, Event Year"), for the first
    // 100, then how many more there are.
    static SString CopiedGamesText(Database& database, const SortedLONGArr& games);
    // True while the system clipboard still holds the text of the games last copied: nothing
    // was copied since, so a paste takes those games.
    static bool HoldsCopiedGames(const SString& clipboardText);
    // The selected games when there are some and at most 20,000; else null (above the limit
    // after the message naming it).
    std::unique_ptr<SelectedGameArr> TakeTransferSelection();

    // Whether the list shows games (the row-format commands act on them); none here.
    virtual bool HasGames() const { return false; }
    // ---- Drag and drop ----
    // Drags the selected games (the format "RZGamesDrop") through the platform's drag loop,
    // showing MakeDragImage's picture; a selection above 20,000 games is refused with a
    // message naming the limit. False when no drag ran (nothing selected, refused).
    bool StartDrag();
    // The picture a drag of the games shows; null here (no picture).
    virtual std::unique_ptr<VirtualDevice> MakeDragImage(const SelectedGameArr& games);
    // The picture of the drag running or run last; null before the first.
    VirtualDevice* GetDragImage() const { return dragImage_.get(); }
    // Games offered as "RZGamesDrop" (or header-library entries) are taken as a copy.
    unsigned long QueryDrop(const DropEvent& event) override;
    // Copies the dropped games into the list's database; a drag from this very list is
    // refused. True when the games were taken.
    bool Drop(const DropEvent& event) override;
    // Whether the list may be left alone: no drag of its own and no filtering search runs.
    bool IsIdle() const { return dropAllowed && !searching_; }

    // ---- Operations the commands ask for ----
    // Whether the database is stored in files (archive, physical deletions), and whether it is
    // a native one that only this program uses (deletion).
    bool IsRzFileDatabase() const;
    bool IsNativeWithSingleUser() const { return IsRzgDatabase(); }
    // The search booster of a native database: whether one can be made or deleted, making and
    // deleting it through the database manager.
    bool CanCreateSearchBooster() const;
    bool CreateSearchBooster();
    bool CanDeleteSearchBooster() const;
    bool DeleteSearchBooster();
    // The database tools on the list's database (file databases): the archive the user
    // names, and rewriting the files without the deleted games.
    bool ArchiveDatabase();
    bool PhysicallyDelete();
    // Whether the database lies on a removable medium (under the folders where the desktop
    // mounts them), and copying it from there into the program's database folder: the copy's
    // path comes back in installed. False when the copy failed.
    bool IsOnRemovableMedium() const;
    bool InstallToHardDisk(SString& installed);
    // Exports the selected games into a text file the user chooses (the export settings).
    bool NewTextFile(TextFileParams& params);
    // Opens a new game from a position the user sets up, to be saved into this database.
    bool NewPosition();
    // The program's game windows: whether one is open; saving its game into this database;
    // putting its game in place of the cursor game. False without one.
    bool HasGameWindow();
    bool SaveGameHere();
    bool ReplaceGameHere();
    // Whether the list's menu offers to put the game window's game in place of the cursor
    // item: a game under the cursor, a writable database with games, exactly one row
    // selected and a game window open.
    bool CanReplaceFromGameWindow();
    // The cross table: with at most one row selected the tournament of the cursor game, with
    // more the selected games' own table. False when no table opened.
    virtual bool CrossTable();
    // Whether the list can go to the next tournament (game lists with games).
    virtual bool CanGoToNextTournament() { return false; }
    // Classifies the games in every key of the database; false without a database.
    bool ClassifyAllKeys();
    // Moves the cursor one line up and opens its item.
    bool LoadPrevious();
    // Edits the database manager's search mask and filters the list by it; false when
    // cancelled (SearchDialog asking).
    bool RunSearchDialog() { return SearchDialog(true); }
    // Filters the list by the database manager's search mask, edited first when asked; false
    // when cancelled or without a mask.
    bool SearchDialog(bool ask);
    // Copies the mask of the last filter search into the target.
    void CopyOwnMask(GameSearchMask& target) const;
    // The item of the cursor row, also where the list shows keys (CurrentGame here).
    virtual int CurrentGameToo() { return CurrentGame(); }
    // Lets go of a sort order the list keeps; nothing here.
    virtual void ReleaseOrder() {}
    // Whether the list has any line.
    bool HasLines() { return GetLineCount() != 0; }
    // Puts the line at the top with the cursor on it; false for a line the list lacks.
    bool ShowLine(int line);
    // The edit entry's menu text: "Edit..." with its key F2.
    static SString GetEditMenuText();
    // Lets the user choose the list's font (the font dialog on the list's body font); on OK the
    // list, its move texts and its title row take it. True only on OK.
    bool ChooseListFont();
    // Edits the list's format (game lists); false here.
    virtual bool EditListFormat() { return false; }
    // Whether the list can put the last game window's game in place of its selected game,
    // and doing it (the menu entry that offers it acts as offered).
    virtual bool CanReplaceCurrentGame() { return CanReplaceFromGameWindow(); }
    virtual bool ReplaceCurrentGame() { return CanReplaceFromGameWindow() && ReplaceGameHere(); }
    // The menu entry (and command) that puts the last game window's game in place of the
    // selected one; AddCurrentGameEntry appends it to the menu.
    static constexpr int kReplaceFromGameWindow = 40447;
    void AddCurrentGameEntry(RZPopupMenu& menu) const;

    // Whether the list shows no row at all (only its status line).
    virtual bool IsEmpty() { return false; }
    // Selects every line; false (nothing selected) when the list is empty.
    bool SelectAllLines();
    // Whether the cursor row holds a game whose tournament a cross table can show.
    virtual bool CanCrossTable() { return CurrentGame() > 0; }
    // The key kind the list shows (the sub-kind in the high half); 0 for a game list.
    virtual std::uint64_t GetKeyKind() const { return 0; }
    // Whether a row is selected.
    bool HasSelection() const { return GetSelectionCount() > 0; }
    // Whether the database is a native one (ECO classification, header editing).
    bool IsRzgDatabase() const;
    // Every row in one display mode: full headers, headers and moves, or moves only.
    void SetRowModesFullHeader();
    void SetRowModesHeaderAndMoves();
    void SetRowModesMovesOnly();
    // Whether the list shows only the games of its last search.
    bool IsFilterOn() const { return filterOn; }
    // Shows the whole database when filtered, else filters again by the last search's mask;
    // the scroll bar and the picture follow.
    void ToggleFilter();
    // Stops a running filter search after the game it tests.
    void StopSearch() { searchMayGoOn = false; }
    bool IsSearching() const { return searching_; }
    // The copy of the mask of the last filter search.
    GameSearchMask& GetOwnMask() { return ownMask; }
    // The text line 0 of an empty list shows.
    const SString& GetStatusText() const { return statusText_; }
    // The display mode of a visible row (kRowHeader beyond the kept rows).
    std::uint8_t GetRowMode(int row) const;
    // Sets every row's mode.
    void SetAllRowModes(std::uint8_t mode);
    // Every row takes the mode after row 0's (0, 2, 1, 0) and the list repaints.
    void CycleRowModes();
    // When any row is in header mode every row becomes one (Home does this first).
    void ResetRowModes();
    // Cycles a row's mode 0, 2, 1, 0 and repaints it (the row's action).
    virtual void CycleRowMode(int row);
    // What the database's last import had to tell (the character set it assumed, the tag
    // values it cut), followed by a gap; empty when nothing. The footer shows it after the
    // count.
    SString ImportNoteText();
    // The footer's text: the list's count (FooterCountText), then the cursor item's moves.
    SString CursorItemText();
    // The footer under the list: the number of listed games and the cursor game's moves (a
    // text item: "Text"); null for a list without one.
    ListFooter* GetFooter() const { return footer.get(); }
    // The game's moves from the first ply the rows show (at most 50) to ply 70; "Read error"
    // with readError set when the game cannot be read.
    SString MovesText(int game, bool& readError);
    // The game's first moves, up to the position after the plies; empty when it cannot be read.
    SString MovesText(int game, int plies);
    // The drawer of the rows' move texts (figurines and letters) on the list's body.
    FigurineFonts& GetFigurineText() { return figurineText; }
    // The ply row moves start from (0 to 50), and whether one above 0 was chosen.
    int GetFirstPly() const { return firstPly_; }
    bool IsFirstPlyOn() const { return firstPlyOn; }
    // Asks for the move the rows' moves start from (as a ply, at most 50); on OK header rows
    // become header-and-moves rows. True also when cancelled.
    bool AskFirstPly();

    // The list's format (the game list shows and edits it).
    const ListFormat& GetFormat() const { return listFormat; }
    // Switches the figurines of the rows' move texts: off when the notation language writes
    // its own piece letters (Polish, Russian), on otherwise. Runs before rows are drawn.
    virtual void UpdateFigurineMode();

    // The close request the container installs (it closes the database frame), called with
    // the list when the user selects Close in the list's menu. Only that selection calls it:
    // moving the cursor never does.
    void SetOnSelect(const Link& link) { onSelect = link; }
    const Link& GetOnSelect() const { return onSelect; }
    // Calls the close request; false when none is installed.
    bool RequestClose();

    // Return and a double click open the cursor item.
    void ActivateLine() override { OpenCurrent(); }
    // Home resets the row modes when one is 0; Delete toggles the deletion marks; Escape stops
    // a running search; the rest as in the list window. A key the list causes while it runs
    // is not taken.
    bool KeyInput(const KeyEvent& event) override;
    // The wheel scrolls the list.
    bool MouseWheel(const MouseEvent& event) override;
    // The list's reaction to a database change event.
    void OnAppEvent(AppEvent& event) override;
    // The right button shows the list operations' context menu.
    void OnRightButtonDown(const MouseEvent& event) override { ContextMenu(event); }
    // Tracks the list operations' context menu at the mouse.
    void ContextMenu(const MouseEvent& event);
    // A context-menu entry runs its menu code through the list operations.
    bool ProcessMenuCommand(unsigned long command) override;

protected:
    // Marks whether the list is filtered and whether a search runs.
    void SetFilterOn(bool on) { filterOn = on; }
    void SetSearching(bool on) { searching_ = on; }
    bool SearchMayGoOn() const { return searchMayGoOn; }
    void AllowSearch() { searchMayGoOn = true; }
    void SetStatusText(const SString& text) { statusText_ = text; }
    ListFormat& MutableListFormat() { return listFormat; }
    // The ply the rows' moves start from, without marking it as the user's choice.
    void SetFirstPly(int ply) { firstPly_ = ply; }
    // Puts a footer in the font under the list; the cursor game fills it.
    void CreateFooter(const Font& font);
    // Shows the footer (it takes its room under the list) or hides it.
    void ShowFooter(bool show);
    // A change event about this database changed the list's games; repaints here.
    virtual void OnDatabaseChanged(std::int32_t kind, std::int32_t value);
    // The footer's count ahead of the cursor item; empty for lists that count nothing.
    virtual SString FooterCountText() const { return SString(); }
    // The rows' display modes changed (row 0's too): the title row may follow.
    virtual void OnRowModesChanged() {}

private:
    bool HandleKey(const KeyEvent& event);
    long OnRenderGames(void* request);
    long OnPressHeld(void* timer);
    long OnCursorShown(void* list);

    Database* database_;
    std::unique_ptr<SelectedGameArr> dragSelection;
    std::unique_ptr<VirtualDevice> dragImage_;
    // The games a running drag delivers, filled at the drop target's first request
    // (dragRendered); while the list's own drag runs it takes no drop (dropAllowed).
    std::vector<std::uint8_t> dragData;
    bool dragRendered = false;
    bool dropAllowed = true;
    FigurineFonts figurineText;
    std::unique_ptr<DBListFuncs> funcs_;
    std::unique_ptr<ListFooter> footer;
    bool filterOn = false;
    bool searchMayGoOn = true;
    bool searching_ = false;
    int firstPly_ = 0;
    bool firstPlyOn = false;
    // Set while KeyInput runs: a key it causes is not taken again.
    bool inKeyInput = false;
    SString statusText_;
    ListFormat listFormat;
    Link onSelect;
    std::array<std::uint8_t, kRowModeCount> rowMode{};
    GameSearchMask ownMask;
};
