/*
 * Cuts a strip 10 pixels wide into images of 4 by 4 and checks the count, the key colour's
 * transparency and the copy drawn on a new background.
 */
#include "platform/imagelist.h"

#include <gtest/gtest.h>

namespace plat {
namespace {

TEST(CImageListTest, SplitsBitmapsAndMasksTheKeyColour) {
    CImageList list;
    HBITMAP strip = CreateScreenBitmap(10, 4);
    EXPECT_EQ(list.Add(strip, CLR_NONE), -1); // not created yet
    ASSERT_TRUE(list.Create(4, 4, ILC_COLORDDB | ILC_MASK, 1, 2));
    EXPECT_FALSE(list.Create(4, 4, ILC_COLORDDB, 1, 2));
    FillBitmapArea(strip, 0, 0, 10, 4, 0xFF00FF);
    // x 5 is column 1 of image 1 (5 - 4); it alone of that image's pixels differs from the key.
    SetBitmapPixel(strip, 5, 0, 0x0000FF);
    EXPECT_EQ(list.Add(strip, 0xFF00FF), 0);
    // 10 / 4 gives two whole images; the two columns left over make none.
    EXPECT_EQ(list.GetImageCount(), 2);
    EXPECT_TRUE(list.IsTransparent(1, 0, 1));
    EXPECT_FALSE(list.IsTransparent(1, 1, 0));
    HBITMAP image = list.GetImageBitmap(1, 0x00FF00);
    EXPECT_EQ(GetBitmapPixel(image, 0, 0), 0x00FF00u);
    EXPECT_EQ(GetBitmapPixel(image, 1, 0), 0x0000FFu);
    EXPECT_EQ(list.GetImageBitmap(2, 0), nullptr);
    DeleteObject(image);
    DeleteObject(strip);
}

} // namespace
} // namespace plat
