// The game window's tool dialogs: the annotation-symbol palette opened once over the window, its
// buttons marking the current move, the board design chooser rebuilding the board with the
// chosen design, the window menu shown by a right click beside the board and the board menu by
// one on the board.
#include "app/boards/area/boardarea.h"
#include "app/boards/board/boardwindow.h"
#include "app/chess/gamecursor.h"
#include "app/dialogs/tests/dialogpicture.h"
#include "app/dialogs/tests/modaldialogdriver.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/gamewindow/commands/variationcommands.h"
#include "app/gamewindow/gamewin/boarddesignchooser.h"
#include "app/gamewindow/gamewin/gamewincommandtarget.h"
#include "app/gamewindow/gamewin/tests/gamewintesthelpers.h"
#include "app/looks/chessmen/boarddesign.h"
#include "app/looks/chessmen/pixelgrid.h"
#include "app/pgn/pgnwriter.h"
#include "app/toolkit/widgets/rzpopupmenu.h"
#include "platform/system/messagequeue.h"
#include "platform/system/uiservice.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Runs a built game window through its command target, its menu commands or its own methods, then
// reads the outcome back from the kernel's PGN text, the board's bitmap, the panes' visibility or
// the values a chooser hands over. Where a command would ask for a board design, a test puts its
// own asker into ClockedGameWin, which holds it for the whole class and not for one window.
// Several commands do their work only when messages run, so Pump or PumpFor stands between such a
// request and its check.
class GameWinToolsTest : public GameWinTest {
protected:
    void TearDown() override {
        // The askers capture locals of the test body by reference, and those are gone by now. The
        // base TearDown still pumps messages after deleting the window, so the asker has to go
        // first.
        ClockedGameWin::SetDesignAsker(nullptr);
        GameWinTest::TearDown();
    }
    // The picture the board window shows.
    static PixelGrid BoardPicture(TestGameWin& window) {
        // Without a board the result is an empty grid, which a caller has to rule out before
        // comparing pictures.
        BoardWindow* shown = window.GetBoardArea()->GetBoard();
        return shown ? PixelGrid::FromBitmap(shown->GetBoardBitmap()) : PixelGrid();
    }
    static std::string Pgn(GameDocument::MiniGameKernel& kernel) {
        PgnWriter writer;
        return writer.WriteGame(kernel.GetGame());
    }
};

TEST_F(GameWinToolsTest, ThePaletteOpensOnceAndItsButtonMarksTheCurrentMove) {
    TestGameWin& window = MakeWindow();
    GameWinCommandTarget target(window);
    GameDocument::MiniGameKernel& kernel = *window.GetKernel();
    // A symbol goes to the current move, and a new window stands at ply 0, before any move.
    // Without this step there would be no first move to mark.
    kernel.GotoMove(1);
    const std::string before = Pgn(kernel);
    // The sign found later proves something only if the game has none yet. The search also matches
    // longer numbers such as $10 or $14, so a game used here must be free of those too.
    ASSERT_EQ(before.find("$1"), std::string::npos) << before;

    ASSERT_TRUE(target.IsSymbolPaletteClosed());
    target.OpenSymbolPalette();
    const plat::HWND palette = window.GetSymbolPalette();
    ASSERT_NE(palette, nullptr);
    EXPECT_TRUE(plat::IsWindowVisible(palette));
    EXPECT_FALSE(target.IsSymbolPaletteClosed()) << "the palette command is disabled while open";
    target.OpenSymbolPalette();
    EXPECT_EQ(window.GetSymbolPalette(), palette) << "a second request makes no second palette";

    ModalDialogDriver::Click(palette, 1860); // "!"
    const std::string marked = Pgn(kernel);
    // The first move carries the sign: it stands before the second move.
    const std::size_t sign = marked.find("$1");
    ASSERT_NE(sign, std::string::npos) << marked;
    // PGN writes a symbol after its move, as in "1. e4 $1 e5 2. Nf3", so a sign on the first move
    // comes before the number of the second.
    EXPECT_LT(sign, marked.find("2.")) << marked;

    plat::SendMessage(palette, plat::WM_CLOSE, 0, 0);
    Pump();
    EXPECT_TRUE(target.IsSymbolPaletteClosed()) << "closing the palette deletes it";
    target.OpenSymbolPalette();
    EXPECT_NE(window.GetSymbolPalette(), nullptr) << "a closed palette opens again";
}

