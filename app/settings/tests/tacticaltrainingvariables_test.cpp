// The tactical training's settings: the default database, the program's model, the stored items
// with the run's minutes kept in range, and the dialog's answer.
#include "app/settings/tacticaltrainingvariables.h"

#include "app/settings/rzconfig.h"
#include "app/settings/tests/settingstesthelpers.h"

#include <gtest/gtest.h>

namespace {

using settingstest::ScratchFolder;

// Copies the text into a std::string, so comparisons are by content and the result outlives
// whatever GetFull returns.
std::string FullText(const DirEntry& path) {
    return path.GetFull().GetStr();
}

class TacticalTrainingVariablesTest : public ::testing::Test {
protected:
    // The default database and the dialog are static and would carry over into the next test. The
    // dialog must also go because one test binds a lambda holding a reference to its own local
    // variable.
    void TearDown() override {
        TacticalTrainingVariables::SetDefaultDatabase(DirEntry());
        TacticalTrainingVariables::BindDialog(nullptr);
    }
    ScratchFolder folder;
};

TEST_F(TacticalTrainingVariablesTest, TheGivenDefaultDatabaseIsTakenUntilItIsEmpty) {
    const DirEntry given = folder.Entry("Bases/Tactics.rzb");
    TacticalTrainingVariables::SetDefaultDatabase(given);
    TacticalTrainingVariables withDefault;
    EXPECT_EQ(FullText(withDefault.GetDatabase()), FullText(given));
    TacticalTrainingVariables::SetDefaultDatabase(DirEntry());
    // A new object is built after the default changes, since the test checks the default in force
    // at construction.
    TacticalTrainingVariables without;
    EXPECT_NE(FullText(without.GetDatabase()), FullText(given));
    EXPECT_GT(without.GetDatabase().GetFull().Len(), 0u) << "the user's copy of the shipped one";
}

TEST_F(TacticalTrainingVariablesTest, TheFirstModelIsTheProgramsUntilItEnds) {
    // Needs no other instance alive at this point, which is why the fixture holds none itself.
    ASSERT_EQ(TacticalTrainingVariables::GetGlobal(), nullptr);
    {
        TacticalTrainingVariables program;
        {
            // A second instance neither takes the global place while the first lives nor clears it
            // when it ends.
            TacticalTrainingVariables other;
            EXPECT_EQ(TacticalTrainingVariables::GetGlobal(), &program);
        }
        EXPECT_EQ(TacticalTrainingVariables::GetGlobal(), &program);
    }
    EXPECT_EQ(TacticalTrainingVariables::GetGlobal(), nullptr);
}

// A stored database is kept, an empty one gives the default; the minutes are kept within 1 to
// 10 at each end and one past it.
TEST_F(TacticalTrainingVariablesTest, StoredItemsComeBackWithTheMinutesInRange) {
    const DirEntry given = folder.Entry("Given.rzb");
    TacticalTrainingVariables::SetDefaultDatabase(given);
    struct Case {
        const char* database;
        int minutes;
        int kept;
    };
    // The minutes 0 and 11 lie one past each end and come back as 1 and 10. Both of those cases
    // also store an empty database, so they check the fallback to the given default as well.
    for (const Case& c : {Case{"/bases/Mine.rzb", 1, 1}, Case{"/bases/Mine.rzb", 10, 10},
                          Case{"", 0, 1}, Case{"", 11, 10}}) {
        const DirEntry file = folder.Entry("Training.ini");
        {
            // This block must end before Load opens the same file: there is no explicit Save, so
            // the test counts on the writes having reached the file by then.
            RZConfig config(file);
            config.ResetGroup("TacticalTraining");
            config.WriteDirEntry(TacticalTrainingVariables::V_DATABASE,
                                 DirEntry(SString(c.database)));
            config.WriteInt(TacticalTrainingVariables::V_NEXT_GAME, 7);
            config.WriteInt(TacticalTrainingVariables::V_TRAIN_TIME, c.minutes);
        }
        TacticalTrainingVariables variables;
        variables.Load(file);
        EXPECT_EQ(FullText(variables.GetDatabase()), *c.database ? c.database : FullText(given))
            << c.database;
        EXPECT_EQ(variables.GetNextGame(), 7);
        EXPECT_EQ(variables.GetTrainTime(), c.kept) << c.minutes;
    }
}

TEST_F(TacticalTrainingVariablesTest, TheDialogAnswersAndWithoutOneTheRunIsConfirmed) {
    TacticalTrainingVariables variables;
    // With no dialog bound the answer is true, yet the message is still recorded as the static
    // text.
    EXPECT_TRUE(variables.RunForAttack());
    EXPECT_EQ(variables.GetStaticText(), TacticalTrainingVariables::kMsgAttack);
    std::int32_t shown = 0;
    // The dialog's false becomes the result of RunForDefence, and the static text is set even when
    // the run is refused.
    TacticalTrainingVariables::BindDialog([&shown](TacticalTrainingVariables&, std::int32_t text) {
        shown = text;
        return false;
    });
    EXPECT_FALSE(variables.RunForDefence());
    EXPECT_EQ(shown, TacticalTrainingVariables::kMsgDefence);
    EXPECT_EQ(variables.GetStaticText(), TacticalTrainingVariables::kMsgDefence);
}

} // namespace
