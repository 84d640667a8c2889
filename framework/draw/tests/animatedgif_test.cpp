#include "framework/draw/animatedgif.h"

#include "common/testing/generouswait.h"
#include "common/testing/hangwatch.h"
#include "framework/base/direntry.h"
#include "framework/draw/tests/drawtesting.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// The GIF LZW encoder: codes least significant bit first, the code size growing with the
// table, a clear code when the table is full.
Bytes LzwEncode(const Bytes& pixels, int minimum) {
    const int clear = 1 << minimum, end = clear + 1;
    int codeSize = minimum + 1, next = clear + 2;
    std::map<std::pair<int, int>, int> table;
    Bytes out;
    std::uint32_t buffer = 0;
    int bits = 0;
    auto put = [&](int code) {
        buffer |= std::uint32_t(code) << bits;
        bits += codeSize;
        while (bits >= 8) {
            out.push_back(std::uint8_t(buffer));
            buffer >>= 8;
            bits -= 8;
        }
    };
    put(clear);
    int prefix = pixels[0];
    for (std::size_t i = 1; i < pixels.size(); ++i) {
        auto found = table.find({prefix, pixels[i]});
        if (found != table.end()) {
            prefix = found->second;
            continue;
        }
        put(prefix);
        table[{prefix, pixels[i]}] = next++;
        if (next > (1 << codeSize) && codeSize < 12)
            ++codeSize;
        if (next >= 4095) {
            put(clear);
            table.clear();
            codeSize = minimum + 1;
            next = clear + 2;
        }
        prefix = pixels[i];
    }
    put(prefix);
    put(end);
    if (bits > 0)
        out.push_back(std::uint8_t(buffer));
    return out;
}

struct Frame {
    int left = 0, top = 0, width = 0, height = 0;
    Bytes pixels;
    bool interlaced = false;
    int disposal = 0; // 0, 4, 8 or 12 (the packed bits)
    int delay = 0;
    int transparentIndex = -1;
    int codeSize = 3; // the LZW minimum code size
};

void Put16(Bytes& b, int v) {
    b.push_back(std::uint8_t(v));
    b.push_back(std::uint8_t(v >> 8));
}

// Eight palette colours: black, red, green, blue, yellow, magenta, cyan, white.
const plat::COLORREF Palette[8] = {0x000000, 0x0000FF, 0x00FF00, 0xFF0000,
                                   0x00FFFF, 0xFF00FF, 0xFFFF00, 0xFFFFFF};

Bytes MakeGif(int width, int height, const std::vector<Frame>& frames,
              const char* version = "GIF89a") {
    Bytes b(version, version + 6);
    Put16(b, width);
    Put16(b, height);
    b.push_back(0xF2); // global table of 8 entries
    b.push_back(0);
    b.push_back(0);
    for (plat::COLORREF c : Palette)
        b.insert(b.end(), {std::uint8_t(c), std::uint8_t(c >> 8), std::uint8_t(c >> 16)});
    const char app[] = "NETSCAPE2.0";
    b.insert(b.end(), {0x21, 0xFF, 11});
    b.insert(b.end(), app, app + 11);
    b.insert(b.end(), {3, 1, 0, 0, 0});
    for (const Frame& f : frames) {
        b.insert(b.end(),
                 {0x21, 0xF9, 4, std::uint8_t(f.disposal | (f.transparentIndex >= 0 ? 1 : 0))});
        Put16(b, f.delay);
        b.insert(b.end(), {std::uint8_t(std::max(f.transparentIndex, 0)), 0});
        b.insert(b.end(), {0x21, 0xFE, 3, 'h', 'i', '!', 0});
        b.push_back(0x2C);
        Put16(b, f.left);
        Put16(b, f.top);
        Put16(b, f.width);
        Put16(b, f.height);
        b.push_back(f.interlaced ? 0x40 : 0);
        b.push_back(std::uint8_t(f.codeSize));
        Bytes data = LzwEncode(f.pixels, std::max(f.codeSize, 2));
        for (std::size_t at = 0; at < data.size(); at += 255) {
            std::size_t n = std::min<std::size_t>(255, data.size() - at);
            b.push_back(std::uint8_t(n));
            b.insert(b.end(), data.begin() + at, data.begin() + at + n);
        }
        b.push_back(0);
    }
    b.push_back(0x3B);
    return b;
}