TEST_F(GameWinToolsTest, AnOpenPaletteGoesWithItsWindow) {
    TestGameWin& window = MakeWindow();
    window.OpenSymbolPalette();
    const plat::HWND palette = window.GetSymbolPalette();
    ASSERT_NE(palette, nullptr);
    // The local reference hides the fixture's pointer of the same name, hence this->. After the
    // reset that reference is dangling, so only the palette's handle, taken beforehand, may still
    // be used.
    this->window.reset();
    Pump();
    EXPECT_FALSE(plat::IsWindow(palette)) << "the palette would act on a deleted kernel";
}

TEST_F(GameWinToolsTest, TheDesignChooserRebuildsTheBoardWithTheChosenDesign) {
    TestGameWin& window = MakeWindow();
    GameWinCommandTarget target(window);
    // The fixture has bound these parameters as the board settings, so applying a design here
    // changes what the window reads. It does not change the kind the chooser offers, which is
    // still expected to be 0 below.
    board.ApplyDesign(BoardParams::kElegantDesign);
    const Color elegantDark = board.GetDesign()->darkSquareColor;
    // Starts at a value other than the expected 0, so an asker that was never called cannot pass
    // for one that was offered 0.
    std::int32_t offered = -1;
    // The reference works both ways: it brings in the kind to preselect and takes out the one
    // chosen. The result true stands for OK, false for Cancel.
    ClockedGameWin::SetDesignAsker([&](std::int32_t& kind) {
        offered = kind;
        kind = 0; // the edition's own design
        return true;
    });
    const PixelGrid before = BoardPicture(window);
    ASSERT_FALSE(before.IsEmpty());
    EXPECT_TRUE(target.ChooseBoardDesign());
    EXPECT_EQ(offered, 0);
    EXPECT_NE(board.GetDesign()->darkSquareColor, elegantDark);
    EXPECT_EQ(board.GetDesign()->darkSquareColor, BoardParams::GetEditionValues().darkSquareColor);
    PumpFor(250);
    const PixelGrid after = BoardPicture(window);
    // The loop reads both pictures at the same coordinates, so their sizes must agree before it
    // starts.
    ASSERT_EQ(after.Width(), before.Width());
    ASSERT_EQ(after.Height(), before.Height());
    int changed = 0;
    for (int y = 0; y < after.Height(); ++y)
        for (int x = 0; x < after.Width(); ++x)
            changed += after.At(x, y) != before.At(x, y) ? 1 : 0;
    // More than a quarter of the pixels must differ: for a picture of 400 by 400 that is over
    // 40000 of 160000, far more than a redrawn detail would give.
    EXPECT_GT(changed, after.Width() * after.Height() / 4) << "the board shows the new squares";

    // Cancelled, nothing changes; the next chooser offers the design chosen last.
    ClockedGameWin::SetDesignAsker([&](std::int32_t& kind) {
        offered = kind;
        return false;
    });
    // Puts the parameters back to a design other than the one just chosen, so a cancelled chooser
    // that still applied its kind would show in the dark square colour.
    board.ApplyDesign(BoardParams::kElegantDesign);
    EXPECT_FALSE(target.ChooseBoardDesign());
    EXPECT_EQ(board.GetDesign()->darkSquareColor, elegantDark);
}

TEST_F(GameWinToolsTest, TheBoardDesignCommandOpensTheChooserAfterItEnded) {
    TestGameWin& window = MakeWindow();
    GameWinCommandTarget target(window);
    int asked = 0;
    ClockedGameWin::SetDesignAsker([&](std::int32_t&) {
        ++asked;
        return false;
    });
    target.OpenDesignDialog();
    EXPECT_EQ(asked, 0) << "the chooser waits until the command has ended";
    PumpFor(100);
    EXPECT_EQ(asked, 1);
}

// The item numbers of a menu, 0 for a separator.
std::vector<int> ItemsOf(const RZPopupMenu& menu) {
    std::vector<int> items;
    for (int position = 0; position < menu.GetMenuItemCount(); ++position)
        items.push_back(menu.GetMenuItemID(position));
    return items;
}

TEST_F(GameWinToolsTest, TheWindowMenuHoldsTheNotationItemOnlyWhileTheNotationIsShown) {
    TestGameWin& window = MakeWindow();
    ASSERT_TRUE(window.IsPaneVisible(ClockedGameWin::kNotationSlot));
    EXPECT_EQ(ItemsOf(*window.BuildWindowMenu()), (std::vector<int>{2, 0, 3, 0, 4, 6, 7}));
    window.ToggleNotationPane();
    Pump();
    // Item 3 leaves together with one separator, so {2, 0, 3, 0, 4, 6, 7} becomes {2, 0, 4, 6, 7}
    // and no two separators meet.
    EXPECT_EQ(ItemsOf(*window.BuildWindowMenu()), (std::vector<int>{2, 0, 4, 6, 7}));
    // The command is run by its number and works although the menu built just before no longer
    // lists it.
    EXPECT_TRUE(window.ProcessMenuCommand(ClockedGameWin::kMenuNotation));
    Pump();
    EXPECT_TRUE(window.IsPaneVisible(ClockedGameWin::kNotationSlot)) << "item 3 shows it again";
}

