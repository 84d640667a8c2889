// The transcribed caption's text: read in the transcript's code page, in Cyrillic without a
// transcript language; a window with a caption bar shows it as its title, and an empty text
// leaves the title as it is.
#include "app/toolkit/widgets/transcriptcaption.h"

#include "framework/base/zwbasedata.h"
#include "framework/window/zwinit.h"
#include "platform/window/guiapp.h"
#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// "Шахматы" in code page 1251 and "Σκάκι" in code page 1253.
constexpr const char* kCyrillicChess = "\xD8\xE0\xF5\xEC\xE0\xF2\xFB";
constexpr const char* kGreekChess = "\xD3\xEA\xDC\xEA\xE9";

class TranscriptCaptionTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::EnsureGuiApplication();
        ZWInit();
        transcript = GetPZWBaseData()->GetTranscriptData();
        ASSERT_NE(transcript, nullptr);
    }
    void TearDown() override {
        transcript->Disable();
        ZWExit();
    }
    TranscriptData* transcript = nullptr;
};

struct CodePageCase {
    const char* name;
    int language; // 1 Cyrillic, 2 Greek, 0 none
    const char* text;
    const char* unicode;
};

class TranscriptCaptionCodePageTest : public TranscriptCaptionTest,
                                      public ::testing::WithParamInterface<CodePageCase> {};

TEST_P(TranscriptCaptionCodePageTest, TheTextIsReadInTheTranscriptsCodePage) {
    const CodePageCase& c = GetParam();
    transcript->SetToLanguage(c.language);
    const TranscriptCaption caption(nullptr, SString(c.text));
    EXPECT_EQ(caption.GetUnicodeText(), c.unicode);
}

INSTANTIATE_TEST_SUITE_P(Languages, TranscriptCaptionCodePageTest,
                         ::testing::Values(CodePageCase{"Cyrillic", 1, kCyrillicChess, "Шахматы"},
                                           CodePageCase{"Greek", 2, kGreekChess, "Σκάκι"},
                                           CodePageCase{"NoneReadsCyrillic", 0, kCyrillicChess,
                                                        "Шахматы"}),
                         [](const ::testing::TestParamInfo<CodePageCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(TranscriptCaptionTest, ACaptionBarShowsTheTextAsTheTitleAndAnEmptyTextLeavesIt) {
    transcript->SetToCyrillic();
    const plat::HWND window = plat::CreateWindowEx(
        0, "captionparent", "Ardenix", plat::WS_OVERLAPPEDWINDOW, 0, 0, 200, 80, nullptr, 0);
    TranscriptCaption caption(window, SString(kCyrillicChess));
    EXPECT_EQ(caption.GetFontHeight(), 18); // the caption bar's 20 pixels less two
    caption.Paint();
    EXPECT_EQ(plat::GetWindowText(window), "Шахматы");
    caption.SetText(SString(""));
    caption.Paint();
    EXPECT_EQ(plat::GetWindowText(window), "Шахматы");
    plat::DestroyWindow(window);
}

} // namespace
