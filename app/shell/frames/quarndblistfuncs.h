#pragma once
// The product's game list and its list operations: the list opens games in game frames
// through the general functions and enters each opened frame in the item source registry, so
// that next and previous game follow the list. The product commands run the batch analyses of
// the selected games, the rating lists, appending games and EPD files and numbering the
// selected games through these operations.
#include "app/dbwindow/dblistfuncs.h"
#include "app/dbwindow/gamelistwindow.h"
#include "app/dbwindow/keylistwindow.h"
#include "app/dbwindow/searchkeylistwindow.h"
#include "app/dbwindow/tabbeddblistwin.h"

#include <functional>
#include <memory>
#include <vector>

class Board;
class CGameFrameWnd;
class Database;
class SortedLONGArr;
class DBListFrameWnd;
class GameIterator;
class MessageList;
class RzgDatabase;
class SortedLONGArr;

// What the program lends the product list operations for the batch analyses; an empty hook
// refuses its operation. The program binds them when it starts.
struct ProductAnalysisHooks {
    // The analyses of the selected games of the database, run by the play frame's window (the
    // settings asked once, each game opened there, analysed and stored); false when cancelled
    // or at the first game that could not be opened, analysed or stored.
    enum PlayAnalysis { kFullAnalysis, kBlunderCheck, kCompareAnalysis };
    std::function<bool(PlayAnalysis kind, CGameFrameWnd& playFrame, Database& database,
                       const SortedLONGArr& games)>
        playAnalysis;
    // The cheating-analysis settings dialog: true on OK with an engine to analyse with.
    std::function<bool()> cheatingSettings;
    // The target database the user chooses or creates (the caller closes it); null: none.
    std::function<Database*()> chooseTargetDatabase;
    // The cheating-analysis run from the source's games into the target, its protocol lines
    // into the log, one summary line per player; its result.
    std::function<bool(Database& source, GameIterator& games, Database& target,
                       std::vector<SString>& summary, MessageList& log)>
        cheatingRun;
    // The play window leaves and re-enters its analysis mode around a cheating analysis.
    std::function<void(bool entering)> playWindowMode;
};
ProductAnalysisHooks& GetProductAnalysisHooks();

class QuarnDBListFuncs : public DBListFuncs {
public:
    // The operations of the list in the frame (neither owned).
    QuarnDBListFuncs(DBListWin* list, DBListFrameWnd* frame) : DBListFuncs(list), frame_(frame) {}
    // Opens the game in a game frame (an open frame of the game comes forward); false when no
    // frame opened.
    bool OpenGame(int game) override;
    // The same at the first position the mask finds in the game.
    bool OpenGameAtMatch(int game, const GameSearchMask& mask) override;
    // Opens the game in a new game frame at the ply and brings it to the top.
    bool OpenGameWith(int game, int ply) override;
    // Opens the first game with the others merged into it as variations.
    bool LoadSelectedGames(const SelectedGameArr& games) override;
    // Edits the item's header in the header dialog (refused for a database that is not native).
    bool EditHeader(int item) override;
    // Opens the text item in the editor frame.
    bool OpenNativeGame(int item) override;
    // Records "DBListFuncs=" and the code as the last action, then runs the command of the
    // code, toggles a key list's counts ('l'); other codes go to the base (Close, 'w', calls
    // the list's close request, which the frame gives every list); false for an unknown code.
    bool ExecuteMenuCode(int code) override;
    // Whether the command of the code is enabled in the frame now ('l' and 'w' always are).
    bool IsMenuCodeEnabled(int code) override;