TEST_F(GameWinToolsTest, TheBoardMenuFlipsTheBoardAndIsBoundToTheBoardsRightClick) {
    TestGameWin& window = MakeWindow();
    EXPECT_EQ(ItemsOf(*window.BuildBoardMenu()), (std::vector<int>{1, 0, 7}));
    // Position 0 is item 1, the flip item. The state carries other flags as well, so the check
    // mark is masked out; the menu is built anew after the flip to read the new state.
    EXPECT_EQ(window.BuildBoardMenu()->GetMenuState(0, plat::MF_BYPOSITION) & plat::MF_CHECKED, 0u);
    window.FlipBoard();
    EXPECT_NE(window.BuildBoardMenu()->GetMenuState(0, plat::MF_BYPOSITION) & plat::MF_CHECKED, 0u)
        << "checked while Black is at the bottom";
    BoardWindow* board = window.GetBoardArea()->GetBoard();
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(board->rightClick.IsSet()) << "the board's right click shows the board menu";
    EXPECT_EQ(window.OnBoardRightClick(nullptr), 0) << "a call without its click shows nothing";
}

// A game window that takes no media player.
class NoPlayerGameWin : public TestGameWin {
public:
    using TestGameWin::TestGameWin;
    bool MediaPlayerAllowed() override { return false; }
};

// Where the window takes no media player, asking for its pane makes none and says so.
TEST_F(GameWinToolsTest, AWindowWithoutAMediaPlayerShowsNone) {
    // Made by hand because MakeWindow creates a plain TestGameWin. The window gets a kernel but is
    // neither built nor shown, so both calls must refuse without any panes in place.
    window = std::make_unique<NoPlayerGameWin>(host.get(), folder.Entry("Default.lay"));
    window->CreateKernel(GameFromFile("fischer.pgn"), true);
    EXPECT_FALSE(window->ShowMediaPlayerPane());
    EXPECT_FALSE(window->CreateMediaPlayerPane());
}

// The annotation symbols' commands: the position symbols, the move symbols and the prefixes,
// each range tried at both ends and just outside them.
TEST(GameWinSymbolCommands, AreTheThreeRangesOfTheAnnotationSymbols) {
    // The ranges include both ends: 101 to 116, 201 to 209 and 301 to 307. So 116 is a symbol
    // command and 117 is not.
    for (const auto& [command, symbol] :
         {std::pair{100ul, false}, std::pair{101ul, true}, std::pair{116ul, true},
          std::pair{117ul, false}, std::pair{200ul, false}, std::pair{201ul, true},
          std::pair{209ul, true}, std::pair{210ul, false}, std::pair{300ul, false},
          std::pair{301ul, true}, std::pair{307ul, true}, std::pair{308ul, false}})
        EXPECT_EQ(ClockedGameWin::IsSymbolCommand(command), symbol) << command;
}

TEST_F(GameWinToolsTest, TheWindowMenusItemsRunTheWindowsOperations) {
    TestGameWin& window = MakeWindow();
    const bool flipped = window.IsBoardFlipped();
    EXPECT_TRUE(window.ProcessMenuCommand(ClockedGameWin::kMenuFlipBoard));
    EXPECT_NE(window.IsBoardFlipped(), flipped);
    int asked = 0;
    ClockedGameWin::SetDesignAsker([&](std::int32_t&) {
        ++asked;
        return false;
    });
    EXPECT_TRUE(window.ProcessMenuCommand(ClockedGameWin::kMenuBoardDesign));
    PumpFor(100);
    EXPECT_EQ(asked, 1) << "item 7 opens the board design chooser";
    // False means that the window did not handle the number, here 50050.
    EXPECT_FALSE(window.ProcessMenuCommand(50049 + 1)) << "other numbers go to the grid";
}

TEST_F(GameWinToolsTest, TheWindowMenuAndTheSecondActionNeedEveryDisplayFlag) {
    TestGameWin& window = MakeWindow();
    // Gives 0xFFFFFFFB, every flag but one, so a single missing flag must be enough to refuse both
    // actions.
    window.SetDisplayFlags(0xFFFFFFFFu & ~0x4u);
    EXPECT_FALSE(window.ShowWindowMenu(Point(10, 10)));
    EXPECT_FALSE(window.OnBoardSecondAction());
    window.SetDisplayFlags(0xFFFFFFFFu);
    EXPECT_TRUE(window.OnBoardSecondAction());
}

