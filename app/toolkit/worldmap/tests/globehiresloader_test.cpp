// The globe's high-resolution Earth read on a worker: a picture's pixels come out top row first
// and opaque, the largest side is taken and one pixel more refused on either side, a missing or
// unreadable file leaves the loader ready with nothing read, and without a worker nothing is
// read at all.
#include "app/toolkit/worldmap/globehiresloader.h"

#include "common/testing/pumpmessages.h"
#include "platform/window/guiapp.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Appends the low length bytes of value, least significant first: 0x123456 with length 3 goes out
// as 56 34 12, the blue, green, red order of a 24-bit BMP pixel. Bytes above length are dropped,
// and length must stay within 4, the size of value.
void PutLE(std::vector<char>& bytes, std::uint32_t value, int length) {
    for (int n = 0; n < length; ++n)
        bytes.push_back(char((value >> (8 * n)) & 0xFF));
}

// A 24-bit BMP file of width x height pixels, rows from the top; pixel(x, y) gives 0xRRGGBB.
template <typename Pixel>
void WriteBmp(const std::filesystem::path& path, int width, int height, Pixel pixel) {
    // BMP rows fill whole groups of four bytes: a width of 3 needs 9 bytes and takes 12, a width
    // of 1 needs 3 and takes 4.
    const int stride = (width * 3 + 3) / 4 * 4;
    std::vector<char> bytes;
    bytes.push_back('B');
    bytes.push_back('M');
    // The 54 bytes are the 14 of the file header and the 40 of the info header, so the pixels
    // start at offset 54 and a 3 x 2 picture makes a file of 54 + 12 * 2 = 78 bytes.
    PutLE(bytes, std::uint32_t(54 + stride * height), 4);
    PutLE(bytes, 0, 4);
    PutLE(bytes, 54, 4);
    PutLE(bytes, 40, 4);
    PutLE(bytes, std::uint32_t(width), 4);
    PutLE(bytes, std::uint32_t(height), 4); // bottom row first
    PutLE(bytes, 1, 2);
    PutLE(bytes, 24, 2);
    PutLE(bytes, 0, 4);
    PutLE(bytes, std::uint32_t(stride * height), 4);
    PutLE(bytes, 2835, 4);
    PutLE(bytes, 2835, 4);
    PutLE(bytes, 0, 4);
    PutLE(bytes, 0, 4);
    // The file's last row is written first, while pixel still counts y from the top.
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x)
            PutLE(bytes, pixel(x, y), 3);
        for (int pad = width * 3; pad < stride; ++pad)
            bytes.push_back(0);
    }
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before a loader opens it.
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

