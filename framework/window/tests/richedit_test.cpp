/*
 * Drives a rich edit control through its own calls and through platform messages, and checks the
 * text, styles, pixels and notices that result. Text goes in and out through a StringStream, whose
 * address travels as the cookie of an EDITSTREAM to the two callbacks below. The fixture makes a
 * new control for each test in the parent window of ControlTest and destroys it before that parent
 * goes. The last test replaces the menu tracker, so that a context menu can be recorded and
 * answered from code.
 */
#include "framework/window/richedit.h"

#include "framework/window/tests/controlfixture.h"
#include "platform/controls/popupmenu.h"
#include "platform/window/clipboard.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// A stream over a string: reads hand out the bytes in pieces, writes append.
struct StringStream {
    // Source for ReadPiece and target for WritePiece.
    std::string data;
    // Offset of the next byte to hand out. ReadPiece never moves it past the end of data, so the
    // subtraction there cannot wrap.
    std::size_t read = 0;
    std::size_t piece = 7; // small pieces cross every token boundary
};

// Hands out the smallest of the caller's room, the piece size and what is left. Ten bytes go out
// as 7, 3 and then 0, and the count of 0 is what ends the stream.
plat::DWORD ReadPiece(plat::UINT_PTR cookie, plat::BYTE* buffer, plat::LONG size,
                      plat::LONG* done) {
    auto* stream = reinterpret_cast<StringStream*>(cookie);
    const std::size_t count = std::min(
        {static_cast<std::size_t>(size), stream->piece, stream->data.size() - stream->read});
    std::copy_n(stream->data.begin() + static_cast<std::ptrdiff_t>(stream->read), count, buffer);
    stream->read += count;
    *done = static_cast<plat::LONG>(count);
    return 0;
}

// Takes the whole buffer each time and reports it as written. The length is passed on explicitly,
// so a zero byte would not cut the text short.
plat::DWORD WritePiece(plat::UINT_PTR cookie, plat::BYTE* buffer, plat::LONG size,
                       plat::LONG* done) {
    reinterpret_cast<StringStream*>(cookie)->data.append(reinterpret_cast<char*>(buffer),
                                                         static_cast<std::size_t>(size));
    *done = size;
    return 0;
}

// Holds only the address of the stream, which must therefore outlive the use of the result. The 0
// is the error field that a test reads back as dwError.
plat::EDITSTREAM Reader(StringStream& stream) {
    return plat::EDITSTREAM{reinterpret_cast<plat::UINT_PTR>(&stream), 0, &ReadPiece};
}

plat::EDITSTREAM Writer(StringStream& stream) {
    return plat::EDITSTREAM{reinterpret_cast<plat::UINT_PTR>(&stream), 0, &WritePiece};
}

// Counts the modify notices; it derives from LinkHdl so that its method can be cast to
// Link::Function.
class RichEditListener : public LinkHdl {
public:
    long OnModify(void*) {
        ++modifies;
        return 0;
    }
    int modifies = 0;
};

class RichEditTest : public ControlTest {
protected:
    // The base goes first because it provides the parent window that the control is created in.
    void SetUp() override {
        ControlTest::SetUp();
        edit = std::make_unique<RichEdit>(parentWindow.get(), 0, 8192);
        edit->SetPosSizePixel(Point(0, 0), Size(200, 60));
        Pump();
    }
    // The control goes before the base takes down its parent.
    void TearDown() override {
        edit.reset();
        ControlTest::TearDown();
    }
    // SendMessage returns only after the control has finished writing, so the stream and its
    // descriptor can be locals.
    std::string StreamOutRtf() {
        StringStream out;
        plat::EDITSTREAM stream = Writer(out);
        plat::SendMessage(edit->GetHWND(), plat::EM_STREAMOUT, plat::SF_RTF,
                          reinterpret_cast<plat::LPARAM>(&stream));
        return out.data;
    }
    std::unique_ptr<RichEdit> edit;
};

