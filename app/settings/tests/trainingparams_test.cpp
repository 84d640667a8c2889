// The training settings: the two databases in the folder "Training" by default, a round trip
// through the settings file, and the reset.
#include "app/settings/trainingparams.h"

#include "app/settings/tests/settingstesthelpers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Full(const DirEntry& path) {
    return path.GetFull().GetStr();
}

TEST(TrainingParams, RoundTripAndReset) {
    settingstest::ScratchFolder folder;
    TrainingParams params;
    EXPECT_EQ(std::string(params.Openings.GetName().GetStr()), "Openings.rzh");
    EXPECT_EQ(std::string(params.Endgames.GetName().GetStr()), "Endgames.rzh");
    const std::string defaultOpenings = Full(params.Openings);
    params.Openings = DirEntry(SString("/data/Repertoire.rzh"));
    params.Endgames = DirEntry(SString("/data/Endings.rzh"));
    params.Save(folder.Entry("App.ini"));

    TrainingParams again;
    again.Load(folder.Entry("App.ini"));
    EXPECT_EQ(Full(again.Openings), "/data/Repertoire.rzh");
    EXPECT_EQ(Full(again.Endgames), "/data/Endings.rzh");
    again.SetDefaults();
    EXPECT_EQ(Full(again.Openings), defaultOpenings);

    // A file without the group keeps the paths.
    again.Openings = DirEntry(SString("/kept.rzh"));
    again.Load(folder.Entry("Other.ini"));
    EXPECT_EQ(Full(again.Openings), "/kept.rzh");
}

} // namespace
