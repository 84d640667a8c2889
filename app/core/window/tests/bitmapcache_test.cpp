/*
 * Checks that the bitmap cache loads a picture once and then keeps answering the same object, and
 * that a bitmap copied through a file comes out equal. Each cache test builds its own BitmapCache,
 * so the expected counts start from zero. The copy test paints a small bitmap, sends it through a
 * temporary folder of its own and counts the files left there.
 */
#include "app/core/window/bitmapcache.h"

#include "app/core/window/bitmapthroughfile.h"
#include "platform/system/tests/scratchfolder.h"
#include "platform/system/tests/systemtesting.h"
#include "platform/window/gdiobject.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>

namespace {

// A resource number with a picture in resources/bitmaps, and one without.
constexpr unsigned kKnownBitmap = 1000;
constexpr unsigned kMissingBitmap = 65000;

TEST(BitmapCacheTest, ASecondGetAnswersTheSameObjectWithoutLoading) {
    BitmapCache cache;
    Bitmap& first = cache.Get(kKnownBitmap);
    EXPECT_GT(first.GetSize().Width(), 0);
    Bitmap& again = cache.Get(kKnownBitmap);
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(cache.GetCount(), 1u);
}

// Get answers a reference, so a number without a picture needs an object too: a bitmap of width 0.
// It counts as an entry, and Find answers it from then on.
TEST(BitmapCacheTest, FindLoadsNothingAndAMissingResourceStillGetsItsEntry) {
    BitmapCache cache;
    EXPECT_EQ(cache.Find(kKnownBitmap), nullptr);
    EXPECT_EQ(cache.GetCount(), 0u);
    Bitmap& missing = cache.Get(kMissingBitmap);
    EXPECT_EQ(missing.GetSize().Width(), 0);
    EXPECT_EQ(cache.Find(kMissingBitmap), &missing);
    EXPECT_EQ(cache.GetCount(), 1u);
}

TEST(BitmapCacheTest, CopyThroughFileGivesAnEqualPictureAndLeavesNoFile) {
    plat::HBITMAP handle = plat::CreateScreenBitmap(6, 4);
    // The left half gets one colour and the right half the other, so the pixels read at (1, 1) and
    // (4, 2) tell a faithful copy from one with swapped sides.
    plat::FillBitmapArea(handle, 0, 0, 3, 4, 0x0000FF);
    plat::FillBitmapArea(handle, 3, 0, 3, 4, 0x00FF00);
    const Bitmap source(handle);
    plat::DeleteObject(handle);
    // The temporary folder is one of this test's own while it copies, so a copy made at the same
    // moment by a test run in parallel does not count.
    const ScratchFolder temporary("bitmapcache_");
    ASSERT_FALSE(temporary.path.empty());
    // Declared after the folder, so it is destroyed first, while the folder it names still exists.
    const ScopedEnvironmentVariable folder("TMPDIR", temporary.path.string());
    const auto temporaryFiles = [&] {
        return std::distance(std::filesystem::directory_iterator(temporary.path),
                             std::filesystem::directory_iterator());
    };
    const Bitmap copy = CopyBitmapThroughFile(source);
    EXPECT_EQ(temporaryFiles(), 0);
    ASSERT_NE(copy, source);
    EXPECT_EQ(copy.GetSize().Width(), 6);
    EXPECT_EQ(copy.GetSize().Height(), 4);
    EXPECT_EQ(plat::GetBitmapPixel(copy.GetHBitmap(), 1, 1), 0x0000FFu);
    EXPECT_EQ(plat::GetBitmapPixel(copy.GetHBitmap(), 4, 2), 0x00FF00u);
    // An empty bitmap has to come back empty, again without leaving a file.
    EXPECT_EQ(CopyBitmapThroughFile(Bitmap()).GetSize().Width(), 0);
    EXPECT_EQ(temporaryFiles(), 0);
}

} // namespace
