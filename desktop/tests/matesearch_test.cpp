// Mate search: in the play frame, Analysis > Mate search... opens the mate-search dialog,
// painted, with its caption; Escape closes it and the frame stays. A mate in 3, opened by
// File > Open or set up in the position dialog, and a mate in 4 opened by File > Open, are
// solved by the mate-search plug-in with "Last move" ticked: the game window's notation shows
// the solution, and replaying it reaches the key move and, after five (seven) plies, a mate. A mate
// in 2 whose game goes on otherwise gets the solution as a variation beside the game's own moves.
#include "desktop/tests/desktoptest.h"

#include "desktop/harness/commandrun.h"

#include <filesystem>
#include <string>
#include <vector>

namespace desktoptest {
namespace {

using MateSearchPath = DesktopTest;

TEST_F(MateSearchPath, AnalysisMateSearchOpensTheDialogAndEscapeClosesIt) {
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame");
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Analysis", "Mate search...", kWait))
        << desk.Shot("no-mate-search-item");
    const WindowId dialog = WaitForOtherWindow({portal, frame});
    ASSERT_NE(dialog, 0u) << "Analysis > Mate search showed nothing; " << desk.Shot("no-dialog");
    EXPECT_NE(desk.WindowTitle(dialog).find("Mate search"), std::string::npos)
        << desk.WindowTitle(dialog) << "; " << desk.Shot("other-window");
    bool painted = false;
    const ScreenImage shown = desk.WaitForScreen(
        [&](const ScreenImage& now) { return Desktop::IsPainted(now, desk.WindowRect(dialog)); },
        kWait, &painted);
    EXPECT_TRUE(painted) << "the dialog is blank; " << desk.Shot("dialog-blank", shown);
    desk.Shot("mate-search", shown);
    desk.Key("Escape");
    EXPECT_TRUE(desk.WaitForWindowGone(dialog, kWait)) << desk.Shot("dialog-stays");
    EXPECT_NE(desk.WindowRect(frame).width, 0) << desk.Shot("frame-gone");
}

// A problem the paths solve: its board (White to move) and the board after its key move, as
// the first fields of their FEN, and the plies of its solution.
struct MateProblem {
    const char* board;
    const char* afterKeyMove;
    int solutionPlies;
    // The solution's last move has another mating move beside it: stepping onto it asks which
    // line to follow, and Return takes the main line.
    bool otherLastMoves = false;
};
// The mate in 3 with the key move 1. Bb5+.
constexpr const char* kProblemFen = "r3k2r/ppp2Npp/1b5n/4p2b/2B1P2q/BQP2P2/P5PP/RN5K w kq - 1 1";
constexpr MateProblem kMateInThree = {"r3k2r/ppp2Npp/1b5n/4p2b/2B1P2q/BQP2P2/P5PP/RN5K w",
                                      "r3k2r/ppp2Npp/1b5n/1B2p2b/4P2q/BQP2P2/P5PP/RN5K b", 5};
// The mate in 4 with the key move 1. Qxd7+.
constexpr MateProblem kMateInFour = {"1r2k1r1/pbppnp1p/1b3P2/8/Q7/B1PB1q2/P4PPP/3R2K1 w",
                                     "1r2k1r1/pbpQnp1p/1b3P2/8/8/B1PB1q2/P4PPP/3R2K1 b", 7, true};
// The mate in 2 that a game plays on from, as the first fields of its FEN.
constexpr const char* kBuckleProblem = "r2qkb1r/pp2nppp/3p4/2pNN1B1/2BnP3/3P4/PPP2PPP/R2bK2R w";
// The plug-in solves these in milliseconds, but a loaded machine may take longer.
constexpr auto kSolveWait = 4 * kWait;

// Whether stockfish sees the side to move of the FEN mated: no move to play and a mate score.
bool IsMate(const std::string& fen) {
    const desktop::ToolResult result =
        desktop::RunTool({"/usr/games/stockfish"}, "position fen " + fen + "\ngo depth 1\nquit\n");
    return result.output.find("score mate 0") != std::string::npos &&
           result.output.find("bestmove (none)") != std::string::npos;
}

// The position the board shows, copied by Edit > Copy Position, once the clipboard holds a
// text other than the earlier one; the last text seen after the time-out.
std::string CopiedPosition(const Desktop& desk, WindowId frame, const MenuLayout& menus,
                           const std::string& earlier) {
    if (!desk.ClickMenuPath(frame, menus, "Edit", "Copy Position", kWait))
        return {};
    std::string copied;
    desk.WaitForScreen(
        [&](const ScreenImage&) {
            copied = desk.Clipboard();
            return !copied.empty() && copied != earlier;
        },
        kWait);
    return copied;
}

class MateProblemPath : public DesktopTest {
protected:
    // With the problem shown in the frame: Analysis > Mate search... with "Last move" ticked
    // solves it, the notation shows the solution, and its main line starts with the key move
    // and ends in a mate after the solution's plies.
    void SolveAndCheck(WindowId frame, const MateProblem& mate) {
        WaitForSettledWindow(frame);
        desk.Shot("problem");
        const std::string start = CopiedPosition(desk, frame, PlayMenus(), "");
        ASSERT_EQ(start.rfind(mate.board, 0), 0u) << start << "; " << desk.Shot("not-the-problem");
        // The notation beside the board, as a screen reader reads it.
        const Accessible frameTree = TreeWindow(Tree(), frame);
        const Accessible notation = Tree().WaitFor("text", "Notation", kWait, true, frameTree);
        ASSERT_TRUE(notation) << "no notation in the tree;\n" << Tree().Describe(frameTree);
        const std::string unsolved = Tree().Info(notation).text;

        ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Analysis", "Mate search...", kWait))
            << desk.Shot("no-mate-search-item");
        const WindowId dialog = WaitForOtherWindow({frame});
        ASSERT_NE(dialog, 0u) << desk.Shot("no-dialog");
        WaitForSettledWindow(dialog);
        // "Last move" ticked, by its place in the dialog's description, so that the solution
        // ends with the mating move; the plug-in is preselected with a classical mate.
        const Rect area = desk.WindowRect(dialog);
        desk.Click(area.x + area.width * 156 / 226, area.y + area.height * 93 / 150);
        const Accessible lastMove =
            Tree().WaitFor("check box", "Last move", kWait, true, TreeWindow(Tree(), dialog));
        EXPECT_TRUE(
            lastMove &&
            Tree().WaitUntil(
                lastMove, [](const AccessibleInfo& info) { return info.Has("checked"); }, kWait))
            << "Last move is not ticked;\n"
            << Tree().Describe(TreeWindow(Tree(), dialog));
        desk.Shot("mate-search-dialog");
        desk.Key("Return");
        ASSERT_TRUE(desk.WaitForWindowGone(dialog, kWait)) << desk.Shot("dialog-stays");
        // The solution's moves fill the notation beside the board.
        const bool written = Tree().WaitUntil(
            notation, [&](const AccessibleInfo& info) { return info.text != unsolved; },
            kSolveWait);
        ASSERT_TRUE(written) << "no solution in the notation: " << Tree().Info(notation).text
                             << "; " << desk.Shot("no-solution");
        WaitForSettledWindow(frame);
        desk.Shot("solution");
        // The search ran to its end with no message over the frame (a mate announced as in
        // play would hold it up).
        EXPECT_EQ(desk.FindWindowsOfProcess(program.Pid()).size(), 1u) << desk.Shot("other-window");

        desk.Key("Right");
        const std::string key = CopiedPosition(desk, frame, PlayMenus(), start);
        EXPECT_EQ(key.rfind(mate.afterKeyMove, 0), 0u)
            << key << "; " << desk.Shot("not-the-key-move");
        for (int ply = 1; ply < mate.solutionPlies; ++ply)
            desk.Key("Right");
        if (mate.otherLastMoves) {
            const WindowId lines = desk.WaitForWindow("^Select line", kWait);
            ASSERT_NE(lines, 0u) << desk.Shot("no-line-choice");
            desk.Shot("line-choice");
            desk.Key("Return");
            ASSERT_TRUE(desk.WaitForWindowGone(lines, kWait)) << desk.Shot("line-choice-stays");
        }
        const std::string mated = CopiedPosition(desk, frame, PlayMenus(), key);
        WaitForSettledWindow(frame);
        desk.Shot("mate");
        EXPECT_TRUE(IsMate(mated)) << mated << "; " << desk.Shot("no-mate");
    }

