/*
 * Checks a bitmap class through real files and through pixels read back with platform calls. Most
 * tests save a small known picture into a temporary folder, read the file's bytes, and either
 * compare them with the format's layout or damage them and load them again. A refused file is
 * judged by its error code and by a size of (0, 0), so nothing half loaded may remain. Small
 * builders forge headers that claim huge pictures, and the last tests cover DIBs, stretching and
 * the desktop palette, which must be put back at the end.
 */
#include "framework/draw/bitmap.h"

#include "framework/base/direntry.h"
#include "framework/draw/color.h"
#include "framework/draw/tests/drawtesting.h"
#include "platform/window/gdi.h"
#include "platform/window/guiapp.h"
#include "platform/window/tests/support/desktoppalette.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Gives a test its own folder on disk and two source pictures: one small enough to check byte by
// byte, one with areas large enough to survive lossy JPEG.
class BitmapTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time, in one process
        // after another or in several, out of each other's files.
        folder = fs::temp_directory_path() /
                 ("bitmap_test_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    DirEntry Path(const std::string& name) const {
        return DirEntry(SString((folder / name).string().c_str()));
    }
    std::string File(const std::string& name) const { return (folder / name).string(); }

    // A file that cannot be opened reads as no bytes, so callers assert the size or a load result
    // before they index into it.
    static Bytes Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The stream closes when the function returns, so the bytes are on file before a test loads
    // them.
    static void Write(const std::string& path, const Bytes& bytes) {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    // A 3 x 2 bitmap of 24 bits: red, green, blue on top, then black, white, grey.
    static Bitmap Sample() {
        plat::HBITMAP h = plat::CreateBitmap(3, 2, 1, 24, nullptr);
        // A COLORREF holds red in its lowest byte, so 0x0000FF is red and 0xFF0000 is blue. Index
        // i goes to column i % 3 and row i / 3: colour 4, white, lands at (1, 1).
        const plat::COLORREF colours[6] = {0x0000FF, 0x00FF00, 0xFF0000,
                                           0x000000, 0xFFFFFF, 0x808080};
        for (int i = 0; i < 6; ++i)
            plat::SetBitmapPixel(h, i % 3, i / 3, colours[i]);
        // The handle is deleted once the Bitmap is built and the tests go on using the Bitmap, so
        // its pixels must outlive the handle passed in.
        Bitmap bitmap(h);
        plat::DeleteObject(h);
        return bitmap;
    }

    // A 16 x 16 bitmap, red on the left half and white on the right.
    static Bitmap Halves() {
        // The edge at x = 8 falls on the border of JPEG's 8 x 8 blocks, which leaves flat colour
        // around the points that the round trip samples.
        plat::HBITMAP h = plat::CreateScreenBitmap(16, 16);
        plat::FillBitmapArea(h, 0, 0, 8, 16, 0x0000FF);
        plat::FillBitmapArea(h, 8, 0, 8, 16, 0xFFFFFF);
        Bitmap bitmap(h);
        plat::DeleteObject(h);
        return bitmap;
    }

    fs::path folder;
};

// Reads four bytes, least significant first; the caller makes sure that at + 3 is inside. The top
// byte is widened to unsigned before its shift, since 0x80 or more shifted by 24 does not fit an
// int.
std::uint32_t U32(const Bytes& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t(b[at + 3]) << 24;
}

// The low byte comes first, so the letters 'B' (0x42) and 'M' (0x4D) at the start of a BMP read as
// 0x4D42.
std::uint32_t U16(const Bytes& b, std::size_t at) {
    return b[at] | b[at + 1] << 8;
}

