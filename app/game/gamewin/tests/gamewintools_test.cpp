// The game window's tool dialogs: the annotation-symbol palette opened once over the window, its
// buttons marking the current move, and the board design chooser rebuilding the board with the
// chosen design.
#include "app/chess/gamecursor.h"
#include "app/dialogs/tests/modaldialogdriver.h"
#include "app/game/area/boardarea.h"
#include "app/game/board/boardwindow.h"
#include "app/game/chessmen/boarddesign.h"
#include "app/game/chessmen/pixelgrid.h"
#include "app/game/commands/variationcommands.h"
#include "app/game/gamewin/gamewincommandtarget.h"
#include "app/game/gamewin/tests/gamewintesthelpers.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/pgn/pgnwriter.h"
#include "platform/system/messagequeue.h"

#include <cstdint>
#include <string>

namespace {

// The askers these tests install capture their locals by reference, so the fixture has to drop
// them between tests.
class GameWinToolsTest : public GameWinTest {
protected:
    void TearDown() override {
        // The asker is set by a static call and would outlast the test. The captured locals are
        // already gone when TearDown runs, so it is emptied before the base class takes its own
        // parts down.
        ClockedGameWin::SetDesignAsker(nullptr);
        GameWinTest::TearDown();
    }
    // The picture the board window shows.
    static PixelGrid BoardPicture(TestGameWin& window) {
        BoardWindow* shown = window.GetBoardArea()->GetBoard();
        // Without a board the result is a default grid instead of a null dereference.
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
    kernel.GotoMove(1);
    const std::string before = Pgn(kernel);
    // The search for "$1" would also match "$10" or "$14", so the text must hold none of them
    // before the button is clicked. Only then does a later match prove that the click wrote the
    // sign.
    ASSERT_EQ(before.find("$1"), std::string::npos) << before;

    ASSERT_TRUE(target.IsSymbolPaletteClosed());
    target.OpenSymbolPalette();
    const plat::HWND palette = window.GetSymbolPalette();
    ASSERT_NE(palette, nullptr);
    EXPECT_TRUE(plat::IsWindowVisible(palette));
    EXPECT_FALSE(target.IsSymbolPaletteClosed()) << "the palette command is disabled while open";
    target.OpenSymbolPalette();
    EXPECT_EQ(window.GetSymbolPalette(), palette) << "a second request makes no second palette";

    // In PGN the glyph $1 stands for "!", which is why the written game is searched for it.
    ModalDialogDriver::Click(palette, 1860); // "!"
    const std::string marked = Pgn(kernel);
    // The first move carries the sign: it stands before the second move.
    const std::size_t sign = marked.find("$1");
    ASSERT_NE(sign, std::string::npos) << marked;
    EXPECT_LT(sign, marked.find("2.")) << marked;

    plat::SendMessage(palette, plat::WM_CLOSE, 0, 0);
    // Messages still queued after the close run here, before the palette's state is read.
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
    // Resetting the fixture's pointer leaves the local reference of the same name dangling, so
    // from here on just the saved palette handle may be used.
    this->window.reset();
    Pump();
    EXPECT_FALSE(plat::IsWindow(palette)) << "the palette would act on a deleted kernel";
}

TEST_F(GameWinToolsTest, TheDesignChooserRebuildsTheBoardWithTheChosenDesign) {
    TestGameWin& window = MakeWindow();
    GameWinCommandTarget target(window);
    // The board starts from a design other than the one the asker will choose, so that the change
    // can be seen.
    board.ApplyDesign(BoardParams::kElegantDesign);
    const Color elegantDark = board.GetDesign()->darkSquareColor;
    std::int32_t offered = -1;
    // The asker's argument works both ways: it comes in with the design offered and goes out with
    // the design chosen. True accepts the choice and false cancels it.
    ClockedGameWin::SetDesignAsker([&](std::int32_t& kind) {
        offered = kind;
        kind = 0; // the edition's own design
        return true;
    });
    const PixelGrid before = BoardPicture(window);
    ASSERT_FALSE(before.IsEmpty());
    EXPECT_TRUE(target.ChooseBoardDesign());
    // The chooser offers 0 although the elegant design was applied directly just before. The start
    // value of -1 would show that the asker had not run.
    EXPECT_EQ(offered, 0);
    EXPECT_NE(board.GetDesign()->darkSquareColor, elegantDark);
    EXPECT_EQ(board.GetDesign()->darkSquareColor, BoardParams::GetEditionValues().darkSquareColor);
    PumpFor(250);
    const PixelGrid after = BoardPicture(window);
    // The loop reads both pictures at the same coordinates, so their sizes must agree first.
    ASSERT_EQ(after.Width(), before.Width());
    ASSERT_EQ(after.Height(), before.Height());
    int changed = 0;
    for (int y = 0; y < after.Height(); ++y)
        for (int x = 0; x < after.Width(); ++x)
            changed += after.At(x, y) != before.At(x, y) ? 1 : 0;
    // More than a quarter of the pixels must differ. For a picture of 400 by 400 that is more than
    // 40000, which a few repainted details would not reach.
    EXPECT_GT(changed, after.Width() * after.Height() / 4) << "the board shows the new squares";

    // Cancelled, nothing changes; the next chooser offers the design chosen last.
    ClockedGameWin::SetDesignAsker([&](std::int32_t& kind) {
        offered = kind;
        return false;
    });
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
    // The call must return before the asker runs, so the count is read once directly after it and
    // again after messages were pumped.
    target.OpenDesignDialog();
    EXPECT_EQ(asked, 0) << "the chooser waits until the command has ended";
    PumpFor(100);
    EXPECT_EQ(asked, 1);
}

} // namespace
