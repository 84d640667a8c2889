// The product kernel's level questions answered by the play mode's dialogs: the friend mode's
// handicap typed in the dialog becomes the kernel's level and its clock setting the kernel's,
// and a cancelled dialog of any mode leaves the level, as does a cancelled depth or time (an
// answered one becomes the level); only the product's kernel takes these levels; the play frame's
// road to a level writes the dialogs' settings back into the kernel as the window's does; the
// personality dialog edits the level's personality record and leaves its rating of the engine and
// its odds choice alone.
#include "app/chess/rzgame.h"
#include "app/core/feedback/questions.h"
#include "app/game/clock/clockticksource.h"
#include "app/game/kernel/nowindowgamekernelwinlink.h"
#include "app/play/quarn/playerpersonality.h"
#include "app/play/quarn/playquarngamekernel.h"
#include "app/playwindow/quarndialogs/friendmodedialog.h"
#include "app/playwindow/quarndialogs/handicapdialog.h"
#include "app/playwindow/quarndialogs/sparringdialog.h"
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

// Each mode's dialog cancelled: the level stays the fixed depth it was.
TEST_F(QuarnLevelDialogsTest, ACancelledModeDialogLeavesTheLevel) {
    struct Case {
        const char* name;
        bool (PlayQuarnGameKernel::*set)(bool);
    };
    const Case cases[] = {{"Friend", &PlayQuarnGameKernel::SetLevelFriend},
                          {"Sparring", &PlayQuarnGameKernel::SetLevelSparring},
                          {"Handicap", &PlayQuarnGameKernel::SetLevelHandicap}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kernel->GetQuarnLevel().SetPlies(5);
        kernel->ApplyLevel(true, true);
        driver.Arm([](plat::HWND dialog) { ModalDialogDriver::Click(dialog, plat::IDCANCEL); });
        EXPECT_FALSE((kernel.get()->*c.set)(false));
        EXPECT_TRUE(kernel->IsFixedDepth());
        EXPECT_EQ(kernel->GetQuarnLevel().Plies, 5);
    }
}

// The fixed depth and the seconds a move are asked as numbers: the answer becomes the level,
// a cancelled question leaves the level as it was.
TEST_F(QuarnLevelDialogsTest, TheAskedDepthOrTimeBecomesTheLevelUnlessCancelled) {
    bool confirm = true;
    int answer = 0;
    SetNumberAnswerer([&](const SString&, int& value, int, int) {
        if (confirm)
            value = answer;
        return confirm;
    });
    kernel->GetQuarnLevel().SetPlies(5);
    kernel->ApplyLevel(true, true);
    answer = 9;
    EXPECT_TRUE(kernel->SetLevelFixedDepth());
    EXPECT_EQ(kernel->GetQuarnLevel().Plies, 9);
    confirm = false;
    EXPECT_FALSE(kernel->SetLevelFixedDepth());
    EXPECT_EQ(kernel->GetQuarnLevel().Plies, 9);
    EXPECT_FALSE(kernel->SetLevelFixedTime(0));
    EXPECT_TRUE(kernel->IsFixedDepth()) << "a cancelled time leaves the depth";

    confirm = true;
    answer = 45;
    EXPECT_TRUE(kernel->SetLevelFixedTime(0));
    EXPECT_FALSE(kernel->IsFixedDepth());
    EXPECT_EQ(kernel->GetQuarnLevel().PerMovePeriod.time, 4500);
    SetNumberAnswerer(nullptr);
}

// Only the product's kernel has these levels: another kernel leaves the road to the caller.
TEST_F(QuarnLevelDialogsTest, AnotherKernelIsNoProductLevelsKernel) {
    GameDocument::PlayGameKernel plain(new RZGame, true, &link, ticks);
    bool set = true;
    EXPECT_FALSE(SetProductKernelLevel(&plain, ProductLevel::Handicap, false, playing, set));
    EXPECT_TRUE(set) << "left as it was";
    EXPECT_FALSE(SetProductKernelLevel(nullptr, ProductLevel::Friend, false, playing, set));
}

// Each level the play frame sets through SetProductKernelLevel: the dialog's clock setting
// (and the sparring dialog's win signal, put out) reach the kernel's settings values, not only the
// playing settings.
struct FrameLevelCase {
    const char* name;
    ProductLevel level;
    int useClock;
    int winSignal; // 0: the dialog has none
};

class FrameLevelWriteBack : public QuarnLevelDialogsTest,
                            public ::testing::WithParamInterface<FrameLevelCase> {};

TEST_P(FrameLevelWriteBack, TheDialogsSettingsReachTheKernel) {
    const FrameLevelCase& level = GetParam();
    ASSERT_FALSE(kernel->GetPlaySettingsValues().handicapUseClock);
    ASSERT_TRUE(kernel->GetPlaySettingsValues().sparringSignal);
    driver.Arm([&level](plat::HWND dialog) {
        ClickCheck(dialog, level.useClock);
        if (level.winSignal != 0)
            ClickCheck(dialog, level.winSignal);
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    bool set = false;
    ASSERT_TRUE(SetProductKernelLevel(kernel.get(), level.level, false, playing, set));
    EXPECT_TRUE(set);
    EXPECT_TRUE(playing.HandicapUseClock);
    EXPECT_TRUE(kernel->GetPlaySettingsValues().handicapUseClock);
    // The sparring dialog's click puts the signal out.
    EXPECT_EQ(playing.SparringSignal, level.winSignal == 0);
    EXPECT_EQ(kernel->GetPlaySettingsValues().sparringSignal, playing.SparringSignal);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, FrameLevelWriteBack,
    ::testing::Values(FrameLevelCase{"Friend", ProductLevel::Friend, CFriendModeDia::kUseClock, 0},
                      FrameLevelCase{"Sparring", ProductLevel::Sparring, CSparringDia::kUseClock,
                                     CSparringDia::kWinSignal},
                      FrameLevelCase{"Handicap", ProductLevel::Handicap, CHandicapDia::kUseClock,
                                     0}),
    [](const ::testing::TestParamInfo<FrameLevelCase>& info) { return info.param.name; });

TEST_F(QuarnDialogTest, ThePersonalityDialogEditsTheLevelsRecord) {
    PlayerPersonality record;
    record.engineRating = 2600;
    record.lastOddsChoice = 7;
    record.levelMode = true;
    driver.Arm([](plat::HWND dialog) {
        ModalDialogDriver::Click(dialog, CHandicapDia::kPresets[1].button);
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    ASSERT_TRUE(AskPersonality(record, playing));
    EXPECT_EQ(record.targetRating, CHandicapDia::kPresetStrength);
    EXPECT_EQ(record.piecePlaySet, CHandicapDia::kPresets[1].pieces);
    EXPECT_EQ(record.kingAttack, CHandicapDia::kPresets[1].kingAttack);
    EXPECT_FALSE(record.levelMode);
    EXPECT_EQ(record.engineRating, 2600);
    EXPECT_EQ(record.lastOddsChoice, 7);

    driver.Arm([](plat::HWND dialog) {
        ModalDialogDriver::Click(dialog, CHandicapDia::kDefaults);
        ModalDialogDriver::Click(dialog, plat::IDCANCEL);
    });
    EXPECT_FALSE(AskPersonality(record, playing));
    EXPECT_EQ(record.kingAttack, CHandicapDia::kPresets[1].kingAttack);
}

} // namespace
