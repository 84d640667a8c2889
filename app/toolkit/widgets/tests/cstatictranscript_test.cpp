// Static texts that may be transcribed: a Cyrillic text in its code page is drawn in Unicode
// by a caption painter, in a font two pixels lower than the control, a plain text is the
// control's own; pictured in screenshots/transcripttext.png.
#include "app/toolkit/widgets/cstatictranscript.h"

#include "framework/base/zwbasedata.h"
#include "framework/window/zwinit.h"
#include "platform/window/gdi.h"
#include "platform/window/guiapp.h"
#include "platform/window/syscolor.h"
#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Pixels of the text colour in the control.
int CountTextPixels(plat::HWND window) {
    const plat::HDC dc = plat::GetDC(window);
    const plat::COLORREF ink = plat::GetSysColor(plat::COLOR_WINDOWTEXT);
    int count = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 180; ++x)
            count += plat::GetPixel(dc, x, y) == ink;
    plat::ReleaseDC(window, dc);
    return count;
}

TEST(CStaticTranscriptTest, TranscribedTextsAreDrawnInUnicode) {
    plat::EnsureGuiApplication();
    ZWInit();
    TranscriptData* transcript = GetPZWBaseData()->GetTranscriptData();
    ASSERT_NE(transcript, nullptr);
    transcript->SetToCyrillic();
    plat::CWnd parent;
    parent.m_hWnd =
        plat::CreateWindowEx(0, "staticparent", "", plat::WS_OVERLAPPED, 0, 0, 200, 40, nullptr, 0);
    plat::ShowWindow(parent.m_hWnd, plat::SW_SHOW);
    CStaticTranscript text;
    ASSERT_TRUE(
        text.Create("", plat::WS_CHILD | plat::WS_VISIBLE, plat::RECT{0, 0, 180, 20}, &parent, 7));
    text.SetText("Options");
    EXPECT_EQ(text.GetCaption(), nullptr);
    EXPECT_EQ(plat::GetWindowText(text.m_hWnd), "Options");
    // "Шахматы" in code page 1251.
    text.SetText("\xD8\xE0\xF5\xEC\xE0\xF2\xFB");
    ASSERT_NE(text.GetCaption(), nullptr);
    EXPECT_EQ(text.GetCaption()->GetUnicodeText(), "Шахматы");
    EXPECT_EQ(text.GetCaption()->GetFontHeight(), 18);
    // The control's own text is empty; the painter draws the letters, also after the control
    // painted itself again.
    EXPECT_EQ(plat::GetWindowText(text.m_hWnd), "");
    plat::UpdateWindow(parent.m_hWnd);
    EXPECT_GT(CountTextPixels(text.m_hWnd), 20);
    plat::InvalidateRect(text.m_hWnd, nullptr, 1);
    plat::UpdateWindow(text.m_hWnd);
    EXPECT_GT(CountTextPixels(text.m_hWnd), 20);
    const std::filesystem::path shots = ARDENIX_SCREENSHOTS;
    std::filesystem::create_directories(shots);
    EXPECT_TRUE(plat::SaveWindowImage(text.m_hWnd, (shots / "transcripttext.png").string()));
    text.SetText("Back");
    EXPECT_EQ(text.GetCaption(), nullptr);
    transcript->Disable();
    plat::DestroyWindow(parent.m_hWnd);
    ZWExit();
}

TEST(CStaticTranscriptTest, APlainTextAfterATranscribedOneIsPaintedByTheControlItself) {
    plat::EnsureGuiApplication();
    ZWInit();
    TranscriptData* transcript = GetPZWBaseData()->GetTranscriptData();
    ASSERT_NE(transcript, nullptr);
    transcript->SetToCyrillic();
    plat::CWnd parent;
    parent.m_hWnd =
        plat::CreateWindowEx(0, "staticparent", "", plat::WS_OVERLAPPED, 0, 0, 200, 40, nullptr, 0);
    plat::ShowWindow(parent.m_hWnd, plat::SW_SHOW);
    CStaticTranscript text;
    ASSERT_TRUE(
        text.Create("", plat::WS_CHILD | plat::WS_VISIBLE, plat::RECT{0, 0, 180, 20}, &parent, 7));
    text.SetText("\xD8\xE0\xF5\xEC\xE0\xF2\xFB");
    ASSERT_NE(text.GetCaption(), nullptr);
    text.SetText("Options");
    ASSERT_EQ(text.GetCaption(), nullptr);
    plat::InvalidateRect(text.m_hWnd, nullptr, 1);
    plat::UpdateWindow(text.m_hWnd);
    EXPECT_EQ(plat::GetWindowText(text.m_hWnd), "Options");
    EXPECT_GT(CountTextPixels(text.m_hWnd), 20);
    transcript->Disable();
    plat::DestroyWindow(parent.m_hWnd);
    ZWExit();
}

} // namespace
