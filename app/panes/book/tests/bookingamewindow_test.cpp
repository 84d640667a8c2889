// The book pane on a book made from real games: "CurrBook" after the pane goes, the book's
// references when the pane is given its own book, FollowVariant without a tree, the
// tournament toggles without the editing flag, the open button's place, and keys and the wheel
// handed to the tree.
#include "app/panes/book/simplebookingamewindow.h"

#include "app/books/rtgbook.h"
#include "app/dialogs/tests/modaldialogdriver.h"
#include "app/engines/bookmanager.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/panegrid/grid/gridparentwindow.h"
#include "app/panegrid/grid/tests/gridtesthelpers.h"
#include "app/panes/book/enginewinlink.h"
#include "app/panes/tree/tests/treepanetesthelpers.h"
#include "app/panes/tree/treelistwindow.h"
#include "app/settings/chessparams.h"
#include "app/settings/layoutparams.h"
#include "app/settings/settingssets.h"
#include "framework/window/button.h"
#include "framework/window/inputevent.h"
#include "platform/dialogs/filedialog.h"
#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// The game window's answers; the notices and the closing recorded.
class RecordingLink : public EngineWinLink {
public:
    explicit RecordingLink(GridParentWindow* grid) : grid(grid) {}
    GridParentWindow* GetWindow() override { return grid; }
    bool IsBoardFlipped() override { return false; }
    // Null until UseKernel runs, so a pane made before that finds a link without a kernel.
    GameDocument::MiniGameKernel* GetKernel() override { return kernel; }
    void ChangeEngineOfPane(EngineOutputWindow*) override {}
    void StartABAnalysisOfPane(EngineOutputWindow*) override {}
    void CloseEnginePane(EngineOutputWindow*) override {}
    // Both ends count, so 26 to 31 gives six engine slots, and the book pane's slot 1 lies outside
    // them.
    int FirstEnginePaneSlot() override { return 26; }
    int LastEnginePaneSlot() override { return 31; }
    int BookPaneSlot() override { return 1; }
    BookInGameWindow* CreateBookPane() override { return nullptr; }
    void SelectNotationTab() override {}
    // Keeps the bare pointers in order of arrival. Tests compare them with the open book; a null
    // entry reports a closed one.
    void PlayKernelNotice(const void* word) override { notices.push_back(word); }
    void SelectBookTab() override {}
    void OnBookPaneClosed() override { ++closed; }
    bool FindPositionInDatabase() override { return false; }
    // Counts before it answers, so the first call gives 1, where the base class would give 0.
    long ProductHook() override { return ++hooks; }

    GridParentWindow* grid;
    GameDocument::MiniGameKernel* kernel = nullptr;
    std::vector<const void*> notices;
    int closed = 0;
    int hooks = 0;
};

// Gives each test its own grid, link and book file. The pane and the kernel are made only on
// request, because several tests need a pane without a book or a link without a kernel.
class BookPaneTest : public GridWindowTest {
protected:
    void SetUp() override {
        GridWindowTest::SetUp();
        // Bound before any pane exists, because a pane asks for the chess settings while it builds
        // its tree.
        BindChessSettings(&chess);
        InstallRtgBookOpener();
        treetest::MakeBookFromRealGames(BookPath(), 200);
        grid = std::make_unique<GridParentWindow>(host.get(), 0, SString("Game"));
        grid->SetPosSizePixel(Point(0, 0), Size(500, 400));
        link = std::make_unique<RecordingLink>(grid.get());
    }
    void TearDown() override {
        // The pane goes first: it was given a raw pointer to the link, and the link holds raw
        // pointers to the kernel and the grid. The settings are unbound after that, when no pane
        // is left to ask for them.
        pane.reset();
        kernel.reset();
        link.reset();
        grid.reset();
        BindChessSettings(nullptr);
        GridWindowTest::TearDown();
    }
    std::string BookPath() const { return folder.File("real.rtg"); }
    // Replaces the fixture's pane. The new pane is complete before the assignment deletes the old
    // one, so a reference from an earlier call is dead once this returns.
    SimpleBookInGameWindow& MakePane(const std::string& path) {
        pane =
            std::make_unique<SimpleBookInGameWindow>(link.get(), Link(), SString(path.c_str()), 0);
        pane->ShowInitialState();
        pane->SetPosSizePixel(Point(0, 0), Size(400, 300));
        pane->Show();
        return *pane;
    }
    // Call this before MakePane when the tree has to follow the game: the tree is given the
    // kernel's cursor when it is made, and null if the link has no kernel then.
    void UseKernel() {
        kernel = std::make_unique<GameDocument::MiniGameKernel>(new RZGame, true, &kernelLink);
        link->kernel = kernel.get();
    }

