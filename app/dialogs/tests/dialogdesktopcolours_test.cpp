// Dialogs on a desktop that sets a dark palette (Breeze Dark, set as Qt's platform theme sets
// it): the design's dialog picture gives way to the desktop's face, the labels and a message
// box's text turn light on it; without a desktop palette the picture and the black texts stay.
// Written to screenshots/dialog-dark-desktop.png and messagebox-dark-desktop.png.
#include "app/dialogs/dialogtexture.h"
#include "app/dialogs/messageboxdialog.h"
#include "app/dialogs/rzdialog.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/tests/dialogpicture.h"
#include "app/dialogs/tests/modaldialogdriver.h"
#include "framework/window/zwdata.h"
#include "platform/window/gdi.h"
#include "platform/window/guiapp.h"
#include "platform/window/tests/support/desktoppalette.h"
#include <gtest/gtest.h>

#include <utility>

namespace {

using namespace plat;

constexpr COLORREF kDarkFace = RGB(49, 54, 59);
constexpr COLORREF kDarkText = RGB(239, 240, 241);

int Brightness(COLORREF pixel) {
    return (299 * GetRValue(pixel) + 587 * GetGValue(pixel) + 114 * GetBValue(pixel)) / 1000;
}

// Whether every channel of the pixel lies within a few steps of the colour's: the ink of a small
// anti-aliased text covers few pixels wholly.
bool Near(COLORREF pixel, COLORREF colour) {
    const auto close = [](int a, int b) { return a - b <= 8 && b - a <= 8; };
    return close(GetRValue(pixel), GetRValue(colour)) &&
           close(GetGValue(pixel), GetGValue(colour)) && close(GetBValue(pixel), GetBValue(colour));
}

// The brightest and the darkest pixel of the window's client area.
std::pair<COLORREF, COLORREF> Extremes(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    COLORREF brightest = 0;
    COLORREF darkest = 0xFFFFFF;
    const HDC dc = GetDC(window);
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x) {
            const COLORREF pixel = GetPixel(dc, x, y);
            if (Brightness(pixel) > Brightness(brightest))
                brightest = pixel;
            if (Brightness(pixel) < Brightness(darkest))
                darkest = pixel;
        }
    ReleaseDC(window, dc);
    return {brightest, darkest};
}

// A dialog of 160 x 60 units with a label and OK.
DialogTemplate LabelledTemplate() {
    DialogTemplate description;
    description.caption = "Design";
    description.cx = 160;
    description.cy = 60;
    description.items = {
        DialogItemTemplate{"Static", 100, "Board colours", 8, 8, 80, 10, 0},
        DialogItemTemplate{"Button", IDOK, "OK", 100, 40, 50, 14, WS_TABSTOP},
    };
    return description;
}

class DialogDesktopColours : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureGuiApplication();
        previous = GetPZWData();
        SetPZWData(&data);
        SetProgramMessageManager(&messages);
        dialog.SetTemplate(LabelledTemplate());
        SetDialogTexture(Texture(wood));
    }
    void TearDown() override {
        FreeDialogTexture();
        if (dialog.m_hWnd)
            DestroyWindow(dialog.m_hWnd);
        SetPZWData(previous);
        SetProgramMessageManager(nullptr);
        desktoppalette::SetBuiltInPalette();
    }
    // The dialog made and painted; the colour of its client area's corner.
    COLORREF ShowDialog() {
        EXPECT_TRUE(dialog.CreateIndirect(dialog.GetTemplate(), nullptr));
        InvalidateRect(dialog.m_hWnd, nullptr, 1);
        PaintWindowTree(dialog.m_hWnd);
        RECT client{};
        GetClientRect(dialog.m_hWnd, &client);
        return WindowPixel(dialog.m_hWnd, client.right - 3, 3);
    }
    const Color wood{0xC0 << 8, 0x90 << 8, 0x50 << 8};
    ProgramMessageManager messages{0};
    ZWData data;
    ZWData* previous = nullptr;
    RZDialog dialog;
};

TEST_F(DialogDesktopColours, WithoutADesktopPaletteTheDesignsPictureAndBlackLabelsStay) {
    EXPECT_EQ(ShowDialog(), COLORREF(static_cast<unsigned long>(wood)));
    EXPECT_TRUE(Near(Extremes(dialog.GetDlgItem(100)).second, 0)) << "black ink";
}

TEST_F(DialogDesktopColours, ADarkDesktopGivesTheDialogItsFaceAndLightLabels) {
    desktoppalette::SetDarkDesktopPalette();
    EXPECT_FALSE(DialogsPaintDesign());
    EXPECT_EQ(ShowDialog(), kDarkFace);
    const auto [light, dark] = Extremes(dialog.GetDlgItem(100));
    EXPECT_TRUE(Near(light, kDarkText)) << light;
    EXPECT_EQ(dark, kDarkFace) << "no ink darker than the face";
    SaveDialogPicture(dialog.m_hWnd, "dialog-dark-desktop");
}

// A message box's text in the desktop's button text on its face, black on the classic one.
TEST_F(DialogDesktopColours, AMessageBoxsTextTakesTheDesktopsTextColour) {
    const auto textExtremes = [](const char* picture) {
        ModalDialogDriver driver;
        std::pair<COLORREF, COLORREF> found{};
        driver.Arm([&](HWND box) {
            PaintWindowTree(box);
            found = Extremes(GetDlgItem(box, MessageBoxDialog::TextId));
            if (picture)
                SaveDialogPicture(box, picture);
            SendMessage(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        });
        ShowMessageBoxDialog(nullptr, "The game has changed.", "Ardenix", MB_OK);
        return found;
    };
    const auto [classicLight, classicDark] = textExtremes(nullptr);
    EXPECT_EQ(classicLight, RGB(240, 240, 240));
    EXPECT_TRUE(Near(classicDark, 0)) << classicDark;
    desktoppalette::SetDarkDesktopPalette();
    const auto [light, dark] = textExtremes("messagebox-dark-desktop");
    EXPECT_TRUE(Near(light, kDarkText)) << light;
    EXPECT_EQ(dark, kDarkFace);
}

} // namespace
