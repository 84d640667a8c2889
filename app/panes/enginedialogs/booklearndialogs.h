#pragma once
// The two dialogs that choose a range of a database's games for work on an opening book's
// tree: CBookLearnGamesDia, which games teach the book (by winner, loser, colour or a
// player's name), and CBookSetTournLinesDia, which imports the games as repertoire lines of
// one colour. Both show the caller's range and give the edited range back only on OK.
#include "app/dialogs/rzdialog.h"
#include "framework/base/sstring.h"

class Database;
class TreeParams;

// Which games of a range teach the book. Player excludes the four others.
struct BookLearnChoice {
    bool wins = true;
    bool losses = false;
    bool white = false;
    bool black = false;
    bool player = false;
    SString name;
};

// How analysis games are imported: as White's (0) or Black's (1) repertoire, and whether a
// "!" move is the only move of its position there.
struct BookImportChoice {
    int colour = 0;
    bool onlyMove = false;
};

// The program's choices; they last for the run of the program. The learn choice stands in
// for the tree settings while the program has none.
BookLearnChoice& GetBookLearnChoice();
BookImportChoice& GetBookImportChoice();
// The learn choice the tree settings keep: "Wins", "Losses", "White", "Black", "Player" and
// "Name".
BookLearnChoice GetTreeLearnChoice(const TreeParams& tree);
void SetTreeLearnChoice(const BookLearnChoice& choice, TreeParams& tree);

// The range fields and their up-downs (1 to the database's number of games) of both dialogs.
class CBookRangeDialog : public RZDialog {
public:
    static constexpr int kGamesLabel = 1552;
    static constexpr int kFrom = 1279;
    static constexpr int kFromSpin = 1280;
    static constexpr int kTo = 1283;
    static constexpr int kToSpin = 1282;

    // Over the number of games of the database and the caller's range.
    CBookRangeDialog(unsigned templateId, plat::CWnd* parent, int gameCount, int& from, int& to);
    plat::BOOL OnInitDialog() override;

protected:
    // The range as typed into the caller's numbers (text that is no number gives 0).
    void TakeRange();

    int gameCount;
    int& from;
    int& to;
};

class CBookLearnGamesDia : public CBookRangeDialog {
public:
    static constexpr unsigned kTemplate = 467;
    static constexpr int kHelpTopic = 24;
    static constexpr int kLearnGroup = 1561;
    static constexpr int kWins = 1557;
    static constexpr int kLosses = 1558;
    static constexpr int kWhite = 1559;
    static constexpr int kBlack = 1560;
    static constexpr int kPlayer = 1562;
    static constexpr int kName = 1563;

    // Over the database's number of games, the caller's range and the learn choice.
    CBookLearnGamesDia(plat::CWnd* parent, int gameCount, int& from, int& to,
                       BookLearnChoice& choice);
    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    // With no box ticked Wins is ticked and the dialog stays; otherwise the choice and the
    // range are written.
    void OnOK() override;

private:
    bool Ticked(int id) const;
    void Tick(int id, bool on);

    BookLearnChoice& choice;
};

class CBookSetTournLinesDia : public CBookRangeDialog {
public:
    static constexpr unsigned kTemplate = 468;
    static constexpr int kHelpTopic = 80;
    static constexpr int kWhite = 1567;
    static constexpr int kBlack = 1568;
    static constexpr int kOnlyMove = 1569;

    CBookSetTournLinesDia(plat::CWnd* parent, int gameCount, int& from, int& to,
                          BookImportChoice& choice);
    plat::BOOL OnInitDialog() override;
    // Writes the range, the colour (Black, or none chosen, is 1) and the only-move switch.
    void OnOK() override;

private:
    BookImportChoice& choice;
};

// Runs the learn dialog over a range of the number of games; the choice comes from the
// program's tree settings and goes back there on OK (the run's choice while there are none).
// True on OK.
bool AskLearnGames(int gameCount, int& from, int& to);
// The same over the database's games.
bool AskLearnGames(Database& database, int& from, int& to);
// Runs the import dialog over the database's range with the program's import choice; true on
// OK.
bool AskImportAnalysis(Database& database, int& from, int& to);
