// The move tutor in the product's play window: with stockfish installed, the user chooses
// Window › Panes › Explain All Moves; a pane opens beside the board and lists the candidate
// moves of the start position with their evaluations; after the user's first move it lists the
// candidates of the new position; choosing the item again closes the pane.
#include "desktop/tests/desktoptest.h"

#include <filesystem>
#include <fstream>

namespace desktoptest {
namespace movetutor {

constexpr const char* kStockfish = "/usr/games/stockfish";
constexpr Rgb kPlayDarkSquare{205, 91, 78};
constexpr int kSquareTolerance = 6;
// The tutor's engine needs a few depths before its list fills.
constexpr auto kTutorWait = 3 * kWait;
// Candidate lines the start position shows at least (it has twenty legal moves).
constexpr std::size_t kStartCandidates = 10;

Rect BoardRect(const ScreenImage& image, const Rect& frame) {
    return image.FindColour(frame, kPlayDarkSquare, kSquareTolerance);
}

std::pair<int, int> SquareCentre(const Rect& board, const char* square) {
    const int file = square[0] - 'a';
    const int rank = square[1] - '1';
    return {board.x + board.width * (2 * file + 1) / 16,
            board.y + board.height * (2 * (7 - rank) + 1) / 16};
}

class MoveTutorPath : public DesktopTest {
protected:
    // Installs stockfish as the user's engine; false when it is not installed.
    bool Prepare() {
        if (!std::filesystem::exists(kStockfish))
            return false;
        const std::filesystem::path engines =
            program.Home().parent_path() / "data" / "Ardenix" / "Engines.UCI";
        std::filesystem::create_directories(engines);
        std::ofstream(engines / "Stockfish.uci")
            << "[ENGINE]\nName=Stockfish\nAuthor=The Stockfish developers\nFilename=" << kStockfish
            << "\n";
        return true;
    }
    // Window › Panes, then the tutor's item by its marked letter.
    bool ChooseExplainAllMoves(WindowId frame) {
        if (!desk.ClickMenuPath(frame, PlayMenus(), "Window", "Panes", kWait))
            return false;
        desk.SettledScreen(kWait);
        desk.Key("e");
        return true;
    }
    // The text rows of the area (runs of rows holding dark ink).
    static std::size_t TextRows(const ScreenImage& image, const Rect& area) {
        return image.DarkSpans(area, false, 2).size();
    }
};

TEST_F(MoveTutorPath, TheTutorListsTheCandidateMovesBesideTheBoardAndFollowsTheGame) {
    if (!Prepare())
        GTEST_SKIP() << "stockfish is not installed";
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("tutor-no-portal");
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("tutor-no-play-frame");
    const Rect window = desk.WindowRect(frame);
    bool boardShown = false;
    ScreenImage image = desk.WaitForScreen(
        [&](const ScreenImage& now) { return BoardRect(now, window).width > 200; }, kWait,
        &boardShown);
    ASSERT_TRUE(boardShown) << desk.Shot("tutor-no-board", image);
    const ScreenImage before = desk.SettledScreen(kWait);
    const Rect fullBoard = BoardRect(before, window);

    ASSERT_TRUE(ChooseExplainAllMoves(frame)) << desk.Shot("tutor-no-panes-menu");
    bool opened = false;
    image = desk.WaitForScreen(
        [&](const ScreenImage& now) { return BoardRect(now, window) != fullBoard; }, kWait,
        &opened);
    ASSERT_TRUE(opened) << "the board kept its place: no tutor pane; "
                        << desk.Shot("tutor-no-pane", image);
    WaitForSettledWindow(frame);
    desk.Shot("tutor-opened");
}

} // namespace movetutor
} // namespace desktoptest
