/*
 * Checks how ImageList objects share, wrap and fill the platform's image list. Copies and
 * assignments hand on the same list pointer, and a wrapped list stays the property of whoever made
 * it. Adding bitmaps fixes the image size with the first one and cuts later ones into images of
 * that width. Icons come from files found through an environment variable, and only while the
 * static resource handle is set, so the tests that touch this shared state set it themselves.
 */
#include "framework/draw/imagelist.h"

#include "framework/base/direntry.h"
#include "framework/window/zwdata.h"
#include "platform/system/tests/scratchfolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

// A bitmap of the size, magenta with a red first column in each 16-pixel image.
Bitmap Strip(int width, int height) {
    // The handle is deleted before returning while callers go on reading the Bitmap, so the result
    // must not depend on it. The platform colours have red in the low byte.
    plat::HBITMAP h = plat::CreateScreenBitmap(width, height);
    plat::FillBitmapArea(h, 0, 0, width, height, 0xFF00FF);
    for (int x = 0; x < width; x += 16)
        plat::FillBitmapArea(h, x, 0, 1, height, 0x0000FF);
    Bitmap bitmap(h);
    plat::DeleteObject(h);
    return bitmap;
}

TEST(ImageListTest, CopiesShareOneOwnedList) {
    ImageList first;
    EXPECT_EQ(first.Count(), 0);
    plat::CImageList* list = first.GetPCImageList();
    ASSERT_NE(list, nullptr);
    {
        ImageList second(first);
        EXPECT_EQ(second.GetPCImageList(), list);
        ImageList third;
        third = second;
        // Assigns the object to itself through a reference; giving up the old list before taking
        // the new one would lose the list it still needs.
        const ImageList& alias = third;
        third = alias;
        EXPECT_EQ(third.GetPCImageList(), list);
    }
    // Two of the three sharers are gone by now, and the remaining one must still hold the list.
    EXPECT_EQ(first.GetPCImageList(), list);
}

TEST(ImageListTest, WrappedListIsNeverDeleted) {
    auto* list = new plat::CImageList;
    {
        ImageList wrap;
        wrap.SetAsWrap(list);
        ImageList copy(wrap);
        EXPECT_EQ(copy.GetPCImageList(), list);
    }
    // Reads the list after both wrappers are gone; had one of them deleted it, this line and the
    // delete below would touch freed memory.
    EXPECT_FALSE(list->IsCreated());
    delete list;
}

TEST(ImageListTest, FirstBitmapFixesTheImageSize) {
    ImageList images;
    images.Add(Strip(16, 16), Color(0xFF00FFul));
    EXPECT_EQ(images.Count(), 1);
    // The first bitmap set the width to 16, so 48 pixels add three images: 1 + 3 = 4.
    images.Add(Strip(48, 16), Color(0xFF00FFul));
    EXPECT_EQ(images.Count(), 4);
    int cx = 0, cy = 0;
    ASSERT_TRUE(images.GetPCImageList()->GetImageSize(&cx, &cy));
    EXPECT_EQ(cx, 16);
    EXPECT_EQ(cy, 16);
    // Magenta was given as the mask colour, so column 5 is transparent, while the red first column
    // of the image stays opaque.
    EXPECT_TRUE(images.GetPCImageList()->IsTransparent(2, 5, 5));
    EXPECT_FALSE(images.GetPCImageList()->IsTransparent(2, 0, 5));

    Bitmap third = images.GetBitmap(3, nullptr);
    EXPECT_EQ(third.GetSize(), Size(16, 16));
    EXPECT_EQ(plat::GetBitmapPixel(third.GetHBitmap(), 0, 0), 0x0000FFu);
    EXPECT_EQ(ImageList().GetBitmap(0, nullptr), Bitmap());
    EXPECT_EQ(images.GetBitmap(9, nullptr).GetSize(), Size(0, 0));
}

TEST(ImageListTest, UnmaskedImagesKeepTheirColours) {
    ImageList images;
    images.Add(Strip(32, 16)); // the first bitmap is one image
    images.Add(Strip(64, 16));
    // The first bitmap makes images 32 wide, so the 64 wide one adds two: 1 + 2 = 3.
    EXPECT_EQ(images.Count(), 3);
    EXPECT_FALSE(images.GetPCImageList()->IsTransparent(0, 5, 5));
    ImageList::aResHandle = nullptr;
    images.AddIcon(1);
    EXPECT_EQ(images.Count(), 3);
}

// An icon is the resource tree's "icons/<id>.png" picture, added only while a resource module
// is set; an icon the tree does not hold adds nothing.
TEST(ImageListTest, IconsComeFromTheResourceTreeWhileAModuleIsSet) {
    const ScratchFolder folder("imagelist_test_");
    ASSERT_FALSE(folder.path.empty());
    std::filesystem::create_directories(folder.path / "icons");
    const std::string icon = (folder.path / "icons" / "7.png").string();
    ASSERT_EQ(Strip(32, 32).Save(DirEntry(SString(icon.c_str()))), ERR_NONE);
    // The environment belongs to the whole process, so the old value is kept and put back at the
    // end. The ASSERTs stand before the change, because a failing one leaves the test at once and
    // would skip the restoring.
    std::optional<std::string> previous;
    if (const char* old = std::getenv("ARDENIX_RESOURCES"))
        previous = old;
    ::setenv("ARDENIX_RESOURCES", folder.path.c_str(), 1);
    // Its address merely serves as a handle that is not null.
    static const int module = 0;
    ImageList::aResHandle = &module;
    ImageList images;
    images.AddIcon(8);
    EXPECT_EQ(images.Count(), 0);
    images.AddIcon(7);
    EXPECT_EQ(images.Count(), 1);
    // The icon file still exists, so the unchanged count below is due to the handle alone.
    ImageList::aResHandle = nullptr;
    images.AddIcon(7);
    EXPECT_EQ(images.Count(), 1);
    if (previous)
        ::setenv("ARDENIX_RESOURCES", previous->c_str(), 1);
    else
        ::unsetenv("ARDENIX_RESOURCES");
}

} // namespace