TEST_F(BitmapTest, BmpBytesFollowTheLayout) {
    ASSERT_EQ(Sample().Save(Path("out.bmp")), ERR_NONE);
    Bytes file = Read(File("out.bmp"));
    // File header, info header and pixels: a row of 3 pixels takes 9 bytes, padded to 12, and two
    // rows make 24. Stopping here on a wrong size keeps the reads below inside the file.
    ASSERT_EQ(file.size(), 14u + 40u + 24u);
    EXPECT_EQ(U16(file, 0), 0x4D42u);
    EXPECT_EQ(U32(file, 2), 78u);
    EXPECT_EQ(U16(file, 6), 0u);
    EXPECT_EQ(U16(file, 8), 0u);
    EXPECT_EQ(U32(file, 10), 54u);
    EXPECT_EQ(U32(file, 14), 40u);
    EXPECT_EQ(U32(file, 18), 3u);
    // A positive height means that the rows are stored from the bottom up, which the pixel
    // comparison below relies on.
    EXPECT_EQ(U32(file, 22), 2u);
    EXPECT_EQ(U16(file, 26), 1u);
    EXPECT_EQ(U16(file, 28), 24u);
    EXPECT_EQ(U32(file, 30), 0u);
    EXPECT_EQ(U32(file, 34), 24u);
    for (std::size_t at = 38; at < 54; ++at)
        EXPECT_EQ(file[at], 0) << at;
    // Bottom row first: black, white, grey, then 3 bytes of padding.
    const Bytes bottom = {0, 0, 0, 255, 255, 255, 128, 128, 128, 0, 0, 0};
    // Pixels are stored blue, green, red, so the red pixel is 0, 0, 255 here although its COLORREF
    // is 0x0000FF.
    const Bytes top = {0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 0};
    EXPECT_EQ(Bytes(file.begin() + 54, file.begin() + 66), bottom);
    EXPECT_EQ(Bytes(file.begin() + 66, file.end()), top);
}

TEST_F(BitmapTest, RoundTripsByExtension) {
    Bitmap sample = Halves();
    struct Case {
        const char* name;
        bool exact;
        // Whether the loaded picture has an HBITMAP. PNG gives none; its pixels are reached
        // through GetPGdiplusBitmap instead.
        bool handle;
    } cases[] = {{"a.bmp", true, true},
                 {"b.png", true, false},
                 {"c.JPG", false, true},
                 {"d.jpeg", false, true}};
    for (const Case& c : cases) {
        ASSERT_EQ(sample.Save(Path(c.name)), ERR_NONE) << c.name;
        Bitmap loaded;
        ASSERT_EQ(loaded.Load(Path(c.name)), ERR_NONE) << c.name;
        EXPECT_EQ(loaded.GetSize(), Size(16, 16)) << c.name;
        EXPECT_EQ(loaded.GetHBitmap() != nullptr, c.handle) << c.name;
        plat::HBITMAP pixels = c.handle ? loaded.GetHBitmap() : loaded.GetPGdiplusBitmap();
        // Columns 2 and 13 lie well away from the colour edge, where JPEG would blend red and
        // white.
        Color red(static_cast<unsigned long>(plat::GetBitmapPixel(pixels, 2, 8)));
        Color white(static_cast<unsigned long>(plat::GetBitmapPixel(pixels, 13, 8)));
        int tolerance = c.exact ? 0 : 12;
        EXPECT_NEAR(red.Get8BitRed(), 255, tolerance) << c.name;
        EXPECT_NEAR(red.Get8BitBlue(), 0, tolerance) << c.name;
        EXPECT_NEAR(white.Get8BitGreen(), 255, tolerance) << c.name;
    }
    // The first bytes prove that the extension chose the written format; a load alone would also
    // pass if the saver and the loader shared a wrong one.
    Bytes png = Read(File("b.png"));
    ASSERT_GE(png.size(), 8u);
    EXPECT_EQ(Bytes(png.begin(), png.begin() + 4), (Bytes{0x89, 'P', 'N', 'G'}));
    Bytes jpg = Read(File("c.JPG"));
    EXPECT_EQ(Bytes(jpg.begin(), jpg.begin() + 2), (Bytes{0xFF, 0xD8}));
}

