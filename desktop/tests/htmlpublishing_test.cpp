// Publishing a running game: in the play window Game › Publish Game opens the HTML publishing
// sheet, whose Upload page takes a destination on a test FTP server (pyftpdlib); OK asks for the
// output file, which the user names in a folder of the home; the pages appear there and on the
// server at once, each move of the game against stockfish (the user's two and the engine's two
// answers) arrives in the replay page's move data on both, and the page opens in chromium with
// its board. Publish Game again stops;
// the played game is not kept when the program ends.
#include "desktop/tests/playwindowtest.h"
#include "platform/internet/tests/internetpeer.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace desktoptest {
namespace htmlpublishing {

std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Places on the sheet, in its description's units (280 by 236): the Upload tab and the fields
// of the Upload page.
constexpr int kSheetWidth = 280;
constexpr int kSheetHeight = 236;
constexpr std::pair<int, int> kUploadTab{137, 13};
constexpr std::pair<int, int> kServerField{175, 46};
constexpr std::pair<int, int> kFolderField{175, 62};
constexpr std::pair<int, int> kUserField{175, 78};
constexpr std::pair<int, int> kPasswordField{175, 94};
constexpr const char* kFtpUser = "web";
constexpr const char* kFtpPassword = "Live-pw-2024";

class HtmlPublishingPath : public PlayWindowGameTest {};

TEST_F(HtmlPublishingPath, PublishGameWritesTheLivePagesAndEachMoveArrives) {
    internettest::InternetPeer server("ftp", {kFtpUser, kFtpPassword});
    ASSERT_GT(server.Port(), 0);
    const std::filesystem::path site = server.Served() / "live";
    std::filesystem::create_directories(site);
    if (!InstallStockfish())
        GTEST_SKIP() << "stockfish is not installed";
    ASSERT_TRUE(OpenPlayWindow()) << desk.Shot("publish-no-game");
    WaitForSettledWindow(frame);
    ASSERT_TRUE(ChooseOneMinuteLevel()) << desk.Shot("publish-no-level");
    WaitForSettledWindow(frame);
    const std::filesystem::path web = program.Home() / "web";
    std::filesystem::create_directories(web);

    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Game", "Publish Game", kWait))
        << desk.Shot("publish-no-game-menu");
    const WindowId sheet = WaitForOtherWindow({portal, frame});
    ASSERT_NE(sheet, 0u) << "Publish Game showed nothing; " << desk.Shot("publish-no-sheet");
    EXPECT_EQ(desk.WindowTitle(sheet), "HTML Publishing") << desk.Shot("publish-not-sheet");
    desk.WaitForScreen(
        [&](const ScreenImage& now) { return Desktop::IsPainted(now, desk.WindowRect(sheet)); },
        kWait);
    desk.Shot("publish-sheet", desk.SettledScreen(kWait));
    WaitForSettledWindow(sheet);
    // The destination on the Upload page.
    ClickDialogPlace(sheet, kUploadTab, kSheetWidth, kSheetHeight);
    WaitForSettledWindow(sheet);
    TypeIntoDialogField(sheet, kServerField, kSheetWidth, kSheetHeight, server.HostAndPort());
    TypeIntoDialogField(sheet, kFolderField, kSheetWidth, kSheetHeight, "live");
    TypeIntoDialogField(sheet, kUserField, kSheetWidth, kSheetHeight, kFtpUser);
    TypeIntoDialogField(sheet, kPasswordField, kSheetWidth, kSheetHeight, kFtpPassword);
    desk.Shot("publish-upload-page", desk.SettledScreen(kWait));
    desk.Key("Return");

    // OK asks for the output file.
    const WindowId chooser = WaitForOtherWindow({portal, frame, sheet});
    ASSERT_NE(chooser, 0u) << "no output file question; " << desk.Shot("publish-no-chooser");
    desk.WaitForScreen(
        [&](const ScreenImage& now) { return Desktop::IsPainted(now, desk.WindowRect(chooser)); },
        kWait);
    desk.Shot("publish-chooser", desk.SettledScreen(kWait));
    WaitForSettledWindow(chooser);
    desk.Key("ctrl+a");
    desk.Type((web / "live.htm").string());
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(sheet, kWait)) << desk.Shot("publish-sheet-stays");

