// The product kernel's level dialogs: the personality dialog edits the level's personality
// record and leaves its rating of the engine and its odds choice alone.
#include "app/playwindow/quarnframe/quarnleveldialogs.h"

#include "app/dialogs/tests/modaldialogdriver.h"
#include "app/play/quarn/playerpersonality.h"
#include "app/playwindow/quarndialogs/handicapdialog.h"
#include "app/playwindow/quarnframe/tests/quarnframetesthelpers.h"
#include "app/settings/playingparams.h"

namespace {

using LevelDialogsTest = QuarnFrameTest;

TEST_F(LevelDialogsTest, ThePersonalityDialogEditsTheLevelsRecord) {
    ModalDialogDriver driver;
    PlayingParams playing;
    PlayerPersonality record;
    record.engineRating = 2600;
    record.lastOddsChoice = 7;
    record.levelMode = true;
    // Armed before the call because AskPersonality does not return until its dialog is closed; the
    // clicks have to come while it is open.
    driver.Arm([](plat::HWND dialog) {
        ModalDialogDriver::Click(dialog, CHandicapDia::kPresets[1].button);
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    ASSERT_TRUE(AskPersonality(record, playing));
    EXPECT_EQ(record.targetRating, CHandicapDia::kPresetStrength);
    EXPECT_EQ(record.piecePlaySet, CHandicapDia::kPresets[1].pieces);
    EXPECT_EQ(record.kingAttack, CHandicapDia::kPresets[1].kingAttack);
    // The record started with true, so this shows that accepting the preset really clears the
    // flag.
    EXPECT_FALSE(record.levelMode);
    EXPECT_EQ(record.engineRating, 2600);
    EXPECT_EQ(record.lastOddsChoice, 7);

    // The second round starts from the accepted record. Its click on the defaults may change only
    // the dialog, and Cancel must discard that: the king attack is still the one from kPresets[1].
    driver.Arm([](plat::HWND dialog) {
        ModalDialogDriver::Click(dialog, CHandicapDia::kDefaults);
        ModalDialogDriver::Click(dialog, plat::IDCANCEL);
    });
    EXPECT_FALSE(AskPersonality(record, playing));
    EXPECT_EQ(record.kingAttack, CHandicapDia::kPresets[1].kingAttack);
}

} // namespace