TEST_F(BitmapTest, FailuresGiveTheirCodes) {
    Bitmap b;
    // The code depends on the format: a missing JPEG is reported as ERR_OPEN, while BMP, PNG and a
    // name without extension give ERR_LOAD. Saving into a missing folder differs too, ERR_WRITE
    // for BMP and ERR_OPEN for JPEG.
    EXPECT_EQ(b.Load(Path("missing.bmp")), ERR_LOAD);
    EXPECT_EQ(b.Load(Path("missing.jpg")), ERR_OPEN);
    EXPECT_EQ(b.Load(Path("missing.png")), ERR_LOAD);
    EXPECT_EQ(b.Load(Path("missing")), ERR_LOAD);
    EXPECT_EQ(b.GetSize(), Size(0, 0));
    EXPECT_TRUE(b.CreateDIB().empty());
    EXPECT_EQ(b.Save(Path("empty.bmp")), ERR_NODIB);
    EXPECT_EQ(b.Save(Path("empty.jpg")), ERR_JPEG);
    EXPECT_EQ(Sample().Save(Path("no/such/folder/x.bmp")), ERR_WRITE);
    EXPECT_EQ(Sample().Save(Path("no/such/folder/x.jpg")), ERR_OPEN);

    ASSERT_EQ(Sample().Save(Path("p.png")), ERR_NONE);
    Bitmap png;
    ASSERT_EQ(png.Load(Path("p.png")), ERR_NONE);
    // A picture loaded from PNG has no HBITMAP, and saving it as BMP therefore ends with
    // ERR_NODIB, just as for an empty bitmap.
    EXPECT_EQ(png.Save(Path("p2.bmp")), ERR_NODIB);
    EXPECT_TRUE(Bitmap::IsValidExtension("JPeG"));
    EXPECT_TRUE(Bitmap::IsValidExtension("bmp"));
    EXPECT_FALSE(Bitmap::IsValidExtension("gif"));
}

// A BMP header that claims a huge picture, with almost no pixels behind it.
Bytes HugeBmp() {
    // Exactly the 14-byte file header and the 40-byte info header. At 24 bits the claimed picture
    // would need 3,000,000 bytes a row, 3 * 10^12 in all.
    Bytes b(54, 0);
    b[0] = 'B', b[1] = 'M';
    b[2] = 54;
    b[10] = 54;
    b[14] = 40;
    // 1000000 is 0x0F4240, stored low byte first; the fourth byte of each number stays 0 from the
    // fill.
    b[18] = 0x40, b[19] = 0x42, b[20] = 0x0F; // 1000000 wide
    b[22] = 0x40, b[23] = 0x42, b[24] = 0x0F; // 1000000 high
    b[26] = 1;
    b[28] = 24;
    return b;
}

// A JPEG start that declares a 65535 x 65535 frame.
Bytes HugeJpeg() {
    // Start marker, then a baseline frame header of length 11 with one component, then the end
    // marker. With no scan between them the decoder has nothing to decode.
    return {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x0B, 0x08, 0xFF, 0xFF,
            0xFF, 0xFF, 0x01, 0x01, 0x11, 0x00, 0xFF, 0xD9};
}

