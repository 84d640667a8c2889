#pragma once
// DBListFuncs: the operations a database list hands to the program around it. The list asks
// them to open a game or a text in a frame of its own; the program's subclass knows the
// frames, this base opens nothing.
class DBListWin;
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

    // Opens game n of the list's database in a game frame, at the position the mask found
    // when one is given (not owned); false when no frame opened (always here).
    virtual bool OpenGame(int game, GameSearchMask* mask);
    // Opens the first of the games and merges the others into it as variations; false when
    // no frame opened (always here).
    virtual bool LoadSelectedGames(const SelectedGameArr& games);
    // Opens text item n of the list's database; false when it did not open (always here).
    virtual bool OpenText(int item);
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
    // game on); false when refused or the list shows no key.
    bool ClassifyDatabase();
    // Runs what the list menu's code asks for (a letter code or a command number); false for a
    // code nobody takes (every code here: the program's operations take them).
    virtual bool ExecuteMenuCode(int /*code*/) { return false; }
    // Edits the header of the game (or text) in the list's database; false when nothing
    // changed (here: nothing is edited).
    virtual bool EditHeader(int item);
    // The list the operations work on.
    DBListWin* GetList() const { return list_; }

private:
    DBListWin* list_;
};
