// The character's board takes back: with the 3D design "mia" chosen in the 3D board settings
// and View > Board DirectX in the play frame, the user's e2-e4 and the engine's answer, carried
// by Mia, stand on her board; Edit > Undo Move takes both back, the pawn standing on e2 again
// and Black's middle empty; View > Flip Board then turns her board, Black's pieces coming to
// the near side.
#include "app/settings/rzconfig.h"
#include "desktop/tests/playwindowtest.h"

#include <filesystem>

namespace desktoptest {
namespace characterundo {
namespace {

// The light squares of the wood design's board texture.
constexpr Rgb kMiaLightSquare{0xE8, 0xD8, 0xB0};
// Black's pieces on Mia's board.
constexpr Rgb kMiaBlackInk{0x40, 0x40, 0x40};

class CharacterUndoPath : public PlayWindowTest {
protected:
    void SetUp() override {
        PlayWindowTest::SetUp();
        std::filesystem::create_directories(program.MainSettings().parent_path());
        RZConfig config(DirEntry(SString(program.MainSettings().c_str())));
        config.ResetGroup(SString("BoardD3Scenery"));
        config.WriteString("Current", SString("mia"));
        config.ResetGroup(SString("Board3DBoard-mia"));
        config.WriteBool("NewGameAnimation", false);
        config.Save();
    }
};

TEST_F(CharacterUndoPath, UndoMoveTakesBothMovesBackOnHerBoard) {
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
        [&](const ScreenImage& now) { return now.CountColour(window, kMiaLightSquare, 12) > 500; },
        kWait, &shown);
    ASSERT_TRUE(shown) << "no 3D board; " << desk.Shot("characterundo-no-board", device);
    const ScreenImage standing = desk.SettledScreen(kWait);
    desk.Shot("characterundo-start", standing);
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
    // Black's fifth and sixth ranks (every first answer lands there).
    const Rect blackMiddle{window.x + window.width * 19 / 100, window.y + window.height * 63 / 100,
                           window.width * 26 / 100, window.height * 7 / 100};
    const auto blackInk = [&](const ScreenImage& image, const Rect& area) {
        return image.CountColour(area, kMiaBlackInk, 40);
    };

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
    ASSERT_TRUE(played) << "the pawn stands on e4; " << desk.Shot("characterundo-no-e4", afterDrag);
    bool answered = false;
    const ScreenImage answering = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return blackInk(now, blackMiddle) > blackInk(standing, blackMiddle) + 20;
        },
        kEngineAnswerWait, &answered);
    ASSERT_TRUE(answered) << "Mia carries the engine's answer; "
                          << desk.Shot("characterundo-no-answer", answering);
    const ScreenImage answer = desk.SettledScreen(kWait);
    desk.Shot("characterundo-answer", answer);

    // 2. Edit > Undo Move: both moves go back, the pawn to e2 and Black's middle empty again.
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Edit", "Undo Move", kWait))
        << desk.Shot("characterundo-no-undo-item");
    bool takenBack = false;
    const ScreenImage back = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return !now.DifferenceFrom(answer, e2).Empty() &&
                   !now.DifferenceFrom(answer, e4).Empty() &&
                   blackInk(now, blackMiddle) <= blackInk(standing, blackMiddle) + 20;
        },
        kEngineAnswerWait, &takenBack);
    desk.Shot("characterundo-taken-back", back);
    ASSERT_TRUE(takenBack) << "Undo Move takes both moves back on her board; "
                           << desk.Shot("characterundo-not-back", back);
    const ScreenImage start = desk.SettledScreen(kWait);
    desk.Shot("characterundo-back-at-start", start);
    EXPECT_LE(blackInk(start, blackMiddle), blackInk(standing, blackMiddle) + 20)
        << "the answer stays taken back; " << desk.Shot("characterundo-answer-again", start);

    // 3. View > Flip Board: the board turns under her, Black's pieces coming to the near side.
    const Rect nearRanks{window.x + window.width * 15 / 100, window.y + window.height * 78 / 100,
                         window.width * 34 / 100, window.height * 12 / 100};
    const int nearInk = blackInk(start, nearRanks);
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "View", "Flip Board", kWait))
        << desk.Shot("characterundo-no-flip-item");
    bool turned = false;
    const ScreenImage flipped = desk.WaitForScreen(
        [&](const ScreenImage& now) { return blackInk(now, nearRanks) > nearInk + 200; },
        kEngineAnswerWait, &turned);
    EXPECT_TRUE(turned) << "Black's pieces stand near after the turn; "
                        << desk.Shot("characterundo-not-turned", flipped);
    desk.Shot("characterundo-turned", desk.SettledScreen(kWait));
    EXPECT_TRUE(program.Running()) << "the program still runs";
}

} // namespace
} // namespace characterundo
} // namespace desktoptest
