// The map's own pictures pinned to their known renderings: the Moon, the three spacecraft and
// the weather symbols on both sides of each of their limits (a checksum of every pixel, with
// the pixels that say what the picture shows), and the pixel rows of a bitmap both ways.
#include "app/looks/worldmap/mappictures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kMagenta = 0xFF00FF;

// FNV-1a over the width, the height and every pixel's three colour bytes, rows top down.
std::uint32_t Checksum(const MapPixels& picture) {
    std::uint32_t hash = 2166136261u;
    const auto add = [&hash](std::uint32_t byte) {
        hash ^= byte & 0xFF;
        hash *= 16777619u;
    };
    add(std::uint32_t(picture.width));
    add(std::uint32_t(picture.height));
    for (const std::uint32_t pixel : picture.pixels)
        for (const int shift : {16, 8, 0})
            add(pixel >> shift);
    return hash;
}

struct PictureCase {
    const char* name;
    std::int32_t symbol;
    std::uint32_t checksum;
};

std::ostream& operator<<(std::ostream& out, const PictureCase& c) {
    return out << c.name;
}

class WeatherPicture : public testing::TestWithParam<PictureCase> {};

TEST_P(WeatherPicture, MatchesItsKnownRendering) {
    MapPixels icon = ReadMapPixels(GetWeatherIconBitmap(GetParam().symbol));
    ASSERT_EQ(icon.width, 32);
    ASSERT_EQ(icon.height, 32);
    EXPECT_EQ(Checksum(icon), GetParam().checksum);
}

INSTANTIATE_TEST_SUITE_P(
    Symbols, WeatherPicture,
    testing::Values(
        PictureCase{"NoSymbol", 0, 3691520653u}, PictureCase{"ClearDay", 1, 2694223661u},
        PictureCase{"FewCloudsDay", 3, 2694223661u}, PictureCase{"CloudDay", 4, 760606893u},
        PictureCase{"CloudsDay", 8, 760606893u}, PictureCase{"DarkCloudDay", 9, 404925940u},
        PictureCase{"DarkCloudsDay", 14, 404925940u}, PictureCase{"RainDay", 15, 3049788916u},
        PictureCase{"LastDay", 23, 3049788916u}, PictureCase{"ClearNight", 24, 1547391309u},
        PictureCase{"FewCloudsNight", 26, 1547391309u}, PictureCase{"CloudNight", 27, 2421955261u},
        PictureCase{"CloudsNight", 31, 2421955261u}, PictureCase{"DarkCloudNight", 32, 2908408357u},
        PictureCase{"DarkCloudsNight", 37, 2908408357u}, PictureCase{"RainNight", 38, 3339067557u},
        PictureCase{"LastNight", 46, 3339067557u}, PictureCase{"BeyondTheNights", 47, 3691520653u},
        PictureCase{"BeforeTheWinds", 48, 3691520653u},
        PictureCase{"WindFromTheNorth", 49, 2912184461u},
        PictureCase{"WindFromTheEast", 53, 1973272589u},
        PictureCase{"VariableWind", 58, 3382463757u}, PictureCase{"LastWind", 66, 3380889493u},
        PictureCase{"StrongWindFromTheNorth", 67, 878944269u},
        PictureCase{"LastStrongWind", 84, 269769669u},
        PictureCase{"BeyondTheWinds", 85, 3691520653u}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MapPictures, TheMoonAndTheSpacecraftMatchTheirKnownRenderings) {
    const MapPixels moon = ReadMapPixels(MakeMoonPicture());
    ASSERT_EQ(moon.width, 44);
    ASSERT_EQ(moon.height, 44);
    EXPECT_EQ(Checksum(moon), 1758909605u);
    std::vector<std::uint32_t> crafts;
    for (int craft = 0; craft < 3; ++craft) {
        const MapPixels picture = ReadMapPixels(MakeSpacecraftPicture(craft));
        ASSERT_EQ(picture.width, 24) << craft;
        ASSERT_EQ(picture.height, 24) << craft;
        crafts.push_back(Checksum(picture));
    }
    EXPECT_EQ(crafts, (std::vector<std::uint32_t>{1801740653u, 962793293u, 4252189677u}));
}

// What the pictures show: the Moon's grey disk on magenta, a wind from the north with its head
// at the southern end, dark for a wind and red for a strong one, and the ring of a variable
// wind with its hollow middle.
TEST(MapPictures, TheirPixelsShowTheDiskTheArrowHeadAndTheRing) {
    MapPixels moon = ReadMapPixels(MakeMoonPicture());
    EXPECT_EQ(moon.At(22, 2), 0xD8D8D0u) << "the top of the disk";
    EXPECT_EQ(moon.At(22, 0), kMagenta) << "above the disk";
    EXPECT_EQ(moon.At(0, 22), kMagenta) << "beside the disk";
    MapPixels north = ReadMapPixels(GetWeatherIconBitmap(49));
    MapPixels strong = ReadMapPixels(GetWeatherIconBitmap(67));
    EXPECT_EQ(north.At(16, 28), 0x303030u) << "the head";
    EXPECT_EQ(strong.At(16, 28), 0xC00000u) << "the strong wind's head";
    EXPECT_EQ(north.At(3, 16), kMagenta);
    MapPixels variable = ReadMapPixels(GetWeatherIconBitmap(58));
    EXPECT_EQ(variable.At(16, 7), 0x404040u) << "the ring";
    EXPECT_EQ(variable.At(16, 16), kMagenta) << "its middle";
}

// A picture of three by two pixels goes to a bitmap and back unchanged; no pixels make no
// bitmap, and an empty bitmap no pixels.
TEST(MapPictures, PixelRowsGoToABitmapAndBack) {
    MapPixels picture;
    picture.width = 3;
    picture.height = 2;
    picture.pixels = {0x010203, 0x040506, 0x070809, 0xA0B0C0, 0xD0E0F0, 0xFFFFFF};
    const MapPixels back = ReadMapPixels(WriteMapPixels(picture));
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.pixels, picture.pixels);
    EXPECT_EQ(WriteMapPixels(MapPixels{}).GetHBitmap(), nullptr);
    EXPECT_TRUE(ReadMapPixels(Bitmap()).pixels.empty());
}

} // namespace