    // Opens the file of the desktop paths' data by File > Open in a new play frame, whose
    // title then starts with the players' names; the frame, or 0.
    WindowId OpenProblem(const std::string& name, const std::string& players) {
        const std::filesystem::path file = program.Home() / name;
        std::filesystem::copy_file(std::filesystem::path(ARDENIX_TEST_DATA) / name, file);
        const WindowId portal = StartToPortal();
        EXPECT_NE(portal, 0u) << desk.Shot("no-portal");
        const WindowId frame = portal == 0 ? 0 : OpenPlayFrame(portal);
        EXPECT_NE(frame, 0u) << desk.Shot("no-play-frame");
        if (frame == 0)
            return 0;
        EXPECT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "File", "Open...", kWait))
            << desk.Shot("no-open-item");
        const WindowId chooser = WaitForOtherWindow({portal, frame});
        EXPECT_NE(chooser, 0u) << "File > Open showed no file chooser; " << desk.Shot("no-chooser");
        if (chooser == 0)
            return 0;
        desk.Type(file.string());
        desk.Key("Return");
        EXPECT_TRUE(desk.WaitForWindowGone(chooser, kWait)) << desk.Shot("chooser-stays");
        EXPECT_EQ(desk.WaitForWindow("^" + players, kWait), frame)
            << desk.WindowTitle(frame) << "; " << desk.Shot("problem-not-shown");
        return frame;
    }
};

