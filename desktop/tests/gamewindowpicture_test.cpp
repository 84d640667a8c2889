// Game window picture: with a game opened by File > Open, File > Save Position asks for a file
// and writes the board's picture there; a name ending in ".png" is written as a JPEG named
// ".jpg", and a target below a plain file ends in a message instead of a silent failure.
#include "desktop/tests/desktoptest.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace desktoptest {
namespace {

class GameWindowPicturePath : public DesktopTest {
protected:
    // Opens "fischer games.pgn" by File > Open in the play frame; the frame, 0 when it failed.
    WindowId OpenFischerGames() {
        const std::filesystem::path file = program.Home() / "fischer games.pgn";
        std::filesystem::copy_file(std::filesystem::path(ARDENIX_TEST_DATA) / "fischer games.pgn",
                                   file);
        const WindowId portal = StartToPortal();
        if (portal == 0)
            return 0;
        const WindowId frame = OpenPlayFrame(portal);
        if (frame == 0 || !desk.ClickMenuPath(frame, PlayMenus(), "File", "Open...", kWait))
            return 0;
        const WindowId chooser = WaitForOtherWindow({portal, frame});
        if (chooser == 0)
            return 0;
        desk.Type(file.string());
        desk.Key("Return");
        if (!desk.WaitForWindowGone(chooser, kWait) ||
            desk.WaitForWindow("^Fischer - Kampars", kWait) != frame)
            return 0;
        WaitForSettledWindow(frame);
        return frame;
    }
    // File > Save Position answered in its chooser with the path; whether the chooser went.
    bool SavePositionAs(WindowId frame, const std::filesystem::path& path) {
        if (!desk.ClickMenuPath(frame, PlayMenus(), "File", "Save Position", kWait))
            return false;
        const WindowId chooser = WaitForOtherWindow({frame});
        if (chooser == 0)
            return false;
        desk.Type(path.string());
        desk.Key("Return");
        return desk.WaitForWindowGone(chooser, kWait);
    }
    static std::string FirstBytes(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::string bytes(2, '\0');
        in.read(bytes.data(), 2);
        return bytes;
    }
};

TEST_F(GameWindowPicturePath, SavePositionWritesAJpegAndReportsATargetItCannotWrite) {
    const WindowId frame = OpenFischerGames();
    ASSERT_NE(frame, 0u) << desk.Shot("no-game");
    ASSERT_TRUE(SavePositionAs(frame, program.Home() / "board.png")) << desk.Shot("no-chooser");
    const std::filesystem::path jpeg = program.Home() / "board.jpg";
    bool written = false;
    desk.WaitForScreen(
        [&](const ScreenImage&) {
            std::error_code error;
            return std::filesystem::file_size(jpeg, error) > 2 && !error;
        },
        kWait, &written);
    ASSERT_TRUE(written) << "no file " << jpeg << "; " << desk.Shot("not-written");
    EXPECT_EQ(FirstBytes(jpeg), std::string("\xFF\xD8")) << "not a JPEG";
    EXPECT_FALSE(std::filesystem::exists(program.Home() / "board.png"));

    std::ofstream(program.Home() / "plain") << "not a folder";
    ASSERT_TRUE(SavePositionAs(frame, program.Home() / "plain" / "board.jpg"))
        << desk.Shot("no-second-chooser");
    const WindowId message = WaitForOtherWindow({frame});
    ASSERT_NE(message, 0u) << "no message; " << desk.Shot("no-message");
    desk.Shot("message");
    desk.Key("Return");
    EXPECT_TRUE(desk.WaitForWindowGone(message, kWait)) << desk.Shot("message-stays");
}

} // namespace
} // namespace desktoptest
