// The game window's book pane: without a current book it shows its open button; with the
// settings' current book it shows the opening tree of the game's position, and a book move
// played in the tree steps the window's game.
#include "app/books/positiontree.h"
#include "app/books/rtgbook.h"
#include "app/chess/gamecursor.h"
#include "app/engines/bookmanager.h"
#include "app/gamewindow/gamewin/tests/gamewintesthelpers.h"
#include "app/panes/book/bookingamewindow.h"
#include "app/panes/tree/treenotawindow.h"

#include <memory>

namespace {

class GameWinBookPaneTest : public GameWinTest {
protected:
    void SetUp() override {
        GameWinTest::SetUp();
        InstallRtgBookOpener();
    }
    // A book of the window's game, named the current book of the chess settings.
    void UseBookOfTheGame() {
        const std::string path = (folder / "fischer.rtg").string();
        {
            PositionTree tree{SString(path.c_str())};
            std::unique_ptr<RZGame> game(GameFromFile("fischer.pgn"));
            tree.AddGame(*game, PositionTree::kAddGames);
        }
        chess.CurrBook = DirEntry(SString(path.c_str()));
    }

    ChessEngine64::BookManager books;
};

TEST_F(GameWinBookPaneTest, WithoutACurrentBookThePaneShowsItsOpenButton) {
    ClockedGameWin& win = MakeWindow();
    BookInGameWindow* pane = win.GetBookPane();
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->GetTree(), nullptr);
    EXPECT_NE(pane->GetOpenButton(), nullptr);
}

TEST_F(GameWinBookPaneTest, TheCurrentBooksTreeStepsTheGame) {
    UseBookOfTheGame();
    ClockedGameWin& win = MakeWindow();
    BookInGameWindow* pane = win.GetBookPane();
    ASSERT_NE(pane, nullptr);
    TreeNotaWindow* tree = pane->GetTree();
    ASSERT_NE(tree, nullptr);
    EXPECT_TRUE(tree->onChanged.IsSet());
    EXPECT_TRUE(tree->onMove.IsSet());
    EXPECT_TRUE(tree->onNewMove.IsSet());
    // The game's first move is the book's only move of the start position.
    ASSERT_EQ(tree->GetTreeMoves().count, 1);
    GameCursor& cursor = win.GetKernel()->GetCursor();
    ASSERT_EQ(cursor.GetPly(), 0);
    EXPECT_TRUE(tree->PlayTreeMove(0, false));
    EXPECT_EQ(cursor.GetPly(), 1);
    EXPECT_EQ(tree->GetCursor(), &cursor);
}

// The Book tab shows the book moves of the position shown whenever it comes to the front: the
// game stepped on behind the notation tab, the tab then chosen, lists the reply to the game's
// first move, not the first move the tree held when it was last shown.
TEST_F(GameWinBookPaneTest, TheBookTabShowsThePositionOfTheGameWhenItIsChosen) {
    UseBookOfTheGame();
    ClockedGameWin& win = MakeWindow();
    BookInGameWindow* pane = win.GetBookPane();
    ASSERT_NE(pane, nullptr);
    TreeNotaWindow* tree = pane->GetTree();
    ASSERT_NE(tree, nullptr);
    win.SelectNotationTab();
    PumpFor(100);
    ASSERT_FALSE(win.IsBookTabVisible());
    GameDocument::MiniGameKernel& kernel = *win.GetKernel();
    GameCursor& cursor = kernel.GetCursor();
    const MoveNode first = cursor.GetMove(0);
    const MoveNode reply = cursor.GetMove(1);
    kernel.Forward();
    ASSERT_EQ(cursor.GetPly(), 1);
    win.SelectBookTab();
    ASSERT_TRUE(win.IsBookTabVisible());
    ASSERT_EQ(tree->GetTreeMoves().count, 1);
    EXPECT_TRUE(SameTreeMove(tree->GetTreeMoves().moves[0], reply))
        << "the tab lists the first move again";
    EXPECT_FALSE(SameTreeMove(tree->GetTreeMoves().moves[0], first));
}

} // namespace