// The 20 counts the line break as two characters: "Red {x}" is 7, the break 2, "next" 4, the tab
// 1, "line " 5 and the accented letter 1. The raw line breaks in the source add nothing, and one
// space after a control word only ends that word.
TEST_F(RichEditTest, StreamsRtfInAndReadsItsTextAndColours) {
    StringStream in{"{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Arial;}}"
                    "{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
                    "\\plain\\f0\\fs40\\cf1\\b Red\\b0  \\{x\\}\\par\r\nnext\\tab line \\'e9}"};
    plat::EDITSTREAM stream = Reader(in);
    EXPECT_EQ(edit->StreamIn(static_cast<int>(plat::SF_RTF), stream), 20);
    EXPECT_EQ(stream.dwError, 0u);
    EXPECT_STREQ(edit->GetText().GetStr(), "Red {x}\r\nnext\tline \xe9");
    edit->Show();
    Pump();
    // Red ink in the first line.
    bool red = false;
    // Looks for one pixel of pure red, since smoothed glyph edges may have other shades. A
    // COLORREF keeps red in its lowest byte.
    for (int x = 0; x < 60 && !red; ++x)
        for (int y = 0; y < 25 && !red; ++y)
            red = Pixel(edit->GetHWND(), x, y) == plat::COLORREF(0x0000FF);
    EXPECT_TRUE(red);
}

// Compares the control's own output from two passes instead of comparing it with the input,
// because the writer may spell the same formats differently. Anything lost or added on reading its
// own output would make the two differ.
TEST_F(RichEditTest, RtfRoundTripKeepsTextAndFormats) {
    StringStream in{
        "{\\rtf1{\\fonttbl{\\f0 Courier New;}{\\f1 Arial;}}{\\colortbl ;\\red0\\green128"
        "\\blue0;}\\f0\\fs24 plain \\f1\\cf1\\i\\ul green\\ulnone\\i0\\par back\\\\slash}"};
    plat::EDITSTREAM stream = Reader(in);
    edit->StreamIn(static_cast<int>(plat::SF_RTF), stream);
    const std::string first = StreamOutRtf();
    EXPECT_NE(first.find("\\red0\\green128\\blue0;"), std::string::npos);
    EXPECT_NE(first.find("Courier New;"), std::string::npos);
    StringStream again{first};
    plat::EDITSTREAM second = Reader(again);
    edit->StreamIn(static_cast<int>(plat::SF_RTF), second);
    EXPECT_EQ(StreamOutRtf(), first);
    EXPECT_STREQ(edit->GetText().GetStr(), "plain green\r\nback\\slash");
}

// All the texts go into the same control, and each replaces the one before. Only the last result
// is checked: it shows that the control still reads properly after the broken ones, and that an
// unknown group marked with \* is skipped.
TEST_F(RichEditTest, DamagedRtfIsReadWithoutFailing) {
    const char* damaged[] = {"{\\rtf1{\\fonttbl{\\f0 Arial",
                             "{\\rtf1 abc\\'",
                             "}}}}x{{{",
                             "{\\rtf1\\cf99999999 a\\fs-5 b\\u-3c}",
                             "\\",
                             "{\\*\\unknown skip}text"};
    for (const char* text : damaged) {
        StringStream in{text};
        plat::EDITSTREAM stream = Reader(in);
        edit->StreamIn(static_cast<int>(plat::SF_RTF), stream);
    }
    EXPECT_STREQ(edit->GetText().GetStr(), "text");
}

// A lone line feed comes back as a carriage return and line feed. The empty selection at 3 lies
// just after "one", and SFF_SELECTION makes the second stream go in there instead of replacing the
// whole text.
TEST_F(RichEditTest, PlainTextStreamAndSelectionStream) {
    StringStream in{"one\ntwo"};
    plat::EDITSTREAM stream = Reader(in);
    edit->StreamIn(static_cast<int>(plat::SF_TEXT), stream);
    EXPECT_STREQ(edit->GetText().GetStr(), "one\r\ntwo");
    plat::SendMessage(edit->GetHWND(), plat::EM_SETSEL, 3, 3);
    StringStream more{" more"};
    plat::EDITSTREAM selection = Reader(more);
    edit->StreamIn(static_cast<int>(plat::SF_TEXT | plat::SFF_SELECTION), selection);
    EXPECT_STREQ(edit->GetText().GetStr(), "one more\r\ntwo");
}

