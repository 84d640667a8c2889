// The own place on the real display, against the project's loopback playing server: a member
// opens Edit › User data, whose position button opens the geographic position dialog; he types
// a latitude, picks a place on the world map, which fills both coordinates, and confirms; the
// account data dialog shows the new position at once.
#include "desktop/tests/lobbysession.h"

#include "app/settings/rzconfig.h"

#include <string>
#include <vector>

namespace desktoptest {
namespace lobbyownplace {
namespace {

using namespace lobbysession;

// Dialog units of the dialogs' descriptions (MS Sans Serif 8) are 1.5 pixels.
constexpr double kOwnPlaceUnit = 1.5;

class LobbyOwnPlacePath : public LobbySessionTest {
protected:
    // Clicks the middle of a control given in dialog units (left, top, width, height).
    void ClickUnits(const Rect& dialog, int left, int top, int width, int height) {
        desk.Click(dialog.x + static_cast<int>((left + width / 2.0) * kOwnPlaceUnit),
                   dialog.y + static_cast<int>((top + height / 2.0) * kOwnPlaceUnit));
    }
    static Rect UnitsRect(const Rect& dialog, int left, int top, int width, int height) {
        return {dialog.x + static_cast<int>(left * kOwnPlaceUnit),
                dialog.y + static_cast<int>(top * kOwnPlaceUnit),
                static_cast<int>(width * kOwnPlaceUnit), static_cast<int>(height * kOwnPlaceUnit)};
    }
    // Waits for a new window of the program and for it to settle; 0 when none came.
    WindowId SettledNewWindow(const std::vector<WindowId>& known) {
        const WindowId window = WaitForOtherWindow(known);
        if (window != 0)
            WaitForSettledWindow(window);
        return window;
    }
};

TEST_F(LobbyOwnPlacePath, TheOwnDataDialogTakesTypedCoordinatesAndAPlacePickedOnTheMap) {
    StartServer({"--user", "tester:", "--then", "room"});
    WriteOnlineSettings("tester",
                        [](RZConfig& config) { config.WriteBool(SString("HTML"), false); });
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
    WaitForSettledWindow(lobby);
    std::vector<WindowId> known = desk.FindWindowsOfProcess(program.Pid());
    ASSERT_TRUE(desk.ClickMenuPath(lobby, LobbyMenus(), "Edit", "User data", kWait))
        << desk.Shot("own-place-no-menu");
    const WindowId account = SettledNewWindow(known);
    ASSERT_NE(account, 0u) << "no account data; " << desk.Shot("own-place-no-account");
    const Rect accountBox = desk.WindowRect(account);
    const Rect positionText = UnitsRect(accountBox, 72, 150, 110, 9);
    const ScreenImage before = desk.SettledScreen(kWait);

    // The position button: the geographic position dialog.
    known = desk.FindWindowsOfProcess(program.Pid());
    ClickUnits(accountBox, 72, 164, 60, 14);
    const WindowId position = SettledNewWindow(known);
    ASSERT_NE(position, 0u) << "Choose... opened nothing; " << desk.Shot("own-place-no-position");
    EXPECT_NE(desk.WindowTitle(position).find("Geographic position"), std::string::npos)
        << desk.WindowTitle(position);
    const Rect positionBox = desk.WindowRect(position);
    const Rect readOut = UnitsRect(positionBox, 7, 68, 246, 12);
    // A typed latitude changes the read-out in degrees, minutes and seconds.
    ScreenImage shown = desk.SettledScreen(kWait);
    ClickUnits(positionBox, 14, 20, 24, 12);
    desk.Key("End");
    for (int k = 0; k < 4; ++k)
        desk.Key("BackSpace");
    desk.Type("50");
    bool typed = false;
    shown = desk.WaitForScreen(
        [&](const ScreenImage& now) { return !now.DifferenceFrom(shown, readOut).Empty(); }, kWait,
        &typed);
    desk.Shot("own-place-typed", shown);
    EXPECT_TRUE(typed) << "the typed latitude left the read-out; "
                       << desk.Shot("own-place-not-typed", shown);

    // The map picker: a click in the map picks the place under the pointer.
    known = desk.FindWindowsOfProcess(program.Pid());
    ClickUnits(positionBox, 7, 144, 120, 14);
    const WindowId map = SettledNewWindow(known);
    ASSERT_NE(map, 0u) << "the map button opened nothing; " << desk.Shot("own-place-no-map");
    const Rect mapBox = desk.WindowRect(map);
    const Rect caption = UnitsRect(mapBox, 10, 12, 478, 20);
    const ScreenImage unpicked = desk.SettledScreen(kWait);
    desk.Shot("own-place-map", unpicked);
    desk.Click(mapBox.x + mapBox.width * 2 / 3, mapBox.y + mapBox.height / 3);
    bool picked = false;
    shown = desk.WaitForScreen(
        [&](const ScreenImage& now) { return !now.DifferenceFrom(unpicked, caption).Empty(); },
        kWait, &picked);
    desk.Shot("own-place-picked", shown);
    EXPECT_TRUE(picked) << "the click named no place; " << desk.Shot("own-place-not-picked");
    const ScreenImage beforeMapOk = desk.SettledScreen(kWait);
    ClickUnits(mapBox, 10, 321, 86, 20);
    ASSERT_TRUE(desk.WaitForWindowGone(map, kWait)) << desk.Shot("own-place-map-stays");
    bool filled = false;
    shown = desk.WaitForScreen(
        [&](const ScreenImage& now) { return !now.DifferenceFrom(beforeMapOk, readOut).Empty(); },
        kWait, &filled);
    desk.Shot("own-place-filled", shown);
    EXPECT_TRUE(filled) << "the picked place did not reach the position dialog; "
                        << desk.Shot("own-place-not-filled", shown);
    ClickUnits(positionBox, 7, 164, 56, 14);
    ASSERT_TRUE(desk.WaitForWindowGone(position, kWait)) << desk.Shot("own-place-position-stays");

    // The account data dialog shows the new position at once.
    bool changed = false;
    shown = desk.WaitForScreen(
        [&](const ScreenImage& now) { return !now.DifferenceFrom(before, positionText).Empty(); },
        kWait, &changed);
    desk.Shot("own-place-account", shown);
    EXPECT_TRUE(changed) << "the account data still shows the old position; "
                         << desk.Shot("own-place-unchanged", shown);
    ClickUnits(accountBox, 212, 202, 50, 14);
    ASSERT_TRUE(desk.WaitForWindowGone(account, kWait)) << desk.Shot("own-place-account-stays");
    EXPECT_TRUE(ServerSaid("OWN DATA tester")) << desk.Shot("own-place-not-saved");
    EXPECT_TRUE(CloseLoggedOnLobby(lobby)) << desk.Shot("own-place-lobby-stays");
}

} // namespace
} // namespace lobbyownplace
} // namespace desktoptest
