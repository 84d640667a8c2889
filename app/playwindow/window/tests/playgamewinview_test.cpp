// The play window's view for the play kernel: the adjudication asked in its dialog (OK answers
// the chosen result, Cancel nothing), the PGN file chosen through the program's database file
// choice (a cancelled choice keeps the path), and the book's moves of a position as coach hints
// with their games.
#include "app/playwindow/window/playgamewinview.h"

#include "app/books/positiontree.h"
#include "app/books/rtgbook.h"
#include "app/books/tests/booktesthelpers.h"
#include "app/db/manager/databasefilechoice.h"
#include "app/dialogs/entry/adjudicatedialog.h"
#include "app/dialogs/tests/modaldialogdriver.h"
#include "app/engines/bookmanager.h"
#include "app/playwindow/window/tests/playwindowtesthelpers.h"

#include <string>

namespace {

class PlayGameWinViewTest : public PlayWindowTest {
protected:
    void TearDown() override {
        DatabaseFileChoice::SetAnswerer(nullptr);
        PlayWindowTest::TearDown();
    }
};

TEST_F(PlayGameWinViewTest, TheAdjudicationAnswersTheChosenResultOnlyOnOk) {
    PlayGameWin& win = MakeWindow();
    PlayGameWinView view(win);
    ModalDialogDriver driver;
    driver.Arm([](plat::HWND dialog) {
        plat::SendMessage(plat::GetDlgItem(dialog, CAdjudicateDialog::kBlackWins), plat::BM_CLICK,
                          0, 0);
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    int chosen = -1;
    EXPECT_TRUE(view.AskAdjudication(1, chosen));
    EXPECT_EQ(chosen, 0) << "Black wins";
    driver.Arm([](plat::HWND dialog) { ModalDialogDriver::Click(dialog, plat::IDCANCEL); });
    chosen = -1;
    EXPECT_FALSE(view.AskAdjudication(1, chosen));
    EXPECT_EQ(chosen, -1);
}

TEST_F(PlayGameWinViewTest, ThePgnFileComesFromTheDatabaseFileChoice) {
    PlayGameWin& win = MakeWindow();
    PlayGameWinView view(win);
    bool confirm = true;
    DatabaseFileChoice::SetAnswerer([&confirm](int, const DirEntry&, DirEntry& chosen) {
        chosen = DirEntry(SString("/games/Open.pgn"));
        return confirm;
    });
    SString path("/games/Before.pgn");
    EXPECT_TRUE(view.AskPgnFile(path));
    EXPECT_STREQ(path.GetStr(), "/games/Open.pgn");
    confirm = false;
    path = SString("/games/Before.pgn");
    EXPECT_FALSE(view.AskPgnFile(path));
    EXPECT_STREQ(path.GetStr(), "/games/Before.pgn");
}

TEST_F(PlayGameWinViewTest, TheBooksMovesBecomeHintsWithTheirGames) {
    PlayGameWin& win = MakeWindow();
    PlayGameWinView view(win);
    const std::unique_ptr<ChessPosition> start = booktest::StartPosition();
    EXPECT_TRUE(view.BookMoves(*start).empty()) << "no book";
    InstallRtgBookOpener();
    booktest::ScratchFolder files;
    const std::string path = files.File("Own.rtg");
    {
        PositionTree made{SString(path.c_str())};
        booktest::ForEachGame(
            booktest::RealGames("pgn-extract_test_fischer.pgn"), 2,
            [&made](RZGame& game) { made.AddGame(game, PositionTree::kAddGames); });
    }
    ChessEngine64::BookManager books;
    ChessEngine64::OpeningsBook* book = books.OpenBook(SString(path.c_str()));
    ASSERT_NE(book, nullptr);
    win.SetBook(book);
    books.ReleaseBook(book);
    const std::vector<CoachMarks::BookHint> hints = view.BookMoves(*start);
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_EQ(hints[0].from, booktest::Sq("e2"));
    EXPECT_EQ(hints[0].to, booktest::Sq("e4"));
    EXPECT_EQ(hints[0].games, 2);
    EXPECT_EQ(hints[0].flags, 0) << "the book marks no move";
}

} // namespace