// A hundred lines that end in a break plus "last" make 101. Lines count from 0, so 100 as the
// first visible line means that the last one stands at the top of the view.
TEST_F(RichEditTest, ScrollToBottomShowsTheLastLine) {
    std::string text;
    for (int i = 0; i < 100; ++i)
        text += "line " + std::to_string(i) + "\r\n";
    text += "last";
    edit->SetText(SString(text.c_str()));
    EXPECT_EQ(plat::SendMessage(edit->GetHWND(), plat::EM_GETLINECOUNT, 0, 0), 101);
    edit->ScrollToBottom();
    EXPECT_EQ(plat::SendMessage(edit->GetHWND(), plat::EM_GETFIRSTVISIBLELINE, 0, 0), 100);
}

// The first SetText runs before ENM_CHANGE is set and must stay silent; only the second is
// counted.
TEST_F(RichEditTest, ModifyLinkOnlyWithTheChangeEventMask) {
    RichEditListener listener;
    edit->SetModifyHdl(Link(&listener, static_cast<Link::Function>(&RichEditListener::OnModify)));
    edit->SetText(SString("a"));
    EXPECT_EQ(listener.modifies, 0);
    plat::SendMessage(edit->GetHWND(), plat::EM_SETEVENTMASK, 0, plat::ENM_CHANGE);
    edit->SetText(SString("b"));
    EXPECT_EQ(listener.modifies, 1);
}

TEST_F(RichEditTest, ReadOnlyOptionsAndBackground) {
    edit->SetReadOnly();
    EXPECT_TRUE(plat::GetWindowStyle(edit->GetHWND()) & plat::ES_READONLY);
    Type(edit->GetHWND(), "x");
    EXPECT_STREQ(edit->GetText().GetStr(), "");
    // With the AND operation the complement clears the read-only option and leaves the others as
    // they were.
    edit->SetOptions(static_cast<unsigned short>(plat::ECOOP_AND), ~plat::ECO_READONLY);
    EXPECT_FALSE(plat::GetWindowStyle(edit->GetHWND()) & plat::ES_READONLY);
    Type(edit->GetHWND(), "x");
    EXPECT_STREQ(edit->GetText().GetStr(), "x");
    edit->ChangeBackgroundTexture(Texture(Color(0x646464ul)));
    edit->Show();
    Pump();
    // The point is near the lower right corner of the 200 by 60 control, away from the typed "x".
    EXPECT_EQ(Pixel(edit->GetHWND(), 190, 50), plat::COLORREF(0x707072));
}

// A multi-line rich edit takes Return as a new line, a digits one only digits, and another
// kind neither.
TEST_F(RichEditTest, KindsGiveTheirPlatformStyles) {
    const struct {
        int kind;
        plat::DWORD style;
    } cases[] = {{8192, plat::ES_MULTILINE | plat::ES_WANTRETURN}, {2048, plat::ES_NUMBER}, {0, 0}};
    for (const auto& c : cases) {
        const RichEdit kind(parentWindow.get(), 0, c.kind);
        // Masks out the other style bits, so that only the three in question are compared.
        EXPECT_EQ(plat::GetWindowStyle(kind.GetHWND()) &
                      (plat::ES_MULTILINE | plat::ES_WANTRETURN | plat::ES_NUMBER),
                  c.style)
            << c.kind;
    }
}

// The OR names only ECO_AUTOVSCROLL, so ECO_READONLY in the answer can come only from the style
// the control was created with.
TEST_F(RichEditTest, OptionsKeepTheReadOnlyStyleItWasCreatedWith) {
    RichEdit readOnly(parentWindow.get(), 0x0080, 8192);
    readOnly.SetOptions(static_cast<unsigned short>(plat::ECOOP_OR), plat::ECO_AUTOVSCROLL);
    EXPECT_TRUE(plat::GetWindowStyle(readOnly.GetHWND()) & plat::ES_READONLY);
    EXPECT_EQ(plat::SendMessage(readOnly.GetHWND(), plat::EM_GETOPTIONS, 0, 0),
              static_cast<plat::LRESULT>(plat::ECO_AUTOVSCROLL | plat::ECO_READONLY));
}

