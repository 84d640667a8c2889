// The book commands of the product's play window on the tree of the book pane's book: learning
// from a database's games, adding analysis games as the book's tournament lines (priority
// analysis), and reading a book of an older format into it.
#include "app/books/bookfilecommands.h"
#include "app/books/positiontree.h"
#include "app/books/rtgbook.h"
#include "app/books/tournamentlinesetter.h"
#include "app/chess/gamecursor.h"
#include "app/chess/rzgame.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/database.h"
#include "app/db/manager/dbmanager.h"
#include "app/dialogs/filedialog.h"
#include "app/panes/book/bookingamewindow.h"
#include "app/panes/enginedialogs/booklearndialogs.h"
#include "app/playwindow/window/playquarngamewin.h"

#include <utility>

namespace {

// The filter names of the open dialog.
constexpr std::int32_t kMsgOldBooks = 50741;
constexpr std::int32_t kMsgDatabases = 50742;
// The strength a learned game pushes its moves with (whole hundreds count).
constexpr std::int32_t kLearnStrength = 300;
// The deepest ply an analysis game adds to the book.
constexpr int kAnalysisPlyLimit = 600;

// The program's open dialog for a database or an old book; false when cancelled.
bool ChooseWithDialog(PlayQuarnGameWin::BookSource source, SString& path) {
    FileDialog dialog(nullptr, FileDialog::OpenFile);
    if (source == PlayQuarnGameWin::BookSource::kOldBook)
        dialog.AddFilter(GetMessageText(kMsgOldBooks), SString("*.qbk;*.bok;*.cgs;*.mvs;*.obk"));
    else
        dialog.AddFilter(GetMessageText(kMsgDatabases), SString("*.rzh;*.pgn"));
    if (!dialog.DoModal())
        return false;
    path = dialog.GetFileName();
    return path.Len() != 0;
}

// The database of the path, opened through the database manager (closed by the holder).
class OpenedDatabase {
public:
    explicit OpenedDatabase(const SString& path)
        : manager(GetDBManager()), database(manager ? manager->OpenDatabase(path) : nullptr) {}
    ~OpenedDatabase() {
        if (database)
            manager->CloseDatabase(database);
    }
    OpenedDatabase(const OpenedDatabase&) = delete;
    OpenedDatabase& operator=(const OpenedDatabase&) = delete;
    Database* Get() const { return database; }

private:
    DBManager* manager;
    Database* database;
};

} // namespace

void PlayQuarnGameWin::SetBookSourceChooser(BookSourceChooser chooser) {
    bookSourceChooser = std::move(chooser);
}

bool PlayQuarnGameWin::ChooseBookSource(BookSource source, SString& path) {
    return bookSourceChooser ? bookSourceChooser(source, path) : ChooseWithDialog(source, path);
}

PositionTree* PlayQuarnGameWin::GetBookPaneTree() const {
    const BookInGameWindow* pane = GetBookPane();
    if (!pane || !pane->GetBook() || !pane->HasWritableTree())
        return nullptr;
    return pane->GetBook()->GetTree();
}

bool PlayQuarnGameWin::LearnBookFromGames() {
    PositionTree* tree = GetBookPaneTree();
    SString path;
    if (!tree || !ChooseBookSource(BookSource::kDatabase, path))
        return false;
    const OpenedDatabase database(path);
    if (!database.Get())
        return false;
    // The range dialog offers every game of the database.
    int from = 1;
    int to = database.Get()->GetGameCount();
    if (!AskLearnGames(*database.Get(), from, to))
        return false;
    const BookLearnChoice& choice = GetBookLearnChoice();
    LearnSelection selection;
    selection.wins = choice.wins;
    selection.losses = choice.losses;
    selection.white = choice.white;
    selection.black = choice.black;
    selection.player = choice.player;
    selection.name = choice.name;
    const bool learned = BookFileCommands(tree).LearnGamesIntoBook(*database.Get(), from, to,
                                                                   selection, kLearnStrength);
    RefreshBookPane();
    return learned;
}

bool PlayQuarnGameWin::AddPriorityAnalysis() {
    PositionTree* tree = GetBookPaneTree();
    SString path;
    if (!tree || !ChooseBookSource(BookSource::kDatabase, path))
        return false;
    const OpenedDatabase database(path);
    if (!database.Get())
        return false;
    // The range dialog offers every game of the database.
    int from = 1;
    int to = database.Get()->GetGameCount();
    if (!AskImportAnalysis(*database.Get(), from, to))
        return false;
    BookFileCommands(tree).AddGamesToBook(*database.Get(), from, to, kAnalysisPlyLimit);
    const int side = GetBookImportChoice().colour;
    TournamentLineSetter lines(tree);
    for (int number = from; number <= to; ++number) {
        RZGame game;
        if (database.Get()->LoadGame(number, &game, 0) != 0)
            continue;
        GameCursor cursor(&game);
        lines.SetLines(cursor, side);
    }
    tree->CloseHandles();
    RefreshBookPane();
    return true;
}

bool PlayQuarnGameWin::ImportOldBook() {
    PositionTree* tree = GetBookPaneTree();
    SString path;
    if (!tree || !ChooseBookSource(BookSource::kOldBook, path))
        return false;
    const bool imported = BookFileCommands(tree).ImportForeignBook(path);
    RefreshBookPane();
    return imported;
}

void PlayQuarnGameWin::RefreshBookPane() {
    if (BookInGameWindow* pane = GetBookPane())
        pane->RefreshTree();
}
