// Position tutor: in a game frame opened from the command line, the notation's context menu
// offers Show Position Tutor; chosen after 2.Qh5 of a short game, the strip under the notation
// shows the tutor's line on the position (the queen's threat on e5), and the same item hides it
// again.
#include "desktop/harness/commandrun.h"
#include "desktop/tests/desktoptest.h"

#include <filesystem>
#include <string>
#include <vector>

namespace desktoptest {
namespace {

using PositionTutorPath = DesktopTest;

// The notation pane's context menu ends with Show Material, Show Position Tutor, Font... and
// Close Window: the tutor's item is the third from the end.
constexpr std::size_t kTutorItemFromEnd = 3;

TEST_F(PositionTutorPath, TheNotationsContextMenuShowsTheTutorsLineUnderTheNotation) {
    const std::filesystem::path file = program.Home() / "two games.pgn";
    std::filesystem::copy_file(std::filesystem::path(ARDENIX_TEST_DATA) / "twogames.pgn", file);
    ASSERT_TRUE(program.Start({file.string()}));
    const WindowId frame = desk.WaitForWindow("^Lindqvist - Okafor", kStartWait);
    ASSERT_NE(frame, 0u) << desk.Shot("no-game-frame");
    WaitForSettledWindow(frame);
    const Rect area = desk.WindowRect(frame);
    // The keys go to the board once an empty square of it (d5) was clicked: three plies on,
    // to 2.Qh5.
    desk.Click(area.x + area.width * 276 / 1000, area.y + area.height * 444 / 1000);
    desk.Key("Right");
    desk.Key("Right");
    desk.Key("Right");
    // The strip's band at the foot of the side column, below the notation's text.
    const Rect strip{area.x + area.width * 64 / 100, area.y + area.height * 85 / 100,
                     area.width * 34 / 100, area.height * 9 / 100};
    const ScreenImage before = desk.SettledScreen(kWait);
    desk.Shot("before");

    const auto chooseTutorItem = [&](const std::string& shot) {
        desk.MoveMouse(area.x + area.width * 82 / 100, area.y + area.height * 70 / 100);
        desktop::RunTool({"xdotool", "click", "3"});
        const WindowId menu = WaitForOtherWindow({frame});
        if (menu == 0)
            return false;
        Rect menuArea;
        std::vector<Rect> items;
        desk.WaitForScreen(
            [&](const ScreenImage& now) {
                menuArea = desk.WindowRect(menu);
                items = desk.MenuItems(menuArea, now);
                return Desktop::IsPainted(now, menuArea) && items.size() > kTutorItemFromEnd;
            },
            kWait);
        desk.Shot(shot);
        if (items.size() <= kTutorItemFromEnd)
            return false;
        const Rect& item = items[items.size() - kTutorItemFromEnd];
        desk.Click(item.x + item.width / 3, item.y + item.height / 2);
        return desk.WaitForWindowGone(menu, kWait);
    };

    ASSERT_TRUE(chooseTutorItem("context-menu")) << desk.Shot("no-tutor-item");
    bool shown = false;
    const ScreenImage tutor = desk.WaitForScreen(
        [&](const ScreenImage& now) { return NewTextRows(before, now, strip) >= 1; }, kWait,
        &shown);
    EXPECT_TRUE(shown) << "no tutor line under the notation; " << desk.Shot("no-tutor", tutor);
    desk.Shot("tutor-line", tutor);

    // The item again hides the line.
    ASSERT_TRUE(chooseTutorItem("context-menu-again")) << desk.Shot("no-tutor-item-again");
    bool hidden = false;
    const ScreenImage gone = desk.WaitForScreen(
        [&](const ScreenImage& now) { return NewTextRows(before, now, strip) == 0; }, kWait,
        &hidden);
    EXPECT_TRUE(hidden) << "the tutor line stays; " << desk.Shot("tutor-stays", gone);
}

} // namespace
} // namespace desktoptest