// The CRC that PNG chunks carry, over the bytes from `from` up to but not including `to`.
std::uint32_t Crc32(const Bytes& bytes, std::size_t from, std::size_t to) {
    std::uint32_t crc = 0xFFFFFFFF;
    for (std::size_t i = from; i < to; ++i) {
        crc ^= bytes[i];
        // One bit a turn: 0u - (crc & 1) is all ones when the low bit is set and 0 otherwise, so
        // the polynomial is mixed in only for a set bit.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

// A PNG signature and a valid IHDR chunk for a 100000 x 100000 picture, then nothing.
Bytes HugePng() {
    // 100000 is 0x000186A0, high byte first in PNG. Bit depth 8 and colour type 2 mean three bytes
    // a pixel, 30 * 10^9 bytes in all.
    Bytes b = {0x89, 'P',  'N',  'G',  0x0D, 0x0A, 0x1A, 0x0A, 0,    0, 0, 13, 'I', 'H', 'D',
               'R',  0x00, 0x01, 0x86, 0xA0, 0x00, 0x01, 0x86, 0xA0, 8, 2, 0,  0,   0};
    // A chunk's CRC covers its type and data but not its length, hence the start at 12, after the
    // 8-byte signature and the 4-byte length. With a wrong CRC the header would count as damaged
    // and the size would not be what is tested.
    std::uint32_t crc = Crc32(b, 12, b.size());
    for (int i = 3; i >= 0; --i)
        b.push_back(std::uint8_t(crc >> (8 * i)));
    return b;
}

TEST_F(BitmapTest, DamagedFilesFailCleanly) {
    Bitmap sample = Sample();
    ASSERT_EQ(sample.Save(Path("good.bmp")), ERR_NONE);
    ASSERT_EQ(sample.Save(Path("good.png")), ERR_NONE);
    ASSERT_EQ(sample.Save(Path("good.jpg")), ERR_NONE);
    // The fixed seed makes the noise the same on every run, so a failure can be repeated.
    std::mt19937 random(7);
    Bytes noise(300);
    for (auto& byte : noise)
        byte = std::uint8_t(random());

    // A BMP cut short names more pixels than its bytes hold, as do the huge BMP and PNG
    // headers; the huge JPEG start has no scan and fails as damaged.
    struct Case {
        const char* extension;
        ERRCODE expected;
        ERRCODE truncated;
        ERRCODE huge;
    } kinds[] = {{"bmp", ERR_LOAD, ERR_TOO_LARGE, ERR_TOO_LARGE},
                 {"png", ERR_LOAD, ERR_LOAD, ERR_TOO_LARGE},
                 {"jpg", ERR_JPEG, ERR_JPEG, ERR_JPEG}};
    for (const Case& kind : kinds) {
        std::string ext = kind.extension;
        Bytes good = Read(File("good." + ext));
        Bytes wrongMagic = good;
        wrongMagic[0] ^= 0xFF;
        wrongMagic[1] ^= 0xFF;
        // Half of the 78-byte BMP is 39 bytes: width, height and bit depth are still there, but no
        // pixel is, which is why it counts as too large and not as unreadable.
        std::vector<std::pair<std::string, Bytes>> damaged = {
            {"truncated", Bytes(good.begin(), good.begin() + good.size() / 2)},
            {"magic", wrongMagic},
            {"noise", noise},
            {"empty", Bytes()},
            {"huge", ext == "bmp"   ? HugeBmp()
                     : ext == "png" ? HugePng()
                                    : HugeJpeg()},
        };
        for (const auto& [what, bytes] : damaged) {
            // The extension picks the decoder, so the same noise and the same empty file go
            // through all three.
            std::string name = what + "." + ext;
            Write(File(name), bytes);
            Bitmap b;
            const ERRCODE expected = what == "huge"        ? kind.huge
                                     : what == "truncated" ? kind.truncated
                                                           : kind.expected;
            EXPECT_EQ(b.Load(Path(name)), expected) << name;
            EXPECT_EQ(b.GetSize(), Size(0, 0)) << name;
        }
    }
}

// Stray bytes before the scan's marker are only a warning of libjpeg's: the picture is whole
// and loads. A file that ends inside its scan, a premature end, is refused.
TEST_F(BitmapTest, AJpegWithStrayBytesLoadsAndOneEndingInItsScanDoesNot) {
    ASSERT_EQ(Sample().Save(Path("good.jpg")), ERR_NONE);
    const Bytes good = Read(File("good.jpg"));
    ASSERT_EQ(Bytes(good.end() - 2, good.end()), (Bytes{0xFF, 0xD9}));
    const Bytes scan = {0xFF, 0xDA};
    Bytes stray = good;
    // The search runs on the copy itself because insert needs an iterator into that vector; the
    // insertion invalidates it, and it is not used again.
    const auto at = std::search(stray.begin(), stray.end(), scan.begin(), scan.end());
    ASSERT_NE(at, stray.end());
    stray.insert(at, {0x12, 0x34});
    Write(File("stray.jpg"), stray);
    Bitmap b;
    EXPECT_EQ(b.Load(Path("stray.jpg")), ERR_NONE);
    EXPECT_EQ(b.GetSize(), Size(3, 2));
    // Drops the two-byte end marker and the last two bytes before it, so the data stops inside the
    // scan.
    Write(File("cut.jpg"), Bytes(good.begin(), good.end() - 4));
    Bitmap cut;
    EXPECT_EQ(cut.Load(Path("cut.jpg")), ERR_JPEG);
    EXPECT_EQ(cut.GetSize(), Size(0, 0));
}

// The 58-byte BMP of one row 16,776,016 pixels wide.
Bytes OneRowBmp() {
    // 16776016 is 0x00FFFB50. One row of it at 24 bits takes 50,328,048 bytes, while the file
    // holds four.
    Bytes b = HugeBmp();
    b[18] = 0x50, b[19] = 0xFB, b[20] = 0xFF, b[21] = 0x00; // 16776016 wide
    b[22] = 1, b[23] = b[24] = b[25] = 0;                   // 1 high
    b.resize(58, 0);
    b[2] = 58;
    return b;
}

// The file with the 16-bit big-endian height and width of its first JPEG frame header set.
Bytes WithJpegSize(Bytes jpeg, int width, int height) {
    // The furthest byte touched is i + 8. Adding to i instead of subtracting from the size keeps
    // the unsigned test right for very short input. Data without a baseline frame marker comes
    // back unchanged.
    for (std::size_t i = 0; i + 9 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
            // After the marker come two bytes of length and one of precision, then the height
            // before the width. For 60000 x 200 the four bytes are 00 C8 EA 60.
            jpeg[i + 5] = std::uint8_t(height >> 8), jpeg[i + 6] = std::uint8_t(height);
            jpeg[i + 7] = std::uint8_t(width >> 8), jpeg[i + 8] = std::uint8_t(width);
            break;
        }
    return jpeg;
}

// Each decoder refuses a picture whose header names more pixels than its bytes can describe,
// before it takes the pixel memory, and says so.
TEST_F(BitmapTest, PicturesLargerThanTheirBytesAreRefusedAsSuch) {
    ASSERT_EQ(Sample().Save(Path("good.jpg")), ERR_NONE);
    const Bytes jpeg = Read(File("good.jpg"));
    // The two JPEGs keep the tables and scan of a good 3 x 2 picture and lie only about their
    // size. That sets them apart from HugeJpeg, which has no scan and fails with ERR_JPEG.
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"row.bmp", OneRowBmp()},
        {"huge.png", HugePng()},
        {"wide.jpg", WithJpegSize(jpeg, 60000, 200)},
        {"huge.jpg", WithJpegSize(jpeg, 65000, 65000)},
    };
    for (const auto& c : cases) {
        Write(File(c.name), c.bytes);
        Bitmap b;
        EXPECT_EQ(b.Load(Path(c.name)), ERR_TOO_LARGE) << c.name;
        EXPECT_EQ(b.GetSize(), Size(0, 0)) << c.name;
    }
}