    // ---- The program's game windows and database tools (quarndblistfuncs_programs.cpp) ----
    // Whether a game frame is open.
    bool HasGameWindow() override;
    // Appends the last game frame's game to the list's database (a writable file database)
    // and announces it (event 65).
    bool SaveGameHere() override;
    // Puts the last game frame's game in place of the list's cursor game (a writable
    // database) and announces it (event 67).
    bool ReplaceGameHere() override;
    // Opens a new game frame on a position the user sets up from the last game frame's (else
    // the start position); with the open flag the game is marked changed. False on Cancel.
    bool NewPositionGame(bool open, Database* database) override;
    // The cross tables through the general functions.
    bool CrossTableOfSelection(const SelectedGameArr& games) override;
    // The cross table of the game's tournament: a native database's tournament; in other
    // databases the games around it that name the same tournament (at most
    // kMaxTournamentGames); a game that names no tournament is told so.
    bool CrossTableOfGame(int game) override;
    static constexpr int kMaxTournamentGames = 2000;
    static constexpr const char* kNoTournamentText =
        "This game names no tournament (its Event tag is empty or \"?\"), so there is no "
        "cross table to show. Select the games to compare and choose Cross Table for them.";
    // Whether the name is a tournament's (not empty, not "?").
    static bool NamesATournament(const SString& tournament);
    // The games next to the game in the database that name its tournament, the game among
    // them.
    static std::unique_ptr<SortedLONGArr> NeighbourGamesOfTournament(Database& database, int game);
    // The archive and the compaction of the list's database through the general functions.
    bool ArchiveDatabase() override;
    bool PhysicallyDelete() override;

    // ---- The product commands' operations ----
    // The context menu's code of NumberGames.
    static constexpr int kNumberGamesCode = 79;
    // Menu texts of the operations.
    static constexpr std::int32_t kMsgNumberGames = 50270;
    static constexpr std::int32_t kMsgGames = 421;
    static constexpr std::int32_t kMsgRateQuestion = 604;
    static constexpr std::int32_t kMsgWritingElos = 600;
    static constexpr std::int32_t kMsgListUnusable = 602;
    static constexpr std::int32_t kMsgNotNative = 461;
    static constexpr std::int32_t kMsgNoSelection = 1749;
    static constexpr std::int32_t kMsgAddToList = 1750;

    // The play frame the analyses run in: the last open play frame, else a new one; null when
    // none can be made.
    static CGameFrameWnd* FindOrCreatePlayFrame();
    // The play window's full analysis, blunder check and comparison over the selected games;
    // false without a selection, without the play window or when it failed.
    bool FullAnalysis();
    bool BlunderCheck();
    bool CompareAnalysis();
    // Grades the selected games for engine assistance into a target database the user
    // chooses, with a log beside it ("txt"); false when cancelled or without an engine.
    bool CheatingAnalysis();
    // The lines the log ends with: a blank, "Summary:", the sorted summary lines, a blank and
    // "Finished: " with the time.
    static std::vector<SString> CheatingLogTail(std::vector<SString> summary,
                                                const SString& finished);
    // Appends the games of a database the user chooses (the database manager's
    // ImportFromChosenDatabase) and shows them in the list, also after a stop that kept the
    // games copied so far; false while an operation runs, for a database that is not a file
    // database, or when nothing was appended.
    bool AppendGames();
    // Imports the positions of an EPD file the user chooses (file databases only); false when
    // cancelled or when the file did not open.
    bool AppendEpdFile();
    // Imports the positions of the EPD file; an event (65) with the number of new items and
    // the first new item's line at the top only when items were added. False when the file
    // did not open.
    bool AppendEpdPath(const SString& path);
    // Numbers the selected games' rounds in selection order (after the user's OK); nothing
    // for fewer than two games or a database that is not native.
    bool NumberGames();
    // Round n (from 1) of the games in selection order is n mod 256; stops when the progress
    // is cancelled. The number of headers rewritten.
    static int WriteRounds(RzgDatabase& database, const SortedLONGArr& games);
    // The rating list: shows it (opening one first when none is loaded), makes a new one,
    // opens one; false when the manager refused.
    bool ViewEloList();
    bool NewEloList();
    bool OpenEloList();
    // Rates the selected games into a new rating list or adds them to the loaded one.
    bool RateGames(bool newList);
    // Writes the players' ratings from the rating list into the selected games' headers, or
    // erases both ratings.
    bool WriteElosToGames(bool erase);
    // Writes or erases the ratings of the games; the number rewritten.
    static int WriteElos(RzgDatabase& database, const SortedLONGArr& games, bool erase);
    // The frame's position search: the database manager's mask becomes the position of the
    // board (with its ply when the game began at the initial position, else -1) and the list
    // shows the games that reach it. Refused with information 105 while an operation or a
    // search runs; false when refused or without a mask.
    static constexpr std::int32_t kMsgBusy = 105;
    bool SearchPosition(const Board& board, std::int32_t ply, std::uint8_t sideToMove);

protected:
    // With more than one selected row "merge selected games"; the output submenu (printing,
    // mailing, exporting); the tournament table; with more than one selected row "number
    // games"; a key list adds its counts switch.
    void OnContextMenuBuilt(RZPopupMenu& menu) override;

private:
    // Brings the game's open frame forward, else opens it (at the mask's first match when a
    // mask is given) and enters the new frame in the item source registry.
    bool OpenOrRaise(int game, const GameSearchMask* mask);
    bool RunPlayAnalysis(ProductAnalysisHooks::PlayAnalysis kind);
    // The native database and its selected games after the question of the text; false (with
    // the error shown) when either is missing or the user cancelled.
    bool AskForNativeSelection(std::int32_t question, std::unique_ptr<SelectedGameArr>& games);
    bool IsOperationRunning() const;

