// The training dialogs bound to a product kernel without an engine: the coach's warning opens
// without a sentence of the talking opponent, its hints keep the text, and its switch reaches
// the kernel's coach.
#include "app/playwindow/trainingdialogs/trainingdialogbinding.h"

#include "app/chess/rzgame.h"
#include "app/game/clock/clockticksource.h"
#include "app/game/kernel/nowindowgamekernelwinlink.h"
#include "app/play/quarn/ccoachdia.h"
#include "app/play/quarn/chatter.h"
#include "app/play/quarn/chintdia.h"
#include "app/play/quarn/coaching/quarncoaching.h"
#include "app/play/quarn/playquarngamekernel.h"
#include "app/play/tests/playkerneltesthelpers.h"
#include "app/playwindow/quarndialogs/tests/quarndialogtesthelpers.h"
#include "app/playwindow/trainingdialogs/coachwarningdialog.h"
#include "app/shell/frames/chessframewinmgr.h"

#include <memory>
#include <string>

namespace {

class TrainingBindingTest : public QuarnDialogTest {
protected:
    void SetUp() override {
        QuarnDialogTest::SetUp();
        kernel = std::make_unique<PlayQuarnGameKernel>(new RZGame, true, &link, ticks);
    }
    void TearDown() override {
        CCoachDia::SetAnswerer(nullptr);
        CHintDia::SetAnswerer(nullptr);
        ChessFrameWinMgr::SetGameBoardFinder(nullptr);
        kernel.reset();
        QuarnDialogTest::TearDown();
    }

    NoWindowGameKernelWinLink link;
    ManualClockTickSource ticks;
    std::unique_ptr<PlayQuarnGameKernel> kernel;
};

TEST_F(TrainingBindingTest, WithoutAnEngineTheWarningAndItsHintsSayNothing) {
    BindTrainingDialogs(*kernel);
    kernel->PlayMove(playtest::MoveOf("e2e4"), GameCursor::kModeOverwrite);
    ASSERT_EQ(kernel->GetCoachEngine(), nullptr);
    kernel->GetCoaching().SetTutor(true);
    const std::string before = kernel->GetTalkingOpponent().GetChatter().GetText();
    CCoachDia record(true);
    int shown = 0;
    driver.Arm([&](plat::HWND dialog) {
        ++shown;
        ModalDialogDriver::Click(dialog, CoachWarningDialog::kSubtleHint);
        ModalDialogDriver::Click(dialog, CoachWarningDialog::kBroadHint);
        ClickCheck(dialog, CoachWarningDialog::kCoachWatching);
        ModalDialogDriver::Click(dialog, CoachWarningDialog::kGoOn);
    });
    EXPECT_TRUE(record.ShowModal());
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(kernel->GetTalkingOpponent().GetChatter().GetText(), before);
    EXPECT_FALSE(record.coachOn);
    EXPECT_FALSE(kernel->GetCoaching().IsTutorOn()) << "the switch went to the kernel's coach";
}

} // namespace
