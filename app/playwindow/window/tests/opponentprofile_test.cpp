// Opponent profile records: a golden record with a picture of the largest length read field by
// field, records cut short at every byte refused, picture lengths outside the limit refused,
// the frame header's size read from JPEG streams whole and damaged, the picture shown only
// within its side and byte limits, and the copy that decodes its picture again.
#include "app/core/data/databuffer.h"
#include "app/playwindow/window/opponentprofile.h"
#include "platform/window/gdiobject.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

void PutWord(std::vector<std::uint8_t>& out, std::uint32_t word) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(word >> shift));
}

void PutText(std::vector<std::uint8_t>& out, const std::string& text) {
    PutWord(out, static_cast<std::uint32_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

// A record as the server writes it, byte by byte: six texts, the value, the picture, the date,
// the rank (code and extra) and the last word.
std::vector<std::uint8_t> Record(std::int32_t pictureLength, std::size_t pictureBytes) {
    std::vector<std::uint8_t> out;
    PutText(out, "Mira Talvik");
    PutText(out, "Tallinn");
    PutText(out, "Estonia");
    PutText(out, "Plays the Caro-Kann.");
    PutText(out, "Club champion");
    PutText(out, "www.example.org");
    PutWord(out, 0x01020304u);
    PutWord(out, static_cast<std::uint32_t>(pictureLength));
    for (std::size_t i = 0; i < pictureBytes; ++i)
        out.push_back(static_cast<std::uint8_t>(i * 7));
    PutWord(out, 0x07E90C10u);
    PutWord(out, 9);
    PutWord(out, 42);
    PutWord(out, 0xBEEF00A5u);
    return out;
}

// A real JPEG picture of the size, as the program itself writes it.
std::vector<std::uint8_t> JpegPicture(int width, int height) {
    plat::HBITMAP handle = plat::CreateBitmap(width, height, 1, 32, nullptr);
    const Bitmap bitmap(handle);
    plat::DeleteObject(handle);
    int length = 0;
    const std::unique_ptr<std::uint8_t[]> bytes = bitmap.CreateJPEGData(length);
    return std::vector<std::uint8_t>(bytes.get(), bytes.get() + length);
}

bool Read(const std::vector<std::uint8_t>& bytes, OpponentProfile& profile) {
    DataBuffer buffer(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    buffer.Rewind();
    return ReadOpponentProfile(profile, buffer);
}

TEST(OpponentProfileTest, ReadsAGoldenRecordWithTheLargestPicture) {
    const std::vector<std::uint8_t> bytes =
        Record(OpponentProfile::kMaxPictureBytes, OpponentProfile::kMaxPictureBytes);
    OpponentProfile profile;
    ASSERT_TRUE(Read(bytes, profile));
    EXPECT_EQ(profile.name, SString("Mira Talvik"));
    EXPECT_EQ(profile.firstText, SString("Tallinn"));
    EXPECT_EQ(profile.secondText, SString("Estonia"));
    EXPECT_EQ(profile.longText, SString("Plays the Caro-Kann."));
    EXPECT_EQ(profile.middleText, SString("Club champion"));
    EXPECT_EQ(profile.lastText, SString("www.example.org"));
    EXPECT_EQ(profile.value, 0x01020304);
    ASSERT_EQ(profile.GetJpegData().size(), 163839u);
    EXPECT_EQ(profile.GetJpegData()[163838], static_cast<std::uint8_t>(163838 * 7));
    EXPECT_EQ(profile.date.GetWord(), 0x07E90C10u);
    EXPECT_EQ(profile.rank.code, MemberRank::kSystemOperator);
    EXPECT_EQ(profile.rank.extra, 42);
    EXPECT_EQ(profile.smallValue, 0xA5);
    EXPECT_EQ(profile.wordValue, 0xBEEF);
    // The bytes are no JPEG picture: nothing is decoded.
    EXPECT_EQ(profile.GetPicture().GetSize().Width(), 0);
}

TEST(OpponentProfileTest, ReadsARecordWithoutPicture) {
    OpponentProfile profile;
    ASSERT_TRUE(Read(Record(0, 0), profile));
    EXPECT_TRUE(profile.GetJpegData().empty());
    EXPECT_EQ(profile.wordValue, 0xBEEF);
}

TEST(OpponentProfileTest, RefusesEveryShortRecord) {
    const std::vector<std::uint8_t> whole = Record(300, 300);
    for (std::size_t length = 0; length < whole.size(); ++length) {
        const std::vector<std::uint8_t> cut(whole.begin(),
                                            whole.begin() + static_cast<std::ptrdiff_t>(length));
        OpponentProfile profile;
        EXPECT_FALSE(Read(cut, profile)) << "cut at " << length;
    }
}

TEST(OpponentProfileTest, RefusesPictureLengthsOutsideTheLimit) {
    for (const std::int32_t length : {OpponentProfile::kMaxPictureBytes + 1, -1, 0x7FFFFFFF}) {
        OpponentProfile profile;
        EXPECT_FALSE(Read(Record(length, 200), profile)) << "length " << length;
        EXPECT_TRUE(profile.GetJpegData().empty()) << "length " << length;
    }
}

TEST(OpponentProfileTest, RefusesTextsAboveTheirLength) {
    std::vector<std::uint8_t> bytes;
    PutText(bytes, std::string(51, 'n'));
    OpponentProfile profile;
    EXPECT_FALSE(Read(bytes, profile));
}

TEST(OpponentProfileTest, JpegSizeComesFromTheFrameHeader) {
    // SOI, an APP0 segment of 4 bytes, SOF0 of 480 x 640 (height first).
    const std::vector<std::uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0x00, 0x00, 0xFF,
                                            0xC0, 0x00, 0x11, 0x08, 0x01, 0xE0, 0x02, 0x80, 0x03};
    int width = 0;
    int height = 0;
    ASSERT_TRUE(ReadJpegSize(jpeg.data(), jpeg.size(), width, height));
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
    EXPECT_FALSE(ReadJpegSize(jpeg.data(), 10, width, height)) << "cut before the frame header";
    const std::vector<std::uint8_t> zeroSegment = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x00};
    EXPECT_FALSE(ReadJpegSize(zeroSegment.data(), zeroSegment.size(), width, height));
}

// SOI, an APP0 segment of 4 bytes, then SOF0 of 480 x 640 with a frame segment of 17 bytes.
const std::vector<std::uint8_t> kFrameJpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0x00, 0x00, 0xFF,
                                              0xC0, 0x00, 0x11, 0x08, 0x01, 0xE0, 0x02, 0x80, 0x03};