TEST_F(BitmapTest, JpegDataInMemory) {
    int length = 0;
    std::unique_ptr<std::uint8_t[]> data = Sample().CreateJPEGData(length);
    ASSERT_NE(data, nullptr);
    ASSERT_GT(length, 100);
    Bitmap b;
    // The result is false here, where the picture is decoded, and also below for a length of 0, so
    // the size and the handle tell the outcome.
    EXPECT_FALSE(b.ConstructFromJPEGData(data.get(), length));
    EXPECT_EQ(b.GetSize(), Size(3, 2));
    Bitmap unchanged = Sample();
    plat::HBITMAP before = unchanged.GetHBitmap();
    EXPECT_FALSE(unchanged.ConstructFromJPEGData(data.get(), 0));
    EXPECT_EQ(unchanged.GetHBitmap(), before);
    int none = 0;
    EXPECT_EQ(Bitmap().CreateJPEGData(none), nullptr);
    EXPECT_EQ(none, 0);
}

TEST_F(BitmapTest, SharingAndEquality) {
    Bitmap a = Sample();
    Bitmap b(a);
    EXPECT_TRUE(a == b);
    Bitmap c;
    ASSERT_EQ(a.Save(Path("s.bmp")), ERR_NONE);
    ASSERT_EQ(c.Load(Path("s.bmp")), ERR_NONE);
    Bitmap d;
    ASSERT_EQ(d.Load(Path("s.bmp")), ERR_NONE);
    // Two loads of one file hold the same pixels and still differ: equality does not compare
    // pixels.
    EXPECT_TRUE(c != d);
    plat::HBITMAP other = plat::CreateScreenBitmap(5, 5);
    // Fetched before the swap, since afterwards both a and b answer with the new handle. The test
    // deletes the old one itself.
    plat::HBITMAP old = a.GetHBitmap();
    a.SetHBitmap(other);
    EXPECT_EQ(b.GetHBitmap(), other);
    EXPECT_EQ(b.GetSize(), Size(5, 5));
    plat::DeleteObject(old);
    EXPECT_TRUE(Bitmap() == Bitmap());
    EXPECT_TRUE(Bitmap(static_cast<plat::HBITMAP>(nullptr)) == Bitmap());
}