    // Declared first and therefore destroyed last, after the manager whose books lie in this
    // folder.
    booktest::ScratchFolder folder;
    ChessParams chess;
    // The fixture never passes this manager to a pane, yet its user counts include the books that
    // panes open.
    ChessEngine64::BookManager manager;
    // The kernel is given this link's address, so the link stands before the kernel and is
    // destroyed after it.
    GameKernelWinLink kernelLink;
    std::unique_ptr<GameDocument::MiniGameKernel> kernel;
    std::unique_ptr<GridParentWindow> grid;
    std::unique_ptr<RecordingLink> link;
    std::unique_ptr<SimpleBookInGameWindow> pane;
};

TEST_F(BookPaneTest, ABookPathOpensTheBookWithItsTree) {
    BookInGameWindow& book = MakePane(BookPath());
    ASSERT_NE(book.GetBook(), nullptr);
    EXPECT_NE(book.GetTree(), nullptr);
    EXPECT_EQ(book.GetOpenButton(), nullptr);
    // The pane is the one user; its tree adds no reference of its own.
    EXPECT_EQ(manager.GetUserCount(book.GetBook()), 1);
    ASSERT_EQ(link->notices.size(), 1u);
    EXPECT_EQ(link->notices[0], book.GetBook());
}

TEST_F(BookPaneTest, AMissingBookLeavesTheOpenButtonCentred) {
    BookInGameWindow& book = MakePane(folder.File("missing.rtg"));
    EXPECT_EQ(book.GetBook(), nullptr);
    EXPECT_EQ(book.GetTree(), nullptr);
    ASSERT_NE(book.GetOpenButton(), nullptr);
    // The button keeps its 130 by 30 in both sizes. Half the spare room goes to the left and the
    // top: a client area 180 wide puts it (180 - 130) / 2 = 25 from the left edge. The client
    // origin is added because the position is measured from the window's corner.
    for (const Size size : {Size(400, 300), Size(180, 90)}) {
        book.SetPosSizePixel(Point(0, 0), size);
        const Size client = book.GetClientSize();
        const Point origin = book.GetClientOrigin();
        EXPECT_EQ(book.GetOpenButton()->GetSizePixel(), Size(130, 30));
        EXPECT_EQ(book.GetOpenButton()->GetPosPixel(),
                  Point(origin.X() + (client.Width() - 130) / 2,
                        origin.Y() + (client.Height() - 30) / 2));
    }
}

