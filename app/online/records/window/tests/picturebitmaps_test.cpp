/*
 * Checks that pictures survive the trip through JPEG bytes in both record types, and that missing,
 * oversized or damaged bytes end in an empty bitmap of size 0 x 0. Sample() draws the source
 * bitmap, SampleJpeg() encodes it, and Answer() wraps bytes in a server message and reads them
 * back. JPEG is lossy, so the tests compare sizes and not pixels.
 */
#include "app/online/records/picturerecords.h"
#include "app/online/tests/recordbytes.h"
#include "framework/draw/bitmap.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using onlinetest::ByteWriter;

// A 6 x 4 bitmap of 24 bits in four colours.
Bitmap Sample() {
    plat::HBITMAP h = plat::CreateBitmap(6, 4, 1, 24, nullptr);
    const plat::COLORREF colours[4] = {0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF};
    // Colours change every 3 pixels, so a row of 6 holds two: row 0 takes colours 0 and 1, row 1
    // takes 2 and 3, row 2 starts over.
    for (int i = 0; i < 24; ++i)
        plat::SetBitmapPixel(h, i % 6, i / 6, colours[(i / 3) % 4]);
    Bitmap bitmap(h);
    plat::DeleteObject(h);
    return bitmap;
}

// The JPEG bytes of the sample.
PictureBytes SampleJpeg() {
    int length = 0;
    const std::unique_ptr<std::uint8_t[]> data = Sample().CreateJPEGData(length);
    return data == nullptr ? PictureBytes() : PictureBytes(data.get(), data.get() + length);
}

// The server's answer carrying the bytes as the picture.
PictureAnswer Answer(const PictureBytes& bytes, std::int32_t announced) {
    // The announced size is written apart from the bytes, so a caller has to keep the two in step
    // itself.
    SocketsMessage message(UserDataMessage::kType,
                           ByteWriter().Text("Smith").I32(1).I32(announced).Append(bytes).Buffer(),
                           1, 0);
    message.subType = PictureAnswer::kSubType;
    PictureAnswer answer;
    EXPECT_TRUE(answer.FromMessage(message));
    return answer;
}

TEST(PictureUpload, CarriesTheBitmapAsJpegBytesThatDecodeToIt) {
    const PictureUpload upload("Smith", true, Sample());
    EXPECT_EQ(upload.hasPicture, 1);
    // Fatal on failure, because the checks below index the first two bytes.
    ASSERT_GT(upload.pictureSize, 100);
    EXPECT_EQ(upload.pictureBytes.size(), static_cast<std::size_t>(upload.pictureSize));
    EXPECT_EQ(upload.pictureBytes[0], 0xFF);
    EXPECT_EQ(upload.pictureBytes[1], 0xD8);
    EXPECT_EQ(upload.GetBitmap().GetSize(), Size(6, 4));
}

TEST(PictureUpload, WithoutThePictureFlagHasNoBytes) {
    const PictureUpload upload("Smith", false, Sample());
    EXPECT_EQ(upload.hasPicture, 0);
    EXPECT_EQ(upload.pictureSize, 0);
    EXPECT_TRUE(upload.pictureBytes.empty());
    EXPECT_EQ(upload.GetBitmap().GetSize(), Size(0, 0));
}

TEST(PictureUpload, OfAnEmptyBitmapHasNoBytes) {
    // With the flag set the constructor passes its early return, so here it is the encoding that
    // has to yield nothing.
    const PictureUpload upload("Smith", true, Bitmap());
    EXPECT_EQ(upload.pictureSize, 0);
    EXPECT_TRUE(upload.pictureBytes.empty());
}

TEST(PictureAnswer, DecodesAPictureBelowTheCap) {
    const PictureBytes jpeg = SampleJpeg();
    ASSERT_FALSE(jpeg.empty());
    EXPECT_EQ(Answer(jpeg, static_cast<std::int32_t>(jpeg.size())).GetBitmap().GetSize(),
              Size(6, 4));
}

TEST(PictureAnswer, APictureCutToTheCapGivesNoBitmap) {
    // A decodable picture followed by padding up to 40000 bytes: cut to 32768 on reading, it is
    // no longer below the cap and is not decoded.
    PictureBytes padded = SampleJpeg();
    ASSERT_FALSE(padded.empty());
    padded.resize(20000, 0);
    // 20000 bytes stay below the cap and still decode, which shows that the padding does no harm
    // and that only the cap causes the empty bitmap below.
    EXPECT_EQ(Answer(padded, 20000).GetBitmap().GetSize(), Size(6, 4));
    padded.resize(40000, 0);
    const PictureAnswer answer = Answer(padded, 40000);
    // The cut leaves exactly 32768 bytes, and the decoder demands a size strictly below that
    // limit.
    EXPECT_EQ(answer.pictureSize, PictureAnswer::kMaxPictureBytes);
    EXPECT_EQ(answer.GetBitmap().GetSize(), Size(0, 0));
}

TEST(PictureRecords, DamagedJpegBytesGiveAnEmptyBitmap) {
    const PictureBytes jpeg = SampleJpeg();
    // Keeps the half and the shortened copy below from being trivially small or reaching past the
    // end.
    ASSERT_GT(jpeg.size(), 20u);
    PictureBytes flipped = jpeg;
    // Starts at index 2 so that the start marker FF D8 stays intact and the damage lies behind it.
    for (std::size_t i = 2; i < flipped.size(); i += 3)
        flipped[i] ^= 0x5A;
    const struct {
        std::string label;
        PictureBytes bytes;
    } cases[] = {
        {"start marker only", {0xFF, 0xD8}},
        {"first half", PictureBytes(jpeg.begin(), jpeg.begin() + std::ptrdiff_t(jpeg.size() / 2))},
        {"without its first byte", PictureBytes(jpeg.begin() + 1, jpeg.end())},
        {"bytes flipped", flipped},
        {"no JPEG at all", PictureBytes(300, 0x41)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Answer(c.bytes, static_cast<std::int32_t>(c.bytes.size())).GetBitmap().GetSize(),
                  Size(0, 0))
            << c.label;
        // Filled by hand, since the constructor takes a bitmap and could not be given damaged
        // bytes.
        PictureUpload upload;
        upload.pictureBytes = c.bytes;
        upload.pictureSize = static_cast<std::int32_t>(c.bytes.size());
        EXPECT_EQ(upload.GetBitmap().GetSize(), Size(0, 0)) << c.label;
    }
}

} // namespace
