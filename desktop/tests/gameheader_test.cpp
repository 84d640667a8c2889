// The play frame's caption and the notation pane's header follow the game the frame shows: File >
// Open... of one game and then of another names the other game's players in both, and Game >
// New Game then shows the program's name as the caption and a header without players (no
// "White" placeholder, no "Game of" the file the game before came from). The header's words are
// read as a screen reader reads them.
#include "desktop/tests/playwindowtest.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace desktoptest {
namespace {

// The two games, the captions their players give the frame and the rows of the notation's
// header (players and result; event, round and date).
constexpr const char* kFirstFile = "short game.pgn";
constexpr const char* kFirstTitle = "^Ada Quickmate - Bert Hasty";
constexpr const char* kFirstHeader = "Ada Quickmate - Bert Hasty\nClub evening 2026 (1) 16.12.2026";
constexpr const char* kSecondFile = "other game.pgn";
constexpr const char* kSecondTitle = "^Cara Second - Dan Third";
constexpr const char* kSecondHeader = "Cara Second - Dan Third\nClub evening 2026 (2) 16.12.2026";
constexpr const char* kSecondGame = "[Event \"Club evening\"]\n[Site \"Ardenix test room\"]\n"
                                    "[Date \"2026.12.16\"]\n[Round \"2\"]\n"
                                    "[White \"Cara Second\"]\n[Black \"Dan Third\"]\n"
                                    "[Result \"*\"]\n\n1. e4 e5 *\n";
// The rule the notation pane draws below its header.
constexpr Rgb kHeaderRule{0, 0, 128};
constexpr Rgb kPaper{255, 255, 255};

class GameHeaderPath : public PlayWindowTest {
protected:
    void SetUp() override {
        PlayWindowTest::SetUp();
        std::filesystem::copy_file(std::filesystem::path(ARDENIX_TEST_DATA) / kFirstFile,
                                   program.Home() / kFirstFile);
        std::ofstream(program.Home() / kSecondFile, std::ios::binary) << kSecondGame;
    }

    // File > Open... of the file in the home folder, until the frame carries the caption; false
    // when a step failed.
    bool OpenGame(const char* file, const char* title) {
        if (!desk.ClickMenuPath(frame, PlayMenus(), "File", "Open...", kWait))
            return false;
        const WindowId chooser = WaitForOtherWindow({portal, frame});
        if (chooser == 0)
            return false;
        desk.Type((program.Home() / file).string());
        desk.Key("Return");
        return desk.WaitForWindowGone(chooser, kWait) && desk.WaitForWindow(title, kWait) == frame;
    }

    // The notation pane's header: the paper between the pane's tabs and the rule below the
    // header, found down a line through the side column's right part; empty when no rule shows.
    static Rect HeaderBand(const ScreenImage& image, const Rect& window) {
        const int x = window.Right() - 60;
        int rule = -1;
        for (int y = window.y + window.height / 8; y < window.Bottom() && rule < 0; ++y)
            if (image.At(x, y) == kHeaderRule)
                rule = y;
        if (rule < 0)
            return {};
        int top = rule;
        while (top > window.y && image.At(x, top - 1) == kPaper)
            --top;
        // The paper's width, along its lowest row (headers are centred, far from its ends).
        int left = x;
        while (left > window.x && image.At(left - 1, rule - 1) == kPaper)
            --left;
        int right = x;
        while (right < window.Right() && image.At(right + 1, rule - 1) == kPaper)
            ++right;
        return {left, top, right + 1 - left, rule - top};
    }

    // The notation pane's header as a screen reader reads it, its rows one line each, once it
    // holds the condition; what it read last after the wait (a word of its own when the tree
    // shows no notation).
    std::string HeaderReading(const std::function<bool(const std::string&)>& wanted) {
        std::string header;
        WaitUntil([&] {
            const Accessible shown = TreeWindow(Tree(), frame);
            const Accessible notation =
                shown ? Tree().Find("text", "Notation", true, shown) : Accessible{};
            const AccessibleInfo info = notation ? Tree().Info(notation) : AccessibleInfo{};
            header = info.found ? info.description : "(no notation in the tree)";
            return info.found && wanted(header);
        });
        return header;
    }

    WindowId portal = 0;
    WindowId frame = 0;
};

TEST_F(GameHeaderPath, CaptionAndHeaderFollowTheOpenedGameAndTheNewGame) {
    if (!InstallStockfish())
        GTEST_SKIP() << "stockfish, the play frame's opponent, is not installed";
    portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame");
    const Rect window = desk.WindowRect(frame);

    ASSERT_TRUE(OpenGame(kFirstFile, kFirstTitle)) << desk.Shot("first-game-not-opened");
    WaitForSettledWindow(frame);
    const ScreenImage first = desk.Screen();
    const Rect band = HeaderBand(first, window);
    ASSERT_FALSE(band.Empty()) << "no notation header found; " << desk.Shot("no-header", first);
    const std::string firstHeader =
        HeaderReading([](const std::string& header) { return header == kFirstHeader; });
    EXPECT_EQ(firstHeader, kFirstHeader) << desk.Shot("first-header", first);
    desk.Shot("first-game", first);

    ASSERT_TRUE(OpenGame(kSecondFile, kSecondTitle))
        << "the caption does not name the other game; " << desk.Shot("second-game-not-opened");
    const std::string secondHeader =
        HeaderReading([](const std::string& header) { return header == kSecondHeader; });
    EXPECT_EQ(secondHeader, kSecondHeader)
        << "the header does not name the second game; " << desk.Shot("stale-header");
    desk.Shot("second-game");

    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Game", "New Game", kWait))
        << desk.Shot("no-new-game-item");
    EXPECT_EQ(desk.WaitForWindow(kTitle, kWait), frame)
        << "the new game's caption is not the program's name: " << desk.WindowTitle(frame) << "; "
        << desk.Shot("new-game-caption");
    const std::string freshHeader =
        HeaderReading([](const std::string& header) { return header.empty(); });
    EXPECT_EQ(freshHeader, "") << "the new game's header names somebody; "
                               << desk.Shot("new-game-header");
    desk.Shot("new-game");
}

} // namespace
} // namespace desktoptest