// The open button's dialog: a chosen book opens in the pane with its tree, the kernel hears of
// it and its folder is remembered; Cancel leaves the pane as it was.
TEST_F(BookPaneTest, TheOpenDialogOpensTheChosenBookWithItsTree) {
    BookInGameWindow& book = MakePane(folder.File("missing.rtg"));
    ModalDialogDriver driver;
    // Armed before the call, because OpenBookDialog does not return until the dialog has been
    // closed.
    driver.Arm([](plat::HWND dialog) { ModalDialogDriver::Click(dialog, plat::IDCANCEL); });
    EXPECT_FALSE(book.OpenBookDialog());
    EXPECT_EQ(book.GetTree(), nullptr);
    EXPECT_TRUE(link->notices.empty());

    const std::string path = BookPath();
    driver.Arm([path](plat::HWND dialog) {
        plat::SetWindowText(plat::GetDlgItem(dialog, plat::IDC_FILE_NAME), path);
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    ASSERT_TRUE(book.OpenBookDialog());
    ASSERT_NE(book.GetBook(), nullptr);
    ASSERT_NE(book.GetTree(), nullptr);
    EXPECT_EQ(book.GetOpenButton(), nullptr);
    // Neither the missing book nor the cancelled dialog gave a notice, so this single one belongs
    // to the chosen book.
    ASSERT_EQ(link->notices.size(), 1u);
    EXPECT_EQ(link->notices[0], book.GetBook());
    // The folder is remembered, not the file: for "x/real.rtg" the setting holds "x".
    EXPECT_EQ(std::string(chess.LastBookOpen.GetFull().GetStr()),
              std::filesystem::path(path).parent_path().string());
}

// Sends a wheel notch (120 away from the user, -120 towards) to the window.
void WheelOver(Window& window, int delta) {
    // The notch travels in the high 16 bits of the parameter. The cast to 16 unsigned bits keeps a
    // negative value out of the bits above: -120 becomes 0xFF88 and is sent as 0xFF880000, while
    // 120 is sent as 0x00780000.
    plat::SendMessage(window.GetHWND(), plat::WM_MOUSEWHEEL,
                      static_cast<plat::WPARAM>(static_cast<std::uint16_t>(delta)) << 16, 0);
}

TEST_F(BookPaneTest, KeysAndTheWheelReachTheTreeOnlyWhileThereIsOne) {
    BookInGameWindow& missing = MakePane(folder.File("missing.rtg"));
    // False tells the caller that the key was not used, since there is no tree to take it.
    EXPECT_FALSE(missing.KeyInput(KeyEvent(0, KeyCode(KEY_DOWN, 0), 0)));
    UseKernel();
    BookInGameWindow& book = MakePane(BookPath());
    book.SetKernel(kernel.get());
    book.RefreshTree();
    ASSERT_NE(book.GetTree(), nullptr);
    // Two moves are the least that works here: the second Down has to find a row 1.
    ASSERT_GT(book.GetTree()->GetTreeMoves().count, 1);
    TreeListWindow* list = book.GetTree()->GetList();
    ASSERT_NE(list, nullptr);
    // The first Down selects the first move, the second the next one; the wheel away from the
    // user goes back up.
    EXPECT_TRUE(book.KeyInput(KeyEvent(0, KeyCode(KEY_DOWN, 0), 0)));
    EXPECT_TRUE(book.KeyInput(KeyEvent(0, KeyCode(KEY_DOWN, 0), 0)));
    EXPECT_EQ(list->GetSelectedRow(), 1);
    // The message is sent to the book pane, so a changed selection in the list shows that the pane
    // passed it on.
    WheelOver(book, 120);
    EXPECT_EQ(list->GetSelectedRow(), 0);
}

struct CurrBookCase {
    // Becomes the end of the test's name, where GoogleTest takes only letters, digits and
    // underscores.
    const char* name;
    bool closeFirst;
    // Whether "CurrBook" still holds a path once the pane is gone.
    bool keepsThePath;
};

class CurrBookAfterThePane : public BookPaneTest,
                             public ::testing::WithParamInterface<CurrBookCase> {};

// "CurrBook" outlives a pane that is deleted with its book open, and is empty when CloseBook ran
// before the deletion.
TEST_P(CurrBookAfterThePane, IsClearedOnlyWhenTheBookWasClosedFirst) {
    BookInGameWindow& book = MakePane(BookPath());
    book.SetBook(book.GetBook()); // names the book in "CurrBook"
    // Makes sure there is a path to lose; otherwise the ClosedFirst case would also pass with a
    // setting that was never filled.
    ASSERT_EQ(std::string(chess.CurrBook.GetFull().GetStr()), BookPath());
    if (GetParam().closeFirst)
        book.CloseBook();
    // The reference above is dead from here on, so only the settings are looked at afterwards.
    pane.reset();
    EXPECT_EQ(chess.CurrBook.GetFull().Len() > 0, GetParam().keepsThePath);
}

INSTANTIATE_TEST_SUITE_P(Closing, CurrBookAfterThePane,
                         ::testing::Values(CurrBookCase{"ClosedFirst", true, false},
                                           CurrBookCase{"DeletedWithTheBookOpen", false, true}),
                         [](const ::testing::TestParamInfo<CurrBookCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(BookPaneTest, SetBookWithItsOwnBookKeepsOneReference) {
    BookInGameWindow& book = MakePane(BookPath());
    RtgBook* same = book.GetBook();
    // The count goes from 1 to 2, which keeps the book in use even if SetBook gives up the pane's
    // reference before taking a new one.
    manager.AcquireBook(same); // the caller's own reference
    book.SetBook(same);
    EXPECT_EQ(book.GetBook(), same);
    // One reference is the pane's and one the test's. Taking the same book again without releasing
    // the old reference would give 3.
    EXPECT_EQ(manager.GetUserCount(same), 2);
    manager.ReleaseBook(same);
    EXPECT_EQ(manager.GetUserCount(same), 1);
    EXPECT_NE(book.GetTree(), nullptr);
}

TEST_F(BookPaneTest, CloseBookReleasesItAndTellsTheLink) {
    BookInGameWindow& book = MakePane(BookPath());
    // Kept aside because GetBook answers null after the close, while the manager is still asked
    // about this book.
    RtgBook* open = book.GetBook();
    book.CloseBook();
    EXPECT_EQ(book.GetBook(), nullptr);
    EXPECT_EQ(book.GetTree(), nullptr);
    EXPECT_NE(book.GetOpenButton(), nullptr);
    EXPECT_EQ(manager.GetUserCount(open), 0);
    // A null notice is how the kernel's side hears that no book is open any more.
    EXPECT_EQ(link->notices.back(), nullptr);
}

// Without a tree there is no variant to follow: the answer is false, no book is opened and no
// notice goes out.
TEST_F(BookPaneTest, FollowVariantWithoutATreeOpensNothing) {
    BookInGameWindow& book = MakePane(folder.File("missing.rtg"));
    EXPECT_FALSE(book.FollowVariant());
    EXPECT_EQ(book.GetBook(), nullptr);
    EXPECT_TRUE(link->notices.empty());
}

TEST_F(BookPaneTest, TournamentTogglesNeedTheEditingFlag) {
    UseKernel();
    BookInGameWindow& book = MakePane(BookPath());
    ASSERT_TRUE(book.HasWritableTree());
    // Row 0 is selected because the mark is checked in weights[0] below; the toggles work on the
    // selected move.
    book.GetTree()->GetList()->Select(TreeNotaWindow::kSectionTree, 0);
    book.SetDisplayFlags(0);
    EXPECT_FALSE(book.ToggleTournamentMark());
    EXPECT_FALSE(book.ToggleNoTournamentMark());
    book.SetDisplayFlags(BookInGameWindow::kEditingFlag);
    // The same row and the same command as before, so the editing flag alone makes the difference.
    // Only the green bit is compared, and other user flags may hold anything.
    EXPECT_TRUE(book.ToggleTournamentMark());
    EXPECT_EQ(book.GetTree()->GetTreeMoves().weights[0].userFlags & QuarnItem::kGreenMark,
              QuarnItem::kGreenMark);
    // Ending the editing takes the permission away again, without a further SetDisplayFlags.
    book.EndTreeEditing();
    EXPECT_FALSE(book.ToggleNoTournamentMark());
}

TEST_F(BookPaneTest, TheCloseCommandReportsThePaneClosed) {
    BookInGameWindow& book = MakePane(BookPath());
    // The answer is false although the command was carried out; the link's count is what shows
    // that it ran.
    EXPECT_FALSE(book.ProcessMenuCommand(BookInGameWindow::kCloseCommand));
    EXPECT_EQ(link->closed, 1);
}

TEST_F(BookPaneTest, TheTreesMenuClosesThePaneOrTheBookLater) {
    BookInGameWindow& book = MakePane(BookPath());
    TreeListWindow& list = *book.GetTree()->GetList();
    // The pane only reports the wish to close. This link merely counts it, so pane, tree and list
    // still stand for the next command.
    list.ProcessMenuCommand(TreeListWindow::kClosePaneCommand);
    EXPECT_EQ(link->closed, 1);
    // Closing the book takes the tree away together with the list whose command is still running,
    // so the close waits until messages are pumped. After the pump the list reference must not be
    // used.
    list.ProcessMenuCommand(TreeListWindow::kCloseBookCommand);
    EXPECT_NE(book.GetBook(), nullptr); // only after the command returned
    PumpFor(100);
    EXPECT_EQ(book.GetBook(), nullptr);
    EXPECT_NE(book.GetOpenButton(), nullptr);
}

// The command answers true with and without editing allowed, so only the hook count tells the two
// apart: it stays at 1 the second time.
TEST_F(BookPaneTest, TheTreesFirstCommandRunsTheWindowsHookOnlyWithEditingAllowed) {
    BookInGameWindow& book = MakePane(BookPath());
    TreeListWindow& list = *book.GetTree()->GetList();
    EXPECT_TRUE(list.ProcessMenuCommand(TreeListWindow::kProductHookCommand));
    EXPECT_EQ(link->hooks, 1);
    list.SetEditingAllowed(false);
    EXPECT_TRUE(list.ProcessMenuCommand(TreeListWindow::kProductHookCommand));
    EXPECT_EQ(link->hooks, 1);
}

TEST_F(BookPaneTest, TheBackgroundIsAGradientOnlyWithGradientsOn) {
    LayoutParams layout;
    BindLayoutSettings(&layout);
    BookInGameWindow& book = MakePane(BookPath());
    layout.gradients = true;
    book.SetBackground(Texture(Color(200, 180, 150)));
    EXPECT_TRUE(book.GetBackgroundTexture().IsGradient());
    layout.gradients = false;
    // The texture is handed over again because the test changes only the setting and tells no
    // window about it.
    book.SetBackground(Texture(Color(200, 180, 150)));
    EXPECT_FALSE(book.GetBackgroundTexture().IsGradient());
    EXPECT_EQ(book.GetBackgroundTexture().GetColor(), Color(200, 180, 150));
    // The settings object is local, so it is unbound before it goes out of scope. The checks above
    // are EXPECTs, which carry on after a failure and still lead here.
    BindLayoutSettings(nullptr);
}

} // namespace
