// Static texts that may be transcribed: a Cyrillic text in its code page is shown in Unicode
// through a caption painter, a plain text as it is.
#include "app/toolkit/widgets/cstatictranscript.h"

#include "framework/base/zwbasedata.h"
#include "framework/window/zwinit.h"
#include "platform/window/window.h"

#include <gtest/gtest.h>

namespace {

TEST(CStaticTranscriptTest, TranscribedTextsAreShownInUnicode) {
    ZWInit();
    TranscriptData* transcript = GetPZWBaseData()->GetTranscriptData();
    ASSERT_NE(transcript, nullptr);
    transcript->SetToCyrillic();
    plat::CWnd parent;
    parent.m_hWnd =
        plat::CreateWindowEx(0, "staticparent", "", plat::WS_OVERLAPPED, 0, 0, 200, 40, nullptr, 0);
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
    EXPECT_EQ(plat::GetWindowText(text.m_hWnd), "Шахматы");
    text.SetText("Back");
    EXPECT_EQ(text.GetCaption(), nullptr);
    transcript->Disable();
    plat::DestroyWindow(parent.m_hWnd);
    ZWExit();
}

} // namespace
