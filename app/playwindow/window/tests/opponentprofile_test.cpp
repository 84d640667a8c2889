// Opponent profile records: a golden record with a picture of the largest length read field by
// field, records cut short at every byte refused, picture lengths outside the limit refused,
// and the copy that decodes its picture again.
#include "app/core/data/databuffer.h"
#include "app/playwindow/window/opponentprofile.h"

#include <gtest/gtest.h>

#include <cstdint>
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

TEST(OpponentProfileTest, CopyKeepsTheBytesAndDecodesAgain) {
    OpponentProfile profile;
    ASSERT_TRUE(Read(Record(16, 16), profile));
    OpponentProfile copy(profile);
    EXPECT_EQ(copy.GetJpegData(), profile.GetJpegData());
    EXPECT_EQ(copy.name, profile.name);
    EXPECT_EQ(copy.rank.extra, 42);
}

} // namespace