// The last frame header kind (SOF15) and the shortest frame segment (7 bytes, ending with the
// width) give the size.
TEST(OpponentProfileTest, JpegSizeFromTheLastFrameKindAndTheShortestFrame) {
    std::vector<std::uint8_t> lastKind = kFrameJpeg;
    lastKind[9] = 0xCF;
    std::vector<std::uint8_t> shortest = kFrameJpeg;
    shortest[11] = 0x07;
    for (const std::vector<std::uint8_t>& jpeg : {lastKind, shortest}) {
        int width = 0;
        int height = 0;
        ASSERT_TRUE(ReadJpegSize(jpeg.data(), jpeg.size(), width, height));
        EXPECT_EQ(width, 640);
        EXPECT_EQ(height, 480);
    }
}

TEST(OpponentProfileTest, JpegSizeAfterAnEmptySegment) {
    // An APP1 segment holding only its length word (2) is valid and skipped.
    const std::vector<std::uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xE1, 0x00, 0x02, 0xFF, 0xC2,
                                            0x00, 0x11, 0x08, 0x00, 0x10, 0x00, 0x20, 0x03};
    int width = 0;
    int height = 0;
    ASSERT_TRUE(ReadJpegSize(jpeg.data(), jpeg.size(), width, height));
    EXPECT_EQ(width, 32);
    EXPECT_EQ(height, 16);
}

struct DamagedJpeg {
    std::string name;
    std::vector<std::uint8_t> bytes;
    std::size_t length;
};

// Damaged streams give no size, even when bytes past the stated length are in memory.
TEST(OpponentProfileTest, DamagedJpegStreamsGiveNoSize) {
    std::vector<std::uint8_t> shortFrame = kFrameJpeg;
    shortFrame[11] = 0x06; // a frame segment of 6 bytes ends before the width
    std::vector<std::uint8_t> noStart = kFrameJpeg;
    noStart[1] = 0xD9;
    std::vector<std::uint8_t> noFirstByte = kFrameJpeg;
    noFirstByte[0] = 0x00;
    std::vector<std::uint8_t> noMarker = kFrameJpeg;
    noMarker[8] = 0x00; // the APP0 segment is not followed by a marker
    // The scan (SOS) or the end of image (EOI) come before the frame header: the bytes after
    // them are picture data, not segments.
    const std::vector<std::uint8_t> scanFirst = {0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x04,
                                                 0x00, 0x00, 0xFF, 0xC0, 0x00, 0x11,
                                                 0x08, 0x01, 0xE0, 0x02, 0x80, 0x03};
    std::vector<std::uint8_t> endFirst = scanFirst;
    endFirst[3] = 0xD9;
    const std::vector<DamagedJpeg> cases = {
        {"frame header cut one byte before the width's end", kFrameJpeg, 16},
        {"frame segment shorter than its header", shortFrame, shortFrame.size()},
        {"no start of image", noStart, noStart.size()},
        {"no marker byte first", noFirstByte, noFirstByte.size()},
        {"no marker after a segment", noMarker, noMarker.size()},
        {"scan before the frame header", scanFirst, scanFirst.size()},
        {"end of image before the frame header", endFirst, endFirst.size()},
        {"only the start of image", kFrameJpeg, 3},
    };
    for (const DamagedJpeg& damaged : cases) {
        int width = -1;
        int height = -1;
        EXPECT_FALSE(ReadJpegSize(damaged.bytes.data(), damaged.length, width, height))
            << damaged.name;
    }
    // The frame header whole (the width's last byte at the end) is read.
    int width = 0;
    int height = 0;
    EXPECT_TRUE(ReadJpegSize(kFrameJpeg.data(), 17, width, height));
    EXPECT_EQ(width, 640);
}