TEST_F(BitmapTest, DibConversion) {
    Bitmap sample = Sample();
    PackedDIB dib = sample.CreateDIB();
    ASSERT_EQ(dib.size(), 40u + 24u);
    EXPECT_EQ(U32(dib, 20), 24u); // two rows of 12 bytes: 9 padded to 12
    plat::HBITMAP back = GethBMPFrompDIB(dib.data(), dib.size());
    ASSERT_NE(back, nullptr);
    // Blue at the top right catches two mistakes at once: swapped rows would give grey, swapped
    // channels red.
    EXPECT_EQ(plat::GetBitmapPixel(back, 2, 0), 0xFF0000u);
    plat::DeleteObject(back);
    // One byte short of the pixels, then fewer bytes than the 40-byte header: both must give null
    // and not a partly filled bitmap.
    EXPECT_EQ(GethBMPFrompDIB(dib.data(), dib.size() - 1), nullptr);
    EXPECT_EQ(GethBMPFrompDIB(dib.data(), 20), nullptr);
    EXPECT_TRUE(DIBFromBitmap(nullptr, nullptr).empty());
}

// A packed DIB of 8 bits, 2 x 1 pixels, with the given number of colour entries (blue first, red
// last) and its pixels at the first and the last entry.
Bytes EightBitDib(std::uint32_t entries) {
    // Header, table, and one row of two index bytes padded to four. There must be at least one
    // entry, because the last one is addressed as entries - 1.
    Bytes dib(40 + 4 * std::size_t(entries) + 4, 0);
    const auto put32 = [&](std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            dib[at + i] = std::uint8_t(value >> (8 * i));
    };
    put32(0, 40);
    put32(4, 2);
    put32(8, 1);
    dib[12] = 1;
    dib[14] = 8;
    put32(20, 4);
    put32(32, entries);
    const std::size_t table = 40;
    dib[table + 0] = 0xFF;                     // entry 0: blue
    dib[table + 4 * (entries - 1) + 2] = 0xFF; // the last entry: red
    // The first pixel keeps index 0 from the fill. An index is one byte: 256 entries give 255,
    // while 257 would wrap to 0, which does not matter because that table is to be refused.
    dib[table + 4 * entries + 1] = std::uint8_t(entries - 1);
    return dib;
}

// A DIB's colour table holds up to 256 entries: 256 are read, 257 refused.
TEST_F(BitmapTest, DibColourTablesHoldUpTo256Entries) {
    const Bytes full = EightBitDib(256);
    plat::HBITMAP read = GethBMPFrompDIB(full.data(), full.size());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(plat::GetBitmapPixel(read, 0, 0), 0xFF0000u) << "blue, the first entry";
    EXPECT_EQ(plat::GetBitmapPixel(read, 1, 0), 0x0000FFu) << "red, entry 255";
    plat::DeleteObject(read);
    const Bytes over = EightBitDib(257);
    EXPECT_EQ(GethBMPFrompDIB(over.data(), over.size()), nullptr);
}

