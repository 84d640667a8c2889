// The book pane of the play window on a book made from real games: its tree is the product's,
// on the kernel's game and in the chess settings' tree font (no game without a kernel), and the
// tree's moves reach the kernel: a move inserted from the keyboard lays the notation out again,
// a move chosen by the mouse is entered in the game.
#include "app/playwindow/quarnwin/quarnbookingamewindow.h"

#include "app/books/rtgbook.h"
#include "app/engines/bookmanager.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/game/kernel/tests/kerneltesthelpers.h"
#include "app/panegrid/grid/gridparentwindow.h"
#include "app/panes/book/enginewinlink.h"
#include "app/panes/tree/tests/treepanetesthelpers.h"
#include "app/playwindow/quarnwin/quarnplaytreewindow.h"
#include "app/playwindow/quarnwin/tests/quarnwintesthelpers.h"

#include <memory>
#include <string>

namespace {

using treetest::RowOf;
using treetest::Sq;

// The play window's answers: its grid and its kernel.
class BookPaneLink : public EngineWinLink {
public:
    explicit BookPaneLink(GridParentWindow* grid) : grid(grid) {}
    GridParentWindow* GetWindow() override { return grid; }
    bool IsBoardFlipped() override { return false; }
    GameDocument::MiniGameKernel* GetKernel() override { return kernel; }
    void ChangeEngineOfPane(EngineOutputWindow*) override {}
    void StartABAnalysisOfPane(EngineOutputWindow*) override {}
    void CloseEnginePane(EngineOutputWindow*) override {}
    int FirstEnginePaneSlot() override { return 26; }
    int LastEnginePaneSlot() override { return 31; }
    int BookPaneSlot() override { return 1; }
    BookInGameWindow* CreateBookPane() override { return nullptr; }
    void SelectNotationTab() override {}
    void PlayKernelNotice(const void*) override {}
    void SelectBookTab() override {}
    void OnBookPaneClosed() override {}
    bool FindPositionInDatabase() override { return false; }

    GridParentWindow* grid;
    GameDocument::MiniGameKernel* kernel = nullptr;
};

class QuarnBookPaneTest : public QuarnPaneTest {
protected:
    void SetUp() override {
        QuarnPaneTest::SetUp();
        GetNotationLetters().SetEnglish();
        GetInterfaceLetters().SetEnglish();
        InstallRtgBookOpener();
        treetest::MakeBookFromRealGames(folder.File("real.rtg"), 200);
        grid = std::make_unique<GridParentWindow>(host.get(), 0, SString("Game"));
        grid->SetPosSizePixel(Point(0, 0), Size(500, 400));
        link = std::make_unique<BookPaneLink>(grid.get());
        chess.TreeFnt = Font(SString("DejaVu Sans"), 15);
    }
    void TearDown() override {
        pane.reset();
        link.reset();
        grid.reset();
        QuarnPaneTest::TearDown();
    }
    QuarnPlayTreeWindow& MakePane() {
        pane.reset(
            CreateQuarnBookInGameWindow(link.get(), SString(folder.File("real.rtg").c_str()), 0));
        pane->SetPosSizePixel(Point(0, 0), Size(400, 300));
        pane->Show();
        QuarnPlayTreeWindow* tree = pane->GetPlayTree();
        EXPECT_NE(tree, nullptr);
        return *tree;
    }
    // The tree's row of the move, as the real games' book holds it.
    static int Row(QuarnPlayTreeWindow& tree, const char* move) {
        tree.Refresh();
        const int row = RowOf(tree.GetTreeMoves(), move);
        EXPECT_GE(row, 0) << move;
        return row;
    }

    booktest::ScratchFolder folder;
    ChessEngine64::BookManager manager;
    RecordingLink kernelLink;
    GameDocument::MiniGameKernel kernel{new RZGame, true, &kernelLink};
    std::unique_ptr<GridParentWindow> grid;
    std::unique_ptr<BookPaneLink> link;
    std::unique_ptr<QuarnBookInGameWindow> pane;
};

TEST_F(QuarnBookPaneTest, TheTreeIsOnTheKernelsGameInTheTreeFontAndOnNoGameWithoutAKernel) {
    link->kernel = &kernel;
    QuarnPlayTreeWindow& tree = MakePane();
    EXPECT_EQ(tree.GetCursor(), &kernel.GetCursor());
    Font font = tree.GetFont();
    EXPECT_STREQ(font.GetName().GetStr(), "DejaVu Sans");
    EXPECT_EQ(font.GetHeight(), 15);
    pane.reset();
    link->kernel = nullptr;
    EXPECT_EQ(MakePane().GetCursor(), nullptr);
}

TEST_F(QuarnBookPaneTest, AKeyboardMoveRelaysTheNotationAndAMouseChoiceIsEnteredInTheGame) {
    link->kernel = &kernel;
    QuarnPlayTreeWindow& tree = MakePane();
    // From the keyboard the tree inserts the move itself; the notation is laid out again.
    ASSERT_TRUE(tree.PlayTreeMove(Row(tree, "e2e4"), false));
    EXPECT_EQ(kernel.GetCursor().GetPly(), 1);
    EXPECT_EQ(kernelLink.Count("notation relayout"), 1) << testing::PrintToString(kernelLink.calls);
    // By the mouse the move goes to the kernel, which enters it in the game.
    ASSERT_TRUE(tree.PlayTreeMove(Row(tree, "c7c5"), true));
    ASSERT_EQ(kernel.GetCursor().GetPly(), 2);
    EXPECT_EQ(kernel.GetCursor().GetMove(1).from, Sq("c7"));
    EXPECT_EQ(kernel.GetCursor().GetMove(1).to, Sq("c5"));
}

} // namespace