// Cutting "hello" leaves six characters, so position 6 is the end. The later copy takes the
// leading space and pastes it over itself: the text stays the same only if Copy replaced "hello"
// on the clipboard and kept the selection.
TEST_F(RichEditTest, CopyCutAndPasteGoThroughTheClipboard) {
    edit->SetText(SString("hello world"));
    plat::SendMessage(edit->GetHWND(), plat::EM_SETSEL, 0, 5);
    edit->Cut();
    EXPECT_STREQ(edit->GetText().GetStr(), " world");
    plat::SendMessage(edit->GetHWND(), plat::EM_SETSEL, 6, 6);
    edit->Paste();
    EXPECT_STREQ(edit->GetText().GetStr(), " worldhello");
    plat::SendMessage(edit->GetHWND(), plat::EM_SETSEL, 0, 1);
    edit->Copy();
    edit->Paste();
    EXPECT_STREQ(edit->GetText().GetStr(), " worldhello");
}

} // namespace

namespace {

// Records the menus shown and answers a chosen command.
struct MenuRecorder {
    std::vector<std::string> items;
    int shown = 0;
    // Command reported as chosen; 0 stands for a menu closed without a choice.
    plat::UINT_PTR answer = 0;

    // The tracker keeps a pointer to this object, so the recorder must stay where it is while
    // installed.
    void Install() {
        plat::SetMenuTracker([this](plat::HMENU menu, int, int) {
            ++shown;
            // Keeps only the latest menu, while shown counts them all.
            items.clear();
            char text[32];
            for (int i = 0; i < plat::GetMenuItemCount(menu); ++i) {
                plat::GetMenuString(menu, static_cast<plat::UINT>(i), text, sizeof text,
                                    plat::MF_BYPOSITION);
                items.push_back(text);
            }
            return answer;
        });
    }
    // Without this a later menu would call into a recorder that no longer exists.
    ~MenuRecorder() { plat::SetMenuTracker(nullptr); }
};

// Null leaves the clipboard empty. The length includes the closing zero, which CF_TEXT needs to
// mark its end.
void SetClipboardText(const char* text) {
    plat::OpenClipboard(nullptr);
    plat::EmptyClipboard();
    if (text)
        plat::SetClipboardData(plat::CF_TEXT, text, std::strlen(text) + 1);
    plat::CloseClipboard();
}

// The clipboard outlives a single test, so it is emptied first. The second menu is answered with
// 0, which leaves the text and the selection "he" in place for the third; there Cut is chosen and
// "llo" remains.
TEST_F(RichEditTest, ContextMenuOffersWhatTheSelectionAndClipboardAllow) {
    MenuRecorder recorder;
    recorder.Install();
    edit->SetText(SString("hello"));
    SetClipboardText(nullptr);
    plat::SendMessage(edit->GetHWND(), plat::WM_RBUTTONDOWN, plat::MK_RBUTTON, Pos(5, 5));
    EXPECT_EQ(recorder.shown, 0); // empty menu: nothing shown, nothing happens
    plat::SendMessage(edit->GetHWND(), plat::EM_SETSEL, 0, 2);
    plat::SendMessage(edit->GetHWND(), plat::WM_RBUTTONDOWN, plat::MK_RBUTTON, Pos(5, 5));
    EXPECT_EQ(recorder.items, (std::vector<std::string>{"Cut", "Copy"}));
    SetClipboardText("xy");
    recorder.answer = RZRichEdit::CommandCut;
    plat::SendMessage(edit->GetHWND(), plat::WM_RBUTTONDOWN, plat::MK_RBUTTON, Pos(5, 5));
    EXPECT_EQ(recorder.items, (std::vector<std::string>{"Cut", "Copy", "Paste"}));
    Pump(); // the chosen command arrives as a posted message
    EXPECT_STREQ(edit->GetText().GetStr(), "llo");
}

} // namespace
