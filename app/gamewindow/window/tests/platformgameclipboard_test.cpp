// A game and a position copied by one kernel and pasted by another through the system
// clipboard (Qt's, on the offscreen platform).
#include "app/gamewindow/window/platformgameclipboard.h"

#include "app/boards/board/tests/testboard.h"
#include "app/chess/gamecursor.h"
#include "app/chess/gameheader.h"
#include "app/chess/rzgame.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/db/tests/rzgdatabase_testgames.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/game/kernel/tests/kerneltesthelpers.h"
#include "framework/window/clipboard.h"
#include "framework/window/zwdata.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Kernel = GameDocument::MiniGameKernel;

// Lets two kernels exchange games through one clipboard object. The framework data and the
// user-interface service are global, so SetUp installs the fixture's own and TearDown takes them
// out again before the members are destroyed.
class PlatformGameClipboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetPZWData(&data);
        previousUi = plat::SetUiService(&ui);
        // The system clipboard outlives a single test, so what an earlier one left there is
        // removed first.
        Clipboard::Clear();
        ReleaseHeldClipboard();
        source.GetClipboardTransfer().clipboard = &clipboard;
        target.GetClipboardTransfer().clipboard = &clipboard;
    }
    void TearDown() override {
        ReleaseHeldClipboard();
        plat::SetUiService(previousUi);
        SetPZWData(nullptr);
    }

    ZWData data;
    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
    FeedBackManager feedback;
    PlatformGameClipboard clipboard;
    GameKernelWinLink sourceLink;
    GameKernelWinLink targetLink;
    // The kernels are declared after the links and the clipboard they point to, so they are
    // destroyed before them.
    Kernel source{new RZGame, true, &sourceLink};
    Kernel target{new RZGame, true, &targetLink};
};

TEST_F(PlatformGameClipboardTest, ACopiedGamePastesBackEqualThroughTheSystemClipboard) {
    source.GetGame() = rzgtest::MakeGame(21, 30, true);
    // The whole game was exchanged under the cursor, so the cursor is sent to the start before
    // anything is copied from it.
    source.GetCursor().GotoStart();
    source.CopyGame();
    // The held copy is let go before anything is read back, so the checks and the paste work on
    // what the clipboard hands out.
    ReleaseHeldClipboard();
    EXPECT_GE(clipboard.GetDataLen(GameClipboard::kNativeGame), 5u);
    EXPECT_GT(clipboard.GetDataLen(GameClipboard::kPgnGame), 0u);
    EXPECT_GT(clipboard.GetDataLen(GameClipboard::kRichText), 0u);
    // rfind with start position 0 can match only at the very beginning, so the plain text must
    // open with the PGN Event tag.
    EXPECT_EQ(std::string(clipboard.PasteString().GetStr()).rfind("[Event", 0), 0u);
    target.PasteGame();
    // Only the bodies are compared; a difference in the headers would not show here.
    EXPECT_EQ(rzgtest::BodyBytes(target.GetGame()), rzgtest::BodyBytes(source.GetGame()));
}

TEST_F(PlatformGameClipboardTest, ACopiedPositionPastesBackWithItsMoveNumber) {
    // After 1.e4 c5 2.Nf3 Black is to move in move 2, which gives a start move number and a side
    // that both differ from those of a new game.
    for (const char* move : {"e2e4", "c7c5", "g1f3"})
        source.PlayMove(MoveOf(move), GameCursor::kModeOverwrite);
    source.CopyPosition();
    ReleaseHeldClipboard();
    const std::vector<std::uint8_t> fen = clipboard.PasteData(GameClipboard::kFenPosition);
    ASSERT_FALSE(fen.empty());
    // The closing zero byte is part of the copied data and counts in its length.
    EXPECT_EQ(fen.back(), 0);
    target.PastePosition();
    EXPECT_TRUE(target.IsBlackToMove());
    EXPECT_EQ(target.GetGame().body.setup.startMoveNumber, 2);
    EXPECT_EQ(
        target.GetCursor().position->GetBoard().Equals(source.GetCursor().position->GetBoard()),
        true);
}

// The board's picture goes beside the position's formats as an image.
class BoardPictureTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        Clipboard::Clear();
        ReleaseHeldClipboard();
        kernel.GetClipboardTransfer().clipboard = &clipboard;
    }
    void TearDown() override {
        kernel.DetachBoard();
        ReleaseHeldClipboard();
        BoardTest::TearDown();
    }

    PlatformGameClipboard clipboard;
    GameKernelWinLink link;
    Kernel kernel{new RZGame, true, &link};
};

TEST_F(BoardPictureTest, ACopiedPositionCarriesTheBoardsPicture) {
    // This comes first, while the clipboard is still empty of pictures; after the copy with a
    // board the same check would prove nothing.
    kernel.CopyPosition(); // without a board: no picture
    ReleaseHeldClipboard();
    EXPECT_FALSE(Clipboard::HasFormat(ExchangeBitmap));
    EXPECT_GT(clipboard.GetDataLen(GameClipboard::kFenPosition), 0u);

    kernel.SetBoard(board.get());
    kernel.CopyPosition();
    ReleaseHeldClipboard();
    const Bitmap picture = Clipboard::PasteBitmap();
    // The picture has the board's own size, so the board's coordinates can be used on it
    // unchanged. With another size the pixel checks would mean nothing, so the test stops here.
    ASSERT_EQ(picture.GetSize(), Size(TestBoard::kSide, TestBoard::kSide));
    // The white king stands on e1 of the picture, the black queen on d8.
    const auto PixelAt = [&](const char* square) {
        // The middle of a square is read, where the test board's colour for the piece is expected.
        const Point centre = board->CentreOf(Sq(square));
        return plat::GetBitmapPixel(picture.GetHBitmap(), centre.X(), centre.Y());
    };
    EXPECT_EQ(PixelAt("e1"), TestBoard::kWhitePiece);
    EXPECT_EQ(PixelAt("d8"), TestBoard::kBlackPiece);
    EXPECT_GT(clipboard.GetDataLen(GameClipboard::kFenPosition), 0u);
}

} // namespace