Frame Solid(int left, int top, int width, int height, std::uint8_t index) {
    Frame f;
    f.left = left, f.top = top, f.width = width, f.height = height;
    f.pixels.assign(std::size_t(width * height), index);
    return f;
}

// Opens the decoder's steps to the tests.
class GifProbe : public AnimatedGif {
public:
    GifProbe() : AnimatedGif(nullptr, 0) {}
    using AnimatedGif::disposal;
    using AnimatedGif::FirstImage;
    using AnimatedGif::frameLeft;
    using AnimatedGif::frameTop;
    using AnimatedGif::NextImage;
};

class AnimatedGifTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("gif_test_" + std::to_string(::getpid()) + "_" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // Writes the bytes as <name>.anm and answers the path <name>.gif.
    DirEntry Store(const std::string& name, const Bytes& bytes) {
        std::ofstream out(folder / (name + ".anm"), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return DirEntry(SString((folder / (name + ".gif")).string().c_str()));
    }

    static plat::COLORREF Pixel(plat::HBITMAP bitmap, int x, int y) {
        return plat::GetBitmapPixel(bitmap, x, y);
    }

    InstalledDrawGlobals globals;
    fs::path folder;
};

TEST_F(AnimatedGifTest, LoadsTheAnmFileOfVersions87And89) {
    GifProbe gif;
    EXPECT_NE(gif.Load(Store("intro", MakeGif(4, 3, {Solid(0, 0, 4, 3, 1)}))), 0);
    EXPECT_EQ(gif.GetOutputSize(), Size(4, 3));
    EXPECT_NE(gif.Load(Store("old", MakeGif(4, 3, {Solid(0, 0, 4, 3, 1)}, "GIF87a"))), 0);
    EXPECT_EQ(gif.Load(Store("new", MakeGif(4, 3, {Solid(0, 0, 4, 3, 1)}, "GIF90a"))), 0);
    EXPECT_EQ(gif.Load(DirEntry(SString((folder / "missing.gif").string().c_str()))), 0);
    Bytes shortTable = MakeGif(4, 3, {});
    shortTable.resize(20);
    EXPECT_EQ(gif.Load(Store("short", shortTable)), 0);
}

// A header that is no GIF's, or is cut short, is refused as unreadable; each signature byte is
// checked on its own, and each length is tried at its limit and one byte short of it.
TEST_F(AnimatedGifTest, DamagedHeadersAreRefusedAsUnreadable) {
    const Bytes good = MakeGif(4, 3, {Solid(0, 0, 4, 3, 1)});
    auto changed = [&](std::size_t at, char byte) {
        Bytes b = good;
        b[at] = std::uint8_t(byte);
        return b;
    };
    auto cut = [&](std::size_t size) { return Bytes(good.begin(), good.begin() + size); };
    Bytes bare = cut(13);
    bare[10] = 0; // no global colour table
    Bytes bareCut = bare;
    bareCut.pop_back();
    const struct {
        const char* name;
        Bytes file;
        bool loads;
    } cases[] = {
        {"G", changed(0, 'g'), false},
        {"I", changed(1, 'J'), false},
        {"F", changed(2, 'E'), false},
        {"8", changed(3, '9'), false},
        {"version 88", changed(4, '8'), false},
        {"a", changed(5, 'b'), false},
        {"header alone", bare, true},
        {"header one byte short", bareCut, false},
        {"whole colour table", cut(13 + 24), true},
        {"colour table one byte short", cut(13 + 23), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GifProbe gif;
        EXPECT_EQ(gif.Load(Store("header", c.file)) != 0, c.loads);
        EXPECT_EQ(gif.GetLoadFault(),
                  c.loads ? AnimatedGif::LoadFault::None : AnimatedGif::LoadFault::CannotRead);
    }
}

// The search for a frame follows the blocks it knows: the plain-text, comment and application
// extensions are skipped, any other label ends it, as does an extension longer than the file;
// minimum code sizes up to 11 decode (2 is the least a GIF writer uses) and 0 and 12 show nothing.
TEST_F(AnimatedGifTest, FramesAfterBlocksTheDecoderCannotFollowShowNothing) {
    const Bytes plain = MakeGif(2, 2, {Solid(0, 0, 2, 2, 1)});
    const std::size_t images = 13 + 24 + 19; // after the header, the table and the loop block
    auto extended = [&](std::uint8_t label) {
        Bytes b = plain;
        b.insert(b.begin() + std::ptrdiff_t(images), {0x21, label, 2, 'x', 'y', 0});
        return b;
    };
    auto coded = [](int codeSize) {
        Frame f = Solid(0, 0, 2, 2, 1);
        f.codeSize = codeSize;
        return MakeGif(2, 2, {f});
    };
    // A comment claiming 200 bytes where a whole frame follows.
    Bytes overlong = plain;
    overlong.insert(overlong.begin() + std::ptrdiff_t(images), {0x21, 0xFE, 200});
    const struct {
        const char* name;
        Bytes file;
        bool shows;
    } cases[] = {
        {"plain text", extended(0x01), true},  {"comment", extended(0xFE), true},
        {"application", extended(0xFF), true}, {"unknown label", extended(0x02), false},
        {"overlong comment", overlong, false}, {"code size 0", coded(0), false},
        {"code size 2", coded(2), true},       {"code size 11", coded(11), true},
        {"code size 12", coded(12), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GifProbe gif;
        ASSERT_NE(gif.Load(Store("blocks", c.file)), 0);
        plat::HBITMAP first = gif.FirstImage();
        ASSERT_EQ(first != nullptr, c.shows);
        if (first != nullptr) {
            EXPECT_EQ(Pixel(first, 1, 1), Palette[1]);
            plat::DeleteObject(first);
        }
    }
}

TEST_F(AnimatedGifTest, DataWithoutImagesLoadsButShowsNothing) {
    AnimatedGif border(nullptr, 2);
    EXPECT_NE(border.Load(Store("none", MakeGif(4, 3, {}))), 0);
    EXPECT_EQ(border.GetOutputSize(), Size(0, 0));
    GifProbe gif;
    gif.Load(Store("none", MakeGif(4, 3, {})));
    EXPECT_EQ(gif.FirstImage(), nullptr);
}

TEST_F(AnimatedGifTest, DecodesCompressedFrames) {
    Frame f;
    f.width = 7, f.height = 5;
    std::mt19937 random(3);
    for (int i = 0; i < 35; ++i)
        f.pixels.push_back(std::uint8_t(i < 20 ? 2 : random() % 8)); // runs and noise
    GifProbe gif;
    ASSERT_NE(gif.Load(Store("frames", MakeGif(7, 5, {f}))), 0);
    plat::HBITMAP bitmap = gif.FirstImage();
    ASSERT_NE(bitmap, nullptr);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(Pixel(bitmap, x, y), Palette[f.pixels[std::size_t(y * 7 + x)]])
                << x << "," << y;
    plat::DeleteObject(bitmap);
}

TEST_F(AnimatedGifTest, LongFramesGrowTheCodeSizeAndClear) {
    Frame f;
    f.width = 200, f.height = 100;
    std::mt19937 random(5);
    for (int i = 0; i < 20000; ++i)
        f.pixels.push_back(std::uint8_t(random() % 8));
    GifProbe gif;
    ASSERT_NE(gif.Load(Store("long", MakeGif(200, 100, {f}))), 0);
    plat::HBITMAP bitmap = gif.FirstImage();
    ASSERT_NE(bitmap, nullptr);
    int wrong = 0;
    for (int i = 0; i < 20000; ++i)
        wrong += Pixel(bitmap, i % 200, i / 200) != Palette[f.pixels[std::size_t(i)]];
    EXPECT_EQ(wrong, 0);
    plat::DeleteObject(bitmap);
}

TEST_F(AnimatedGifTest, InterlacedRows) {
    Frame tall;
    tall.width = 1, tall.height = 8, tall.interlaced = true;
    tall.pixels = {0, 1, 2, 3, 4, 5, 6, 7};
    Frame low;
    low.width = 1, low.height = 3, low.interlaced = true;
    low.pixels = {1, 2, 3};
    GifProbe gif;
    ASSERT_NE(gif.Load(Store("interlaced", MakeGif(1, 8, {tall, low}))), 0);
    plat::HBITMAP first = gif.FirstImage();
    ASSERT_NE(first, nullptr);
    const int rows[8] = {0, 4, 2, 6, 1, 3, 5, 7};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(Pixel(first, 0, rows[i]), Palette[i]) << i;
    plat::HBITMAP second = gif.NextImage();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Pixel(second, 0, 0), Palette[1]);
    EXPECT_EQ(Pixel(second, 0, 2), Palette[2]);
    EXPECT_EQ(Pixel(second, 0, 1), Palette[3]);
    plat::DeleteObject(first);
    plat::DeleteObject(second);
}

TEST_F(AnimatedGifTest, LoopsAfterTheTrailerAndKeepsGraphicControl) {
    Frame a = Solid(0, 0, 2, 2, 1);
    a.disposal = 8;
    Frame b = Solid(1, 1, 1, 1, 3);
    b.disposal = 4;
    GifProbe gif;
    ASSERT_NE(gif.Load(Store("loop", MakeGif(2, 2, {a, b}))), 0);
    plat::HBITMAP one = gif.FirstImage();
    EXPECT_EQ(gif.disposal, 8);
    plat::HBITMAP two = gif.NextImage();
    EXPECT_EQ(gif.disposal, 4);
    EXPECT_EQ(gif.frameLeft, 1);
    plat::HBITMAP three = gif.NextImage();
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(Pixel(three, 1, 1), Palette[1]);
    for (plat::HBITMAP h : {one, two, three})
        plat::DeleteObject(h);
}

TEST_F(AnimatedGifTest, DamagedDataNeverReadsPastTheBuffer) {
    Frame f = Solid(0, 0, 6, 6, 2);
    f.pixels[7] = 5;
    Bytes good = MakeGif(6, 6, {f});
    std::mt19937 random(11);
    std::vector<Bytes> damaged;
    for (std::size_t cut = 13; cut < good.size(); cut += 3)
        damaged.emplace_back(good.begin(), good.begin() + std::ptrdiff_t(cut));
    for (int i = 0; i < 40; ++i) {
        Bytes b = good;
        for (int k = 0; k < 4; ++k)
            b[13 + 24 + random() % (b.size() - 37)] = std::uint8_t(random());
        damaged.push_back(b);
    }
    Bytes noise(good.begin(), good.begin() + 13 + 24);
    for (int i = 0; i < 400; ++i)
        noise.push_back(std::uint8_t(random()));
    damaged.push_back(noise);
    GifProbe gif;
    for (std::size_t i = 0; i < damaged.size(); ++i) {
        gif.Load(Store("damaged", damaged[i]));
        for (int k = 0; k < 3; ++k)
            plat::DeleteObject(k == 0 ? gif.FirstImage() : gif.NextImage());
    }
}

TEST_F(AnimatedGifTest, FramesLargerThanTheScreenAreRefused) {
    GifProbe gif;
    ASSERT_NE(gif.Load(Store("big", MakeGif(4, 4, {Solid(0, 0, 5, 4, 1)}))), 0);
    EXPECT_EQ(gif.FirstImage(), nullptr);
    ASSERT_NE(gif.Load(Store("fits", MakeGif(4, 4, {Solid(0, 0, 4, 4, 1)}))), 0);
    plat::HBITMAP fits = gif.FirstImage();
    EXPECT_NE(fits, nullptr);
    plat::DeleteObject(fits);
}

// A header naming a screen of 65535 x 65535 once made the decoder take 4 GiB for a frame of
// a few bytes; screens beyond 2^24 pixels are refused before any pixel memory is taken.
TEST_F(AnimatedGifTest, ScreensBeyondThePixelLimitAreRefused) {
    const struct {
        int width, height;
        bool loads;
    } cases[] = {{65535, 65535, false},
                 {4097, 4096, false},
                 {65535, 257, false},
                 {4096, 4096, true},
                 {65535, 256, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        GifProbe gif;
        EXPECT_EQ(gif.Load(Store("wide", MakeGif(c.width, c.height, {Solid(0, 0, 2, 2, 1)}))) != 0,
                  c.loads);
        plat::HBITMAP first = gif.FirstImage();
        EXPECT_EQ(first != nullptr, c.loads);
        plat::DeleteObject(first);
    }
}

// A GIF of frames 65535 x 256 pixels each, every one with a single byte of image data: one
// frame makes the 28-byte file that once cost 80 MB and 0.6 s a frame.
Bytes WideFramesOfOneByte(int frames) {
    Bytes b = {'G', 'I', 'F', '8', '9', 'a'};
    Put16(b, 65535);
    Put16(b, 256);
    b.insert(b.end(), {0, 0, 0}); // no global table
    for (int i = 0; i < frames; ++i) {
        b.push_back(0x2C);
        Put16(b, 0);
        Put16(b, 0);
        Put16(b, 65535);
        Put16(b, 256);
        b.insert(b.end(), {0, 2, 1, 0x44, 0}); // no local table, code size 2, one data byte
    }
    b.push_back(0x3B);
    return b;
}

// An animation may decode no more pixels than its image data can describe: a frame larger than
// its data is refused before the first frame takes memory, and ordinary frames still load.
TEST_F(AnimatedGifTest, FramesLargerThanTheirDataAreRefusedBeforeDecoding) {
    const struct {
        const char* name;
        Bytes file;
        bool loads;
    } cases[] = {
        {"one wide frame of one byte", WideFramesOfOneByte(1), false},
        {"200 wide frames of one byte each", WideFramesOfOneByte(200), false},
        {"solid 1000 x 1000 frame", MakeGif(1000, 1000, {Solid(0, 0, 1000, 1000, 3)}), true},
        {"two small frames", MakeGif(4, 4, {Solid(0, 0, 4, 4, 1), Solid(1, 1, 2, 2, 2)}), true},
    };
    ASSERT_EQ(cases[0].file.size(), 28u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GifProbe gif;
        EXPECT_EQ(gif.Load(Store("frames", c.file)) != 0, c.loads);
        EXPECT_EQ(gif.GetLoadFault(), c.loads ? AnimatedGif::LoadFault::None
                                              : AnimatedGif::LoadFault::LargerThanItsBytes);
        plat::HBITMAP first = gif.FirstImage();
        EXPECT_EQ(first != nullptr, c.loads);
        plat::DeleteObject(first);
    }
}

// A frame whose data holds more pixels than its area shows its area; the rest is dropped.
TEST_F(AnimatedGifTest, PixelsBeyondAFramesAreaAreDropped) {
    Frame f = Solid(0, 0, 2, 2, 1);
    f.pixels = {1, 2, 3, 4, 5, 6, 7, 5, 6};
    GifProbe gif;
    ASSERT_NE(gif.Load(Store("extra", MakeGif(2, 2, {f}))), 0);
    plat::HBITMAP first = gif.FirstImage();
    ASSERT_NE(first, nullptr);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Pixel(first, i % 2, i / 2), Palette[1 + i]) << i;
    plat::DeleteObject(first);
}

// A new background while the animation plays stops it and plays it again; one set while it
// stands leaves it standing.
TEST_F(AnimatedGifTest, ANewBackgroundRestartsAPlayingAnimation) {
    Frame f = Solid(0, 0, 2, 2, 1);
    f.delay = 2000;
    AnimatedGif gif(nullptr, 0);
    ASSERT_NE(gif.Load(Store("restart", MakeGif(2, 2, {f}))), 0);
    gif.CreatePlatformWindow();
    gif.SetBackgroundTexture(Texture(Color(0xFF0000ul)));
    EXPECT_FALSE(gif.IsRunning());
    const auto runsWithin = [&gif] {
        const auto deadline = std::chrono::steady_clock::now() + ardenix_testing::kGenerousWait;
        while (!gif.IsRunning() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return gif.IsRunning();
    };
    ASSERT_TRUE(gif.Play());
    ASSERT_TRUE(runsWithin());
    gif.SetBackgroundTexture(Texture(Color(0x00FF00ul)));
    EXPECT_TRUE(runsWithin());
    gif.Stop();
    EXPECT_FALSE(gif.IsRunning());
    gif.SetBackgroundTexture(Texture(Color(0x0000FFul)));
    EXPECT_FALSE(gif.IsRunning());
}

TEST_F(AnimatedGifTest, PaintShowsTheFirstFrameOverTheBackground) {
    Frame f = Solid(0, 0, 3, 3, 1);
    f.pixels[4] = 2;
    f.transparentIndex = 2;
    AnimatedGif gif(nullptr, 1);
    ASSERT_NE(gif.Load(Store("paint", MakeGif(3, 3, {f}))), 0);
    EXPECT_EQ(gif.GetOutputSize(), Size(5, 5));
    gif.CreatePlatformWindow();
    gif.SetBackgroundTexture(Texture(Color(0xFF0000ul)));
    gif.Paint(CRectangle(0, 0, 4, 4));
    EXPECT_EQ(Pixel(gif.GetWindowBitmap(), 1, 1), Palette[1]);
    EXPECT_EQ(Pixel(gif.GetWindowBitmap(), 2, 2), 0xFF0000u);
}

TEST_F(AnimatedGifTest, PlayComposesFramesAndRestoresDisposedAreas) {
    Frame a = Solid(0, 0, 4, 4, 1); // the first frame gives the window its size
    a.disposal = 8;
    Frame b = Solid(3, 3, 1, 1, 3);
    b.delay = 2000; // twenty seconds, so the second frame stays while the test looks
    AnimatedGif gif(nullptr, 0);
    ASSERT_NE(gif.Load(Store("play", MakeGif(4, 4, {a, b}))), 0);
    EXPECT_TRUE(gif.Play()); // no platform window yet: nothing starts
    EXPECT_FALSE(gif.IsRunning());
    gif.CreatePlatformWindow();
    gif.SetBackgroundTexture(Texture(Color(0xFFFFFFul)));
    EXPECT_TRUE(gif.Play());
    gif.Play();
    // The second frame follows the first after its delay; a loaded machine may take longer.
    const auto deadline = std::chrono::steady_clock::now() + ardenix_testing::kGenerousWait;
    while (Pixel(gif.GetWindowBitmap(), 3, 3) != Palette[3] &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(gif.Play()); // a thread runs
    gif.Stop();
    EXPECT_FALSE(gif.IsRunning());
    plat::HBITMAP window = gif.GetWindowBitmap();
    EXPECT_EQ(Pixel(window, 0, 0), 0xFFFFFFu);
    EXPECT_EQ(Pixel(window, 3, 3), Palette[3]);
    EXPECT_TRUE(gif.Play());
    gif.Stop();
}

} // namespace
