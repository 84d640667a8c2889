// Large pictures live in memory of their own, in whole pages, which can be prepared ahead on
// another thread.
#include "platform/window/picturememory.h"

#include "platform/window/gdi.h"
#include "platform/window/gdiobject.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include <sys/mman.h>
#include <unistd.h>

namespace plat {
namespace {

// The mapping of the process that starts at the address, as "start-end"; empty when none does.
std::string MappingAt(const void* address) {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        const std::string range = line.substr(0, line.find(' '));
        if (std::stoull(range.substr(0, range.find('-')), nullptr, 16) ==
            reinterpret_cast<std::uintptr_t>(address))
            return range;
    }
    return {};
}

struct PictureSize {
    const char* name;
    std::size_t bytes;
    std::size_t pages; // of 4 KB
};

constexpr std::size_t kPageBytes = 4096;

class PictureMemoryTest : public ::testing::TestWithParam<PictureSize> {};

// A picture's memory is its whole pages, cleared, and goes back to the system whole.
TEST_P(PictureMemoryTest, IsWholePagesWritableAndGivenBack) {
    if (::sysconf(_SC_PAGESIZE) != static_cast<long>(kPageBytes))
        GTEST_SKIP() << "the sizes are those of 4 KB pages";
    const PictureMemory memory = MapPictureMemory(GetParam().bytes);
    ASSERT_NE(memory.start, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(memory.start) % kPageBytes, 0u);
    EXPECT_EQ(memory.bytes, GetParam().pages * kPageBytes);
    auto* bytes = static_cast<unsigned char*>(memory.start);
    EXPECT_EQ(bytes[memory.bytes - 1], 0) << "cleared";
    std::memset(bytes, 0x5A, memory.bytes);
    const std::string mapping = MappingAt(memory.start);
    ASSERT_FALSE(mapping.empty());
    const std::uintptr_t end = std::stoull(mapping.substr(mapping.find('-') + 1), nullptr, 16);
    EXPECT_GE(end, reinterpret_cast<std::uintptr_t>(memory.start) + memory.bytes);
    UnmapPictureMemory(memory);
    EXPECT_TRUE(MappingAt(memory.start).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, PictureMemoryTest,
    ::testing::Values(PictureSize{"Screen800x560", 800 * 560 * 4, 438},
                      PictureSize{"TwoAndAHalfMegabytes", 2560 * 1024, 640},
                      PictureSize{"JustOverTheLargeSize", 1536 * 1024 + 1, 385}),
    [](const ::testing::TestParamInfo<PictureSize>& info) { return info.param.name; });

// The screen's bitmaps of every size keep their pixels, those in picture memory among them.
TEST(PictureMemory, BitmapsSmallAndLargeKeepTheirPixels) {
    for (const auto& [width, height] :
         {std::pair{40, 30}, std::pair{800, 560}, std::pair{1, 1000}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        const HBITMAP bitmap = CreateScreenBitmap(width, height);
        ASSERT_NE(bitmap, nullptr);
        const HDC dc = CreateCompatibleDC(nullptr);
        SelectObject(dc, bitmap);
        EXPECT_EQ(GetPixel(dc, width - 1, height - 1), 0x000000u) << "black when made";
        const HBRUSH brush = CreateSolidBrush(0x00FF00);
        FillRect(dc, RECT{0, 0, width, height}, brush);
        DeleteObject(brush);
        EXPECT_EQ(GetPixel(dc, width - 1, height - 1), 0x00FF00u);
        EXPECT_EQ(GetPixel(dc, 0, 0), 0x00FF00u);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
}

// The kilobytes of the mapping at the address that are in memory (its "Rss"); -1 when no
// mapping starts there.
long ResidentKilobytesAt(const void* address) {
    std::ifstream smaps("/proc/self/smaps");
    bool inMapping = false;
    for (std::string line; std::getline(smaps, line);) {
        const std::size_t dash = line.find('-');
        const std::size_t space = line.find(' ');
        if (dash != std::string::npos && space != std::string::npos && dash < space &&
            line.find(':') > space) {
            inMapping = std::stoull(line.substr(0, dash), nullptr, 16) ==
                        reinterpret_cast<std::uintptr_t>(address);
            continue;
        }
        if (inMapping && line.rfind("Rss:", 0) == 0)
            return std::stol(line.substr(4));
    }
    return -1;
}

// Whether the system makes pages present on request (Linux 5.14 on).
bool SystemPopulatesOnRequest() {
    const long page = ::sysconf(_SC_PAGESIZE);
    void* probe = ::mmap(nullptr, page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    const bool populates = ::madvise(probe, page, MADV_POPULATE_WRITE) == 0;
    ::munmap(probe, page);
    return populates;
}

// The memory prepared on a helper thread is in memory before anything is written to it.
TEST(PreparedPictureMemory, IsInMemoryBeforeItsFirstDrawing) {
    if (!SystemPopulatesOnRequest())
        GTEST_SKIP() << "the system cannot make pages present on request";
    std::thread([] { PreparePictureMemory(800, 560); }).join();
    const PictureMemory memory = TakePreparedPictureMemory(800 * 560 * 4);
    ASSERT_NE(memory.start, nullptr);
    EXPECT_GE(ResidentKilobytesAt(memory.start) * 1024, 800 * 560 * 4);
    UnmapPictureMemory(memory);
}

// The next screen bitmap of the size draws on the prepared memory: it is taken once.
TEST(PreparedPictureMemory, NextBitmapOfTheSizeTakesIt) {
    PreparePictureMemory(800, 560);
    const HBITMAP bitmap = CreateScreenBitmap(800, 560);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(TakePreparedPictureMemory(800 * 560 * 4).start, nullptr);
    DeleteObject(bitmap);
}

struct PreparedCase {
    const char* name;
    int width;
    int height;
    std::size_t pictureBytes;
    bool taken;
};

class PreparedPictureMemoryTest : public ::testing::TestWithParam<PreparedCase> {};

// A picture whose memory has another size leaves the prepared memory for the one it was
// prepared for; a small picture has none prepared, as it never gets memory of its own.
TEST_P(PreparedPictureMemoryTest, IsTakenOnlyForItsMappedSize) {
    const PreparedCase& test = GetParam();
    PreparePictureMemory(test.width, test.height);
    const PictureMemory memory = TakePreparedPictureMemory(test.pictureBytes);
    EXPECT_EQ(memory.start != nullptr, test.taken);
    UnmapPictureMemory(memory);
    // Whatever was not taken goes with the picture it was prepared for.
    UnmapPictureMemory(TakePreparedPictureMemory(static_cast<std::size_t>(test.width) * 4 *
                                                 static_cast<std::size_t>(test.height)));
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, PreparedPictureMemoryTest,
    ::testing::Values(PreparedCase{"SameSize", 800, 560, 800 * 560 * 4, true},
                      PreparedCase{"OtherSizeInTheSamePages", 800, 560, 801 * 559 * 4, true},
                      PreparedCase{"OtherSizeInMorePages", 800, 560, 1000 * 500 * 4, false},
                      PreparedCase{"LargerPicture", 800, 560, 2560 * 1024, false},
                      PreparedCase{"SmallerPictureFromTheHeap", 800, 560, 300 * 300 * 4, false},
                      PreparedCase{"SmallPreparedNothing", 40, 30, 40 * 30 * 4, false}),
    [](const ::testing::TestParamInfo<PreparedCase>& info) { return info.param.name; });

} // namespace
} // namespace plat
