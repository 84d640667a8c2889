// The window design on a desktop that sets a dark palette (Breeze Dark, set as Qt's platform
// theme sets it): the program's own light grey, which stands for the textures it does not ship,
// takes the desktop's face, and the texts on it its light button text; a plain colour or a
// picture the user chose keeps its look, and a text colour of the user's own stays.
#include "app/settings/layoutparams.h"

#include "app/settings/designcolor.h"
#include "app/settings/tests/settingstesthelpers.h"
#include "framework/window/zwdata.h"
#include "platform/window/guiapp.h"
#include "platform/window/tests/support/desktoppalette.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

Color BreezeRgb(unsigned red, unsigned green, unsigned blue) {
    return ColorFromRGB(red | green << 8 | blue << 16);
}

const Color kBreezeFace = BreezeRgb(49, 54, 59);
const Color kBreezeText = BreezeRgb(239, 240, 241);

// The colour table is read as the library starts: after the palette is set, as on a desktop.
class LayoutDesktopColours : public ::testing::Test {
protected:
    void SetUp() override { plat::EnsureGuiApplication(); }
    void TearDown() override {
        SetPZWData(previous);
        desktoppalette::SetBuiltInPalette();
    }
    void StartLibrary() {
        data = std::make_unique<ZWData>();
        previous = GetPZWData();
        SetPZWData(data.get());
    }
    std::unique_ptr<ZWData> data;
    ZWData* previous = nullptr;
    settingstest::ScratchFolder folder;
};

TEST_F(LayoutDesktopColours, WithoutADesktopPaletteTheGreyAndBlackStay) {
    StartLibrary();
    ChessLayoutParams layout;
    layout.UpdateBackgroundTexture();
    EXPECT_EQ(layout.backgroundTexture.GetColor(), Color(ColorLightGray));
    EXPECT_TRUE(layout.desktopBackground);
    EXPECT_EQ(layout.DesignTextColor(), Color(ColorBlack));
}

TEST_F(LayoutDesktopColours, TheProgramsOwnGreyTakesTheDesktopsFaceAndTextsTurnLight) {
    desktoppalette::SetDarkDesktopPalette();
    StartLibrary();
    ChessLayoutParams layout;
    ASSERT_EQ(layout.backgroundType, 0) << "the first library texture, which is not shipped";
    layout.UpdateBackgroundTexture();
    EXPECT_EQ(layout.backgroundTexture.GetColor(), kBreezeFace);
    EXPECT_EQ(layout.DesignTextColor(), kBreezeText);
    ASSERT_NE(DesignDarkColor(), nullptr);
    EXPECT_EQ(*DesignDarkColor(), Color(kBreezeFace).Darken(10)) << "the clocks' shades follow";
    // A picture of the user's that does not load falls back alike.
    layout.backgroundType = LayoutParams::kUserBitmap;
    layout.userBitmap = (folder / "missing.bmp").c_str();
    layout.UpdateBackgroundTexture();
    EXPECT_EQ(layout.backgroundTexture.GetColor(), kBreezeFace);
    EXPECT_EQ(layout.DesignTextColor(), kBreezeText);
    // A text colour the user chose stays on it.
    layout.textColor = BreezeRgb(200, 0, 0);
    EXPECT_EQ(layout.DesignTextColor(), BreezeRgb(200, 0, 0));
}

TEST_F(LayoutDesktopColours, APlainColourTheUserChoseKeepsItsLook) {
    desktoppalette::SetDarkDesktopPalette();
    StartLibrary();
    ChessLayoutParams layout;
    layout.backgroundType = LayoutParams::kPlainColor;
    layout.backgroundColor = BreezeRgb(255, 226, 198);
    layout.UpdateBackgroundTexture();
    EXPECT_EQ(layout.backgroundTexture.GetColor(), BreezeRgb(255, 226, 198));
    EXPECT_FALSE(layout.desktopBackground);
    EXPECT_EQ(layout.DesignTextColor(), Color(ColorBlack));
}

} // namespace