struct PictureCase {
    std::string name;
    int width;
    int height;
    bool shown;
};

// The picture with the width and height in its frame header replaced (a side of 0 says the
// height comes later, in a DNL segment, which the picture's decoder does not read).
std::vector<std::uint8_t> WithFrameSize(std::vector<std::uint8_t> jpeg, int width, int height) {
    for (std::size_t at = 2; at + 9 <= jpeg.size(); ++at) {
        if (jpeg[at] == 0xFF && jpeg[at + 1] == 0xC0) {
            jpeg[at + 5] = static_cast<std::uint8_t>(height >> 8);
            jpeg[at + 6] = static_cast<std::uint8_t>(height);
            jpeg[at + 7] = static_cast<std::uint8_t>(width >> 8);
            jpeg[at + 8] = static_cast<std::uint8_t>(width);
            return jpeg;
        }
    }
    ADD_FAILURE() << "no frame header";
    return jpeg;
}

// Frame headers with a side of 0 show no picture, on either side.
TEST(OpponentProfileTest, ShowsNoPictureWithASideOfZero) {
    int width = 0;
    int height = 0;
    const std::vector<std::uint8_t> jpeg = JpegPicture(3, 2);
    ASSERT_TRUE(ReadJpegSize(jpeg.data(), jpeg.size(), width, height));
    ASSERT_EQ(width, 3);
    for (const auto& [newWidth, newHeight] : {std::pair{0, 2}, std::pair{3, 0}}) {
        OpponentProfile profile;
        profile.SetJpegData(WithFrameSize(jpeg, newWidth, newHeight));
        EXPECT_EQ(profile.GetPicture().GetSize().Width(), 0) << newWidth << " x " << newHeight;
    }
}

// A picture is shown up to kMaxPictureSide on either side, never above it.
TEST(OpponentProfileTest, ShowsPicturesWithinTheSideLimit) {
    const int side = OpponentProfile::kMaxPictureSide;
    const std::vector<PictureCase> cases = {
        {"small", 3, 2, true},
        {"widest", side, 1, true},
        {"too wide", side + 1, 1, false},
        {"tallest", 1, side, true},
        {"too tall", 1, side + 1, false},
    };
    for (const PictureCase& picture : cases) {
        OpponentProfile profile;
        profile.SetJpegData(JpegPicture(picture.width, picture.height));
        ASSERT_FALSE(profile.GetJpegData().empty()) << picture.name;
        const Size size = profile.GetPicture().GetSize();
        EXPECT_EQ(size.Width(), picture.shown ? picture.width : 0) << picture.name;
        EXPECT_EQ(size.Height(), picture.shown ? picture.height : 0) << picture.name;
    }
}

// The JPEG bytes are shown up to kMaxPictureBytes (here a small picture followed by zeros),
// not one byte more.
TEST(OpponentProfileTest, ShowsPicturesWithinTheByteLimit) {
    for (const std::size_t length :
         {static_cast<std::size_t>(OpponentProfile::kMaxPictureBytes),
          static_cast<std::size_t>(OpponentProfile::kMaxPictureBytes) + 1}) {
        std::vector<std::uint8_t> bytes = JpegPicture(5, 4);
        ASSERT_LT(bytes.size(), length);
        bytes.resize(length, 0);
        OpponentProfile profile;
        profile.SetJpegData(bytes);
        const bool shown = length <= OpponentProfile::kMaxPictureBytes;
        EXPECT_EQ(profile.GetPicture().GetSize().Width(), shown ? 5 : 0) << length << " bytes";
    }
}

TEST(OpponentProfileTest, DecodesThePictureOnce) {
    OpponentProfile profile;
    profile.SetJpegData(JpegPicture(6, 3));
    const Bitmap first = profile.GetPicture();
    ASSERT_EQ(first.GetSize().Width(), 6);
    EXPECT_TRUE(profile.GetPicture() == first);
    // New bytes are decoded anew.
    profile.SetJpegData(JpegPicture(2, 7));
    EXPECT_EQ(profile.GetPicture().GetSize().Height(), 7);
}

TEST(OpponentProfileTest, CopyKeepsTheBytesAndDecodesAgain) {
    OpponentProfile profile;
    ASSERT_TRUE(Read(Record(16, 16), profile));
    OpponentProfile copy(profile);
    EXPECT_EQ(copy.GetJpegData(), profile.GetJpegData());
    EXPECT_EQ(copy.name, profile.name);
    EXPECT_EQ(copy.rank.extra, 42);
}

} // namespace
