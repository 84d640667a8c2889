// The cheating analysis settings read from a main settings file that after an upgrade holds
// them only in the older text file: the section is read; with neither file, or a text file
// without the section, the settings keep what they had.
#include "app/analysis/cheating/cheatinganalysissettings.h"
#include "app/engines/configuredengine.h"
#include "app/settings/rzconfig.h"
#include "app/settings/tests/settingstesthelpers.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(CheatingSettingsFile, TheOlderTextFileAnswersWhileTheBinaryFileHasNoGroup) {
    const struct {
        const char* name;
        const char* text; // the older text file, or null for none
        int search;
        const char* engine;
    } cases[] = {
        {"Section", "[CheatingAnalysis]\nSearch=1\nName0=Old Engine\n", 1, "Old Engine"},
        {"OtherSection", "[Other]\nSearch=1\nName0=Old Engine\n", 3, "Kept"},
        {"NoFile", nullptr, 3, "Kept"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        settingstest::ScratchFolder folder;
        if (c.text)
            settingstest::WriteWhole(folder / "Ardenix.ini",
                                     settingstest::Bytes(c.text, c.text + std::strlen(c.text)));
        RZConfig config(folder.Entry("Ardenix.ini"));
        CheatingAnalysisSettings settings;
        settings.SetSearch(3);
        settings.GetEngineSpec().Name = SString("Kept");
        settings.Load(config);
        EXPECT_EQ(settings.GetSearch(), c.search);
        EXPECT_STREQ(settings.GetEngineSpec().Name, c.engine);
    }
}

} // namespace
