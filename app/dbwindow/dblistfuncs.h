#pragma once
// DBListFuncs: the operations a database list hands to the program around it. The list asks
// them to open a game or a text in a frame of its own; the program's subclass knows the
// frames, this base opens nothing. The selection is printed, mailed and exported here
// (dblistfuncs_selection.cpp).
#include "app/db/database/importparameters.h"
#include "framework/base/direntry.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <memory>

class ChessPrintParams;
class Database;
class DBListWin;
class PrinterSetupParams;
class RZPopupMenu;
class TextFileParams;
class RzgDatabase;
class GameSearchMask;
class SelectedGameArr;

class DBListFuncs {
public:
    // The operations of the list (not owned; the list owns them).
    explicit DBListFuncs(DBListWin* list) : list_(list) {}
    virtual ~DBListFuncs() = default;
    DBListFuncs(const DBListFuncs&) = delete;
    DBListFuncs& operator=(const DBListFuncs&) = delete;

    // Opens game n of the list's database in a game frame (a frame that shows it already
    // comes forward); false when no frame opened (always here).
    virtual bool OpenGame(int game);
    // The same, at the game's first position that the mask finds; false when no frame opened
    // (always here).
    virtual bool OpenGameAtMatch(int game, const GameSearchMask& mask);
    // Opens the first of the games and merges the others into it as variations; false when
    // no frame opened (always here).
    virtual bool LoadSelectedGames(const SelectedGameArr& games);
    // Opens game n of the list's database in a game frame at the ply and brings the frame to
    // the top; false when no frame opened (always here).
    virtual bool OpenGameWith(int game, int ply);
    // Whether the list may open a game at a move chosen on its overview (always).
    virtual bool MayChooseMove() const { return true; }
    // Shows the overview of the cursor game (a grid of diagrams) and opens the game at the
    // diagram the user clicks; a text item only beeps. False when nothing was opened.
    bool OpenAtChosenMove();
    // Opens item n of the list's native database in its own kind of window (a text in the
    // editor); false when it did not open (always here).
    virtual bool OpenNativeGame(int item);
    // Classifies the ECO codes of the list's native database from a game the user gives on;
    // false without a native database (a PGN database is refused), when the user cancels or
    // another operation runs.
    bool SetEcoCodes();
    // Writes the ECO code of every game from first on into its header and announces the
    // change (event 68); the number of games that could not be classified or written.
    static int ClassifyEcoRange(RzgDatabase& database, int first);
    // Whether the list's database can be classified in its key: a native database with games.
    bool CanClassifyDatabase() const;
    // Classifies the database's games in the list's key kind (the key layer asks from which
    // game on); in the game list, which shows no key, in the keys the database has (the user
    // chooses among several; without a key the user is told there is none). False when
    // refused.
    bool ClassifyDatabase();
    // Runs what the list menu's code asks for (a letter code or a command number): here only
    // Close ('w'), which calls the list's close request; false for a code nobody takes (the
    // program's operations take the others).
    virtual bool ExecuteMenuCode(int code);
    // Hands the list's database (its main file) and its cursor game to the newest database
    // program of this family, which this program finds in the shared version file and starts
    // only when it is a trusted executable. False when nothing was handed over or a program
    // started (this program then closes).
    bool OpenInSiblingProgram();
    // Edits the header of the game (or text) in the list's database; false when nothing
    // changed (here: nothing is edited).
    virtual bool EditHeader(int item);
    // The list the operations work on.
    DBListWin* GetList() const { return list_; }

    // ---- Opening and the program's game windows ----
    // Opens the selection: one row acts as the list's Return (the cursor item opens, a key
    // list walks into a sub-key or up); two or more selected games open the first with the
    // others merged into it; a selection of exactly one game among texts opens through the
    // list. False without a database or selection, or when nothing opened.
    bool LoadSelected();
    // Opens the list's cursor game (a game window that shows it already comes forward, see
    // OpenGame); the word tells which command asked. False without a cursor game.
    bool OpenCurrentGame(int word);
    // Whether the program has a game window open; none here.
    virtual bool HasGameWindow() { return false; }
    // Saves the last game window's game into the list's database; false here (no game
    // windows) and when it could not be written.
    virtual bool SaveGameHere() { return false; }
    // Puts the last game window's game in place of the list's cursor game; false here.
    virtual bool ReplaceGameHere() { return false; }
    // Opens a new game from a position the user sets up; with the open flag set the game is
    // marked changed and saves into the database (native, single-file or PGN). False when
    // cancelled or without game windows (here).
    virtual bool NewPositionGame(bool open, Database* database);
    // Opens the cross table of the selected games, or of the tournament of the game; false
    // without a database or when no table opened (always here).
    virtual bool CrossTableOfSelection(const SelectedGameArr& games);
    virtual bool CrossTableOfGame(int game);
    // The database tools on the list's database: the archive the user names, and rewriting the
    // files without the deleted games. False when refused or cancelled (always here).
    virtual bool ArchiveDatabase() { return false; }
    virtual bool PhysicallyDelete() { return false; }

