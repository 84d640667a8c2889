// Glass's pieces on llvmpipe, with and without the environment layer of their sphere maps:
// against the empty board, the start position changes many pixels clearly in both halves of the
// picture (the white pieces stand in the lower half, the black ones in the upper), and the black
// pieces show darker than the white ones.
#include "app/boards/boarddx/designs/tests/designframedriver.h"
#include "app/game/direct3d/tests/direct3dfixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A pixel that differs from the empty board's by more than this (summed over the channels)
// shows a piece.
constexpr int kClearDifference = 60;
// Each side's sixteen pieces show on at least this many pixels of their half of the picture
// (the white king alone shows on some 1700).
constexpr int kPiecePixels = 5000;

int Brightness(std::uint32_t pixel) {
    return int(pixel & 0xFF) + int(pixel >> 8 & 0xFF) + int(pixel >> 16 & 0xFF);
}

int Difference(std::uint32_t a, std::uint32_t b) {
    int sum = 0;
    for (int shift : {0, 8, 16})
        sum += std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF));
    return sum;
}

// What one side's pieces show in a half of the picture: the pixels they change clearly, and
// those pixels' mean brightness.
struct Shown {
    int pixels = 0;
    double brightness = 0;
};

Shown ShownIn(const std::vector<std::uint32_t>& board, const std::vector<std::uint32_t>& pieces,
              std::size_t from, std::size_t to) {
    Shown shown;
    long sum = 0;
    for (std::size_t i = from; i < to; ++i)
        if (Difference(board[i], pieces[i]) > kClearDifference) {
            ++shown.pixels;
            sum += Brightness(pieces[i]);
        }
    shown.brightness = shown.pixels ? double(sum) / shown.pixels : 0;
    return shown;
}

class GlassChessmen : public Direct3DTest, public testing::WithParamInterface<bool> {};

TEST_P(GlassChessmen, StandClearlyOnTheBoardAndTheBlackOnesShowDarker) {
    DXRuntime& dx = MakeRuntime();
    std::string failure;
    DesignFrameDriver driver(dx, "glass", failure);
    ASSERT_TRUE(driver.IsReady()) << "no OpenGL 3.3 core on EGL: " << failure;
    ASSERT_TRUE(driver.HasSphereMaps()) << "the build makes the design's sphere maps";
    driver.SetReflecting(GetParam());
    PieceContainer& pieces = driver.Frame().GetPieces();
    const auto picture = [&](bool start) {
        pieces.SetShowStartPosition(start);
        // The board's placement lists the pieces to draw anew.
        driver.Frame().SetWorldMatrix(plat::gl::Matrix::Identity());
        return driver.DrawAndRead();
    };
    // A first frame leaves the device states that every later frame starts from.
    picture(false);
    const std::vector<std::uint32_t> empty = picture(false);
    const std::vector<std::uint32_t> start = picture(true);
    ASSERT_EQ(start.size(), std::size_t(DesignFrameDriver::kWidth) * DesignFrameDriver::kHeight);
    ASSERT_EQ(empty.size(), start.size());
    // The picture's rows run from its top.
    const Shown black = ShownIn(empty, start, 0, start.size() / 2);
    const Shown white = ShownIn(empty, start, start.size() / 2, start.size());
    EXPECT_GT(white.pixels, kPiecePixels) << "the white pieces show";
    EXPECT_GT(black.pixels, kPiecePixels) << "the black pieces show";
    EXPECT_LT(black.brightness, white.brightness) << "the black pieces show darker";
}

INSTANTIATE_TEST_SUITE_P(Glass, GlassChessmen, testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "WithTheEnvironmentLayer" : "WithoutIt");
});

} // namespace
