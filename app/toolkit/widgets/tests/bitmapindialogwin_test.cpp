// The dialog bitmap: it takes the placeholder's rectangle and hides the placeholder, draws the
// bitmap at its top-left over the given texture, and is pictured in
// screenshots/bitmap_in_dialog.png.
#include "app/toolkit/widgets/bitmapindialogwin.h"

#include "app/toolkit/widgets/tests/displaywidgetstest.h"
#include "framework/window/zwdata.h"

namespace {

class BitmapInDialogWinTest : public DisplayWidgetTest {};

TEST_F(BitmapInDialogWinTest, TakesThePlaceholdersPlaceAndDrawsTheBitmapOverTheTexture) {
    ASSERT_FALSE(GetPZWData()->HasVisualStyles());
    auto placeholder =
        Place(std::make_unique<Window>(host.get(), 0, WinKindChild), 30, 20, 70, 100);
    ASSERT_TRUE(plat::IsWindowVisible(placeholder->GetHWND()));
    const Texture texture(WidgetRgb(10, 120, 200));
    // The red-lit traffic light picture, 32 x 90.
    BitmapInDialogWin picture(host->GetPCWnd(), placeholder->GetPCWnd(), 5057u, &texture, 0);
    picture.Show();
    Pump();

    EXPECT_FALSE(plat::IsWindowVisible(placeholder->GetHWND()));
    EXPECT_EQ(picture.GetPosPixel(), Point(30, 20));
    EXPECT_EQ(picture.GetOutputSizePixel(), Size(70, 100));
    EXPECT_EQ(picture.GetBitmap().GetSize(), Size(32, 90));
    // The lit lamp at the top of the picture, the texture right of and below it.
    EXPECT_EQ(PixelOf(picture, 16, 15), WidgetRgb(255, 0, 0));
    EXPECT_EQ(PixelOf(picture, 50, 40), WidgetRgb(10, 120, 200));
    EXPECT_EQ(PixelOf(picture, 10, 95), WidgetRgb(10, 120, 200));
    SaveScreenshot(*host, "bitmap_in_dialog.png");
}

TEST_F(BitmapInDialogWinTest, WithoutATextureThePictureIsStillDrawn) {
    auto placeholder =
        Place(std::make_unique<Window>(host.get(), 0, WinKindChild), 30, 20, 70, 100);
    BitmapInDialogWin picture(host->GetPCWnd(), placeholder->GetPCWnd(), 5057u, nullptr, 0);
    picture.Show();
    Pump();
    EXPECT_EQ(picture.GetPosPixel(), Point(30, 20));
    EXPECT_EQ(PixelOf(picture, 16, 15), WidgetRgb(255, 0, 0));
}

} // namespace
