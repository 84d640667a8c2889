// The opponent pane as a user first meets it: in the play frame opened from the portal and in the
// game frame of a game file named on the command line, the pane beside the board shows its
// picture (a person's outline on a light blue ground) left of the opponent's name, not an empty
// place.
#include "desktop/tests/desktoptest.h"

#include <filesystem>

namespace desktoptest {
namespace {

// The ground of the pane's default picture (80 by 80 pixels).
constexpr Rgb kPictureGround{196, 214, 232};
constexpr int kPictureTolerance = 6;
// A fifth of the picture shows its ground at least (the outline covers much of it).
constexpr int kFewestGroundPixels = 80 * 80 / 5;

class OpponentPanePath : public DesktopTest {
protected:
    // Whether the window's side column (its right third) shows the pane's picture.
    void ExpectPicture(WindowId frame, const char* name) {
        WaitForSettledWindow(frame);
        const Rect window = desk.WindowRect(frame);
        const Rect column{window.x + window.width * 2 / 3, window.y, window.width / 3,
                          window.height};
        const ScreenImage image = desk.Screen();
        desk.Shot(name, image);
        EXPECT_GE(image.CountColour(column, kPictureGround, kPictureTolerance), kFewestGroundPixels)
            << "the opponent pane shows no picture; " << desk.Shot("no-picture", image);
    }
};

TEST_F(OpponentPanePath, ThePlayFrameShowsTheOpponentsPicture) {
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-frame");
    ExpectPicture(frame, "play-frame");
}

TEST_F(OpponentPanePath, TheGameFrameOfACommandLineFileShowsTheOpponentsPicture) {
    const std::filesystem::path file = program.Home() / "two games.pgn";
    std::filesystem::copy_file(std::filesystem::path(ARDENIX_TEST_DATA) / "twogames.pgn", file);
    ASSERT_TRUE(program.Start({file.string()}));
    const WindowId frame = desk.WaitForWindow("^Lindqvist - Okafor", kStartWait);
    ASSERT_NE(frame, 0u) << "no game frame; " << desk.Shot("no-frame");
    ExpectPicture(frame, "game-frame");
}

} // namespace
} // namespace desktoptest
