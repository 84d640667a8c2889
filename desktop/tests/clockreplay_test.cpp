// Clocks of a replayed game: from the play frame, File > Open of a PGN file whose moves carry
// [%clk] comments shows the game; while the Right key replays it, each side's clock shows the
// time stored with its last move, and a side whose last move has none (or that has not moved)
// shows a blank clock. A game without clock comments keeps the clocks' own times throughout: its
// faces never stand empty.
#include "desktop/tests/playwindowtest.h"

#include <filesystem>

namespace desktoptest {
namespace clockreplay {

// The insides of the two clock faces in the play frame's side column (White's left, Black's
// right), in thousandths of the window's width, and their band below the tool bar in pixels.
constexpr int kWhiteFaceLeft = 700;
constexpr int kBlackFaceLeft = 840;
constexpr int kFaceWidth = 90;
constexpr int kFaceTop = 60;
constexpr int kFaceHeight = 40;
constexpr Rgb kFaceBackground{0, 0, 0};
constexpr int kFaceTolerance = 40;

class ClockReplayPath : public PlayWindowTest {
protected:
    // Opens the data file in a fresh play frame with File > Open and waits for the game's
    // title; false when a step failed.
    bool OpenGame(const std::string& name, const std::string& title) {
        const std::filesystem::path file = program.Home() / name;
        std::filesystem::copy_file(std::filesystem::path(ARDENIX_TEST_DATA) / name, file);
        portal = StartToPortal();
        if (portal == 0)
            return false;
        frame = OpenPlayFrame(portal);
        if (frame == 0 || !desk.ClickMenuPath(frame, PlayMenus(), "File", "Open...", kWait))
            return false;
        const WindowId chooser = WaitForOtherWindow({portal, frame});
        if (chooser == 0)
            return false;
        desk.Type(file.string());
        desk.Key("Return");
        if (!desk.WaitForWindowGone(chooser, kWait) || desk.WaitForWindow(title, kWait) != frame)
            return false;
        window = desk.WindowRect(frame);
        WaitForSettledWindow(frame);
        return true;
    }
    Rect Face(int left) const {
        return {window.x + window.width * left / 1000, window.y + kFaceTop,
                window.width * kFaceWidth / 1000, kFaceHeight};
    }
    // Whether the clock face shows nothing but its background.
    static bool IsBlank(const ScreenImage& image, const Rect& face) {
        return image.CountColour(face, kFaceBackground, kFaceTolerance) == face.width * face.height;
    }
    // Presses Right (one ply on) and waits until the faces show what is wanted of them (true
    // for a blank face); the picture.
    ScreenImage StepAndAwait(bool whiteBlank, bool blackBlank, bool& met) {
        desk.Key("Right");
        return desk.WaitForScreen(
            [&](const ScreenImage& now) {
                return IsBlank(now, Face(kWhiteFaceLeft)) == whiteBlank &&
                       IsBlank(now, Face(kBlackFaceLeft)) == blackBlank;
            },
            kWait, &met);
    }

    WindowId portal = 0;
    WindowId frame = 0;
    Rect window;
};

TEST_F(ClockReplayPath, TheClocksShowTheTimesStoredWithEachSidesLastMove) {
    ASSERT_TRUE(OpenGame("clocked game.pgn", "^Clara Clockwise - Dora Deadline"))
        << desk.Shot("not-opened");
    // At the start no side has moved: both clocks are blank.
    bool met = false;
    const ScreenImage start = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return IsBlank(now, Face(kWhiteFaceLeft)) && IsBlank(now, Face(kBlackFaceLeft));
        },
        kWait, &met);
    ASSERT_TRUE(met) << "the start shows clock times; " << desk.Shot("start-not-blank", start);
    desk.Shot("start", start);

    // 1. e4: White's 5:00 shows, Black has not moved.
    ScreenImage image = StepAndAwait(false, true, met);
    EXPECT_TRUE(met) << desk.Shot("after-e4", image);
    // 1. ... e5: both show.
    const ScreenImage both = StepAndAwait(false, false, met);
    EXPECT_TRUE(met) << desk.Shot("after-e5", both);
    desk.Shot("both-clocks", both);
    // 2. Nf3: White's clock changes to 4:50, Black's stays 4:58.
    desk.Key("Right");
    image = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return !now.DifferenceFrom(both, Face(kWhiteFaceLeft)).Empty();
        },
        kWait, &met);
    EXPECT_TRUE(met) << "White's clock kept its time; " << desk.Shot("after-nf3", image);
    EXPECT_TRUE(image.DifferenceFrom(both, Face(kBlackFaceLeft)).Empty())
        << "Black's clock changed; " << desk.Shot("black-changed", image);
    // 2. ... Nc6 has no clock comment: Black's clock is blank, White's still shows.
    image = StepAndAwait(false, true, met);
    EXPECT_TRUE(met) << desk.Shot("after-nc6", image);
    desk.Shot("black-blank", image);
}

TEST_F(ClockReplayPath, AGameWithoutClockCommentsShowsTheClocksTimes) {
    ASSERT_TRUE(OpenGame("fischer games.pgn", "^Fischer - Kampars")) << desk.Shot("not-opened");
    for (int ply = 0; ply < 3; ++ply) {
        bool met = false;
        const ScreenImage image = StepAndAwait(false, false, met);
        EXPECT_TRUE(met) << "ply " << ply + 1 << " shows an empty clock face; "
                         << desk.Shot("blank", image);
    }
    desk.Shot("clock-times");
}

} // namespace clockreplay
} // namespace desktoptest
