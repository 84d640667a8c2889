// The design's dialog background, framework windows inside dialogs, placing windows near the
// active frame, and transcribed captions.
#include "app/dialogs/dialogtexture.h"
#include "app/dialogs/rzdialog.h"
#include "app/dialogs/rzdialogtranscript.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/tests/labelfit.h"
#include "app/dialogs/tests/recordingdialoghost.h"
#include "framework/base/zwbasedata.h"
#include "framework/window/window.h"
#include "framework/window/zwdata.h"
#include "platform/controls/staticcontrol.h"
#include "platform/window/gdi.h"
#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace plat;

// A dialog of 160 x 90 units with a label, a placeholder and OK and Cancel.
DialogTemplate DesignTestTemplate() {
    DialogTemplate description;
    description.caption = "Design";
    description.cx = 160;
    description.cy = 90;
    // The four numbers after the text are left, top, width and height in dialog units: OK runs
    // from 50 to 100 and Cancel from 105 to 155, inside the width of 160.
    description.items = {
        DialogItemTemplate{"Static", 100, "Board colours", 8, 8, 80, 10, 0},
        DialogItemTemplate{"Static", 101, "", 8, 24, 60, 30, 0},
        DialogItemTemplate{"Button", IDOK, "OK", 50, 70, 50, 14, WS_TABSTOP},
        DialogItemTemplate{"Button", IDCANCEL, "Cancel", 105, 70, 50, 14, WS_TABSTOP},
    };
    return description;
}

// Dispatches what is queued and returns without waiting. The tests call it after InvalidateRect so
// that the repaint has happened before a pixel is read.
void PumpDesign() {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessage(&msg);
}

COLORREF PixelOf(HWND window, int x, int y) {
    const HDC dc = GetDC(window);
    const COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return colour;
}

// The framework data and the message manager are members that global pointers refer to while a
// test runs. TearDown destroys the dialog while both are still installed, and only then restores
// the earlier data and clears the manager.
class DialogDesignTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous = GetPZWData();
        SetPZWData(&data);
        SetProgramMessageManager(&messages);
        dialog.SetTemplate(DesignTestTemplate());
    }
    void TearDown() override {
        // This also runs for tests that set no texture, or have already freed it, so freeing has
        // to work with nothing to free.
        FreeDialogTexture();
        if (dialog.m_hWnd)
            DestroyWindow(dialog.m_hWnd);
        SetPZWData(previous);
        SetProgramMessageManager(nullptr);
    }
    ProgramMessageManager messages{0};
    ZWData data;
    ZWData* previous = nullptr;
    RZDialog dialog;
};

TEST_F(DialogDesignTest, TextureBackgroundWithoutVisualStyles) {
    // Color takes channels of 16 bits, hence the shift: 0xC0 becomes 0xC000. The cast to COLORREF
    // further down gives the value to compare with pixels.
    const Color wood(0xC0 << 8, 0x90 << 8, 0x50 << 8);
    SetDialogTexture(Texture(wood));
    ASSERT_NE(GetDialogTexture(), nullptr);
    ASSERT_NE(GetDialogBrush(), nullptr);
    ASSERT_TRUE(dialog.CreateIndirect(dialog.GetTemplate(), nullptr));
    InvalidateRect(dialog.m_hWnd, nullptr, 1);
    PumpDesign();
    RECT client;
    GetClientRect(dialog.m_hWnd, &client);
    const COLORREF woodWord = static_cast<COLORREF>(static_cast<unsigned long>(wood));
    // Both sample points lie on bare background: the upper one is right of the label, which ends
    // at unit 88 of 160, and the lower one is left of the buttons, which begin at unit 50.
    EXPECT_EQ(PixelOf(dialog.m_hWnd, client.right - 3, 3), woodWord);
    EXPECT_EQ(PixelOf(dialog.m_hWnd, 2, client.bottom - 2), woodWord);
    EXPECT_EQ(dialog.GetDlgItemText(IDOK), "OK");
    EXPECT_EQ(dialog.GetDlgItemText(IDCANCEL), "Cancel");
    const std::filesystem::path shots(ARDENIX_SCREENSHOTS);
    std::filesystem::create_directories(shots);
    ExpectLabelsFit(dialog.m_hWnd, "texturedialog");
    EXPECT_TRUE(SaveWindowImage(dialog.m_hWnd, (shots / "texturedialog.png").string()));

    // With visual styles the platform's background comes back, texture or not.
    data.SetVisualStyles(true);
    InvalidateRect(dialog.m_hWnd, nullptr, 1);
    PumpDesign();
    EXPECT_NE(PixelOf(dialog.m_hWnd, client.right - 3, 3), woodWord);
    // Visual styles go off again before the texture is freed, so the last check can fail only over
    // the missing texture and not over the styles.
    data.SetVisualStyles(false);
    FreeDialogTexture();
    EXPECT_EQ(GetDialogTexture(), nullptr);
    EXPECT_EQ(GetDialogBrush(), nullptr);
    InvalidateRect(dialog.m_hWnd, nullptr, 1);
    PumpDesign();
    EXPECT_NE(PixelOf(dialog.m_hWnd, client.right - 3, 3), woodWord);
}

