#include "platform/controls/richeditcontrol.h"

#include "platform/controls/commoncontrols.h"
#include "platform/controls/tests/controltesting.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace plat;

// A rich edit in a parent that records its notifications.
class RichFormatTest : public ::testing::Test {
protected:
    void SetUp() override {
        edit.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 300, 120}, &owner, 7);
        SendMessage(edit.m_hWnd, EM_SETEVENTMASK, 0, ENM_CHANGE | ENM_SELCHANGE);
    }
    void Type(const char* text) {
        for (const char* c = text; *c; ++c)
            SendMessage(edit.m_hWnd, WM_CHAR, static_cast<unsigned char>(*c), 1);
    }
    std::string Rtf() {
        std::string out;
        EDITSTREAM stream;
        stream.dwCookie = reinterpret_cast<UINT_PTR>(&out);
        stream.pfnCallback = [](UINT_PTR cookie, BYTE* buffer, LONG size, LONG* done) -> DWORD {
            reinterpret_cast<std::string*>(cookie)->append(reinterpret_cast<char*>(buffer),
                                                           static_cast<std::size_t>(size));
            *done = size;
            return 0;
        };
        edit.StreamOut(static_cast<int>(SF_RTF), stream);
        return out;
    }
    static CHARFORMAT Effect(DWORD mask, DWORD effects, COLORREF colour = 0) {
        CHARFORMAT format;
        format.dwMask = mask;
        format.dwEffects = effects;
        format.crTextColor = colour;
        return format;
    }
    int SelectionNotices() const {
        int count = 0;
        for (const ParentNote& note : recorder.notes)
            count += note.message == WM_NOTIFY && note.code == EN_SELCHANGE ? 1 : 0;
        return count;
    }

    RecordingParent recorder{{WM_COMMAND, WM_NOTIFY}, WS_OVERLAPPED, 400, 200};
    CWnd owner{recorder.hwnd};
    CRichEditCtrl edit;
};

TEST_F(RichFormatTest, TheSelectionTakesBoldAndColourAndTellsWhatItHolds) {
    Type("plain green");
    edit.SetSel(6, 11);
    ASSERT_TRUE(edit.SetSelectionCharFormat(Effect(CFM_BOLD | CFM_COLOR, CFE_BOLD, 0x00FF00)));
    CHARFORMAT read;
    edit.GetSelectionCharFormat(read);
    EXPECT_EQ(read.dwMask & (CFM_BOLD | CFM_COLOR | CFM_ITALIC), CFM_BOLD | CFM_COLOR | CFM_ITALIC);
    EXPECT_EQ(read.dwEffects & (CFE_BOLD | CFE_ITALIC | CFE_AUTOCOLOR), CFE_BOLD);
    EXPECT_EQ(read.crTextColor, 0x00FF00u);
    const std::string rtf = Rtf();
    EXPECT_NE(rtf.find("\\red0\\green255\\blue0"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("\\b"), std::string::npos) << rtf;

    // Over plain and green text the colour and bold differ: they leave the mask.
    edit.SetSel(0, 11);
    edit.GetSelectionCharFormat(read);
    EXPECT_EQ(read.dwMask & (CFM_BOLD | CFM_COLOR), 0u);
    EXPECT_NE(read.dwMask & CFM_UNDERLINE, 0u);
    // Automatic colour is black.
    edit.SetSelectionCharFormat(Effect(CFM_COLOR, CFE_AUTOCOLOR, 0x0000FF));
    edit.GetSelectionCharFormat(read);
    EXPECT_NE(read.dwMask & CFM_COLOR, 0u);
    EXPECT_NE(read.dwEffects & CFE_AUTOCOLOR, 0u);
    EXPECT_EQ(read.crTextColor, 0u);
}

TEST_F(RichFormatTest, AFormatOnAnEmptySelectionAppliesToWhatIsTypedNext) {
    Type("ab");
    edit.SetSelectionCharFormat(Effect(CFM_ITALIC | CFM_UNDERLINE, CFE_ITALIC | CFE_UNDERLINE));
    Type("cd");
    CHARFORMAT read;
    edit.SetSel(0, 2);
    edit.GetSelectionCharFormat(read);
    EXPECT_EQ(read.dwEffects & (CFE_ITALIC | CFE_UNDERLINE), 0u) << "the text before stays";
    edit.SetSel(2, 4);
    edit.GetSelectionCharFormat(read);
    EXPECT_EQ(read.dwEffects & (CFE_ITALIC | CFE_UNDERLINE), CFE_ITALIC | CFE_UNDERLINE);

    // Moving away forgets the format set for the old place.
    edit.SetSel(1, 1);
    edit.SetSelectionCharFormat(Effect(CFM_BOLD, CFE_BOLD));
    edit.SetSel(4, 4);
    Type("e");
    edit.SetSel(4, 5);
    edit.GetSelectionCharFormat(read);
    EXPECT_EQ(read.dwEffects & CFE_BOLD, 0u);
}

TEST_F(RichFormatTest, SelectionChangesAreReportedOnlyWhenAskedFor) {
    Type("abc");
    recorder.notes.clear();
    edit.SetSel(0, 2);
    SendMessage(edit.m_hWnd, WM_KEYDOWN, VK_LEFT, 0);
    EXPECT_EQ(SelectionNotices(), 2);
    long start = 0;
    long end = 0;
    edit.GetSel(start, end);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(end, 1) << "without the shift key the caret moves alone";
    SendMessage(edit.m_hWnd, EM_SETEVENTMASK, 0, ENM_CHANGE);
    recorder.notes.clear();
    edit.SetSel(0, 3);
    EXPECT_EQ(SelectionNotices(), 0);
}

TEST_F(RichFormatTest, TheMouseDragsASelection) {
    Type("wide enough text");
    SendMessage(edit.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MakePointParam(1, 5));
    SendMessage(edit.m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, MakePointParam(290, 5));
    SendMessage(edit.m_hWnd, WM_LBUTTONUP, 0, MakePointParam(290, 5));
    EXPECT_EQ(edit.GetSelText(), "wide enough text");
    SendMessage(edit.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MakePointParam(290, 5));
    SendMessage(edit.m_hWnd, WM_LBUTTONUP, 0, MakePointParam(290, 5));
    EXPECT_EQ(edit.GetSelText(), "") << "a click places the caret";
}

} // namespace
