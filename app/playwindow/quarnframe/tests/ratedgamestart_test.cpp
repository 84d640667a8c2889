// A rated game names its players as it starts: the user's colour alternates from game to game,
// and the header and the window's title name the user and the engine by colour before the
// first move, so a game left then comes back with its players; the game runs as a long
// operation; started from the menu, its Cancel and Double follow it.
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/system/systeminfo.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/tests/modaldialogdriver.h"
#include "app/play/quarn/playquarngamekernel.h"
#include "app/playwindow/quarndialogs/ratedgamedialog.h"
#include "app/playwindow/quarnframe/playquarnframetarget.h"
#include "app/playwindow/quarnframe/playquarnwintoolhost.h"
#include "app/playwindow/quarnframe/playquarnwintools.h"
#include "app/playwindow/quarnframe/ratedgamestart.h"
#include "app/playwindow/quarnframe/tests/quarnframetesthelpers.h"
#include "app/playwindow/window/playquarngamewin.h"
#include "common/testing/userfolders.h"

#include <gtest/gtest.h>

namespace {

class RatedGameStartTest : public QuarnFrameTest {};

TEST_F(RatedGameStartTest, ThePlayersAreNamedByColourBeforeTheFirstMoveInBothColours) {
    MakeQuarnWindow(true);
    auto& window = *static_cast<PlayQuarnGameWin*>(quarnFrame->GetPlayGameWindow());
    PlayQuarnGameKernel* kernel = window.GetQuarnKernel();
    ASSERT_NE(kernel, nullptr);
    PlayQuarnWinToolHost toolHost(*quarnFrame, window);
    RatedResultStore record;
    kernel->settings.userPlayerName = SString("Anderssen");
    const SString user = kernel->GetUserPlayer().GetLastName();
    const SString engine = kernel->GetEnginePlayer().GetLastName();
    ASSERT_EQ(user, SString("Anderssen"));
    ASSERT_NE(engine.Len(), 0u);

    // The first game gives the user White, the next one Black.
    for (const bool userBlack : {false, true}) {
        kernel->NewGame();
        ASSERT_TRUE(toolHost.BeginLongOperation(PlayQuarnWinTools::kMsgSeriousGame));
        StartRatedGameSession(*kernel, record, 1800, false, nullptr, nullptr);
        const GameHeader& header = kernel->GetGameHeader();
        const SString white = userBlack ? engine : user;
        const SString black = userBlack ? user : engine;
        EXPECT_EQ(header.whitePlayer.GetLastName(), white) << userBlack;
        EXPECT_EQ(header.blackPlayer.GetLastName(), black) << userBlack;
        SString title;
        window.BuildTitle(title);
        EXPECT_EQ(title, white + SString(" - ") + black) << userBlack;
        // The game stops as a closing program leaves it: counted as lost in this colour.
        kernel->GetSeriousGameSession().Stop();
        toolHost.EndLongOperation();
    }
}

// A rated game runs as a long operation under the serious game's caption; without a feedback
// manager there is none and no game starts.
TEST_F(RatedGameStartTest, TheRatedGameRunsAsALongOperation) {
    ASSERT_TRUE(BeginRatedGameOperation(nullptr));
    EXPECT_TRUE(feedback->IsOperationRunning());
    EXPECT_EQ(feedback->GetOperation().text,
              GetPlainMessageText(PlayQuarnWinTools::kMsgSeriousGame));
    feedback->EndOperation();
    feedback.reset();
    EXPECT_FALSE(BeginRatedGameOperation(nullptr));
    feedback = std::make_unique<FeedBackManager>();
}

// A rated game started from the menu at a blitz level: none starts when its dialog is cancelled
// or another long operation runs; Cancel Rated Game is offered before the user's second ply,
// Double only when the rated-game dialog chose doubling; cancelled, the serious mode ends and
// neither is offered any more.
TEST_F(RatedGameStartTest, CancelAndDoubleFollowTheRatedGameStartedFromTheMenu) {
    ardenix_testing::UserFoldersBelow users(folder.Path() / "user");
    SystemInfo system(SString((folder.Path() / "Ardenix11").string().c_str()));
    PlayingApp app;
    MakeQuarnWindow(true);
    auto& window = *static_cast<PlayQuarnGameWin*>(quarnFrame->GetPlayGameWindow());
    PlayQuarnGameKernel* kernel = window.GetQuarnKernel();
    ASSERT_NE(kernel, nullptr);
    const TimeControl blitz[3] = {{30000, 0, TimeControl::kRestOfGame, TimeControl::Blitz}, {}, {}};
    kernel->SetTimeControl(blitz);
    ASSERT_TRUE(kernel->GetLevel().IsBlitz());
    PlayQuarnFrameTarget real(*quarnFrame);
    EXPECT_FALSE(real.CanCancelSeriousGame());
    EXPECT_FALSE(real.CanDouble());
    EXPECT_FALSE(real.CancelSeriousGame());
    ModalDialogDriver driver;
    // The rated-game dialog cancelled, or another long operation running: no rated game.
    driver.Arm([](plat::HWND dialog) { ModalDialogDriver::Click(dialog, plat::IDCANCEL); });
    EXPECT_FALSE(real.NewRatedGame());
    EXPECT_FALSE(kernel->IsSeriousGameRunning());
    ASSERT_TRUE(feedback->BeginOperation(SString("Busy")));
    driver.Arm([](plat::HWND dialog) { ModalDialogDriver::Click(dialog, plat::IDOK); });
    EXPECT_FALSE(real.NewRatedGame());
    EXPECT_FALSE(kernel->IsSeriousGameRunning());
    feedback->EndOperation();
    for (const bool doubling : {false, true}) {
        SCOPED_TRACE(doubling ? "doubling" : "no doubling");
        app.Playing().Doubling = false;
        driver.Arm([doubling](plat::HWND dialog) {
            if (doubling)
                plat::SendMessage(plat::GetDlgItem(dialog, CRatedGameDialog::kDoubling),
                                  plat::BM_CLICK, 0, 0);
            ModalDialogDriver::Click(dialog, plat::IDOK);
        });
        ASSERT_TRUE(real.NewRatedGame());
        ASSERT_TRUE(kernel->IsSeriousGameRunning());
        EXPECT_FALSE(real.NewRatedGame()) << "one rated game at a time";
        EXPECT_TRUE(real.CanCancelSeriousGame());
        EXPECT_EQ(real.CanDouble(), doubling);
        EXPECT_TRUE(real.UserDoubles());
        EXPECT_TRUE(real.CancelSeriousGame());
        EXPECT_FALSE(kernel->IsSeriousGameRunning());
        EXPECT_FALSE(real.CanCancelSeriousGame());
        EXPECT_FALSE(real.CanDouble());
        EXPECT_FALSE(feedback->IsOperationRunning());
    }
}

} // namespace