TEST_F(DialogDesignTest, FrameworkWindowsTakeThePlacesOfControls) {
    ASSERT_TRUE(dialog.CreateIndirect(dialog.GetTemplate(), nullptr));
    std::unique_ptr<Window> slot;
    dialog.ReplaceControlByWindow(dialog.GetDlgItem(101), slot);
    EXPECT_EQ(slot, nullptr); // no wrap window yet
    dialog.CreateWindowWrap();
    Window* wrap = dialog.GetWindowWrap();
    ASSERT_NE(wrap, nullptr);
    // A second call must keep the existing wrap window, as the next check shows by comparing the
    // pointers.
    dialog.CreateWindowWrap();
    EXPECT_EQ(dialog.GetWindowWrap(), wrap);

    const HWND placeholder = dialog.GetDlgItem(101);
    RECT placed;
    GetWindowRect(placeholder, &placed);
    POINT corner{placed.left, placed.top};
    // GetWindowRect answers in screen coordinates, while the new window's position is compared in
    // the dialog's client coordinates.
    ScreenToClient(dialog.m_hWnd, &corner);
    dialog.ReplaceControlByWindow(placeholder, slot);
    ASSERT_NE(slot, nullptr);
    EXPECT_FALSE(IsWindowVisible(placeholder));
    EXPECT_EQ(slot->GetPosPixel().X(), corner.x);
    EXPECT_EQ(slot->GetPosPixel().Y(), corner.y);
    // The new window is expected to be one pixel larger than the control's rectangle each way:
    // edges at 20 and 110 give a width of 91.
    EXPECT_EQ(slot->GetSizePixel().Width(), placed.right - placed.left + 1);
    EXPECT_EQ(slot->GetSizePixel().Height(), placed.bottom - placed.top + 1);
    EXPECT_TRUE(slot->IsVisible());

    dialog.CenterWindowHorizontally(*slot);
    RECT client;
    GetClientRect(dialog.m_hWnd, &client);
    // Only the horizontal position moves, and the division drops a remainder: a client width of
    // 320 and a slot of 91 give (320 - 91) / 2 = 114.
    EXPECT_EQ(slot->GetPosPixel().X(), (client.right - slot->GetSizePixel().Width()) / 2);
    EXPECT_EQ(slot->GetPosPixel().Y(), corner.y);
    // The framework window goes first, while the dialog that holds it still exists; TearDown
    // destroys the dialog later.
    slot.reset();
}

TEST_F(DialogDesignTest, WindowsArePlacedOnTheActiveFrame) {
    RecordingDialogHost host;
    const HWND frame = CreateWindowEx(0, "DesignTestFrame", "Frame", WS_OVERLAPPEDWINDOW, 100, 80,
                                      600, 400, nullptr, 0);
    ASSERT_NE(frame, nullptr);
    host.activeFrame = frame;
    // Constructing the recording host is enough to make it the one GetDialogHost answers.
    EXPECT_EQ(GetDialogHost().ActiveFrame(), frame);
    ASSERT_TRUE(dialog.CreateIndirect(dialog.GetTemplate(), nullptr));
    PlaceWindowNearActiveFrame(dialog.m_hWnd, Size(200, 100));
    // Starting from an empty rectangle leaves just the border, with left and top at or below zero.
    // Subtracting them enlarges the requested size: a left of -4 turns 200 into 204.
    RECT border{0, 0, 0, 0};
    CalcWindowRect(dialog.m_hWnd, &border);
    RECT frameRect;
    GetWindowRect(frame, &frameRect);
    RECT placed;
    GetWindowRect(dialog.m_hWnd, &placed);
    const int width = 200 - border.left;
    const int height = 100 - border.top;
    EXPECT_EQ(placed.right - placed.left, width);
    EXPECT_EQ(placed.bottom - placed.top, height);
    // The dialog is centred on the frame and not on the screen. With the frame's left edge at 100,
    // its width 600 and a dialog width of 204, the left edge is 100 + 396 / 2 = 298.
    EXPECT_EQ(placed.left, frameRect.left + ((frameRect.right - frameRect.left) - width) / 2);
    EXPECT_EQ(placed.top, frameRect.top + ((frameRect.bottom - frameRect.top) - height) / 2);
    DestroyWindow(frame);
    EXPECT_EQ(std::string(MakeCString(SString("Caro-Kann")).GetString()), "Caro-Kann");
}

TEST_F(DialogDesignTest, TranscribedCaptionsAreShownInUnicode) {
    TranscriptData* transcript = GetPZWBaseData()->GetTranscriptData();
    ASSERT_NE(transcript, nullptr);
    // The transcript data is shared through the base data, so it is disabled again before the test
    // ends.
    transcript->SetToCyrillic();
    RZDialogTranscript named(0, nullptr);
    named.SetTemplate(DesignTestTemplate());
    ASSERT_TRUE(named.CreateIndirect(named.GetTemplate(), nullptr));
    // A plain ASCII caption needs no painter, even while the Cyrillic transcript is on.
    named.SetCaption(SString("Options"));
    EXPECT_EQ(named.GetCaptionPainter(), nullptr);
    EXPECT_EQ(GetWindowText(named.m_hWnd), "Options");
    // "Шахматы" in code page 1251.
    named.SetCaption(SString("\xD8\xE0\xF5\xEC\xE0\xF2\xFB"));
    // Each of the seven bytes is one letter, 0xD8 being "Ш". The painter exists for such a
    // caption, and the window text comes back in Unicode.
    ASSERT_NE(named.GetCaptionPainter(), nullptr);
    EXPECT_EQ(GetWindowText(named.m_hWnd), "Шахматы");
    // Going back to ASCII must also remove the painter left from the caption before.
    named.SetCaption(SString("Back"));
    EXPECT_EQ(named.GetCaptionPainter(), nullptr);
    transcript->Disable();
    // This dialog is a local that the fixture does not know, so the test destroys its window
    // itself.
    DestroyWindow(named.m_hWnd);
}

} // namespace
