// The message bar: its frame's margins for the bar's size, the short alternative shown only
// when the message does not fit, the design's texture, and a picture of a bar in a frame.
#include "app/shell/cmessagebar.h"

#include "platform/window/gdi.h"
#include "platform/window/guiapp.h"
#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace plat;

struct MarginCase {
    int width, height, x, y;
};

// The expected side margins fit a twentieth of the width, held at 25: width 300 gives 15, while
// 1000 gives 25 rather than 50. The top margin stays between 3 and 6 in these cases, even at
// height 200.
TEST(MessageBarFrame, MarginsFollowTheBarsSize) {
    for (const MarginCase test : {MarginCase{100, 20, 5, 3}, MarginCase{1000, 80, 25, 6},
                                  MarginCase{300, 24, 15, 3}, MarginCase{40, 200, 2, 6}}) {
        const RECT frame = CMessageBar::FrameRect(test.width, test.height);
        EXPECT_EQ(frame.left, test.x) << test.width << "x" << test.height;
        EXPECT_EQ(frame.top, test.y) << test.width << "x" << test.height;
        EXPECT_EQ(frame.right, test.width - test.x) << test.width << "x" << test.height;
        EXPECT_EQ(frame.bottom, test.height - test.y) << test.width << "x" << test.height;
    }
}

class MessageBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureGuiApplication();
        // SetUp runs before each test, but a window class is registered once per process, so later
        // tests reuse it.
        if (!IsClassRegistered("MessageBarTestFrame"))
            RegisterClass(WNDCLASS{"MessageBarTestFrame", &DefWindowProc});
        frame = CreateWindowEx(0, "MessageBarTestFrame", "Frame", WS_OVERLAPPEDWINDOW, 60, 60, 420,
                               120, nullptr, 0);
        frameObject.m_hWnd = frame;
        ASSERT_TRUE(bar.Create(&frameObject, 0, 0, 77));
        // The paint test computes its frame from 400 by 30, so this size must stay in step with
        // it.
        MoveWindow(bar.m_hWnd, 0, 0, 400, 30, 1);
        ShowWindow(frame, SW_SHOWNORMAL);
        ShowWindow(bar.m_hWnd, SW_SHOWNORMAL);
    }
    // Destroying the frame destroys the bar's window too, as its child.
    void TearDown() override { DestroyWindow(frame); }
    // Pending painting is finished first, otherwise the pixel read could predate the last change
    // of text or design. Coordinates are relative to the bar's client area.
    COLORREF Pixel(int x, int y) {
        UpdateWindow(bar.m_hWnd);
        const HDC dc = GetDC(bar.m_hWnd);
        const COLORREF colour = GetPixel(dc, x, y);
        ReleaseDC(bar.m_hWnd, dc);
        return colour;
    }

    HWND frame = nullptr;
    CWnd frameObject;
    CMessageBar bar;
};

TEST_F(MessageBarTest, ShowsTheAlternativeOnlyWhenTheMessageDoesNotFit) {
    const SString longText(
        "Searching the database for every game with the position of the board, please wait");
    bar.SetMessage(longText);
    EXPECT_EQ(bar.GetShownText(), longText); // no alternative: shown even though too wide
    bar.SetMessages(longText, SString("Searching"));
    EXPECT_EQ(std::string(bar.GetShownText().GetStr()), "Searching");
    // Both texts fit here, so the longer one must win.
    bar.SetMessages(SString("Copying"), SString("Copy"));
    EXPECT_EQ(bar.GetShownText(), SString("Copying"));
    // A wider bar has room for the long text again.
    bar.SetMessages(longText, SString("Searching"));
    // Only the size changes, so the choice has to follow the bar's current width, not the width it
    // had when the messages were set.
    MoveWindow(bar.m_hWnd, 0, 0, 2000, 30, 1);
    EXPECT_EQ(bar.GetShownText(), longText);
}

TEST_F(MessageBarTest, PaintsTheSunkenFrameAndTheTextOnTheDesignsTexture) {
    bar.ChangeDesign(Texture(Color(static_cast<unsigned long>(0x60A0C0))));
    bar.SetMessages(SString("Copying games"), SString());
    const RECT frameRect = CMessageBar::FrameRect(400, 30);
    EXPECT_EQ(Pixel(2, 2), 0x60A0C0u);                              // the texture's colour
    EXPECT_NE(Pixel(frameRect.left, frameRect.top + 5), 0x60A0C0u); // the frame's edge
    // The right bound is exclusive, so the last column is right - 1. A sunken frame has
    // differently coloured left and right edges.
    EXPECT_NE(Pixel(frameRect.right - 1, frameRect.top + 5),
              Pixel(frameRect.left, frameRect.top + 5));
    // The low byte of a COLORREF is red. The texture's red is 0xC0, so background pixels never
    // count as dark; the rows scanned leave out the frame's top and bottom edges.
    int dark = 0;
    for (int x = 150; x < 250; ++x)
        for (int y = frameRect.top + 1; y < frameRect.bottom - 1; ++y)
            if ((Pixel(x, y) & 0xFF) < 0x40)
                ++dark;
    EXPECT_GT(dark, 10) << "the text is drawn in the middle";
    UpdateWindow(frame);
    const std::filesystem::path shots(ARDENIX_SCREENSHOTS);
    std::filesystem::create_directories(shots);
    EXPECT_TRUE(SaveWindowImage(bar.m_hWnd, (shots / "message_bar.png").string()));
}

} // namespace