TEST_F(BitmapTest, StretchWithBorder) {
    InstalledDrawGlobals globals;
    plat::HBITMAP h = plat::CreateScreenBitmap(10, 10);
    plat::FillBitmapArea(h, 0, 0, 10, 10, 0x0000FF);
    Bitmap source(h);
    plat::DeleteObject(h);
    Bitmap framed = source.Stretch(nullptr, Size(20, 20), true, false);
    // The border adds one pixel on each side, 20 + 2. The picture then fills 1 to 20, so the
    // checks at (1, 1) and (20, 20) prove the border no thicker than that.
    EXPECT_EQ(framed.GetSize(), Size(22, 22));
    EXPECT_EQ(Color(static_cast<unsigned long>(plat::GetBitmapPixel(framed.GetHBitmap(), 0, 0))),
              Color(ColorButtonFace));
    EXPECT_EQ(plat::GetBitmapPixel(framed.GetHBitmap(), 1, 1), 0x0000FFu);
    EXPECT_EQ(plat::GetBitmapPixel(framed.GetHBitmap(), 20, 20), 0x0000FFu);
    EXPECT_EQ(source.Stretch(nullptr, Size(20, 20), false, false).GetSize(), Size(20, 20));
}

// On a desktop with a palette the classic control colours of a picture take the desktop's: the
// two face greys, the greys from black up to (64, 64, 64), the shadow grey and white; a pixel
// one step off any of them keeps its colour. Without a palette the picture stays as it is.
TEST(BitmapDesktopColoursTest, ClassicControlColoursTakeTheDesktops) {
    plat::EnsureGuiApplication();
    // Classic colours stand beside neighbours one step off, so a match that is too loose shows up
    // as a changed neighbour.
    const plat::COLORREF classic[] = {
        plat::RGB(212, 208, 200), plat::RGB(212, 208, 201), plat::RGB(192, 192, 192),
        plat::RGB(192, 192, 193), plat::RGB(64, 64, 64),    plat::RGB(65, 65, 65),
        plat::RGB(64, 64, 63),    plat::RGB(128, 128, 128), plat::RGB(128, 128, 127),
        plat::RGB(255, 255, 255), plat::RGB(255, 255, 254),
    };
    constexpr int count = int(std::size(classic));
    const plat::HBITMAP picture = plat::CreateBitmap(count, 1, 1, 24, nullptr);
    for (int x = 0; x < count; ++x)
        plat::SetBitmapPixel(picture, x, 0, classic[x]);
    const Bitmap glyph(picture);
    plat::DeleteObject(picture);
    // As bitmaps are not compared by pixels, equality here means more than a picture that looks
    // alike. It has to be checked before the dark palette is set.
    EXPECT_EQ(glyph.InDesktopColors(), glyph) << "without a desktop palette";
    desktoppalette::SetDarkDesktopPalette();
    const Bitmap mapped = glyph.InDesktopColors();
    // Breeze Dark's button face, button text, shadow and highlight.
    const plat::COLORREF face = plat::RGB(49, 54, 59), text = plat::RGB(239, 240, 241);
    const plat::COLORREF shadow = plat::RGB(24, 27, 29), light = plat::RGB(73, 81, 88);
    const plat::COLORREF expected[count] = {
        face,       classic[1], face,       classic[3], text,        classic[5],
        classic[6], shadow,     classic[8], light,      classic[10],
    };
    for (int x = 0; x < count; ++x)
        EXPECT_EQ(plat::GetBitmapPixel(mapped.GetHBitmap(), x, 0), expected[x]) << "pixel " << x;
    // The palette outlasts this test, so it is set back for those that follow. The pixel checks
    // use EXPECT, which carries on after a failure, so this line is still reached.
    desktoppalette::SetBuiltInPalette();
}

} // namespace
