// The engine search switches: the stored bytes, a round trip and switching the aids off.
#include "app/settings/enginesearchparams.h"

#include "app/settings/tests/settingstesthelpers.h"

#include <gtest/gtest.h>

namespace {

using settingstest::ByteWriter;
using settingstest::ReadWhole;
using settingstest::ScratchFolder;
using settingstest::StoreFile;

// The first save starts from the defaults with only Refutations changed, so the bytes also fix the
// defaults of the other two: HistPieceMv on and HistPieceTo off.
TEST(EngineSearchParams, TheGroupIsByteExactAndRoundTrips) {
    ScratchFolder folder;
    EngineSearchParams params;
    params.Refutations = true;
    params.Save(folder.Entry("App.ini"));
    ByteWriter area;
    // An entry is the type byte 1, the value byte and then the key name. Keys stand in name order,
    // and App.ini is written as App.rzini.
    area.Group("EngParams").U8(1).U8(1).Str("HistPieceMv").U8(1).U8(0).Str("HistPieceTo");
    area.U8(1).U8(1).Str("Refutations");
    EXPECT_EQ(ReadWhole(folder / "App.rzini"), StoreFile(area.bytes));

    EngineSearchParams loaded;
    // Set against its default, so the true expected below can only come from the file.
    loaded.HistPieceMv = false;
    loaded.Load(folder.Entry("App.ini"));
    EXPECT_TRUE(loaded.Refutations);
    EXPECT_FALSE(loaded.HistPieceTo);
    EXPECT_TRUE(loaded.HistPieceMv);
    loaded.SetDefaults();
    EXPECT_FALSE(loaded.Refutations);
    EXPECT_TRUE(loaded.HistPieceMv);
}

TEST(EngineSearchParams, ClearAidsSwitchesAllOffOnceAndThenAnswersFalse) {
    EngineSearchParams params;
    params.HistPieceTo = true;
    EXPECT_TRUE(params.ClearAids());
    EXPECT_FALSE(params.Refutations);
    EXPECT_FALSE(params.HistPieceTo);
    EXPECT_FALSE(params.HistPieceMv);
    EXPECT_FALSE(params.ClearAids());
}

// Any one aid on is enough for ClearAids to switch it off and answer true.
TEST(EngineSearchParams, ClearAidsAnswersTrueForEachAidAlone) {
    for (bool EngineSearchParams::*aid :
         {&EngineSearchParams::Refutations, &EngineSearchParams::HistPieceTo,
          &EngineSearchParams::HistPieceMv}) {
        EngineSearchParams params;
        // The defaults have HistPieceMv on, which alone would make ClearAids answer true, so the
        // three are cleared before the tested one is set.
        params.Refutations = params.HistPieceTo = params.HistPieceMv = false;
        params.*aid = true;
        EXPECT_TRUE(params.ClearAids());
        EXPECT_FALSE(params.*aid);
    }
}

} // namespace
