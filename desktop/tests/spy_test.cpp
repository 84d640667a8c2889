// Game › Spy: with the spy on, the user's 1.e4 and the engine's answer (stockfish, the user's
// UCI engine) start the background search of the opponent's threat, what the engine would play
// if the user passed; the board draws it as a red arrow while the user thinks.
#include "desktop/tests/playwindowtest.h"

namespace desktoptest {
namespace {

// The threat's arrow, half-transparent red, over a dark and over a light square, and how far a
// drawn pixel may lie from them (the squares' own colours lie further).
constexpr Rgb kArrowOnDark{232, 42, 36};
constexpr Rgb kArrowOnLight{247, 110, 110};
constexpr int kArrowTolerance = 10;
// An arrow covers more pixels than stray anti-aliasing of the pieces.
constexpr int kLeastArrowPixels = 40;

class SpyPath : public PlayWindowGameTest {
protected:
    int ArrowPixels(const ScreenImage& image) const {
        return image.CountColour(board, kArrowOnDark, kArrowTolerance) +
               image.CountColour(board, kArrowOnLight, kArrowTolerance);
    }
};

TEST_F(SpyPath, TheSpyDrawsTheThreatFoundInTheBackground) {
    if (!InstallStockfish())
        GTEST_SKIP() << "stockfish is not installed";
    ASSERT_TRUE(OpenPlayWindow()) << desk.Shot("no-play-window");
    ASSERT_TRUE(ChooseOneMinuteLevel()) << desk.Shot("no-level");
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Game", "Spy", kWait))
        << desk.Shot("no-spy-item");
    const ScreenImage start = desk.SettledScreen(kWait);
    EXPECT_LT(ArrowPixels(start), kLeastArrowPixels)
        << "an arrow stands on the start position; " << desk.Shot("start-arrow", start);

    bool moved = false;
    ScreenImage image = DragUntilMoved(board, "e2", "e4", moved);
    ASSERT_TRUE(moved) << "the pawn did not go from e2 to e4; " << desk.Shot("not-moved", image);
    bool answered = false;
    image = desk.WaitForScreen(
        [&](const ScreenImage& now) { return ABlackPieceLeftItsStart(now, board); },
        kEngineAnswerWait, &answered);
    ASSERT_TRUE(answered) << "the engine did not answer 1.e4; " << desk.Shot("no-answer", image);
    bool drawn = false;
    const ScreenImage threat = desk.WaitForScreen(
        [&](const ScreenImage& now) { return ArrowPixels(now) >= kLeastArrowPixels; },
        kEngineAnswerWait, &drawn);
    EXPECT_TRUE(drawn) << "no threat arrow after the engine's answer; "
                       << desk.Shot("no-threat", threat);
    desk.Shot("spy-threat", threat);
}

} // namespace
} // namespace desktoptest
