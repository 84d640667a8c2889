// The product kernel's level questions answered by the play mode's dialogs: the friend mode's
// handicap typed in the dialog becomes the kernel's level and its clock setting the kernel's,
// and a cancelled dialog leaves the level.
#include "app/chess/rzgame.h"
#include "app/game/clock/clockticksource.h"
#include "app/game/kernel/nowindowgamekernelwinlink.h"
#include "app/play/quarn/playquarngamekernel.h"
#include "app/playwindow/quarndialogs/friendmodedialog.h"
#include "app/playwindow/quarndialogs/tests/quarndialogtesthelpers.h"
#include "app/playwindow/quarnwindow/quarnleveldialogs.h"

#include <memory>

namespace {

class QuarnLevelDialogsTest : public QuarnDialogTest {
protected:
    void SetUp() override {
        QuarnDialogTest::SetUp();
        kernel = std::make_unique<PlayQuarnGameKernel>(new RZGame, true, &link, ticks);
        BindQuarnLevelDialogs(*kernel, playing);
    }
    void TearDown() override {
        kernel.reset();
        QuarnDialogTest::TearDown();
    }

    NoWindowGameKernelWinLink link;
    ManualClockTickSource ticks;
    std::unique_ptr<PlayQuarnGameKernel> kernel;
};

TEST_F(QuarnLevelDialogsTest, TheFriendDialogsHandicapBecomesTheKernelsLevel) {
    driver.Arm([](plat::HWND dialog) {
        Type(dialog, CFriendModeDia::kHandicap, "240");
        ClickCheck(dialog, CFriendModeDia::kUseClock);
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    ASSERT_TRUE(kernel->SetLevelFriend(false));
    EXPECT_TRUE(kernel->IsFriendMode());
    EXPECT_EQ(kernel->GetQuarnLevel().personality.level, -240);
    EXPECT_TRUE(kernel->GetPlaySettingsValues().handicapUseClock);
    EXPECT_TRUE(kernel->GetQuarnLevel().RunClock);
}

TEST_F(QuarnLevelDialogsTest, ACancelledFriendDialogLeavesTheLevel) {
    kernel->GetQuarnLevel().SetPlies(5);
    kernel->ApplyLevel(true, true);
    driver.Arm([](plat::HWND dialog) { ModalDialogDriver::Click(dialog, plat::IDCANCEL); });
    EXPECT_FALSE(kernel->SetLevelFriend(false));
    EXPECT_TRUE(kernel->IsFixedDepth());
}

} // namespace
