// The shared settings of engine matches and tournaments in their file, the match's own group,
// and the names of the target databases.
#include "app/matches/engineengine.h"
#include "app/matches/enginematch.h"

#include "app/db/tests/testfiles.h"
#include "app/settings/rzconfig.h"
#include "framework/base/direntry.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

class EngineSettingsTest : public ::testing::Test {
protected:
    DirEntry File() const { return DirEntry(dir.SPath("CompComp.rzmatch")); }
    ScratchDir dir;
};

TEST_F(EngineSettingsTest, GeneralAndTimeControlSurviveTheFile) {
    EngineEngine written;
    written.title = SString("Night match");
    written.permanentBrain = true;
    written.colourChange = false;
    written.useOpeningsDatabase = true;
    written.firstOpeningGame = 12;
    written.gameType = 2;
    written.openingsDatabase = SString("/data/Openings.rzh");
    written.controlKind = 2;
    written.blitz[0] = TimeControlRecord{6000, 100, 1000, 3};
    written.periods[1] = TimeControlRecord{300000, 10, 25, 1};
    {
        RZConfig config(File());
        written.WriteGeneral(config);
        ASSERT_TRUE(config.Save());
    }
    RZConfig config(File());
    EngineEngine read;
    read.ReadGeneral(config);
    EXPECT_STREQ(read.title, "Night match");
    EXPECT_TRUE(read.permanentBrain);
    EXPECT_FALSE(read.colourChange);
    EXPECT_TRUE(read.useOpeningsDatabase);
    EXPECT_EQ(read.firstOpeningGame, 12);
    EXPECT_EQ(read.gameType, 2u);
    EXPECT_STREQ(read.openingsDatabase, "/data/Openings.rzh");
    EXPECT_EQ(read.controlKind, 2);
    EXPECT_FALSE(read.UsesBlitzControl());
    EXPECT_EQ(read.blitz[0], written.blitz[0]);
    EXPECT_EQ(read.periods[1], written.periods[1]);
    // The blitz records' spare value is not stored.
    EXPECT_EQ(read.blitz[1].spare, 1000);
}

TEST_F(EngineSettingsTest, GameTypeOutOfRangeOrMissingReadsAsZero) {
    {
        RZConfig config(File());
        config.ResetGroup(SString("General"));
        config.WriteUInt(SString("GameType"), 7);
        ASSERT_TRUE(config.Save());
    }
    RZConfig config(File());
    EngineEngine read;
    read.gameType = 3;
    read.ReadGeneral(config);
    EXPECT_EQ(read.gameType, 0u);
    EXPECT_TRUE(read.colourChange) << "a missing key keeps its value";

    EngineEngine fresh;
    RZConfig empty(DirEntry(dir.SPath("Empty.rzmatch")));
    fresh.ReadGeneral(empty);
    EXPECT_EQ(fresh.gameType, 0u);
    EXPECT_EQ(fresh.blitz[0], (TimeControlRecord{24000, 200, 1000, 3}));
    EXPECT_EQ(fresh.periods[2], (TimeControlRecord{180000, 0, 1000, 0}));
}

struct NameCase {
    const char* name;
    int kind;
    unsigned gameType;
    const char* file;
};

void PrintTo(const NameCase& c, std::ostream* out) {
    *out << c.name;
}

class TargetDatabaseNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(TargetDatabaseNameTest, KindAndGameType) {
    const NameCase& c = GetParam();
    EXPECT_STREQ(EngineEngine::TargetDatabaseName(c.kind, c.gameType), c.file);
}

INSTANTIATE_TEST_SUITE_P(Names, TargetDatabaseNameTest,
                         ::testing::Values(NameCase{"Match", 256, 0, "EngMatch.rzh"},
                                           NameCase{"Tournament", 257, 0, "EngTourn.rzh"},
                                           NameCase{"Giveaway", 256, 1, "EngMatch-Giveaway.rzh"},
                                           NameCase{"Chess960", 257, 2, "EngTourn-960.rzh"},
                                           NameCase{"Ouk", 256, 3, "EngMatch-Ouk.rzh"},
                                           NameCase{"Twin", 256, 4, "EngMatch-Twin.rzh"},
                                           NameCase{"TypeFive", 256, 5, "EngMatch.rzh"}),
                         [](const ::testing::TestParamInfo<NameCase>& info) {
                             return info.param.name;
                         });

} // namespace