    // The first publication comes at the first poll. It writes the pages, then copies the
    // board's pictures, then uploads: only a page on the server shows that every file of the
    // publication is written here.
    EXPECT_TRUE(WaitUntil([&] { return std::filesystem::exists(web / "liveg0.htm"); }))
        << desk.Shot("publish-no-pages");
    EXPECT_TRUE(WaitUntil([&] { return std::filesystem::exists(site / "liveg0.htm"); }))
        << "nothing arrived on the server; " << desk.Shot("publish-nothing-uploaded");
    EXPECT_TRUE(std::filesystem::exists(web / "live.htm"));
    EXPECT_TRUE(std::filesystem::exists(web / "gif" / "wkw.gif"));

    // Each move, the user's and stockfish's answer, reaches the replay page's move data (the
    // main line's pairs of from and to squares) here and on the server.
    const auto arrived = [&](const std::string& moves) {
        const std::regex line("m0\\[0\\] = new Array\\(" + moves + "[,)]");
        const auto both = [&] {
            return std::regex_search(FileText(web / "liveg0.htm"), line) &&
                   std::regex_search(FileText(site / "liveg0.htm"), line);
        };
        return WaitUntil(both, kEngineAnswerWait);
    };
    bool moved = false;
    DragUntilMoved(board, "e2", "e4", moved);
    ASSERT_TRUE(moved) << desk.Shot("publish-no-move");
    EXPECT_TRUE(arrived("52,36")) << "1.e4 did not arrive; " << FileText(site / "liveg0.htm")
                                  << desk.Shot("publish-e4");
    EXPECT_TRUE(arrived("52,36,\\d+,\\d+"))
        << "the engine's answer did not arrive; " << FileText(site / "liveg0.htm")
        << desk.Shot("publish-answer");
    WaitForSettledWindow(frame);
    DragUntilMoved(board, "g1", "f3", moved);
    ASSERT_TRUE(moved) << desk.Shot("publish-no-second-move");
    EXPECT_TRUE(arrived("52,36,\\d+,\\d+,62,45"))
        << "2.Nf3 did not arrive; " << FileText(site / "liveg0.htm") << desk.Shot("publish-nf3");
    EXPECT_TRUE(arrived("52,36,\\d+,\\d+,62,45,\\d+,\\d+"))
        << "the engine's second answer did not arrive; " << FileText(site / "liveg0.htm")
        << desk.Shot("publish-second-answer");
    desk.Shot("publish-played", desk.SettledScreen(kWait));

    // The published page in a browser: its board and the notation of the move.
    const std::filesystem::path shots = std::filesystem::path(ARDENIX_SCREENSHOTS) / "desktop";
    std::filesystem::create_directories(shots);
    const std::filesystem::path png = shots / "HtmlPublishingPath-chromium-live-page.png";
    std::filesystem::remove(png);
    const std::string command =
        "chromium --headless --no-sandbox --disable-gpu --allow-file-access-from-files "
        "--virtual-time-budget=5000 --window-size=1000,700 --screenshot='" +
        png.string() + "' 'file://" + (web / "live.htm").string() + "' >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    EXPECT_TRUE(std::filesystem::exists(png));

    // Publish Game again stops publishing.
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Game", "Publish Game", kWait))
        << desk.Shot("publish-no-game-menu-again");
    const WindowId note = WaitForOtherWindow({portal, frame});
    if (note != 0) {
        desk.Shot("publish-stopped", desk.SettledScreen(kWait));
        desk.Key("Return");
        desk.WaitForWindowGone(note, kWait);
    }
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "File", "Quit", kWait))
        << desk.Shot("publish-no-file-menu");
    // The played game is not kept.
    const WindowId question = WaitForOtherWindow({portal, frame});
    ASSERT_NE(question, 0u) << desk.Shot("publish-no-save-question");
    desk.Shot("publish-save-question", desk.SettledScreen(kWait));
    desk.Key("alt+n");
    EXPECT_EQ(WaitForEnd(), 0);
}

} // namespace htmlpublishing
} // namespace desktoptest
