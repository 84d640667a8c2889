// The pictures' JPEG check: colour and grey pictures with their size and depth, and what is no
// JPEG or was cut short.
#include "app/online/streaming/jpegcheck.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<std::uint8_t> Fixture(const char* name) {
    std::ifstream in(std::string(ARDENIX_TEST_DATA) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct JpegCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    bool valid;
    int bitsPerPixel;
};

TEST(JpegCheck, TellsWholePicturesAndTheirDepth) {
    const std::vector<std::uint8_t> colour = Fixture("colour.jpg");
    ASSERT_GT(colour.size(), 100u);
    const std::vector<std::uint8_t> cut(colour.begin(), colour.begin() + colour.size() / 2);
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0xFF, 0xD9};
    const std::vector<std::uint8_t> markersOnly = {0xFF, 0xD8, 0xFF, 0xD9};
    const JpegCase cases[] = {
        {"colour", colour, true, 24},        {"grey", Fixture("grey.jpg"), true, 8},
        {"cut short", cut, false, 0},        {"png", png, false, 0},
        {"no frame", markersOnly, false, 0}, {"empty", {}, false, 0},
    };
    for (const JpegCase& c : cases) {
        const JpegInfo info = InspectJpeg(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(info.valid, c.valid) << c.name;
        EXPECT_EQ(info.bitsPerPixel, c.bitsPerPixel) << c.name;
    }
    const JpegInfo info = InspectJpeg(colour.data(), colour.size());
    EXPECT_EQ(info.width, 16);
    EXPECT_EQ(info.height, 12);
}

} // namespace
