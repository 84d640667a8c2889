// The character at its board: with the 3D design "mia" chosen in the 3D board settings, View >
// Board DirectX in the play frame shows Mia standing behind her board on the device (llvmpipe
// here) with the game's position on it; the user's e2-e4 dragged on the board stands on it, and
// Mia carries the engine's answer, moving in the picture, until it stands on her board. With
// her design's new-game animation on, Game > New Game after a few moves has her carry the
// moved pieces back to their squares.
#include "app/settings/rzconfig.h"
#include "desktop/tests/playwindowtest.h"

#include <filesystem>

namespace desktoptest {
namespace characterboard {
namespace {

// The light squares of the wood design's board texture.
constexpr Rgb kWoodLightSquare{0xE8, 0xD8, 0xB0};

class CharacterBoardPath : public PlayWindowTest {
protected:
    void SetUp() override {
        PlayWindowTest::SetUp();
        std::filesystem::create_directories(program.MainSettings().parent_path());
        RZConfig config(DirEntry(SString(program.MainSettings().c_str())));
        config.ResetGroup(SString("BoardD3Scenery"));
        config.WriteString("Current", SString("mia"));
        config.ResetGroup(SString("Board3DBoard-mia"));
        config.WriteBool("NewGameAnimation", newGameAnimation);
        config.Save();
    }
    bool newGameAnimation = false;
};

class CharacterNewGamePath : public CharacterBoardPath {
protected:
    void SetUp() override {
        newGameAnimation = true;
        CharacterBoardPath::SetUp();
    }
};

TEST_F(CharacterBoardPath, MiaStandsBehindHerBoardAndCarriesTheEnginesAnswer) {
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame");
    WaitForSettledWindow(frame);
    const Rect window = desk.WindowRect(frame);
    const ScreenImage flat = desk.Screen();
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "View", "Board DirectX", kWait))
        << desk.Shot("no-directx-item");
    bool shown = false;
    const ScreenImage device = desk.WaitForScreen(
        [&](const ScreenImage& now) { return now.CountColour(window, kWoodLightSquare, 12) > 500; },
        kWait, &shown);
    ASSERT_TRUE(shown) << "no 3D board; " << desk.Shot("characterboard-no-board", device);
    const ScreenImage standing = desk.SettledScreen(kWait);
    desk.Shot("characterboard-mia", standing);
    // A point of the play frame's window in fractions of its width and height, and the
    // neighbourhood of such a point.
    const auto at = [&](double x, double y) {
        return std::pair<int, int>{window.x + int(x * window.width),
                                   window.y + int(y * window.height)};
    };
    const auto around = [&](double x, double y) {
        return Rect{window.x + int((x - 0.02) * window.width),
                    window.y + int((y - 0.02) * window.height), window.width * 4 / 100,
                    window.height * 4 / 100};
    };
    // Mia stands behind the board's far side, above its eighth rank; the board lies in the
    // lower half of the window, White's side at the bottom.
    const Rect character{window.x + window.width * 20 / 100, window.y + window.height * 30 / 100,
                         window.width * 20 / 100, window.height * 22 / 100};
    EXPECT_FALSE(standing.DifferenceFrom(flat, character).Empty())
        << "the character stands above the board; " << desk.Shot("characterboard-none", standing);

    // The user's e2-e4 stands on her board.
    const Rect e2 = around(0.332, 0.85), e4 = around(0.329, 0.73);
    const auto [fromX, fromY] = at(0.332, 0.85);
    const auto [toX, toY] = at(0.329, 0.73);
    desk.Drag(fromX, fromY, toX, toY);
    bool played = false;
    const ScreenImage afterDrag = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return !now.DifferenceFrom(standing, e2).Empty() &&
                   !now.DifferenceFrom(standing, e4).Empty();
        },
        kWait, &played);
    desk.Shot("characterboard-after-e4", afterDrag);
    ASSERT_TRUE(played) << "the pawn stands on e4; "
                        << desk.Shot("characterboard-no-e4", afterDrag);
    // The engine answers: Mia carries one of her pieces, her arm moving over her body while
    // the picture follows her, and the answer then stands on her board (every first answer
    // lands on Black's fifth or sixth rank).
    const Rect blackMiddle{window.x + window.width * 19 / 100, window.y + window.height * 61 / 100,
                           window.width * 26 / 100, window.height * 9 / 100};
    const Rect body{window.x + window.width * 15 / 100, window.y + window.height * 24 / 100,
                    window.width * 35 / 100, window.height * 29 / 100};
    // She starts to move when the engine has answered; from then on the picture follows her
    // while she carries the piece (about five seconds), not only when something else repaints.
    bool started = false;
    const ScreenImage moving = desk.WaitForScreen(
        [&](const ScreenImage& now) { return !now.DifferenceFrom(afterDrag, body).Empty(); },
        kEngineAnswerWait, &started);
    ASSERT_TRUE(started) << "Mia starts to carry the engine's answer; "
                         << desk.Shot("characterboard-no-answer", moving);
    ScreenImage previous = moving;
    int bodyChanges = 0;
    bool answered = false;
    const ScreenImage carried = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            if (!now.DifferenceFrom(previous, body).Empty())
                ++bodyChanges;
            previous = now;
            return bodyChanges >= 3 && !now.DifferenceFrom(afterDrag, blackMiddle).Empty();
        },
        kWait, &answered);
    desk.Shot("characterboard-carrying", carried);
    ASSERT_TRUE(answered) << "Mia carries the engine's answer; " << bodyChanges
                          << " pictures of her moving; "
                          << desk.Shot("characterboard-not-carried", carried);
    const ScreenImage answer = desk.SettledScreen(kWait, blackMiddle);
    desk.Shot("characterboard-answer", answer);
    EXPECT_FALSE(answer.DifferenceFrom(afterDrag, blackMiddle).Empty())
        << "the engine's answer stands on her board; "
        << desk.Shot("characterboard-answer-gone", answer);
}

