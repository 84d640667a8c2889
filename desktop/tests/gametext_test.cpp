// Game text: with a game opened by File > Open, Edit > Copy Game puts the game on the
// clipboard as plain text and as RTF (each read with xclip), holding its players and its first
// moves in order; File > Save as RTF... and Save as HTML... write it into the files chosen.
#include "desktop/tests/desktoptest.h"

#include "desktop/harness/commandrun.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

namespace desktoptest {
namespace {

using GameTextPath = DesktopTest;

// The clipboard's data of the MIME type, read with xclip; empty when it holds none.
std::string ClipboardOf(const std::string& mime) {
    return desktop::RunTool({"xclip", "-selection", "clipboard", "-o", "-t", mime}).output;
}

// The MIME type the program's RTF format travels under.
constexpr const char* kRtfMime = "application/x-qt-windows-mime;value=\"Rich Text Format\"";

// Whether the text holds the first game's players and its first pawn moves (1. e4 c6 2. ...
// d5) in order; the RTF writes pieces as figurines.
bool HoldsTheGame(const std::string& text) {
    std::size_t at = 0;
    for (const char* move : {"e4", "c6", "d5"}) {
        at = text.find(move, at);
        if (at == std::string::npos)
            return false;
    }
    return text.find("Fischer") != std::string::npos && text.find("Kampars") != std::string::npos;
}

class GameTextFixture : public DesktopTest {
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
};

using GameTextCopyPath = GameTextFixture;

TEST_F(GameTextCopyPath, EditCopyGamePutsTextAndRtfOnTheClipboard) {
    const int edit = PlayMenus().TitleIndex("Edit");
    if (PlayMenus().ItemIndex(edit, "Copy Game") < 0)
        GTEST_SKIP() << "the game window's Edit menu has no Copy Game item yet";
    const WindowId frame = OpenFischerGames();
    ASSERT_NE(frame, 0u) << desk.Shot("no-game");
    desk.Shot("game");
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Edit", "Copy Game", kWait))
        << desk.Shot("no-copy-game-item");
    std::string text;
    bool copied = false;
    desk.WaitForScreen(
        [&](const ScreenImage&) {
            text = desk.Clipboard();
            return HoldsTheGame(text);
        },
        kWait, &copied);
    EXPECT_TRUE(copied) << "clipboard: " << text << "; " << desk.Shot("no-text");
    const std::string rtf = ClipboardOf(kRtfMime);
    EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u) << rtf;
    EXPECT_EQ(rtf.find('\0'), std::string::npos) << "the RTF ends with a zero byte";
    EXPECT_EQ(rtf.back(), '}') << rtf;
    EXPECT_TRUE(HoldsTheGame(rtf)) << rtf;
    desk.Shot("copied");
}

using GameTextSavePath = GameTextFixture;

// File > Save as RTF... and File > Save as HTML..., each answered in its file chooser with the
// file's name. RTF reads back in unrtf, HTML passes tidy, and both hold the game.
TEST_F(GameTextSavePath, TheGameIsSavedAsRtfAndHtml) {
    const WindowId frame = OpenFischerGames();
    ASSERT_NE(frame, 0u) << desk.Shot("no-game");
    const std::pair<const char*, const char*> saves[] = {{"Save as RTF...", "fischer game.rtf"},
                                                         {"Save as HTML...", "fischer game.htm"}};
    for (const auto& [item, name] : saves) {
        const std::filesystem::path file = program.Home() / name;
        ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "File", item, kWait))
            << desk.Shot("no-save-item");
        const WindowId chooser = WaitForOtherWindow({frame});
        ASSERT_NE(chooser, 0u) << desk.Shot("no-chooser");
        desk.Shot("chooser");
        desk.Type(file.string());
        desk.Key("Return");
        ASSERT_TRUE(desk.WaitForWindowGone(chooser, kWait)) << desk.Shot("chooser-stays");
        bool written = false;
        desk.WaitForScreen(
            [&](const ScreenImage&) {
                std::error_code error;
                return std::filesystem::file_size(file, error) > 0 && !error;
            },
            kWait, &written);
        ASSERT_TRUE(written) << "no file " << file << "; " << desk.Shot("not-written");
    }
    const desktop::ToolResult rtf =
        desktop::RunTool({"unrtf", "--text", (program.Home() / "fischer game.rtf").string()});
    EXPECT_TRUE(HoldsTheGame(rtf.output)) << rtf.output;
    const desktop::ToolResult html =
        desktop::RunTool({"tidy", "-q", "-e", (program.Home() / "fischer game.htm").string()});
    EXPECT_LT(html.exitCode, 2) << html.output;
    const std::string text = FileBytes(program.Home() / "fischer game.htm");
    EXPECT_TRUE(HoldsTheGame(text)) << text;
}

} // namespace
} // namespace desktoptest
