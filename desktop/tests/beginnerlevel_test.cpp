// A beginner's first game: in the first runs of a beginner's profile (user type 0) the play
// window opens at the friend level, which uses up the pending first level; the settings file
// the program leaves behind holds it cleared. A club player's profile keeps it.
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

// Leaves the user type of an earlier run in the profile.
void StoreUserType(const std::filesystem::path& file, int userType) {
    std::filesystem::create_directories(file.parent_path());
    RZConfig config(DirEntry(SString(file.c_str())));
    config.OpenGroup(SString("QuarnGeneral"));
    config.WriteInt(SString("UserType"), userType);
    config.Flush();
}

TEST_F(BeginnerLevelPath, ABeginnersFirstPlayWindowUsesUpTheFirstLevel) {
    for (const int userType : {2, 0}) {
        SCOPED_TRACE(userType == 0 ? "beginner" : "club player");
        StoreUserType(program.MainSettings(), userType);
        const WindowId portal = StartToPortal();
        ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
        const WindowId frame = OpenPlayFrame(portal);
        ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame");
        ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "File", "Quit", kWait));
        ASSERT_EQ(WaitForEnd(), 0);
        EXPECT_EQ(StoredFirstLevel(program.MainSettings()), userType == 0 ? 0 : 1)
            << program.MainSettings();
    }
}

} // namespace
} // namespace desktoptest
