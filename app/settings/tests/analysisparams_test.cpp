// The settings of the game analysis, the blunder check and the correspondence analysis: the
// stored bytes of each group with its defaults, round trips, missing keys, and damaged engine
// counts, which are brought into the engine array's bounds.
#include "app/settings/analysisparams.h"
#include "app/settings/blundercheckparams.h"
#include "app/settings/corranalparams.h"

#include "app/settings/rzconfig.h"
#include "app/settings/tests/settingstesthelpers.h"

#include <gtest/gtest.h>

#include <string>

namespace analysisparamstest {

using settingstest::ByteWriter;
using settingstest::ReadWhole;
using settingstest::ScratchFolder;
using settingstest::StoreFile;

// A stored item is a type byte, the value and then the key. A flag has type 1 and one byte of 0 or
// 1. The helpers return the writer so that calls can be chained.
ByteWriter& BoolItem(ByteWriter& out, const std::string& key, bool value) {
    return out.U8(1).U8(value ? 1 : 0).Str(key);
}
ByteWriter& ShortItem(ByteWriter& out, const std::string& key, std::int16_t value) {
    return out.U8(4).I16(value).Str(key);
}
ByteWriter& LongItem(ByteWriter& out, const std::string& key, std::int32_t value) {
    return out.U8(6).I32(value).Str(key);
}
// Differs from LongItem only in the type byte, 8 instead of 6; both values take 32 bits. Changing
// a member between WriteInt and WriteLong therefore changes the file even when the number stays
// the same.
ByteWriter& IntItem(ByteWriter& out, const std::string& key, std::int32_t value) {
    return out.U8(8).I32(value).Str(key);
}
// The value comes before the key here too, and both are written by the same Str call.
ByteWriter& StringItem(ByteWriter& out, const std::string& key, const std::string& value) {
    return out.U8(25).Str(value).Str(key);
}

// Compares the whole file, so an added, renamed or retyped key fails the test just as a changed
// default does.
TEST(AnalysisSettingsBytes, AnalysisDefaultsInKeyOrder) {
    ScratchFolder folder;
    AnalysisParams params;
    // A fixed path makes the expected bytes independent of the folder that the default path is
    // built from.
    params.ReferencePath = "/games/Bases/Database.rzh";
    params.Save(folder.Entry("App.ini"));

    ByteWriter area;
    area.Group("Analysis");
    BoolItem(area, "DeleteAnno", true);
    BoolItem(area, "Graphical", true);
    BoolItem(area, "IncludeLines", false);
    ShortItem(area, "PlyDepth", 30);
    BoolItem(area, "Reference", false);
    StringItem(area, "ReferencePath", "/games/Bases/Database.rzh");
    BoolItem(area, "Replace", false);
    ShortItem(area, "Sides", 2);
    ShortItem(area, "Threshold", 30);
    ShortItem(area, "TotalMin", 10);
    BoolItem(area, "TotalTime", false);
    BoolItem(area, "Training", false);
    ShortItem(area, "VarDepth", 3);
    BoolItem(area, "Verbose", true);
    // The set is saved under App.ini, but the store's file on disk is App.rzini.
    EXPECT_EQ(ReadWhole(folder / "App.rzini"), StoreFile(area.bytes));
}

// The set has no engines by default, so the expected file holds this one group and nothing about
// single engines.
TEST(AnalysisSettingsBytes, BlunderCheckDefaultsInKeyOrder) {
    ScratchFolder folder;
    BlunderCheckParams params;
    params.Save(folder.Entry("App.ini"));

    ByteWriter area;
    area.Group("Blundercheck");
    BoolItem(area, "DoPly", false);
    BoolItem(area, "EraseAnnos", false);
    BoolItem(area, "Mainline", true);
    IntItem(area, "NEngines", 0);
    ShortItem(area, "PlyDepth", 7);
    BoolItem(area, "Replace", true);
    ShortItem(area, "Side", 2);
    BoolItem(area, "StoreEval", false);
    BoolItem(area, "Text", false);
    ShortItem(area, "Thresh", 60);
    LongItem(area, "Time", 10);
    BoolItem(area, "Training", false);
    BoolItem(area, "Variations", true);
    BoolItem(area, "WriteFullVar", true);
    BoolItem(area, "WriteNodes", false);
    EXPECT_EQ(ReadWhole(folder / "App.rzini"), StoreFile(area.bytes));
}

// Checks the types as well as the values: Time, TotalTime and ExtraTime are longs, NEngines and
// NHashSize are ints, and the remaining numbers are shorts.
TEST(AnalysisSettingsBytes, CorrAnalysisDefaultsInKeyOrder) {
    ScratchFolder folder;
    CorrAnalParams params;
    params.Save(folder.Entry("App.ini"));

    ByteWriter area;
    area.Group("CorrAnalysis");
    BoolItem(area, "AlphaBeta", false);
    ShortItem(area, "Branch1", 5);
    ShortItem(area, "Branch2", 3);
    ShortItem(area, "Branch3", 2);
    ShortItem(area, "Branch4", 1);
    BoolItem(area, "DoPly", false);
    BoolItem(area, "DoTotalTime", false);
    ShortItem(area, "ExtraPly", 0);
    LongItem(area, "ExtraTime", 0);
    ShortItem(area, "NAhead", 6);
    IntItem(area, "NEngines", 0);
    IntItem(area, "NHashSize", 0);
    ShortItem(area, "NWindow", 80);
    ShortItem(area, "PlyDepth", 11);
    ShortItem(area, "Side", 2);
    LongItem(area, "Time", 300);
    LongItem(area, "TotalTime", 28800);
    EXPECT_EQ(ReadWhole(folder / "App.rzini"), StoreFile(area.bytes));
}

// Takes one set through saving, loading, copying, resetting and loading from a file that lacks the
// group; each step starts from the values the last one left.
TEST(AnalysisParams, RoundTripCopyAndReset) {
    ScratchFolder folder;
    AnalysisParams stored;
    // Kept before ReferencePath is overwritten, to compare with the path after the reset below.
    const std::string defaultPath = stored.ReferencePath.GetStr();
    EXPECT_NE(defaultPath.find("Bases/Database.rzh"), std::string::npos);
    stored.Sides = 32;
    stored.Verbose = false;
    stored.Reference = true;
    stored.TotalTime = true;
    stored.TotalMin = 45;
    stored.Threshold = 55;
    stored.ReferencePath = "/ref/Masters.rzh";
    // Set to something other than its default on purpose: if Save wrote this field, the loaded set
    // would show 12 instead of 999.
    stored.LastMove = 12;
    stored.Save(folder.Entry("App.ini"));

    AnalysisParams loaded;
    loaded.Load(folder.Entry("App.ini"));
    EXPECT_EQ(loaded.Sides, 32);
    EXPECT_FALSE(loaded.Verbose);
    EXPECT_TRUE(loaded.Reference);
    EXPECT_TRUE(loaded.TotalTime);
    EXPECT_EQ(loaded.TotalMin, 45);
    EXPECT_EQ(loaded.Threshold, 55);
    EXPECT_EQ(std::string(loaded.ReferencePath.GetStr()), "/ref/Masters.rzh");
    // The two fields that are not stored keep their defaults.
    EXPECT_EQ(loaded.LastMove, 999);
    EXPECT_EQ(loaded.DepthMode, 2);

    // The analysis works on a copy: changing it leaves the original.
    AnalysisParams copy(loaded);
    // The original has to keep the default depth of 30, while the copy still has the 45 minutes
    // that were loaded.
    copy.PlyDepth = 1;
    EXPECT_EQ(loaded.PlyDepth, 30);
    EXPECT_EQ(copy.TotalMin, 45);

    loaded.SetDefaults();
    EXPECT_EQ(loaded.Sides, 2);
    EXPECT_EQ(std::string(loaded.ReferencePath.GetStr()), defaultPath);

    // A file without the group keeps every value.
    loaded.Threshold = 77;
    // Nothing was saved under this name. The threshold has to stay 77; a load that reset the set
    // first would give the default 30.
    loaded.Load(folder.Entry("Other.ini"));
    EXPECT_EQ(loaded.Threshold, 77);
}

TEST(BlunderCheckParams, RoundTripKeepsFalseFlagsAndEngines) {
    ScratchFolder folder;
    BlunderCheckParams stored;
    // This flag is true by default, so a false after loading proves that false flags are written
    // and read back, not left out.
    stored.WriteFullVar = false;
    stored.Time = 25;
    stored.Thresh = 120;
    // This set counts its engines in a separate member, which has to be set along with the
    // entries. CorrAnalParams takes the count from the size of its list.
    stored.NEngines = 2;
    stored.Engines[0].Name = "First";
    stored.Engines[1].Name = "Second";
    stored.Save(folder.Entry("App.ini"));

    BlunderCheckParams loaded;
    loaded.Load(folder.Entry("App.ini"));
    EXPECT_FALSE(loaded.WriteFullVar);
    EXPECT_EQ(loaded.Time, 25);
    EXPECT_EQ(loaded.Thresh, 120);
    // Stops the test on a wrong count, before the entries are compared.
    ASSERT_EQ(loaded.NEngines, 2);
    EXPECT_EQ(std::string(loaded.Engines[0].Name.GetStr()), "First");
    EXPECT_EQ(std::string(loaded.Engines[1].Name.GetStr()), "Second");
}

// The engines are the only part of this set with a varying length, so the test checks their
// number, their names and a hash size.
TEST(CorrAnalParams, RoundTripWithThreeEngines) {
    ScratchFolder folder;
    CorrAnalParams stored;
    stored.AlphaBeta = true;
    stored.Branch1 = 7;
    stored.TotalTime = 3600;
    stored.Engines.resize(3);
    // Names that differ by index reveal entries that were swapped or read twice.
    for (int i = 0; i < 3; ++i)
        stored.Engines[i].Name = SString("Engine") + SString(i, 0);
    // ClampHash may change the number, so the check after loading compares with the stored member
    // and not with 4096.
    stored.Engines[2].HashKB = ChessEngine64::EngineSpec::ClampHash(4096);
    stored.Save(folder.Entry("App.ini"));

    CorrAnalParams loaded;
    loaded.Load(folder.Entry("App.ini"));
    EXPECT_TRUE(loaded.AlphaBeta);
    EXPECT_EQ(loaded.Branch1, 7);
    EXPECT_EQ(loaded.TotalTime, 3600);
    // The loop below indexes the loaded list up to 2, so a shorter list has to end the test here.
    ASSERT_EQ(loaded.Engines.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(loaded.Engines[i].Name, stored.Engines[i].Name);
    EXPECT_EQ(loaded.Engines[2].HashKB, stored.Engines[2].HashKB);

    loaded.SetDefaults();
    EXPECT_TRUE(loaded.Engines.empty());
    EXPECT_FALSE(loaded.AlphaBeta);
}

// A stored engine count as a damaged or edited file may hold, and the count each set keeps.
struct EngineCountCase {
    // Becomes the last part of the test's name; GoogleTest accepts only letters, digits and
    // underscores there and needs each name to be unique.
    const char* name;
    std::int32_t stored;
    int kept;
};

// Runs each count against both sets that store engines, since each loads the count in its own
// code.
class DamagedEngineCount : public ::testing::TestWithParam<EngineCountCase> {
protected:
    // A settings file whose groups hold only the count.
    DirEntry WriteCount(const ScratchFolder& folder) const {
        const DirEntry path = folder.Entry("App.ini");
        RZConfig config(path);
        // One file serves both loads. No engine data is written, so a count of 50 also shows that
        // loading copes with engines that have no entries.
        for (const char* group : {"Blundercheck", "CorrAnalysis"}) {
            config.ResetGroup(group);
            config.WriteInt("NEngines", GetParam().stored);
        }
        return path;
    }
};

// Both sets have to arrive at the same number: a stored 51 leaves 50 engines and a stored -5
// leaves none.
TEST_P(DamagedEngineCount, IsBroughtIntoTheArray) {
    ScratchFolder folder;
    const DirEntry path = WriteCount(folder);
    BlunderCheckParams blunder;
    blunder.Load(path);
    EXPECT_EQ(blunder.NEngines, GetParam().kept);
    CorrAnalParams corr;
    corr.Load(path);
    EXPECT_EQ(static_cast<int>(corr.Engines.size()), GetParam().kept);
}

// The values sit on both sides of each limit: 50 is the largest count kept as it is, 51 the first
// one cut. The last case is the largest 32-bit signed number, which would ask for an enormous list
// if it were used unchecked.
INSTANTIATE_TEST_SUITE_P(Counts, DamagedEngineCount,
                         ::testing::Values(EngineCountCase{"Negative", -5, 0},
                                           EngineCountCase{"Zero", 0, 0},
                                           EngineCountCase{"Fifty", 50, 50},
                                           EngineCountCase{"FiftyOne", 51, 50},
                                           EngineCountCase{"Huge", 0x7fffffff, 50}),
                         [](const auto& info) { return std::string(info.param.name); });

// A missing count is not the same as a stored 0. The zero case above ends with no engines, while
// here the two engines have to stay.
TEST(CorrAnalParams, MissingCountKeepsTheEngines) {
    ScratchFolder folder;
    CorrAnalParams params;
    params.Engines.resize(2);
    params.Load(folder.Entry("Empty.ini"));
    EXPECT_EQ(params.Engines.size(), 2u);
}

} // namespace analysisparamstest