TEST_F(GameWinToolsTest, ANewGameComesFromNoDatabaseAndHasNothingToUndo) {
    TestGameWin& window = MakeWindow();
    GameDocument::MiniGameKernel& kernel = *window.GetKernel();
    kernel.SetDatabasePath(DirEntry(SString("/tmp/games.rzh")));
    kernel.GotoMove(2);
    // Cutting the line at move 2 serves twice: it leaves a step to undo, and it makes the game a
    // changed one, which NewGame asks about.
    kernel.DeleteRemainingMoves(); // an edit that can be undone
    ASSERT_TRUE(kernel.CanUndo());
    // The changed game is asked about first: the user lets it go.
    plat::RecordingUiService ui;
    plat::UiService* previousUi = plat::SetUiService(&ui);
    ui.ScriptAnswers({plat::IDNO});
    const bool started = window.NewGame();
    // Restored before the assertion, because a failing ASSERT leaves the function at once and the
    // global service would then point to the destroyed local one.
    plat::SetUiService(previousUi);
    ASSERT_TRUE(started);
    EXPECT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(kernel.GetCursor().GetLineLength(), 0);
    EXPECT_EQ(kernel.GetDatabasePath().GetFull().Len(), 0u);
    EXPECT_FALSE(kernel.CanUndo());
}

TEST_F(GameWinToolsTest, TheNotationPanesCloseCommandClosesTheNotationTabs) {
    TestGameWin& window = MakeWindow();
    GameWinCommandTarget target(window);
    ASSERT_TRUE(window.IsPaneVisible(ClockedGameWin::kNotationSlot));
    // The command goes to whichever tab is current, so the notation has to be that tab once
    // MakeWindow is done.
    target.SendCommandToCurrentTab(632); // the notation pane's own close command
    PumpFor(100);
    EXPECT_FALSE(window.IsPaneVisible(ClockedGameWin::kNotationSlot));
}

// The radio buttons of the design chooser, in their order.
std::vector<plat::HWND> DesignRadios(plat::HWND dialog) {
    // Push buttons share the window class of radio buttons, so the class alone does not tell them
    // apart. OK and Cancel are left out by their ids, others by an empty text or by catalog text
    // 3, which needs the fixture's message manager.
    std::vector<plat::HWND> radios;
    for (plat::HWND child = plat::GetWindow(dialog, plat::GW_CHILD); child;
         child = plat::GetWindow(child, plat::GW_HWNDNEXT))
        if (plat::GetClassName(child) == plat::WC_BUTTON && plat::IsWindowVisible(child) &&
            child != plat::GetDlgItem(dialog, plat::IDOK) &&
            child != plat::GetDlgItem(dialog, plat::IDCANCEL) &&
            !plat::GetWindowText(child).empty() &&
            plat::GetWindowText(child) != GetPlainMessageText(3).GetStr())
            radios.push_back(child);
    return radios;
}

TEST_F(GameWinToolsTest, TheDesignChooserOffersTheDesignsAndAnswersTheOneChosen) {
    ModalDialogDriver driver;
    // Armed before the chooser runs, since a modal dialog returns only once it is closed; the
    // callback has to act on it in the meantime.
    driver.Arm([](plat::HWND dialog) {
        EXPECT_EQ(plat::GetWindowText(dialog), "Board Design");
        const std::vector<plat::HWND> radios = DesignRadios(dialog);
        ASSERT_EQ(radios.size(), 5u);
        EXPECT_EQ(plat::GetWindowText(radios[2]), "Wood");
        EXPECT_EQ(plat::SendMessage(radios[2], plat::BM_GETCHECK, 0, 0), plat::BST_CHECKED)
            << "the design asked for stands chosen";
        // Setting a check by message does not clear the other radio buttons as a user's click
        // would, so the old choice is cleared by hand first.
        plat::SendMessage(radios[2], plat::BM_SETCHECK, plat::BST_UNCHECKED, 0);
        plat::SendMessage(radios[3], plat::BM_SETCHECK, plat::BST_CHECKED, 0);
        SaveDialogPicture(dialog, "boarddesignchooser");
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    std::int32_t kind = BoardParams::kWoodDesign;
    EXPECT_TRUE(RunBoardDesignChooser(kind));
    // The kind went in as Wood, the button at index 2, and comes out as Marble, the one at index
    // 3.
    EXPECT_EQ(kind, BoardParams::kMarbleDesign);
    driver.Arm([](plat::HWND dialog) { ModalDialogDriver::Click(dialog, plat::IDCANCEL); });
    EXPECT_FALSE(RunBoardDesignChooser(kind));
    EXPECT_EQ(kind, BoardParams::kMarbleDesign) << "a cancelled chooser keeps the kind";
}

} // namespace