    // ---- The list's context menu ----
    // The entries carry the menu codes that ExecuteMenuCode runs.
    // The menu: the edit submenu, OnContextMenuBuilt's entries, the list-format submenu and,
    // unless a search runs, Close.
    std::unique_ptr<RZPopupMenu> BuildContextMenu();
    // Copy, paste, delete; select all; OnEditMenuBuilt's entries and, when the list can take
    // the last game window's game, its replace entry; search and edit header; OnEditMenuEnd.
    std::unique_ptr<RZPopupMenu> BuildEditMenu();
    // The three row modes and the first move, OnListFormatMenuBuilt's entries; the list's font
    // and format.
    std::unique_ptr<RZPopupMenu> BuildListFormatMenu();
    // Print selection; page and printer setup; mail and export the selection.
    std::unique_ptr<RZPopupMenu> BuildPrintMenu();
    // The key lists' entries: "Show Game Counts" (code 123), a separator and "Font" (code
    // 124), appended to the menu, or to a new one when none is given.
    static constexpr int kKeyCountsCode = 123;
    static constexpr int kKeyFontCode = 124;
    std::unique_ptr<RZPopupMenu> AddKeyEntries(std::unique_ptr<RZPopupMenu> menu);
    // Runs the menu code once more (ExecuteMenuCode).
    bool ExecuteMenuCodeAgain(int code);
    // Whether the entry of a menu code can run now; true here (the program's subclass asks the
    // code's command).
    virtual bool IsMenuCodeEnabled(int /*code*/) { return true; }

    // ---- The selection handed on ----
    // Runtime-error numbers of printing, mailing and exporting a selection.
    static constexpr std::int32_t kErrorPrinting = 10200;
    static constexpr std::int32_t kErrorMailing = 10201;
    static constexpr std::int32_t kErrorExporting = 10202;
    // Above this many megabytes a mail asks first.
    static constexpr std::int64_t kMailQuestionMegabytes = 2;
    // The copy options of every copy the list makes: in selection order, no keys.
    static ImportParameters CopyParameters();
    // Opens the print preview of the selected games (print kind 4 from the database window) in
    // the frame (an RZFrameWnd) on the settings, which outlive the preview. False, with nothing
    // shown, without a selection or when the preview could not open (reported as runtime error
    // 10200).
    bool PrintSelection(void* frame, int kind, const ChessPrintParams& print,
                        const PrinterSetupParams& printer);
    // Mails the selected games as a native database named after the user ("<n> games from
    // <first> <last> (<count>)", without separators or control characters) built in a private
    // folder that goes on every path. Above 2 MB the user is asked first. False without a
    // selection or when an exception ended it (runtime error 10201); true otherwise, also when
    // the user declined.
    bool MailGames();
    // The mail database's file name (no folder) for the games, the user's names and the mail
    // counter: path separators and control characters are left out.
    static SString MailDatabaseName(int games, const SString& first, const SString& last,
                                    int counter);
    // The mail's size in whole megabytes (rounded to nearest) for a size in bytes.
    static std::int64_t MailMegabytes(std::int64_t bytes);
    // Lets the user set the text export up and choose its file, then writes the selected games
    // there as PGN, HTML, RTF or plain text (the format bits of the settings) and says it is
    // done. False when cancelled (in the sheet, or the export in its progress display), when
    // nothing is selected (said so; no file is written) or when writing failed (runtime error
    // 10202).
    bool CreateTextFile(TextFileParams& params);
    // The export file offered in the sheet for the database: named after the database with the
    // extension (without its dot) of the format the settings choose, in the folder of the last
    // export the user chose, or in the database's own folder when the last export is the
    // program's default one in its data folder (dataRoot) or its folder is gone.
    static DirEntry SuggestedExportFile(const DirEntry& lastExport, const DirEntry& database,
                                        const DirEntry& dataRoot, const char* extension);
    // The extension of the export format of the "FormatStatus" bits: "pgn", "htm", "txt" or
    // "rtf".
    static const char* ExportExtension(std::int32_t formatStatus);
    // What the end of an export says: "<count> games written to <file>" (one game: "1 game"),
    // the count with its thousands separator.
    static SString ExportedText(int games, const DirEntry& file);
    // Writes the games of the list's database into the export file the settings name; 1,000
    // games or more run as an operation under the progress display "Exporting games" (the
    // games written of those given), which the user can cancel. A PGN export writes each game
    // once, at the end of the file; cancelled, the file holds the games written so far, each
    // whole, and a document the games written so far. False when it could not be written;
    // true when written or cancelled, and then *cancelled (when given) says which (a large PGN
    // export that another running operation refuses counts as cancelled, nothing written).
    bool WriteTextFile(const TextFileParams& params, const SelectedGameArr& games,
                       bool* cancelled = nullptr);

protected:
    // Where the program's subclass adds entries to the menus being built; nothing here.
    virtual void OnContextMenuBuilt(RZPopupMenu& /*menu*/) {}
    virtual void OnEditMenuBuilt(RZPopupMenu& /*menu*/) {}
    virtual void OnEditMenuEnd(RZPopupMenu& /*menu*/) {}
    virtual void OnListFormatMenuBuilt(RZPopupMenu& /*menu*/) {}

private:
    DBListWin* list_;
};