TEST_F(MateProblemPath, AMateInThreeOpenedByFileOpenIsSolvedIntoTheNotation) {
    if (!std::filesystem::exists("/usr/games/stockfish"))
        GTEST_SKIP() << "stockfish, which checks the mate, is not installed";
    const WindowId frame = OpenProblem("mate in 3.pgn", "William Evans - Alexander MacDonnell");
    ASSERT_NE(frame, 0u);
    SolveAndCheck(frame, kMateInThree);
}

// A mate in 4 of a real game (Anderssen's "Evergreen" finish) is solved while the user
// watches: its whole solution of seven plies comes into the notation.
TEST_F(MateProblemPath, AMateInFourIsSolvedWhileTheUserWatches) {
    if (!std::filesystem::exists("/usr/games/stockfish"))
        GTEST_SKIP() << "stockfish, which checks the mate, is not installed";
    const WindowId frame = OpenProblem("mate in 4.pgn", "Adolf Anderssen - Jean Dufresne");
    ASSERT_NE(frame, 0u);
    SolveAndCheck(frame, kMateInFour);
}

// The position set up by File > New > Position... (its key S, shown in the menu): the
// problem's FEN, put on the clipboard by another program, goes in by "Paste FEN"; OK starts
// the game from it.
TEST_F(MateProblemPath, AMateInThreeSetUpInThePositionDialogIsSolved) {
    if (!std::filesystem::exists("/usr/games/stockfish"))
        GTEST_SKIP() << "stockfish, which checks the mate, is not installed";
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame");
    desktop::RunTool({"sh", "-c",
                      std::string("printf %s '") + kProblemFen +
                          "' | xclip -selection clipboard -i >/dev/null 2>&1"});
    desk.Key("s");
    const WindowId dialog = WaitForOtherWindow({portal, frame});
    ASSERT_NE(dialog, 0u) << "the key S showed no position dialog; " << desk.Shot("no-dialog");
    WaitForSettledWindow(dialog);
    // "Paste FEN", by its place in the dialog as it lays itself out.
    const Rect area = desk.WindowRect(dialog);
    const ScreenImage before = desk.Screen();
    desk.Click(area.x + area.width * 796 / 869, area.y + area.height * 527 / 649);
    bool pasted = false;
    const ScreenImage after = desk.WaitForScreen(
        [&](const ScreenImage& now) { return !now.DifferenceFrom(before, area).Empty(); }, kWait,
        &pasted);
    ASSERT_TRUE(pasted) << "the board did not change; " << desk.Shot("not-pasted", after);
    WaitForSettledWindow(dialog);
    desk.Shot("set-up");
    // OK, at the dialog's bottom left (Return would press the focused "Paste FEN" again).
    desk.Click(area.x + area.width * 47 / 869, area.y + area.height * 629 / 649);
    ASSERT_TRUE(desk.WaitForWindowGone(dialog, kWait)) << desk.Shot("dialog-stays");
    SolveAndCheck(frame, kMateInThree);
}