class GlobeHiResLoaderTest : public testing::Test {
protected:
    void SetUp() override {
        plat::EnsureGuiApplication();
        std::string pattern =
            (std::filesystem::temp_directory_path() / "globehires-XXXXXX").string();
        // mkdtemp writes the folder's final name over the X characters in place, which is why
        // pattern is a string that can be changed.
        folder = mkdtemp(pattern.data());
    }
    void TearDown() override {
        // With an error code passed in, a removal that fails does not throw out of the teardown.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    // Starts the loader on a worker and waits for its report.
    testing::AssertionResult Read(const std::filesystem::path& path) {
        // Success here means only that the loader became ready. Whether it holds a picture is left
        // to the caller to check with IsLoaded.
        loader.Start(path.string(), true);
        if (!ardenix_testing::PumpUntil([&] { return loader.IsReady(); }))
            return testing::AssertionFailure() << "the worker never reported";
        return testing::AssertionSuccess();
    }

    std::filesystem::path folder;
    GlobeHiResLoader loader;
};

TEST_F(GlobeHiResLoaderTest, APicturesPixelsComeOutTopRowFirstAndOpaque) {
    const auto path = folder / "earth.bmp";
    // The top row differs from pixel to pixel and the colours have unequal bytes, so swapped rows,
    // mirrored columns or exchanged channels would all change the result. The width of 3 also puts
    // three padding bytes after each row, which must not turn up as pixels.
    WriteBmp(path, 3, 2, [](int x, int y) { return y == 0 ? 0x123456u + x : 0xA0B0C0u; });
    ASSERT_TRUE(Read(path));
    ASSERT_TRUE(loader.IsLoaded());
    EXPECT_EQ(loader.Path(), path.string());
    EXPECT_TRUE(loader.InThread());
    const plat::gl::TextureImage& image = loader.Image();
    ASSERT_EQ(image.width, 3u);
    ASSERT_EQ(image.height, 2u);
    EXPECT_EQ(image.argb, (std::vector<std::uint32_t>{0xFF123456u, 0xFF123457u, 0xFF123458u,
                                                      0xFFA0B0C0u, 0xFFA0B0C0u, 0xFFA0B0C0u}));
}

TEST_F(GlobeHiResLoaderTest, TheLargestSideIsTakenAndOneMoreRefusedOnEitherSide) {
    struct Case {
        const char* name;
        int width;
        int height;
        bool loaded;
    };
    // Each refused size follows one that loads, on the same loader, so the zero width expected for
    // it also shows that the picture before it is gone. The other side stays at 1 to keep the
    // files small: 8192 x 1 takes 24630 bytes.
    const Case cases[] = {
        {"widest", 8192, 1, true},
        {"one column too wide", 8193, 1, false},
        {"tallest", 1, 8192, true},
        {"one row too tall", 1, 8193, false},
    };
    for (const Case& c : cases) {
        const auto path = folder / (std::string(c.name) + ".bmp");
        WriteBmp(path, c.width, c.height, [](int, int) { return 0x204060u; });
        // A picture that is refused for its size must still end in a ready loader, or this wait
        // fails.
        ASSERT_TRUE(Read(path)) << c.name;
        EXPECT_EQ(loader.IsLoaded(), c.loaded) << c.name;
        EXPECT_EQ(loader.Image().width, c.loaded ? std::uint32_t(c.width) : 0u) << c.name;
        EXPECT_EQ(loader.Image().argb.size(), c.loaded ? std::size_t(c.width) * c.height : 0u)
            << c.name;
    }
}

TEST_F(GlobeHiResLoaderTest, AMissingOrUnreadableFileLeavesTheLoaderReadyWithNothingRead) {
    const auto picture = folder / "earth.bmp";
    WriteBmp(picture, 2, 2, [](int, int) { return 0x336699u; });
    const auto garbage = folder / "garbage.bmp";
    std::ofstream(garbage, std::ios::binary) << "not a picture at all";
    struct Case {
        const char* name;
        std::filesystem::path path;
    };
    const Case cases[] = {
        {"no path", {}},
        {"a missing file", folder / "missing.bmp"},
        {"a folder", folder},
        {"a file that is no picture", garbage},
    };
    for (const Case& c : cases) {
        // A picture read before is forgotten by the next start.
        ASSERT_TRUE(Read(picture)) << c.name;
        // Without a picture loaded first, the empty image checked below could be just the state of
        // a loader that never read anything.
        ASSERT_TRUE(loader.IsLoaded()) << c.name;
        ASSERT_TRUE(Read(c.path)) << c.name;
        EXPECT_FALSE(loader.IsLoaded()) << c.name;
        EXPECT_EQ(loader.Image().width, 0u) << c.name;
        EXPECT_TRUE(loader.Image().argb.empty()) << c.name;
    }
}

TEST_F(GlobeHiResLoaderTest, WithoutAWorkerNothingIsReadAndTheLoaderIsReadyAtOnce) {
    const auto path = folder / "earth.bmp";
    WriteBmp(path, 2, 2, [](int, int) { return 0x336699u; });
    ASSERT_TRUE(Read(path));
    ASSERT_TRUE(loader.IsLoaded());
    // Start is called directly instead of through Read, so no messages are pumped before the
    // checks and the loader must be ready when Start returns. The path is the one that has just
    // loaded, so only the false argument explains the empty result.
    loader.Start(path.string(), false);
    EXPECT_TRUE(loader.IsReady());
    EXPECT_FALSE(loader.InThread());
    EXPECT_FALSE(loader.IsLoaded());
    EXPECT_TRUE(loader.Image().argb.empty());
}

} // namespace
