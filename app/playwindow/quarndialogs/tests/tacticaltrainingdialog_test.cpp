// The tactical training's settings dialog: it shows the training database, the next game and
// the round's minutes of the settings, and OK writes what the user chose back into them; its
// database chooser keeps a chosen PGN file's name.
#include "app/playwindow/quarndialogs/tacticaltrainingdialog.h"

#include "app/dialogs/filedialog.h"
#include "app/playwindow/quarndialogs/trainingdatabasevariable.h"

#include "app/settings/tacticaltrainingvariables.h"

#include <gtest/gtest.h>

namespace {

TEST(TacticalTrainingDialog, ShowsTheSettingsAndOkWritesTheChoicesBack) {
    TacticalTrainingVariables variables;
    variables.SetDatabase(DirEntry(SString("/home/user/Tactics.rzh")));
    variables.SetNextGame(7);
    variables.SetTrainTime(3);
    TacticalTrainingDialog dialog(variables, TacticalTrainingVariables::kMsgCheck);
    EXPECT_EQ(dialog.GetDirEntry(SString("V_DATABASE")).GetFull(),
              SString("/home/user/Tactics.rzh"));
    EXPECT_EQ(dialog.GetInt(SString("V_NEXT_GAME")), 7);
    EXPECT_EQ(dialog.GetInt(SString("V_TRAIN_TIME")), 3);

    ASSERT_TRUE(dialog.SetDirEntry(SString("V_DATABASE"), DirEntry(SString("/data/Other.rzh"))));
    ASSERT_TRUE(dialog.SetInt(SString("V_NEXT_GAME"), -4));
    ASSERT_TRUE(dialog.SetInt(SString("V_TRAIN_TIME"), 10));
    dialog.AcceptChanges();
    EXPECT_EQ(variables.GetDatabase().GetFull(), SString("/data/Other.rzh"));
    EXPECT_EQ(variables.GetNextGame(), -4) << "the training starts at game 1 from it";
    EXPECT_EQ(variables.GetTrainTime(), 10);
}

TEST(TacticalTrainingDialog, TheDatabaseChooserKeepsAPgnFileAndCompletesABareName) {
    const TrainingDatabaseVariable database(SString("V_DATABASE"), DirEntry(), 0);
    struct Case {
        const char* chosen;
        const char* answered;
    };
    for (const Case& chosen :
         {Case{"/data/games.pgn", "/data/games.pgn"},
          Case{"/data/Tactics.rzh", "/data/Tactics.rzh"}, Case{"/data/old.rzf", "/data/old.rzf"},
          Case{"/data/Tactics", "/data/Tactics.rzh"}}) {
        FileDialog dialog(nullptr, FileDialog::OpenFile);
        database.SetupFileDialog(dialog);
        dialog.SetFileName(SString(chosen.chosen));
        EXPECT_EQ(dialog.GetFileName(), SString(chosen.answered)) << chosen.chosen;
    }
}

} // namespace
