/*
 * Drives edit controls, partly together with a spin button, through simulated keys, clicks and
 * window messages, then compares text, link calls, style bits and painted pixels. The fixture owns
 * one listener, and Listen points an edit's three links at it, so its counters add up over a whole
 * test. Edits are locals of the test bodies and are gone before the fixture's TearDown runs.
 * Modifier keys are set through a platform call and have to be released again.
 */
#include "framework/window/edit.h"

#include "framework/window/spinbutton.h"
#include "framework/window/tests/controlfixture.h"

#include <string>

namespace {

constexpr plat::WPARAM VkReturn = 0x0D;
constexpr plat::WPARAM VkTab = 0x09;

// Counts the calls of the edit links.
class EditListener : public LinkHdl {
public:
    // Keeps the argument as well as the count, since the link passes the address of the edit that
    // changed.
    long OnModify(void* argument) {
        ++modifies;
        last = argument;
        return 0;
    }
    long OnEnter(void*) {
        ++enters;
        return 0;
    }
    long OnTab(void*) {
        ++tabs;
        return 0;
    }
    int modifies = 0;
    int enters = 0;
    int tabs = 0;
    void* last = nullptr;
};

class EditTest : public ControlTest {
protected:
    void Listen(Edit& edit) {
        // The cast to the base's member type works because the link is called on `listener`, which
        // really is an EditListener. LinkHdl has to stay its base for this.
        edit.SetModifyHdl(Link(&listener, static_cast<Link::Function>(&EditListener::OnModify)));
        edit.SetEnterHdl(Link(&listener, static_cast<Link::Function>(&EditListener::OnEnter)));
        edit.SetTabHdl(Link(&listener, static_cast<Link::Function>(&EditListener::OnTab)));
    }
    void TearDown() override {
        // Releases both modifiers whatever the test left pressed, before the base takes the
        // windows down, so that no later key is read as a Ctrl or Shift combination.
        plat::SetKeyDown(static_cast<int>(plat::VK_CONTROL), false);
        plat::SetKeyDown(static_cast<int>(plat::VK_SHIFT), false);
        ControlTest::TearDown();
    }
    EditListener listener;
};

TEST_F(EditTest, TypingCallsTheModifyLinkOncePerChange) {
    SingleLineEdit edit(parentWindow.get(), 0);
    Listen(edit);
    Type(edit.GetHWND(), "ab");
    EXPECT_EQ(listener.modifies, 2);
    EXPECT_EQ(listener.last, &edit);
    EXPECT_STREQ(edit.GetText().GetStr(), "ab");
    // Setting the text from code counts as one change however long the text is: two typed letters
    // and this call make 3.
    edit.SetText(SString("xyz"));
    EXPECT_EQ(listener.modifies, 3);
    Key(edit.GetHWND(), 0x08, '\b'); // backspace at the start changes nothing
    EXPECT_EQ(listener.modifies, 3);
    // The caret has to go behind the "z" first; from there backspace has a character to delete,
    // and the count goes to 4.
    edit.SetCaretToPos(3);
    Key(edit.GetHWND(), 0x08, '\b');
    EXPECT_STREQ(edit.GetText().GetStr(), "xy");
    EXPECT_EQ(listener.modifies, 4);
}

TEST_F(EditTest, ReturnAndTabInSingleLineEditCallTheirLinksAndInsertNothing) {
    SingleLineEdit edit(parentWindow.get(), 0);
    Listen(edit);
    Type(edit.GetHWND(), "a");
    Key(edit.GetHWND(), VkReturn, '\r');
    Key(edit.GetHWND(), VkTab, '\t');
    plat::SetKeyDown(static_cast<int>(plat::VK_SHIFT), true);
    Key(edit.GetHWND(), VkTab, '\t');
    plat::SetKeyDown(static_cast<int>(plat::VK_SHIFT), false);
    plat::SetKeyDown(static_cast<int>(plat::VK_CONTROL), true);
    // With Ctrl held, Return arrives as a line feed instead of a carriage return and still counts
    // as Enter. The two enters are the plain and the Ctrl one, the two tabs the plain and the
    // Shift one, and the only modification is the typed "a".
    Key(edit.GetHWND(), VkReturn, '\n');
    plat::SetKeyDown(static_cast<int>(plat::VK_CONTROL), false);
    EXPECT_EQ(listener.enters, 2);
    EXPECT_EQ(listener.tabs, 2);
    EXPECT_STREQ(edit.GetText().GetStr(), "a");
    EXPECT_EQ(listener.modifies, 1);
}

TEST_F(EditTest, ReturnInMultiLineEditStartsANewLine) {
    MultiLineEdit edit(parentWindow.get(), 0);
    Listen(edit);
    Type(edit.GetHWND(), "a");
    Key(edit.GetHWND(), VkReturn, '\r');
    Type(edit.GetHWND(), "b");
    EXPECT_EQ(listener.enters, 0);
    // Return puts in the pair "\r\n", not a single character, and the enter link stays silent.
    EXPECT_STREQ(edit.GetText().GetStr(), "a\r\nb");
    EXPECT_EQ(plat::SendMessage(edit.GetHWND(), plat::EM_GETLINECOUNT, 0, 0), 2);
}

TEST_F(EditTest, KindsAndFlagsGiveThePlatformStyle) {
    struct Case {
        int style;
        int kind;
        plat::DWORD bits;
    };
    // Each row sets one style flag or one kind, so a wrong bit points to its cause. The flag
    // 0x2000 yields two platform bits, the scroll bar and the automatic scrolling that goes with
    // it.
    const Case cases[] = {
        {0, 4096, 0},
        {0, 8192, plat::ES_MULTILINE | plat::ES_WANTRETURN},
        {0, 2048, plat::ES_NUMBER},
        {0x0080, 4096, plat::ES_READONLY},
        {0x0400, 4096, plat::ES_RIGHT},
        {0x4000, 4096, plat::ES_AUTOHSCROLL},
        {0x2000, 4096, plat::WS_VSCROLL | plat::ES_AUTOVSCROLL},
        {0x0001, 4096, plat::WS_BORDER},
    };
    for (const Case& c : cases) {
        Edit edit(parentWindow.get(), c.style, c.kind);
        const plat::DWORD style = plat::GetWindowStyle(edit.GetHWND());
        // The child and visible bits are masked out and the rest compared as a whole, so an extra
        // bit fails as much as a missing one.
        EXPECT_EQ(style & ~(plat::WS_CHILD | plat::WS_VISIBLE), c.bits) << c.style << " " << c.kind;
        EXPECT_TRUE(style & plat::WS_VISIBLE);
    }
}

TEST_F(EditTest, DigitsOnlyEditRefusesOtherCharactersAndLimitHolds) {
    Edit edit(parentWindow.get(), 0, 2048);
    edit.ChangeMaxTextLen(3);
    // The letters are refused without using up the limit: "1", "2" and "3" get in, and the "4"
    // comes after the limit of 3 is reached.
    Type(edit.GetHWND(), "1a2b34");
    EXPECT_STREQ(edit.GetText().GetStr(), "123");
}

TEST_F(EditTest, TextBackgroundIsTheTextureColourRaised) {
    SingleLineEdit edit(parentWindow.get(), 0);
    edit.ChangeBackgroundTexture(Texture(Color(0x646464ul)));
    Pump();
    // The edit is empty, so the pixel shows plain background. A texture of 100 in each channel
    // becomes red 114, green 112 and blue 112; a COLORREF holds red in its lowest byte, hence
    // 0x707072.
    EXPECT_EQ(Pixel(edit.GetHWND(), 150, 10), plat::COLORREF(0x707072)); // 114, 112, 112
}

TEST_F(EditTest, CueBannerAndCaretPosition) {
    SingleLineEdit edit(parentWindow.get(), 0);
    edit.SetCueBanner(SString("Type here"));
    char16_t cue[32] = {};
    plat::SendMessage(edit.GetHWND(), plat::EM_GETCUEBANNER, reinterpret_cast<plat::WPARAM>(cue),
                      32);
    EXPECT_EQ(std::u16string(cue), u"Type here");
    edit.SetText(SString("hello"));
    edit.SetCaretToPos(2);
    // Both start at 9 so that a message which writes nothing cannot pass for the caret position.
    // Equal ends of 2 mean a caret without a selection, and the typed "X" then lands between "he"
    // and "llo".
    plat::DWORD start = 9;
    plat::DWORD end = 9;
    plat::SendMessage(edit.GetHWND(), plat::EM_GETSEL, reinterpret_cast<plat::WPARAM>(&start),
                      reinterpret_cast<plat::LPARAM>(&end));
    EXPECT_EQ(start, 2u);
    EXPECT_EQ(end, 2u);
    Type(edit.GetHWND(), "X");
    EXPECT_STREQ(edit.GetText().GetStr(), "heXllo");
}

TEST_F(EditTest, SpinButtonMovesTheEditNumberWithinItsRange) {
    SingleLineEdit edit(parentWindow.get(), 0);
    Listen(edit);
    // The spin button is not told which edit to serve; it takes the one created before it in the
    // same parent, so the order of these two objects matters.
    SpinButton spin(parentWindow.get(), 0);
    spin.SetRange(Range(1, 3));
    edit.SetText(SString("2"));
    const plat::HWND hwnd = spin.GetHWND();
    EXPECT_EQ(plat::GetWindowStyle(hwnd) & 0xFF, 0xB6u);
    // It sits at the right edge of the edit, which gave way.
    EXPECT_EQ(edit.GetSizePixel().Width() + spin.GetSizePixel().Width(), 180);
    const int height = spin.GetOutputSizePixel().Height();
    Click(hwnd, 3, 2); // upper half: up
    EXPECT_STREQ(edit.GetText().GetStr(), "3");
    Click(hwnd, 3, 2); // at the top of the range
    EXPECT_STREQ(edit.GetText().GetStr(), "3");
    // Three clicks on the lower half go from 3 to 2, to 1, and then stay at the lower end of the
    // range.
    Click(hwnd, 3, height - 2);
    Click(hwnd, 3, height - 2);
    Click(hwnd, 3, height - 2);
    EXPECT_STREQ(edit.GetText().GetStr(), "1");
    // SetText accounts for one change, so at least two more must have come from the spin button's
    // steps.
    EXPECT_GE(listener.modifies, 3);
}

TEST_F(EditTest, HeldSpinArrowRepeats) {
    SingleLineEdit edit(parentWindow.get(), 0);
    SpinButton spin(parentWindow.get(), 0);
    spin.SetRange(Range(0, 100));
    edit.SetText(SString("10"));
    plat::SendMessage(spin.GetHWND(), plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, Pos(3, 2));
    // Held until the repeat has stepped twice after the press's own step.
    PumpUntil([&] { return std::stoi(edit.GetText().GetStr()) > 12; });
    // The value is read after the release and again 150 ms later; if the repeat went on, the
    // second reading would be higher.
    plat::SendMessage(spin.GetHWND(), plat::WM_LBUTTONUP, 0, Pos(3, 2));
    const int value = std::stoi(edit.GetText().GetStr());
    EXPECT_GT(value, 12);
    PumpFor(150);
    EXPECT_EQ(std::stoi(edit.GetText().GetStr()), value);
}

} // namespace

namespace {

TEST_F(EditTest, TabStopsOfAMultiLineEditPlaceTheTextAfterATab) {
    MultiLineEdit edit(parentWindow.get(), 0);
    edit.SetPosSizePixel(Point(0, 0), Size(280, 40));
    edit.SetText(SString("a\tb"));
    // Paints the edit and returns the largest x with a dark pixel in the top 20 rows, or -1 if
    // there is none. A pixel counts as dark when the top bit of each channel is clear, which means
    // below 128. The rightmost ink belongs to the "b" after the tab.
    auto rightmostInk = [&] {
        Pump();
        int rightmost = -1;
        for (int x = 0; x < 280; ++x)
            for (int y = 0; y < 20; ++y)
                if ((Pixel(edit.GetHWND(), x, y) & 0x808080) == 0)
                    rightmost = x;
        return rightmost;
    };
    edit.SetTabStops(8);
    edit.Invalidate();
    const int near = rightmostInk();
    edit.SetTabStops(100);
    edit.Invalidate();
    const int far = rightmostInk();
    // The margin of 50 pixels shows that the wider stop moves the "b" far to the right without
    // fixing an exact place that would depend on the font.
    EXPECT_GT(far, near + 50);
}

} // namespace
