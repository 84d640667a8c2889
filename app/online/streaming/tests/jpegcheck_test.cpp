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

// A picture of the start marker, one segment and the end marker.
std::vector<std::uint8_t> OneSegment(std::uint8_t marker, std::vector<std::uint8_t> body) {
    const std::size_t length = body.size() + 2;
    std::vector<std::uint8_t> bytes = {0xFF,
                                       0xD8,
                                       0xFF,
                                       marker,
                                       static_cast<std::uint8_t>(length >> 8),
                                       static_cast<std::uint8_t>(length & 0xFF)};
    bytes.insert(bytes.end(), body.begin(), body.end());
    bytes.push_back(0xFF);
    bytes.push_back(0xD9);
    return bytes;
}

// A frame header holds precision, height, width and the component count: eight bytes with its
// length. One shorter is refused; at eight and past it the picture's size and depth are read.
// Only the frame markers count; the Huffman tables (C4) and the arithmetic conditioning (CC)
// are none, and a scan before any frame is refused. A length that runs past the data, or one
// under 2, is refused.
TEST(JpegCheck, AFrameHeaderShorterThanItsFieldsIsRefused) {
    const std::vector<std::uint8_t> header = {8, 0, 12, 0, 16, 3};
    std::vector<std::uint8_t> shorter(header.begin(), header.end() - 1);
    std::vector<std::uint8_t> longer = header;
    longer.push_back(1);
    std::vector<std::uint8_t> lengthPastTheData = OneSegment(0xC0, header);
    lengthPastTheData[5] = 20;
    std::vector<std::uint8_t> lengthUnderTwo = OneSegment(0xC0, header);
    lengthUnderTwo[5] = 1;
    const JpegCase cases[] = {
        {"seven bytes", OneSegment(0xC0, shorter), false, 0},
        {"eight bytes", OneSegment(0xC0, header), true, 24},
        {"nine bytes", OneSegment(0xC0, longer), true, 24},
        {"progressive frame", OneSegment(0xC2, header), true, 24},
        {"last frame marker", OneSegment(0xCF, header), true, 24},
        {"huffman tables", OneSegment(0xC4, header), false, 0},
        {"arithmetic conditioning", OneSegment(0xCC, header), false, 0},
        {"scan first", OneSegment(0xDA, header), false, 0},
        {"length past the data", lengthPastTheData, false, 0},
        {"length under two", lengthUnderTwo, false, 0},
    };
    for (const JpegCase& c : cases) {
        const JpegInfo info = InspectJpeg(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(info.valid, c.valid) << c.name;
        EXPECT_EQ(info.bitsPerPixel, c.bitsPerPixel) << c.name;
        if (c.valid) {
            EXPECT_EQ(info.width, 16) << c.name;
            EXPECT_EQ(info.height, 12) << c.name;
        }
    }
}

// A frame says a picture of at least one pixel each way and one bit: a zero height, width,
// precision or component count is no picture; one pixel of one 8-bit component is one.
TEST(JpegCheck, AFrameOfNothingIsRefusedAndOnePixelIsAPicture) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> header;
        bool valid;
    };
    const Case cases[] = {
        {"one pixel", {8, 0, 1, 0, 1, 1}, true},     {"no height", {8, 0, 0, 0, 1, 1}, false},
        {"no width", {8, 0, 1, 0, 0, 1}, false},     {"no precision", {0, 0, 1, 0, 1, 1}, false},
        {"no component", {8, 0, 1, 0, 1, 0}, false},
    };
    for (const Case& c : cases) {
        const std::vector<std::uint8_t> bytes = OneSegment(0xC0, c.header);
        const JpegInfo info = InspectJpeg(bytes.data(), bytes.size());
        EXPECT_EQ(info.valid, c.valid) << c.name;
    }
    const std::vector<std::uint8_t> onePixel = OneSegment(0xC0, {8, 0, 1, 0, 1, 1});
    const JpegInfo info = InspectJpeg(onePixel.data(), onePixel.size());
    EXPECT_EQ(info.width, 1);
    EXPECT_EQ(info.height, 1);
    EXPECT_EQ(info.bitsPerPixel, 8);
}

// A segment of length 2 holds nothing but is whole: the frame behind it is read.
TEST(JpegCheck, AnEmptySegmentBeforeTheFrameIsPassed) {
    std::vector<std::uint8_t> bytes = OneSegment(0xC0, {8, 0, 12, 0, 16, 3});
    const std::vector<std::uint8_t> emptyComment = {0xFF, 0xFE, 0x00, 0x02};
    bytes.insert(bytes.begin() + 2, emptyComment.begin(), emptyComment.end());
    const JpegInfo info = InspectJpeg(bytes.data(), bytes.size());
    EXPECT_TRUE(info.valid);
    EXPECT_EQ(info.width, 16);
    EXPECT_EQ(info.height, 12);
    EXPECT_EQ(info.bitsPerPixel, 24);
}

} // namespace
