// A beginner's first game: a fresh profile is a beginner's (user type 0) whose first level is
// still pending; the play window opens at the friend level and uses that first level up, so
// the settings file the program leaves behind holds it cleared.
#include "app/settings/rzconfig.h"
#include "desktop/tests/desktoptest.h"

namespace desktoptest {
namespace {

using BeginnerLevelPath = DesktopTest;

// The stored "FirstLevel" of the general settings; -1 when the file does not hold it.
int StoredFirstLevel(const std::filesystem::path& file) {
    if (!std::filesystem::exists(file))
        return -1;
    RZConfig config(DirEntry(SString(file.c_str())));
    bool value = false;
    config.OpenGroup(SString("QuarnGeneral"));
    return config.ReadBool(SString("FirstLevel"), value) ? int(value) : -1;
}

TEST_F(BeginnerLevelPath, ABeginnersFirstPlayWindowUsesUpTheFirstLevel) {
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame");
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "File", "Quit", kWait));
    ASSERT_EQ(WaitForEnd(), 0);
    EXPECT_EQ(StoredFirstLevel(program.MainSettings()), 0) << program.MainSettings();
}

} // namespace
} // namespace desktoptest