TEST_F(CharacterNewGamePath, MiaCarriesThePiecesBackForANewGame) {
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame");
    WaitForSettledWindow(frame);
    const Rect window = desk.WindowRect(frame);
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "View", "Board DirectX", kWait))
        << desk.Shot("no-directx-item");
    bool shown = false;
    const ScreenImage device = desk.WaitForScreen(
        [&](const ScreenImage& now) { return now.CountColour(window, kWoodLightSquare, 12) > 500; },
        kWait, &shown);
    ASSERT_TRUE(shown) << "no 3D board; " << desk.Shot("characternewgame-no-board", device);
    const ScreenImage standing = desk.SettledScreen(kWait);
    const auto at = [&](double x, double y) {
        return std::pair<int, int>{window.x + int(x * window.width),
                                   window.y + int(y * window.height)};
    };
    const auto around = [&](double x, double y) {
        return Rect{window.x + int((x - 0.02) * window.width),
                    window.y + int((y - 0.02) * window.height), window.width * 4 / 100,
                    window.height * 4 / 100};
    };
    const Rect e2 = around(0.332, 0.85), e4 = around(0.329, 0.73);
    const Rect blackMiddle{window.x + window.width * 19 / 100, window.y + window.height * 61 / 100,
                           window.width * 26 / 100, window.height * 9 / 100};

    // 1. e4 and the engine's answer, carried by Mia onto her board.
    const auto [fromX, fromY] = at(0.332, 0.85);
    const auto [toX, toY] = at(0.329, 0.73);
    desk.Drag(fromX, fromY, toX, toY);
    bool played = false;
    const ScreenImage afterDrag = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return !now.DifferenceFrom(standing, e2).Empty() &&
                   !now.DifferenceFrom(standing, e4).Empty();
        },
        kWait, &played);
    ASSERT_TRUE(played) << "the pawn stands on e4; "
                        << desk.Shot("characternewgame-no-e4", afterDrag);
    bool answered = false;
    const ScreenImage answering = desk.WaitForScreen(
        [&](const ScreenImage& now) { return !now.DifferenceFrom(afterDrag, blackMiddle).Empty(); },
        kEngineAnswerWait, &answered);
    ASSERT_TRUE(answered) << "Mia carries the engine's answer; "
                          << desk.Shot("characternewgame-no-answer", answering);
    const ScreenImage answer = desk.SettledScreen(kWait);
    desk.Shot("characternewgame-before", answer);

    // Game > New Game: she moves again, and both pawns stand on their squares once more.
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Game", "New Game", kWait))
        << desk.Shot("characternewgame-no-item");
    // The changed game is not saved.
    WindowId question = 0;
    WaitUntil([&] {
        for (const WindowId other : desk.FindWindowsOfProcess(program.Pid()))
            if (other != portal && other != frame && desk.WindowTitle(other) == "Ardenix")
                question = other;
        return question != 0;
    });
    ASSERT_NE(question, 0u) << desk.Shot("characternewgame-no-question");
    ASSERT_TRUE(desk.WaitForActive(question, kWait)) << desk.Shot("characternewgame-inactive");
    WaitForSettledWindow(question);
    desk.Key("alt+n");
    ASSERT_TRUE(desk.WaitForWindowGone(question, kWait))
        << desk.Shot("characternewgame-question-stays");
    // She lifts the pawn off e4 first, then carries each piece home: e4 and Black's answer
    // square empty again, the pawn back on e2.
    bool lifted = false;
    const ScreenImage carrying = desk.WaitForScreen(
        [&](const ScreenImage& now) { return !now.DifferenceFrom(answer, e4).Empty(); },
        kEngineAnswerWait, &lifted);
    desk.Shot("characternewgame-carrying", carrying);
    ASSERT_TRUE(lifted) << "Mia takes the pawn off e4; "
                        << desk.Shot("characternewgame-still", carrying);
    // Black's pieces in the middle of the board: none at the start, the answer's pawn before
    // the new game.
    const auto blackInk = [&](const ScreenImage& image) {
        return image.CountColour(blackMiddle, Rgb{0x40, 0x40, 0x40}, 40);
    };
    ASSERT_GT(blackInk(answer), blackInk(standing) + 20) << "the answer stands in the middle";
    bool home = false;
    const ScreenImage setUp = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return !now.DifferenceFrom(answer, e2).Empty() &&
                   blackInk(now) <= blackInk(standing) + 20;
        },
        kEngineAnswerWait, &home);
    desk.Shot("characternewgame-set-up", setUp);
    EXPECT_TRUE(home) << "the pieces go back to their start squares; "
                      << desk.Shot("characternewgame-not-home", setUp);
    EXPECT_TRUE(program.Running()) << "the program still runs";
}

} // namespace
} // namespace characterboard
} // namespace desktoptest
