// The textures the build makes for Glass's pieces, as the device draws them: stage 0 the
// piece's texture (its vertex colour is white), stage 1 adds its sphere map smoothly (a + b -
// ab), and the result blends over the board by itself (source and destination factors both the
// source colour: s*s + d*s, each channel at most 1). Over the board's light square the white
// pieces show white only where they reflect their sphere map's highlight: they are shaded, not
// flat white as when every texel of their map gave white. The black pieces never show white.
#include "platform/gl/textureimage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>

namespace {

// The light square of the board that the 3D board shows, in 0..1.
constexpr std::array<double, 3> kLightSquare{232 / 255.0, 214 / 255.0, 176 / 255.0};
// A channel at least this bright shows as white.
constexpr double kWhite = 250 / 255.0;

std::filesystem::path GlassFolder() {
    return std::filesystem::path(ARDENIX_3D_FOLDER) / "MATERIAL" / "glass";
}

double Channel(std::uint32_t argb, int channel) {
    return double(argb >> (16 - 8 * channel) & 0xFF) / 255.0;
}

// The mean colour of the picture.
std::array<double, 3> MeanColour(const plat::gl::TextureImage& image) {
    std::array<double, 3> sum{};
    for (const std::uint32_t pixel : image.argb)
        for (int c = 0; c < 3; ++c)
            sum[std::size_t(c)] += Channel(pixel, c);
    for (double& channel : sum)
        channel /= double(std::max<std::size_t>(image.argb.size(), 1));
    return sum;
}

// Of the sphere map's disc (the texels the camera-space normals reach), the share whose piece
// shows white over the light square.
double WhiteShare(const std::string& sphereMap, const std::string& texture) {
    plat::gl::TextureImage sphere, piece;
    std::string why;
    EXPECT_TRUE(plat::gl::ReadTextureImage((GlassFolder() / sphereMap).string(), sphere, &why))
        << sphereMap << ": " << why;
    EXPECT_TRUE(plat::gl::ReadTextureImage((GlassFolder() / texture).string(), piece, &why))
        << texture << ": " << why;
    if (sphere.argb.empty() || piece.argb.empty())
        return 1;
    const std::array<double, 3> base = MeanColour(piece);
    const double half = sphere.width / 2.0;
    int disc = 0, white = 0;
    for (std::uint32_t y = 0; y < sphere.height; ++y)
        for (std::uint32_t x = 0; x < sphere.width; ++x) {
            const double dx = x + 0.5 - half, dy = y + 0.5 - half;
            if (dx * dx + dy * dy > half * half)
                continue;
            ++disc;
            bool allWhite = true;
            for (int c = 0; c < 3; ++c) {
                const double map = Channel(sphere.argb[y * sphere.width + x], c);
                const double b = base[std::size_t(c)];
                const double source = map + b - map * b;
                const double shown =
                    std::min(1.0, source * source + kLightSquare[std::size_t(c)] * source);
                allWhite = allWhite && shown >= kWhite;
            }
            white += allWhite ? 1 : 0;
        }
    return disc ? double(white) / disc : 1;
}

TEST(GlassMenTextures, TheWhitePiecesShowWhiteOnlyInTheirHighlight) {
    // Some a quarter of the disc: the highlight of the map's middle. With the cream texture and
    // the bright map of the other designs every texel showed white.
    const double share = WhiteShare("SpheremapWhite.bmp", "standard/white.bmp");
    EXPECT_GT(share, 0.05) << "the white pieces keep a highlight";
    EXPECT_LT(share, 0.4) << "the white pieces show flat white";
}

TEST(GlassMenTextures, TheBlackPiecesNeverShowWhite) {
    EXPECT_EQ(WhiteShare("SpheremapBlack.bmp", "standard/black.bmp"), 0);
}

} // namespace
