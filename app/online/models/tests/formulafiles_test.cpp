// The challenge and robot formulas read from a settings file that after an upgrade holds them
// only in the older text file: the sections are read; with neither file, or a text file without
// the section, the formulas keep what they had and the robot formula answers that none was read.
#include "app/online/models/challengeformula.h"
#include "app/online/models/robotformula.h"
#include "app/settings/rzconfig.h"
#include "app/settings/tests/settingstesthelpers.h"
// The hang watch over every test of the program: a stored count the reader would follow to
// 2^31 key look-ups fails within seconds.
#include "common/testing/hangwatch.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using settingstest::ScratchFolder;

struct FileCase {
    const char* name;
    const char* text; // the older text file, or null for none
};

void WriteText(const ScratchFolder& folder, const char* text) {
    if (text)
        settingstest::WriteWhole(folder / "Online.ini",
                                 settingstest::Bytes(text, text + std::strlen(text)));
}

TEST(FormulaFiles, TheChallengeFormulaReadsTheOlderTextFileWhileTheBinaryFileHasNoGroup) {
    const struct {
        FileCase file;
        std::int32_t eloMin;
        std::int16_t minRank;
    } cases[] = {
        {{"Section", "[Formula2]\nEloMin=1400\nMinRank=3\n"}, 1400, 3},
        {{"OtherSuffix", "[Formula1]\nEloMin=1400\nMinRank=3\n"}, 900, 0},
        {{"NoFile", nullptr}, 900, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.name);
        ScratchFolder folder;
        WriteText(folder, c.file.text);
        RZConfig config(folder.Entry("Online.ini"));
        ChallengeFormula formula;
        formula.eloMin = 900;
        formula.Load(config, SString("2"));
        EXPECT_EQ(formula.eloMin, c.eloMin);
        EXPECT_EQ(formula.minRank, c.minRank);
    }
}

TEST(FormulaFiles, TheRobotFormulaReadsTheOlderTextFileWhileTheBinaryFileHasNoGroup) {
    const struct {
        FileCase file;
        bool read;
        std::int32_t maxGames;
        std::vector<std::string> engines;
    } cases[] = {
        {{"Section", "[RobotFormula]\nMaxGames=3\nNEngines=2\nEngine0=Alpha\nEngine1=Beta\n"},
         true,
         3,
         {"Alpha", "Beta"}},
        // A damaged count far beyond the stored names reads the names there are.
        {{"CountBeyondTheNames",
          "[RobotFormula]\nMaxGames=3\nNEngines=2147483647\nEngine0=Alpha\nEngine1=Beta\n"},
         true,
         3,
         {"Alpha", "Beta"}},
        {{"OtherSection", "[Other]\nMaxGames=3\nNEngines=1\nEngine0=Alpha\n"}, false, 7, {"Kept"}},
        {{"NoFile", nullptr}, false, 7, {"Kept"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.name);
        ScratchFolder folder;
        WriteText(folder, c.file.text);
        RZConfig config(folder.Entry("Online.ini"));
        RobotFormula formula;
        formula.maxGames = 7;
        formula.excludedEngines = {SString("Kept")};
        EXPECT_EQ(formula.Load(config), c.read);
        EXPECT_EQ(formula.maxGames, c.maxGames);
        std::vector<std::string> engines;
        for (const SString& engine : formula.excludedEngines)
            engines.emplace_back(engine.GetStr());
        EXPECT_EQ(engines, c.engines);
    }
}

} // namespace
