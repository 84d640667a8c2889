// The engine robot's limits on the real display: a computer account opens Edit › Playing Mode
// in the lobby, chooses the computer mode and its Advanced limits, and adds the engine Alpha
// and then alpha to the engines not to play against, which leaves one line; OK there, OK in
// the playing mode with the engine choice cancelled (no robot starts); when the program ends,
// its online settings hold the one engine name, read back at the next edit.
#include "desktop/tests/lobbysession.h"

#include "app/settings/rzconfig.h"

#include <string>

namespace desktoptest {
namespace {

using lobbysession::LobbySessionTest;

// The playing mode dialog's "Computer" choice, its "Advanced" button and its OK button, in
// thousandths of its window's width and height.
constexpr int kLimitsComputerX = 420;
constexpr int kLimitsComputerY = 155;
constexpr int kLimitsAdvancedX = 490;
constexpr int kLimitsAdvancedY = 460;
constexpr int kLimitsOkX = 497;
constexpr int kLimitsOkY = 930;
// The advanced dialog's engine name field, its "Add" button and its OK button.
constexpr int kEngineFieldX = 700;
constexpr int kEngineFieldY = 300;
constexpr int kAddX = 580;
constexpr int kAddY = 400;
constexpr int kAdvancedOkX = 388;
constexpr int kAdvancedOkY = 925;

class PlayingModeLimitsPath : public LobbySessionTest {
protected:
    void ClickAt(const Rect& area, int x, int y) {
        desk.Click(area.x + area.width * x / 1000, area.y + area.height * y / 1000);
    }
    void AddEngine(const Rect& area, const char* name) {
        ClickAt(area, kEngineFieldX, kEngineFieldY);
        desk.Type(name);
        ClickAt(area, kAddX, kAddY);
    }
};

TEST_F(PlayingModeLimitsPath, AnEngineAddedTwiceInAnyCaseIsStoredOnceInTheOnlineSettings) {
    StartServer({"--user", "tester:", "--computer-account", "tester", "--then", "room"});
    WriteOnlineSettings("tester", [](RZConfig& c) { c.WriteBool(SString("HTML"), false); });
    ASSERT_NO_FATAL_FAILURE(OpenLobby());

    ASSERT_TRUE(
        desk.ClickMenuPath(lobby, lobbysession::LobbyMenus(), "Edit", "Playing Mode", kWait))
        << desk.Shot("limits-no-menu");
    const WindowId dialog = desk.WaitForWindow("Playing Mode", kWait);
    ASSERT_NE(dialog, 0u) << desk.Shot("limits-no-dialog");
    ASSERT_TRUE(desk.WaitForActive(dialog, kWait)) << desk.Shot("limits-dialog-inactive");
    const Rect area = desk.WindowRect(dialog);
    desk.SettledScreen(kWait, area);
    ClickAt(area, kLimitsComputerX, kLimitsComputerY);
    ClickAt(area, kLimitsAdvancedX, kLimitsAdvancedY);

    const WindowId advanced = WaitForOtherWindow({portal, lobby, dialog});
    ASSERT_NE(advanced, 0u) << desk.Shot("limits-no-advanced-dialog");
    ASSERT_TRUE(desk.WaitForActive(advanced, kWait)) << desk.Shot("limits-advanced-inactive");
    const Rect limits = desk.WindowRect(advanced);
    desk.SettledScreen(kWait, limits);
    AddEngine(limits, "Alpha");
    AddEngine(limits, "alpha");
    desk.Shot("limits-one-engine-line", desk.SettledScreen(kWait, limits));
    ClickAt(limits, kAdvancedOkX, kAdvancedOkY);
    ASSERT_TRUE(desk.WaitForWindowGone(advanced, kWait)) << desk.Shot("limits-advanced-stays");

    // OK in the computer mode without an engine asks for one; cancelled, no robot starts.
    ClickAt(area, kLimitsOkX, kLimitsOkY);
    const WindowId engines = WaitForOtherWindow({portal, lobby, dialog});
    ASSERT_NE(engines, 0u) << desk.Shot("limits-no-engine-dialog");
    WaitForSettledWindow(engines);
    desk.Key("Escape");
    ASSERT_TRUE(desk.WaitForWindowGone(engines, kWait)) << desk.Shot("limits-engines-stay");
    ASSERT_TRUE(desk.WaitForWindowGone(dialog, kWait)) << desk.Shot("limits-dialog-stays");

    EXPECT_TRUE(CloseLoggedOnLobby(lobby)) << desk.Shot("limits-lobby-stays");
    EXPECT_TRUE(desk.CloseByWindowManager(portal, kWait, [&] { return !program.Running(); }))
        << desk.Shot("limits-still-running");
    EXPECT_EQ(WaitForEnd(), 0);
    RZConfig stored(DirEntry(SString(program.MainSettings().c_str())));
    ASSERT_TRUE(stored.OpenGroup(SString("RobotFormula"))) << "no robot limits stored";
    std::int32_t count = 0;
    SString engine;
    EXPECT_TRUE(stored.ReadLong(SString("NEngines"), count));
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(stored.ReadString(SString("Engine0"), engine));
    EXPECT_STREQ(engine.GetStr(), "alpha");
}

} // namespace
} // namespace desktoptest
