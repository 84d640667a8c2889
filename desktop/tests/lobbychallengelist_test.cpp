// The lobby's challenge list on the real display: an open seek of another player arrives from
// the loopback playing server and shows in the challenges tab; the tab's own tool bar accepts
// it (the answer goes to the server), opens the sheet for a seek of the user's own and the
// challenge formula dialog, each of which Escape closes again.
#include "desktop/tests/lobbysession.h"

#include <string>
#include <utility>
#include <vector>

namespace desktoptest {
namespace lobbychallengelist {
namespace {

using namespace lobbysession;

// Places in the challenges tab of a fresh lobby, from the window's lower left corner: the
// list's first row, and the tool bar's Accept, Seek and Challenge formula buttons.
constexpr std::pair<int, int> kFirstRow{60, 116};
constexpr std::pair<int, int> kAcceptButton{41, 36};
constexpr std::pair<int, int> kSeekButton{266, 36};
constexpr std::pair<int, int> kFormulaButton{363, 36};
// Pixels of the list's row strip in the selection's blue, at the least.
constexpr int kSelectedInk = 200;

int CountSelectionBlue(const ScreenImage& image, const Rect& area) {
    int count = 0;
    for (int y = area.y; y < area.Bottom(); ++y)
        for (int x = area.x; x < area.Right(); ++x) {
            const auto pixel = image.At(x, y);
            count += pixel.blue > 180 && pixel.red < 120 ? 1 : 0;
        }
    return count;
}

class LobbyChallengeListPath : public LobbySessionTest {
protected:
    std::pair<int, int> Place(std::pair<int, int> fromCorner) const {
        const Rect window = desk.WindowRect(lobby);
        return {window.x + fromCorner.first, window.Bottom() - fromCorner.second};
    }
    void ClickPlace(std::pair<int, int> fromCorner) {
        const auto [x, y] = Place(fromCorner);
        desk.Click(x, y);
    }
    // Clicks the button, waits for the window it opens, shoots it and closes it with Escape.
    void OpenAndClose(std::pair<int, int> button, const std::string& shot) {
        const std::vector<WindowId> known = desk.FindWindowsOfProcess(program.Pid());
        ClickPlace(button);
        const WindowId opened = WaitForOtherWindow(known);
        ASSERT_NE(opened, 0u) << desk.Shot(shot + "-missing");
        WaitForSettledWindow(opened);
        desk.Shot(shot, desk.SettledScreen(kWait, desk.WindowRect(opened)));
        desk.Key("Escape");
        EXPECT_TRUE(desk.WaitForWindowGone(opened, kWait)) << desk.Shot(shot + "-stays");
    }
};

TEST_F(LobbyChallengeListPath, TheTabsToolBarAcceptsASeekAndOpensTheSeekSheetAndTheFormula) {
    StartServer({"--user", "tester:", "--then", "room", "--then", "wait:3", "--then", "seek:7003"});
    WriteOnlineSettings("tester");
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
    const Rect window = desk.WindowRect(lobby);
    const std::pair<int, int> row = Place(kFirstRow);
    const int rowX = row.first;
    const int rowY = row.second;
    const Rect strip{window.x, rowY - 6, window.width / 3, 12};

    // The seek's row: selected by a click.
    bool selected = false;
    const ScreenImage listed = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            if (CountSelectionBlue(now, strip) > kSelectedInk)
                return true;
            desk.Click(rowX, rowY);
            return false;
        },
        kWait, &selected);
    ASSERT_TRUE(selected) << "no seek row; " << desk.Shot("challengelist-no-row", listed);
    desk.Shot("challengelist-seek", desk.SettledScreen(kWait, window));

    // Accept: the answer to Grimbald's seek goes to the server.
    said.clear();
    ClickPlace(kAcceptButton);
    EXPECT_TRUE(ServerSaid("CHALLENGE")) << desk.Shot("challengelist-not-accepted");
    desk.Shot("challengelist-accepted", desk.SettledScreen(kWait, window));

    // The sheet of the user's own seek, and the challenge formula.
    ASSERT_NO_FATAL_FAILURE(OpenAndClose(kSeekButton, "challengelist-seek-sheet"));
    ASSERT_NO_FATAL_FAILURE(OpenAndClose(kFormulaButton, "challengelist-formula"));
    EXPECT_TRUE(CloseLoggedOnLobby(lobby)) << desk.Shot("challengelist-lobby-stays");
}

} // namespace
} // namespace lobbychallengelist
} // namespace desktoptest