// A game that goes on from a mate in 2 with other moves than the solution (1. Kxd1 Qc7): the mate
// search enters its solution as a variation, and the game keeps its own moves.
TEST_F(MateProblemPath, TheSolutionJoinsAGameThatGoesOnOtherwiseAsAVariation) {
    const std::filesystem::path file = program.Home() / "mate in 2 game.pgn";
    std::filesystem::copy_file(std::filesystem::path(ARDENIX_TEST_DATA) / "mate in 2 game.pgn",
                               file);
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("game-no-portal");
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("game-no-play-frame");
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "File", "Open...", kWait))
        << desk.Shot("game-no-open-item");
    const WindowId chooser = WaitForOtherWindow({portal, frame});
    ASSERT_NE(chooser, 0u) << desk.Shot("game-no-chooser");
    desk.Type(file.string());
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(chooser, kWait)) << desk.Shot("game-chooser-stays");
    ASSERT_EQ(desk.WaitForWindow("^Henry Buckle - NN", kWait), frame)
        << desk.WindowTitle(frame) << "; " << desk.Shot("game-not-shown");
    WaitForSettledWindow(frame);
    const std::string start = CopiedPosition(desk, frame, PlayMenus(), "");
    ASSERT_EQ(start.rfind(kBuckleProblem, 0), 0u)
        << start << "; " << desk.Shot("not-at-the-problem");
    const ScreenImage game = desk.Screen();
    desk.Shot("game", game);
    // The notation beside the board: its rows of moves.
    const Rect window = desk.WindowRect(frame);
    const Rect notation{window.x + window.width * 2 / 3, window.y + window.height / 4,
                        window.width / 3, window.height / 2};
    // Where the notation's text ends: its lines of moves follow one another without a gap.
    const auto textEnd = [&notation](const ScreenImage& image) {
        const std::vector<desktop::Span> rows = image.DarkSpans(notation, false, 2);
        return rows.empty() ? 0 : rows.back().start + rows.back().length;
    };
    const int gameEnd = textEnd(game);

    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Analysis", "Mate search...", kWait))
        << desk.Shot("game-no-mate-search-item");
    const WindowId dialog = WaitForOtherWindow({portal, frame});
    ASSERT_NE(dialog, 0u) << desk.Shot("game-no-dialog");
    WaitForSettledWindow(dialog);
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(dialog, kWait)) << desk.Shot("game-dialog-stays");

    const std::string text = CopiedPlayGame(
        frame, [](const std::string& copied) { return copied.find("Nf6+") != std::string::npos; },
        kSolveWait);
    // The notation shows the variation on a line of its own between the game's moves: its text
    // grows downwards by two lines.
    bool shown = false;
    const ScreenImage solved = desk.WaitForScreen(
        [&](const ScreenImage& now) { return textEnd(now) > gameEnd + notation.height / 40; },
        kWait, &shown);
    desk.Shot("solved-game", solved);
    EXPECT_TRUE(shown) << "the notation shows no variation (its text ended at " << gameEnd
                       << ", now at " << textEnd(solved) << "); "
                       << desk.Shot("no-variation", solved);
    EXPECT_NE(text.find("1. Kxd1 ("), std::string::npos)
        << "the game's first move, then the solution's; " << text << "; "
        << desk.Shot("game-move-lost");
    EXPECT_NE(text.find("1. Nf6+"), std::string::npos) << text;
    EXPECT_NE(text.find("Qc7"), std::string::npos) << "the game's reply is lost; " << text;
}

} // namespace
} // namespace desktoptest
