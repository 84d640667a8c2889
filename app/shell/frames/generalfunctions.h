#pragma once
// GeneralFunctions: the services many windows share across subsystems: open a stored game or
// text in a window, append a game, edit a stored item's header, open tournament and game
// tables, compact or archive a database, and reset every setting to its factory value. One
// object serves the whole program; the product layer creates it with its managers and deletes
// it at shut-down. Changes to databases are announced on the application event bus.
class CEditorFrameWnd;
class CGameFrameWnd;
class Database;
class Position;
class RZBaseTextItem;
class RZGame;
class RzgDatabase;
class SString;
class SortedLONGArr;
class TableFrameWnd;

class GeneralFunctions {
public:
    // The ply argument that keeps the ply a frame showed before.
    static constexpr int kPlyNone = 0x1FFFFFFF;

    virtual ~GeneralFunctions() = default;

    // Shows game n of the database in the given game frame (or a new one); the frame, or
    // null when nothing was opened.
    virtual CGameFrameWnd* OpenGameInWindow(int number, Database* database, CGameFrameWnd* frame,
                                            int ply, bool keepPosition) = 0;
    // Stores the game at the end of the database after the user confirmed its header; false
    // when the user cancelled or the database refused it (message 1363 shown).
    virtual bool AppendGame(Database* database, RZGame& game) = 0;
    // Returns the settings to their factory values.
    virtual void ResetFactorySettings() = 0;
    // OpenGameInWindow with the frame's cursor on the ply where the game reaches the position
    // (when one is given and the game reaches it).
    virtual CGameFrameWnd* OpenGameAtPosition(int number, Database* database,
                                              const Position* position, CGameFrameWnd* frame,
                                              bool keepPosition) = 0;
    // OpenText of item n when the database is a native one; null otherwise.
    virtual CEditorFrameWnd* OpenTextOfDatabase(Database* database, int number, bool newWindow) = 0;
    // Shows the item (taken over by the frame) in the reusable editor frame or a new one;
    // null without a frame (the item then stays the caller's).
    virtual CEditorFrameWnd* ShowTextItem(RZBaseTextItem* item, Database* database,
                                          bool newWindow) = 0;
    // Brings the editor frame that shows text n of the database to the front, or loads the
    // text and shows it; null without a database or when nothing could be shown.
    virtual CEditorFrameWnd* OpenText(int number, RzgDatabase* database, bool newWindow) = 0;
    // A new empty text item of the database file: an HTML text or a plain one. Owned by the
    // caller.
    virtual RZBaseTextItem* CreateTextItem(const SString& path, bool html) = 0;
    // Rewrites the database of the path without its gaps after asking (unless withoutQuestion);
    // true when its files were replaced. The windows hear events 65 and 130 in any case.
    virtual bool CompactDatabase(const SString& path, bool withoutQuestion) = 0;
    // Packs the database of the path into an archive the user names; true when it was written.
    virtual bool ArchiveDatabase(const SString& path) = 0;
    // The table window of tournament t of the database (brought to the front when one shows
    // it already); null when none could be made.
    virtual TableFrameWnd* OpenTournamentTable(int tournament, Database* database) = 0;
    // The table window of the listed games of the database.
    virtual TableFrameWnd* OpenGamesTable(const SortedLONGArr& games, Database* database) = 0;
    // Lets the user edit the header of stored item n; true when a changed header was written.
    // Only native databases take part (message 461 otherwise). With closeAfter the caller's
    // reference on the database is released afterwards.
    virtual bool EditItemHeader(int number, Database* database, bool closeAfter) = 0;
    // The editor frame a new text may reuse: the last one; null without one.
    virtual CEditorFrameWnd* GetReusableEditorFrame() = 0;
    // The language (0 to 7) a text item opens in: the preferred text language when the item
    // has a text there, else its first language with a text, else the program language, else 0.
    virtual int ChooseTextLanguage(const RZBaseTextItem& item) = 0;
};

// The general functions of the program; null before the product layer made them.
GeneralFunctions* GetGeneralFunctions();
// Makes the object the program's general functions (null: none); the caller keeps ownership.
void SetGeneralFunctions(GeneralFunctions* functions);

// The part every factory reset shares: the frames refresh, the program's settings sets take
// their defaults in a fixed order, the window design, layouts, shortcuts and keys return to the
// edition's, and the start counter grows by one.
void ResetAllSettings();
