// The player evaluation: with one vote left a behaviour vote locks the other fairness buttons
// and shows 0 left, putting it back frees them; with two both groups stay free and OK at the
// middle gives two zero votes; the votes run from +2 to -2.
#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/online/lobby/playerdialogs.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/onlinedialogs/account/playerevaldialog.h"

namespace playerevaltest {

// Arm comes before RunPlayerEvalDialog in each test: the run is modal, so the clicks and checks
// happen in the armed lambda while the dialog is open, and the marks are read after it returns.
class PlayerEvalTest : public EntryDialogTest {
protected:
    static bool Enabled(plat::HWND dialog, int id) {
        return plat::IsWindowEnabled(plat::GetDlgItem(dialog, id)) != 0;
    }

    LobbyTestBed bed;
    ModalDialogDriver driver;
};

TEST_F(PlayerEvalTest, TheLastVoteLocksTheOtherGroup) {
    CPlayerEvalDia evaluation(SString("Fenna"), 1);
    // The 9 is a stale mark; the -2 expected below shows that OK overwrites what the record held.
    evaluation.vote.marks[0] = 9;
    driver.Arm([](plat::HWND dialog) {
        EXPECT_EQ(Text(dialog, PlayerEvalDialog::kVotesLeft), "1");
        ClickCheck(dialog, PlayerEvalDialog::kBehaviourFirst + 1);
        EXPECT_EQ(Text(dialog, PlayerEvalDialog::kVotesLeft), "0");
        // The middle button, offset 2, is left out because it stands for the zero vote, which uses
        // up nothing.
        for (int k : {0, 1, 3, 4})
            EXPECT_FALSE(Enabled(dialog, PlayerEvalDialog::kFairnessFirst + k)) << k;
        // The group holding the spent vote must stay usable, or the vote could not be moved or put
        // back.
        EXPECT_TRUE(Enabled(dialog, PlayerEvalDialog::kBehaviourFirst + 4));
        // Offset 2 is the zero vote, so this click hands the vote back.
        ClickCheck(dialog, PlayerEvalDialog::kBehaviourFirst + 2);
        EXPECT_TRUE(Enabled(dialog, PlayerEvalDialog::kFairnessFirst));
        ClickCheck(dialog, PlayerEvalDialog::kBehaviourFirst + 4);
        Screenshot(dialog, "online_player_evaluation");
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    ASSERT_TRUE(RunPlayerEvalDialog(evaluation));
    // A button's mark is 2 minus its offset: the last click was offset 4, so 2 - 4 = -2. Index 0
    // holds behaviour, index 2 fairness.
    EXPECT_EQ(evaluation.vote.marks[0], -2);
    EXPECT_EQ(evaluation.vote.marks[2], 0);
}

TEST_F(PlayerEvalTest, TheLastVoteOnFairnessLocksTheBehaviourButtonsOnly) {
    CPlayerEvalDia evaluation(SString("Fenna"), 1);
    driver.Arm([](plat::HWND dialog) {
        ClickCheck(dialog, PlayerEvalDialog::kFairnessFirst + 3);
        EXPECT_EQ(Text(dialog, PlayerEvalDialog::kVotesLeft), "0");
        for (int k : {0, 1, 3, 4})
            EXPECT_FALSE(Enabled(dialog, PlayerEvalDialog::kBehaviourFirst + k)) << k;
        EXPECT_TRUE(Enabled(dialog, PlayerEvalDialog::kBehaviourFirst + 2));
        for (int k = 0; k < 5; ++k)
            EXPECT_TRUE(Enabled(dialog, PlayerEvalDialog::kFairnessFirst + k)) << k;
        // The ID just below the first button is the group itself, which must stay enabled too.
        EXPECT_TRUE(Enabled(dialog, PlayerEvalDialog::kFairnessFirst - 1)) << "the fairness group";
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    ASSERT_TRUE(RunPlayerEvalDialog(evaluation));
    EXPECT_EQ(evaluation.vote.marks[0], 0);
    // Offset 3 gives 2 - 3 = -1.
    EXPECT_EQ(evaluation.vote.marks[2], -1);
}

TEST_F(PlayerEvalTest, TwoVotesLeaveBothGroupsFreeAndTheMiddleGivesZeros) {
    CPlayerEvalDia evaluation(SString("Fenna"), 2);
    driver.Arm([](plat::HWND dialog) {
        // This spends one of two votes; the other is still free, so no behaviour button may lock.
        ClickCheck(dialog, PlayerEvalDialog::kFairnessFirst);
        for (int k = 0; k < 5; ++k)
            EXPECT_TRUE(Enabled(dialog, PlayerEvalDialog::kBehaviourFirst + k)) << k;
        ClickCheck(dialog, PlayerEvalDialog::kFairnessFirst + 2);
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    ASSERT_TRUE(RunPlayerEvalDialog(evaluation));
    EXPECT_EQ(evaluation.vote.marks[0], 0);
    EXPECT_EQ(evaluation.vote.marks[2], 0);
    // A second run needs a newly armed driver; offset 0 gives the top mark, 2 - 0 = 2.
    CPlayerEvalDia fair(SString("Fenna"), 2);
    driver.Arm([](plat::HWND dialog) {
        ClickCheck(dialog, PlayerEvalDialog::kFairnessFirst);
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    ASSERT_TRUE(RunPlayerEvalDialog(fair));
    EXPECT_EQ(fair.vote.marks[2], 2);
}

} // namespace playerevaltest