    DBListFrameWnd* frame_;
};

// The product's game list: a game list whose operations are the product's.
class QuarnSequentialGameListWindow : public SequentialGameListWindow {
public:
    QuarnSequentialGameListWindow(Window* parent, DBListFrameWnd* frame, Database* database,
                                  const Font& font)
        : GameListWindow(parent, database, font), frame_(frame) {}
    std::unique_ptr<DBListFuncs> MakeFuncs() override;

private:
    DBListFrameWnd* frame_;
};

// The product's key list: a key list whose operations are the product's.
class QuarnKeyListWindow : public KeyListWindow {
public:
    QuarnKeyListWindow(Window* parent, DBListFrameWnd* frame, Database* database,
                       std::uint64_t kind, std::int32_t key, const Font& font)
        : KeyListWindow(parent, database, kind, key, false, font), frame_(frame) {}
    std::unique_ptr<DBListFuncs> MakeFuncs() override;
    // The frame's caption: the database's title, and below the root ":  " and the key's name.
    void UpdateFrameTitle() override;

private:
    DBListFrameWnd* frame_;
};

// The product's theme-key list: a search-key list whose operations are the product's.
class QuarnSearchKeyListWindow : public SearchKeyListWindow {
public:
    QuarnSearchKeyListWindow(Window* parent, DBListFrameWnd* frame, Database* database,
                             std::uint64_t kind, std::int32_t key, const Font& font)
        : SearchKeyListWindow(parent, database, kind, key, false, font), frame_(frame) {}
    std::unique_ptr<DBListFuncs> MakeFuncs() override;
    // The frame's caption as the key list's.
    void UpdateFrameTitle() override;

private:
    DBListFrameWnd* frame_;
};

// The product's list container: its lists are the frame's product lists; it deletes its
// database and switches the filter with Tab when the search mask has criteria.
class QuarnTabbedDBListWin : public TabbedDBListWin {
public:
    // The question after the database's path before it is deleted.
    static constexpr std::int32_t kMsgDeleteQuestion = 1871;

    QuarnTabbedDBListWin(Window* parent, DBListFrameWnd* frame)
        : TabbedDBListWin(parent), frame_(frame) {}

    // After the user's OK: the lists let the database go (event 70), its files are deleted
    // and the frame closes. Refused without a question for a database not stored in files.
    bool DeleteDatabase() override;
    // Posts the frame its close message.
    void CloseFrame() override;
    // The frame's title names the database and its count.
    void UpdateFrameTitle();

    // The frame takes the database and shows it here.
    void ShowDatabase(Database* database) override;

protected:
    std::unique_ptr<DBListWin> CreateGameList(Database* database) override;
    std::unique_ptr<KeyListWindow> CreateKeyList(std::uint64_t kind, std::int32_t line) override;
    std::unique_ptr<KeyListWindow> CreateSearchKeyList(std::uint64_t kind,
                                                       std::int32_t line) override;
    // With search criteria the filter switches, otherwise the next tab shows.
    void OnTabKey() override;
    // A tab shows without the panel of a missing key: the frame's title names the database
    // again (a key list's title its key).
    void OnKeyPanelRemoved() override;
    // The frame hears that the panel went.
    void OnKeyPanelClosed() override;

private:
    DBListFrameWnd* frame_;
};
